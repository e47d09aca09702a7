/*
 * Tests how a typed box is confirmed and read. confirmEntry writes a nonzero number as a
 * full-width sign mark and plain ASCII digits with no exponent, keeps zero as typed, and leaves
 * anything that isn't a number untouched with isNumber false; for those, strictReading finds no
 * number either. readEntry instead reads whatever number a box starts with and gives 0 when there
 * is none. Full-width digits and points, several minus-like characters and ideographic spaces are
 * taken like their ASCII forms.
 */
#include "exercise/entry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace exercise {
namespace {

struct ConfirmCase {
    const char* name;
    friend void PrintTo(const ConfirmCase& c, std::ostream* os) { *os << c.name; }
    Text typed;
    Text confirmed;
};

class ConfirmEntry : public testing::TestWithParam<ConfirmCase> {};

TEST_P(ConfirmEntry, WritesSignMarkAndDigits) {
    const Confirmation result = confirmEntry(GetParam().typed);
    EXPECT_TRUE(result.isNumber);
    // Comparing the UTF-8 forms lets a failure print both texts readably instead of as char32_t
    // values.
    EXPECT_EQ(utf8(result.text), utf8(GetParam().confirmed));
}

// Confirming must be idempotent because a box that is already confirmed may be confirmed again;
// the alreadyConfirmed rows show that the marked form is still read as a number.
TEST_P(ConfirmEntry, ConfirmingAgainChangesNothing) {
    const Text once = confirmEntry(GetParam().typed).text;
    EXPECT_EQ(utf8(confirmEntry(once).text), utf8(once));
}

// Only nonzero values gain ＋ or －: "0", "-0" and "0.0" come back as typed, while "3.000" loses its
// zeros. The bounds accepted here are 9 followed by 99 zeros, that is 9 × 10^99, and 0. with 99
// zeros and then 1, which is 10^−100.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmEntry,
    testing::Values(
        ConfirmCase{"three", U"3", U"＋3"}, ConfirmCase{"minusThree", U"-3", U"－3"},
        ConfirmCase{"leadingZero", U"03", U"＋3"}, ConfirmCase{"ten", U"10", U"＋10"},
        ConfirmCase{"asciiPlus", U"+7", U"＋7"}, ConfirmCase{"zero", U"0", U"0"},
        ConfirmCase{"minusZero", U"-0", U"-0"}, ConfirmCase{"zeroPoint", U"0.0", U"0.0"},
        ConfirmCase{"blanksAround", U"  4 ", U"＋4"}, ConfirmCase{"fraction", U"2.5", U"＋2.5"},
        ConfirmCase{"negativeFraction", U"-0.25", U"－0.25"},
        ConfirmCase{"pointFirst", U".5", U"＋0.5"}, ConfirmCase{"trailingPoint", U"7.", U"＋7"},
        ConfirmCase{"trailingZeros", U"3.000", U"＋3"},
        ConfirmCase{"tenthNotExact", U"0.1", U"＋0.1"},
        ConfirmCase{"alreadyConfirmed", U"＋3", U"＋3"},
        ConfirmCase{"alreadyConfirmedMinus", U"－10", U"－10"},
        ConfirmCase{"fullWidthDigit", U"３", U"＋3"},
        ConfirmCase{"fullWidthMinusTen", U"－１０", U"－10"},
        ConfirmCase{"fullWidthNine", U"９", U"＋9"},
        ConfirmCase{"fullWidthMinusNine", U"－９", U"－9"},
        ConfirmCase{"fullWidthPoint", U"２．５", U"＋2.5"}, ConfirmCase{"mathMinus", U"−4", U"－4"},
        ConfirmCase{"kanaLongVowelMinus", U"ー５", U"－5"},
        ConfirmCase{"ideographicSpace", U"\u30006\u3000", U"＋6"},
        ConfirmCase{"tinyWithoutExponent", U"0.00000015", U"＋0.00000015"},
        ConfirmCase{"mixed", U"-12.75", U"－12.75"},
        ConfirmCase{"largestAllowed", U"9" + Text(99, U'0'), U"＋9" + Text(99, U'0')},
        ConfirmCase{"smallestAllowed", U"0." + Text(99, U'0') + U"1",
                    U"＋0." + Text(99, U'0') + U"1"},
        ConfirmCase{"largeWithoutExponent", U"100000000000000000000000",
                    U"＋100000000000000000000000"}),
    [](const testing::TestParamInfo<ConfirmCase>& info) { return info.param.name; });

class NotANumber : public testing::TestWithParam<Text> {};

TEST_P(NotANumber, IsLeftExactlyAsTypedAndReported) {
    const Confirmation result = confirmEntry(GetParam());
    EXPECT_FALSE(result.isNumber);
    EXPECT_EQ(utf8(result.text), utf8(GetParam()));
    EXPECT_FALSE(strictReading(GetParam()).has_value());
}

// 10^100, written as 1 and 100 zeros, and 10^−101 are both refused, so the accepted range ends
// between them and the bounds in the rows above. Exponents, grouping commas, hex, a doubled sign
// and a run of nines one character over maxEntryLength are refused too.
INSTANTIATE_TEST_SUITE_P(Junk, NotANumber,
                         testing::Values(U"abc", U"-", U"＋", U".", U"1,000", U"¥3", U"inf", U"nan",
                                         U"1e999", U"1e2", U"3x", U"2..5", U"--3", U"+-3", U"- 3",
                                         U"0x10", U"3 4", U"　", U"\uFFFD",
                                         Text(maxEntryLength + 1, U'9'), U"1" + Text(100, U'0'),
                                         U"0." + Text(100, U'0') + U"1"));

struct ReadCase {
    const char* name;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
    Text text;
    double value;
};

class ReadEntry : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadEntry, ReadsTheNumberTheBoxStartsWith) {
    EXPECT_EQ(readEntry(GetParam().text), GetParam().value);
}

// Reading stops at the first character that can't continue the number, as "7a", "3.0.1" and the
// text with a thousand spaces show; leading blanks are skipped, and a box with no number at its
// start reads as 0, whether it is empty, letters or a lone sign.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ReadEntry,
    testing::Values(ReadCase{"empty", U"", 0}, ReadCase{"confirmedPlus", U"＋9", 9},
                    ReadCase{"confirmedMinusTen", U"－10", -10}, ReadCase{"zero", U"0", 0},
                    ReadCase{"unconfirmedThree", U"3", 3}, ReadCase{"unconfirmedTwelve", U"12", 12},
                    ReadCase{"unconfirmedAsciiMinus", U"-3", -3},
                    ReadCase{"threeDigits", U"＋123", 123}, ReadCase{"fraction", U"＋2.5", 2.5},
                    ReadCase{"digitThenPoint", U"4.", 4}, ReadCase{"pointThenFive", U".5", 0.5},
                    ReadCase{"digitThenLetter", U"7a", 7}, ReadCase{"letters", U"abc", 0},
                    ReadCase{"loneSign", U"－", 0}, ReadCase{"fullWidth", U"－３", -3},
                    ReadCase{"fullWidthNine", U"９", 9},
                    ReadCase{"fullWidthMinusNine", U"－９", -9},
                    ReadCase{"secondPointEnds", U"3..", 3},
                    ReadCase{"secondPointThenDigit", U"3.0.1", 3},
                    ReadCase{"kanaMinus", U"ー２", -2}, ReadCase{"leadingBlanks", U"  ＋5", 5},
                    ReadCase{"longTextReadsItsStart", U"8" + Text(1000, U' ') + U"1", 8}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// Even for 5000 characters no infinity or NaN comes back, so callers never have to check for them.
TEST(ReadEntry, EveryValueReadIsFinite) {
    EXPECT_TRUE(std::isfinite(readEntry(Text(5000, U'9'))));
    EXPECT_TRUE(std::isfinite(readEntry(U"0." + Text(5000, U'0') + U"1")));
}

} // namespace
} // namespace exercise
