#pragma once

// The core's reading and writing of numbers against the oracle's, through the same answer rules.

#include "exercise/text.h"

#include <string>

namespace fuzz {

// strictReading, readEntry and confirmEntry give exactly what they give over fast_float and
// fmt, to the bit and to the character; and so does the shortest decimal of any magnitude read,
// beyond the strict reading's range too. Empty when they agree, else what differs.
std::string checkAgainstOracle(const exercise::Text& text);

} // namespace fuzz
