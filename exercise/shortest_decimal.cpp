#include "shortest_decimal.h"

#include "big_integer.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace exercise {

namespace {

struct Digits {
    std::string digits; // no leading zero
    int point = 0;      // the value is 0.digits × 10^point
};

// floor(log10(2^e)) for |e| < 2620, as Dragonbox computes it.
int floorLog10Pow2(int e) {
    return (e * 315653) >> 20;
}

// Steele and White's free-format digits, with exact integers: the digits are written one place
// at a time until a number ending at that place lies in the interval of the reals that read back
// as `magnitude`; the truncated digits or the next number up, whichever is nearer.
Digits shortestDigits(double magnitude) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    constexpr std::uint64_t hidden = std::uint64_t{1} << 52;
    const std::uint64_t mantissa = (bits & (hidden - 1)) | hidden;
    const int exponent = static_cast<int>(bits >> 52) - 1075; // magnitude = mantissa × 2^exponent
    // A tie reads back as the even mantissa, so the interval holds its bounds then.
    const bool closed = mantissa % 2 == 0;

    // magnitude = value / scale; the interval runs from (value − below) / scale to
    // (value + above) / scale, halfway to the neighbours: the neighbour below a power of two
    // is twice as near.
    BigInteger value(mantissa * 4);
    BigInteger scale(4);
    BigInteger above(2);
    BigInteger below(mantissa == hidden ? 1 : 2);
    if (exponent >= 0) {
        value.shiftLeft(exponent);
        above.shiftLeft(exponent);
        below.shiftLeft(exponent);
    } else {
        scale.shiftLeft(-exponent);
    }

    // Digits from the place of 10^(point − 1), where 10^point exceeds the interval's top.
    Digits result;
    result.point = floorLog10Pow2(exponent + 54) + 1;
    if (result.point >= 0) {
        scale.multiplyByPowerOfTen(result.point);
    } else {
        value.multiplyByPowerOfTen(-result.point);
        above.multiplyByPowerOfTen(-result.point);
        below.multiplyByPowerOfTen(-result.point);
    }

    for (;;) {
        value.multiplyAdd(10);
        above.multiplyAdd(10);
        below.multiplyAdd(10);
        int digit = 0;
        while (value >= scale) {
            value.subtract(scale);
            ++digit;
        }
        // The truncated number and the next one up, each against its bound.
        const bool downFits = closed ? value <= below : value < below;
        BigInteger up = value;
        up.add(above);
        bool upFits = closed ? up >= scale : up > scale;
        if (downFits && upFits) {
            BigInteger twice = value;
            twice.shiftLeft(1);
            const auto order = twice <=> scale;
            upFits = order > 0 || (order == 0 && digit % 2 != 0);
        }
        if (upFits) {
            ++digit;
        }
        // The next one up never carries: ending in 9 + 1, it would have ended a place earlier.
        assert(digit <= 9);
        if (digit != 0 || !result.digits.empty()) {
            result.digits += static_cast<char>('0' + digit);
        } else {
            --result.point;
        }
        if (downFits || upFits) {
            return result;
        }
    }
}

} // namespace

std::string shortestDecimal(double magnitude) {
    auto [digits, point] = shortestDigits(magnitude);
    const auto size = static_cast<int>(digits.size());
    if (point >= size) {
        return digits + std::string(static_cast<std::size_t>(point - size), '0');
    }
    if (point <= 0) {
        return "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    }
    digits.insert(static_cast<std::size_t>(point), 1, '.');
    return digits;
}

} // namespace exercise
