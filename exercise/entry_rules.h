#pragma once

// The answer rules of entry.h over a given way of reading and writing the numbers themselves, so
// that a test can run the same rules over a second, independent one and compare.

#include "entry.h"

#include <optional>
#include <string>
#include <string_view>

namespace exercise {

struct NumberFormat {
    // The nearest double to ASCII digits with at most one point and at least one digit; NaN
    // when the text is refused.
    double (*read)(std::string_view digits);
    // The shortest decimal that reads back as a positive double, in ASCII without exponent.
    std::string (*write)(double magnitude);
};

std::optional<double> strictReading(const Text& text, const NumberFormat& numbers);
Confirmation confirmEntry(const Text& text, const NumberFormat& numbers);
double readEntry(const Text& text, const NumberFormat& numbers);

} // namespace exercise
