/*
 * Tests fromUtf8 against utf8: a valid sequence of one to four bytes gives its character, and each
 * byte of an invalid sequence gives one replacement character, so the length of the result shows
 * how many bytes were refused. A round trip through utf8 keeps text that mixes character widths
 * intact.
 */
#include "exercise/text.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace exercise {
namespace {

struct DecodeCase {
    const char* name;
    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
    std::string bytes;
    Text text;
};

class FromUtf8 : public testing::TestWithParam<DecodeCase> {};

TEST_P(FromUtf8, ReadsEachCharacterOrOneReplacementPerBadByte) {
    const Text read = fromUtf8(GetParam().bytes);
    EXPECT_EQ(read, GetParam().text) << utf8(read);
}

constexpr char32_t bad = U'\uFFFD';

// In leadThenAscii a broken sequence costs only its own byte, and the '3' after it is still read.
// Overlong forms, encoded surrogates and values past the last code point are each refused byte by
// byte, giving two, three and four replacements.
INSTANTIATE_TEST_SUITE_P(
    Keys, FromUtf8,
    testing::Values(DecodeCase{"empty", "", U""}, DecodeCase{"ascii", "Enter", U"Enter"},
                    DecodeCase{"fullWidthThree", "\xEF\xBC\x93", U"３"},
                    DecodeCase{"minusSign", "\xE2\x88\x92", U"−"},
                    DecodeCase{"twoBytes", "\xC3\xA9", U"é"},
                    DecodeCase{"fourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                    DecodeCase{"strayContinuation",
                               "\x80"
                               "3",
                               {bad, U'3'}},
                    DecodeCase{"cutShort", "\xEF\xBC", {bad, bad}},
                    DecodeCase{"leadThenAscii",
                               "\xE2"
                               "3",
                               {bad, U'3'}},
                    DecodeCase{"overlongSlash", "\xC0\xAF", {bad, bad}},
                    DecodeCase{"surrogate", "\xED\xA0\x80", {bad, bad, bad}},
                    DecodeCase{"pastLastCodePoint", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
                    DecodeCase{"invalidLead", "\xFF", {bad}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(FromUtf8, ReadsBackWhatUtf8Wrote) {
    const Text text = U"x²＋３−１０\U0001F600";
    EXPECT_EQ(fromUtf8(utf8(text)), text);
}

} // namespace
} // namespace exercise
