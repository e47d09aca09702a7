#include "entry.h"

#include "decimal_reading.h"
#include "entry_rules.h"
#include "shortest_decimal.h"

#include <cmath>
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
std::optional<Scan> scanNumber(std::u32string_view text, const NumberFormat& numbers) {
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

    const double magnitude = numbers.read(ascii);
    // The core's reading refuses no such text and overflows nowhere below the length cap; kept
    // so that no value read is ever infinite, whatever reads the digits.
    if (!std::isfinite(magnitude)) {
        return std::nullopt;
    }
    return Scan{sign * magnitude, i};
}

std::u32string_view capped(const Text& text) {
    return std::u32string_view(text).substr(0, maxEntryLength);
}

// The shortest decimal that reads back as the same double, written without an exponent.
// `value` is not 0.
Text magnitudeText(double value, const NumberFormat& numbers) {
    const std::string text = numbers.write(std::fabs(value));
    return Text(text.begin(), text.end());
}

constexpr NumberFormat decimalNumbers{readDecimal, shortestDecimal};

} // namespace

std::optional<double> strictReading(const Text& text, const NumberFormat& numbers) {
    const auto scan = scanNumber(capped(text), numbers);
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

Confirmation confirmEntry(const Text& text, const NumberFormat& numbers) {
    const auto value = strictReading(text, numbers);
    if (!value) {
        return {text, false};
    }
    if (*value > 0) {
        return {U"＋" + magnitudeText(*value, numbers), true};
    }
    if (*value < 0) {
        return {U"－" + magnitudeText(*value, numbers), true};
    }
    return {text, true};
}

double readEntry(const Text& text, const NumberFormat& numbers) {
    const auto scan = scanNumber(capped(text), numbers);
    return scan ? scan->value : 0.0;
}

std::optional<double> strictReading(const Text& text) {
    return strictReading(text, decimalNumbers);
}

Confirmation confirmEntry(const Text& text) {
    return confirmEntry(text, decimalNumbers);
}

double readEntry(const Text& text) {
    return readEntry(text, decimalNumbers);
}

} // namespace exercise
