#include "decimal_reading.h"

#include "big_integer.h"
#include "entry.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace exercise {

namespace {

// A value read, unless 0, lies from 10^-(maxEntryLength - 1) to below 10^maxEntryLength: among
// the normal doubles (about 2.2 × 10^-308 to 1.8 × 10^308), so that no rounding below meets a
// subnormal or an overflow.
constexpr int longest = static_cast<int>(maxEntryLength);
static_assert(longest <= std::numeric_limits<double>::max_exponent10 &&
              longest - 1 <= -std::numeric_limits<double>::min_exponent10);

// The largest integers met below: digits × 2^63 over a power of ten of as many digits, then
// doubled once against that power times 2^64. log2(10) < 3.322.
static_assert(longest * 3322 / 1000 + 1 + 65 <= static_cast<int>(BigInteger::bits));

// Below 2^53 and with at most 22 fraction digits, the digits and the power of ten are both exact
// doubles, so that one correctly rounded division gives the nearest double.
constexpr std::uint64_t exactLimit = std::uint64_t{1} << 53;
constexpr int exactFractionDigits = 22;

struct Quotient {
    std::uint64_t value = 0;
    bool inexact = false; // a remainder was left
};

// numerator / denominator for numerator < denominator × 2^64: one bit at a time.
Quotient divide(BigInteger numerator, BigInteger denominator) {
    denominator.shiftLeft(64);
    Quotient quotient;
    for (int i = 0; i < 64; ++i) {
        numerator.shiftLeft(1);
        quotient.value <<= 1;
        if (numerator >= denominator) {
            numerator.subtract(denominator);
            quotient.value |= 1;
        }
    }
    quotient.inexact = !numerator.isZero();
    return quotient;
}

// quotient × 2^exponent rounded to the 53 bits of a double, ties to even; the quotient has more
// than 53 bits.
double rounded(Quotient quotient, int exponent) {
    const int dropped = std::bit_width(quotient.value) - 53;
    std::uint64_t mantissa = quotient.value >> dropped;
    const std::uint64_t rest = quotient.value & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (quotient.inexact || (mantissa & 1) != 0))) {
        ++mantissa; // 2^53 at most, still exact
    }
    return std::ldexp(static_cast<double>(mantissa), exponent + dropped);
}

} // namespace

double readDecimal(std::string_view digits) {
    std::uint64_t leading = 0; // the first 19 significant digits
    int significant = 0;
    int fractionDigits = 0;
    bool point = false;
    for (const char c : digits) {
        if (c == '.') {
            point = true;
            continue;
        }
        fractionDigits += point ? 1 : 0;
        significant += (significant > 0 || c != '0') ? 1 : 0;
        if (significant <= 19) {
            leading = leading * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    if (significant == 0) {
        return 0.0;
    }
    if (significant <= 19 && leading <= exactLimit && fractionDigits <= exactFractionDigits) {
        double scale = 1.0;
        for (int i = 0; i < fractionDigits; ++i) {
            scale *= 10.0;
        }
        return static_cast<double>(leading) / scale;
    }

    // digits / 10^fractionDigits, exactly, scaled by 2^shift so that the quotient has 63 or 64
    // bits: enough for the 53 of a double, a rounding bit and a sticky bit.
    BigInteger numerator;
    std::uint32_t chunk = 0;
    std::uint32_t chunkScale = 1;
    for (const char c : digits) {
        if (c == '.') {
            continue;
        }
        chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
        chunkScale *= 10;
        if (chunkScale == 1'000'000'000) {
            numerator.multiplyAdd(chunkScale, chunk);
            chunk = 0;
            chunkScale = 1;
        }
    }
    numerator.multiplyAdd(chunkScale, chunk);
    BigInteger denominator(1);
    denominator.multiplyByPowerOfTen(fractionDigits);

    const int shift = denominator.bitLength() + 63 - numerator.bitLength();
    if (shift > 0) {
        numerator.shiftLeft(shift);
    } else {
        denominator.shiftLeft(-shift);
    }
    return rounded(divide(numerator, denominator), -shift);
}

} // namespace exercise
