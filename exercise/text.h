#pragma once

#include <string>
#include <string_view>

namespace exercise {

// One element per Unicode character: the answer rules count and compare characters ("the first
// character is the sign place"), and full-width digits and signs would make byte or UTF-16
// positions differ from what the pupil sees.
using Text = std::u32string;

// The text in UTF-8, for what takes bytes (a web page's attributes, test output).
std::string utf8(const Text& text);
// The characters of UTF-8 bytes (a web page's key names); each byte that starts no valid
// sequence reads as U+FFFD.
Text fromUtf8(std::string_view bytes);

} // namespace exercise
