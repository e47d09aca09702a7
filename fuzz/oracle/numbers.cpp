/*
 * Builds the reference number reading and writing on fast_float and fmt. readFixed parses fixed
 * notation and gives NaN for text it refuses or does not use up. shortestFixed takes fmt's
 * shortest digits and drops the point and any exponent. It then works out where the decimal point
 * falls and writes the number out positionally, with no exponent.
 */
#include "numbers.h"

#include <algorithm>
#include <cmath>
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>
#include <limits>

namespace oracle {

namespace {

// The exponent fmt writes after the 'e': "+23", "-07".
long exponentOf(std::string_view text) {
    // The sign is noted before it is stripped. Every remaining character is taken as a decimal
    // digit.
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    long exponent = 0;
    for (const char digit : text) {
        exponent = exponent * 10 + (digit - '0');
    }
    return negative ? -exponent : exponent;
}

} // namespace

double readFixed(std::string_view digits) {
    double magnitude = 0.0;
    const auto [ptr, error] = fast_float::from_chars(digits.data(), digits.data() + digits.size(),
                                                     magnitude, fast_float::chars_format::fixed);
    // Text such as "1.5x" stops before 'x', so it gives NaN rather than 1.5, as does any error
    // fast_float reports.
    if (error != std::errc{} || ptr != digits.data() + digits.size()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return magnitude;
}

std::string shortestFixed(double magnitude) {
    // fmt writes the shortest digits either as "1.5e-07" or positionally, as "0.25" or "300".
    const std::string shortest = fmt::format(FMT_COMPILE("{}"), magnitude);
    // With no 'e', find returns npos, so e becomes the length and the loop reads the whole string.
    const std::size_t e = std::min(shortest.find('e'), shortest.size());
    std::string digits;
    long point = -1; // digits before the decimal point
    for (std::size_t i = 0; i < e; ++i) {
        if (shortest[i] == '.') {
            point = static_cast<long>(digits.size());
        } else {
            digits += shortest[i];
        }
    }
    if (point < 0) {
        // With no point, as in "300", every digit lies before it, so point is 3.
        point = static_cast<long>(digits.size());
    }
    if (e < shortest.size()) {
        // For "1.5e-07" the digits are "15", point 1 plus −7 gives −6, and the result is "0." with
        // six zeros and then "15".
        point += exponentOf(std::string_view(shortest).substr(e + 1));
    }
    // "0.001" gives the digits "0001": the leading zeros belong to the layout below.
    const std::size_t zeros = digits.find_first_not_of('0');
    // A nonzero magnitude has a nonzero digit, so zeros is a real position. For "0.25", the digits
    // "025" with point 1 become "25" with point 0.
    digits.erase(0, zeros);
    point -= static_cast<long>(zeros);

    const auto size = static_cast<long>(digits.size());
    if (point >= size) {
        // For "1e+20", the digit "1" at point 21 gets twenty zeros appended.
        return digits + std::string(static_cast<std::size_t>(point - size), '0');
    }
    if (point <= 0) {
        return "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    }
    // For "12.5", the digits "125" with point 2 split into "12" and "5".
    return digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
}

} // namespace oracle
