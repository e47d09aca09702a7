#pragma once

#include <string>

namespace exercise {

// One element per Unicode character: the answer rules count and compare characters ("the first
// character is the sign place"), and full-width digits and signs would make byte or UTF-16
// positions differ from what the pupil sees.
using Text = std::u32string;

// The text in UTF-8, for what takes bytes (a web page's attributes, test output).
std::string utf8(const Text& text);

} // namespace exercise
