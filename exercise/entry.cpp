#include "entry.h"

#include <algorithm>
#include <cmath>
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>
#include <string>
#include <string_view>

namespace exercise {

namespace {

bool isBlank(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == U'\u00A0' || c == U'\u3000';
}

int signOf(char32_t c) {
    switch (c) {
    case U'+':
    case U'＋':
        return 1;
    case U'-':
    case U'－':
    case U'−':
    case U'ー':
        return -1;
    default:
        return 0;
    }
}

// The ASCII digit for an ASCII or full-width digit, or 0.
char digitOf(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        return static_cast<char>('0' + (c - U'0'));
    }
    if (c >= U'０' && c <= U'９') {
        return static_cast<char>('0' + (c - U'０'));
    }
    return 0;
}

bool isPoint(char32_t c) {
    return c == U'.' || c == U'．';
}

struct Scan {
    double value = 0.0;
    std::size_t end = 0; // one past the last character of the number
};

// Blanks, an optional sign, digits with an optional point and fraction digits, at the start
// of `text`; none when no digit is found there.
std::optional<Scan> scanNumber(std::u32string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    int sign = 1;
    if (i < text.size() && signOf(text[i]) != 0) {
        sign = signOf(text[i]);
        ++i;
    }

    std::string ascii;
    bool sawDigit = false;
    bool sawPoint = false;
    for (; i < text.size(); ++i) {
        if (const char digit = digitOf(text[i]); digit != 0) {
            ascii += digit;
            sawDigit = true;
        } else if (isPoint(text[i]) && !sawPoint) {
            ascii += '.';
            sawPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit) {
        return std::nullopt;
    }

    double magnitude = 0.0;
    const auto [ptr, error] = fast_float::from_chars(ascii.data(), ascii.data() + ascii.size(),
                                                     magnitude, fast_float::chars_format::fixed);
    // Cannot happen below the length cap; kept so that no value read is ever infinite.
    if (error != std::errc{} || ptr != ascii.data() + ascii.size() || !std::isfinite(magnitude)) {
        return std::nullopt;
    }
    return Scan{sign * magnitude, i};
}

std::u32string_view capped(const Text& text) {
    return std::u32string_view(text).substr(0, maxEntryLength);
}

// The exponent fmt writes after the 'e': "+23", "-07".
long exponentOf(std::string_view text) {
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

// The shortest decimal that reads back as the same double, written without an exponent:
// "100000000000000000000000" for 1e23 rather than the double's exact value 99999999999999991611392.
// `value` is not 0.
Text magnitudeText(double value) {
    // fmt writes the shortest digits either as "1.5e-07" or positionally, as "0.25" or "300".
    const std::string shortest = fmt::format(FMT_COMPILE("{}"), std::fabs(value));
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
        point = static_cast<long>(digits.size());
    }
    if (e < shortest.size()) {
        point += exponentOf(std::string_view(shortest).substr(e + 1));
    }
    // "0.001" gives the digits "0001": the leading zeros belong to the layout below.
    const std::size_t zeros = digits.find_first_not_of('0');
    digits.erase(0, zeros);
    point -= static_cast<long>(zeros);

    const auto size = static_cast<long>(digits.size());
    std::string fixed;
    if (point >= size) {
        fixed = digits + std::string(static_cast<std::size_t>(point - size), '0');
    } else if (point <= 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else {
        fixed = digits.substr(0, static_cast<std::size_t>(point)) + "." +
                digits.substr(static_cast<std::size_t>(point));
    }
    return Text(fixed.begin(), fixed.end());
}

} // namespace

std::optional<double> strictReading(const Text& text) {
    const auto scan = scanNumber(capped(text));
    if (!scan) {
        return std::nullopt;
    }
    for (std::size_t i = scan->end; i < text.size(); ++i) {
        if (!isBlank(text[i])) {
            return std::nullopt;
        }
    }
    // Far beyond any answer, and so chosen that a confirmed entry is never longer than the
    // length cap: confirming it again then gives the same text.
    const double magnitude = std::fabs(scan->value);
    if (magnitude != 0 && (magnitude >= 1e100 || magnitude < 1e-100)) {
        return std::nullopt;
    }
    return scan->value;
}

Confirmation confirmEntry(const Text& text) {
    const auto value = strictReading(text);
    if (!value) {
        return {text, false};
    }
    if (*value > 0) {
        return {U"＋" + magnitudeText(*value), true};
    }
    if (*value < 0) {
        return {U"－" + magnitudeText(*value), true};
    }
    return {text, true};
}

double readEntry(const Text& text) {
    const auto scan = scanNumber(capped(text));
    return scan ? scan->value : 0.0;
}

} // namespace exercise
