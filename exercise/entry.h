#pragma once

#include "text.h"

#include <cstddef>
#include <optional>

namespace exercise {

// Texts longer than this are read from their first characters only: far beyond any answer, it
// keeps the cost of reading bounded and every value read finite (below 10^256).
inline constexpr std::size_t maxEntryLength = 256;

struct Confirmation {
    Text text;
    // False when the text denotes no number; the text is then returned unchanged.
    bool isNumber = false;
};

// The number the whole text denotes, blanks around it allowed; none for any other text, and
// none for magnitudes of 10^100 or more or below 10^-100.
// Accepts ASCII and full-width digits and points, and the plus and minus signs an input
// method may give ("+", "＋", "-", "－", "−", "ー").
std::optional<double> strictReading(const Text& text);

// Rewrites a typed answer with a leading sign mark: "3" gives "＋3", "－１０" gives "－10",
// "2.5" gives "＋2.5". A value of 0 keeps the text as typed.
Confirmation confirmEntry(const Text& text);

// The number a box's text starts with, after blanks and an optional sign; 0 when it starts
// with none. "＋3" and "3" read 3, "－10" and "-10" read −10, "2.5" reads 2.5, "3x" reads 3.
double readEntry(const Text& text);

} // namespace exercise
