// The numbers where reading to the nearest double or writing the shortest text is hardest, each
// with the double and the text expected, and each against the fast_float and fmt oracle too.

#include "exercise/entry.h"
#include "oracle/agreement.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace exercise {
namespace {

// Hexadecimal, so that values compare to the bit (0 and −0 differ) and a difference shows.
std::string hex(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// `count` digits of 1234567890 repeated.
Text cycle(std::size_t count) {
    Text digits;
    for (std::size_t i = 0; i < count; ++i) {
        digits += static_cast<char32_t>(U'0' + (i + 1) % 10);
    }
    return digits;
}

struct NumberCase {
    const char* name;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
    Text typed;
    double value;
    Text confirmed;
};

class HardNumber : public testing::TestWithParam<NumberCase> {};

// readEntry and strictReading must land on the same double, to the last bit.
TEST_P(HardNumber, ReadsTheNearestDouble) {
    EXPECT_EQ(hex(readEntry(GetParam().typed)), hex(GetParam().value));
    const auto strict = strictReading(GetParam().typed);
    ASSERT_TRUE(strict.has_value());
    EXPECT_EQ(hex(*strict), hex(GetParam().value));
}

// The confirmed text must read back as the very same double, so shortening never changes the
// value. Near 2^49 doubles lie 0.125 apart, so 562949953421312.25 is exact; ".2" and ".3" both
// read back to it, each 0.05 away, and the tie goes to the even last digit, ".2"; ".75" likewise
// becomes ".8". Confirmed texts never use an exponent: 1234567890123456789 becomes 17 significant
// digits followed by zeros.
TEST_P(HardNumber, ConfirmsTheShortestTextThatReadsBack) {
    const Confirmation result = confirmEntry(GetParam().typed);
    EXPECT_TRUE(result.isNumber);
    EXPECT_EQ(utf8(result.text), utf8(GetParam().confirmed));
    EXPECT_EQ(hex(readEntry(result.text)), hex(GetParam().value));
}

TEST_P(HardNumber, AgreesWithTheOracle) {
    EXPECT_EQ(fuzz::checkAgainstOracle(GetParam().typed), "");
}

// 9007199254740993 lies halfway between 2^53 and 2^53 + 2 and goes to the even 2^53;
// 9007199254740995 lies halfway between …994 and …996 and goes to …996. A single 1 placed 200
// zeros after a halfway value still pushes it up, and a run of nines just below halfway still
// rounds down, so every typed digit is weighed.
INSTANTIATE_TEST_SUITE_P(
    Confirmed, HardNumber,
    testing::Values(
        NumberCase{"twoToThe53PlusOneTiesToEven", U"9007199254740993", 0x1p+53,
                   U"＋9007199254740992"},
        NumberCase{"twoToThe53MinusOne", U"9007199254740991", 0x1.fffffffffffffp+52,
                   U"＋9007199254740991"},
        NumberCase{"twoToThe53PlusThreeTiesToEven", U"9007199254740995", 0x1.0000000000002p+53,
                   U"＋9007199254740996"},
        NumberCase{"halfwayAndAFarDigitAbove", U"9007199254740993." + Text(200, U'0') + U"1",
                   0x1.0000000000001p+53, U"＋9007199254740994"},
        NumberCase{"halfwayLessAFarDigit", U"9007199254740992." + Text(200, U'9'), 0x1p+53,
                   U"＋9007199254740992"},
        NumberCase{"twoToThe52AndAHalfTiesDown", U"4503599627370496.5", 0x1p+52,
                   U"＋4503599627370496"},
        NumberCase{"twoToThe52AndThreeHalvesTiesUp", U"4503599627370497.5", 0x1.0000000000002p+52,
                   U"＋4503599627370498"},
        NumberCase{"tenToThe23", U"100000000000000000000000", 0x1.52d02c7e14af6p+76,
                   U"＋100000000000000000000000"},
        NumberCase{"oneTenth", U"0.1", 0x1.999999999999ap-4, U"＋0.1"},
        NumberCase{"seventeenDigits", U"0.30000000000000004", 0x1.3333333333334p-2,
                   U"＋0.30000000000000004"},
        NumberCase{"exactValueOfADouble", U"0.3000000000000000444089209850062616169452667236328125",
                   0x1.3333333333334p-2, U"＋0.30000000000000004"},
        NumberCase{"nineteenDigits", U"1234567890123456789", 0x1.12210f47de981p+60,
                   U"＋1234567890123456800"},
        NumberCase{"twentyDigits", U"12345678901234567890", 0x1.56a95319d63e1p+63,
                   U"＋12345678901234567000"},
        NumberCase{"nineteenNines", U"9999999999999999999", 0x1.158e460913dp+63,
                   U"＋10000000000000000000"},
        NumberCase{"ninesBelowOne", U"0." + Text(30, U'9'), 0x1p+0, U"＋1"},
        NumberCase{"zerosAndAOneAfterThree", U"3." + Text(253, U'0') + U"1", 0x1.8p+1, U"＋3"},
        NumberCase{"leadingZeros", Text(255, U'0') + U"7", 0x1.cp+2, U"＋7"},
        NumberCase{"longestWithPoint", cycle(50) + U"." + cycle(205), 0x1.0e4fec6d355fp+163,
                   U"＋12345678901234567" + Text(33, U'0')},
        NumberCase{"tenToTheMinus22ReadExactly", U"0." + Text(21, U'0') + U"1",
                   0x1.e392010175ee6p-74, U"＋0." + Text(21, U'0') + U"1"},
        NumberCase{"tenToTheMinus23", U"0." + Text(22, U'0') + U"1", 0x1.82db34012b251p-77,
                   U"＋0." + Text(22, U'0') + U"1"},
        NumberCase{"tieAtTheShortestLengthToEvenBelow", U"562949953421312.25",
                   0x1.0000000000002p+49, U"＋562949953421312.2"},
        NumberCase{"tieAtTheShortestLengthToEvenAbove", U"562949953421312.75",
                   0x1.0000000000006p+49, U"＋562949953421312.8"},
        // Below a power of two the neighbour is twice as near: the shortest text 16 digits
        // long, 1844674407370955e4, would read as that neighbour.
        NumberCase{"twoToThe64WithHalfTheGapBelow", U"18446744073709551616", 0x1p+64,
                   U"＋18446744073709552000"},
        NumberCase{"twoToTheMinus68WithHalfTheGapBelow",
                   U"0.00000000000000000000338813178901720135627329000271856784820556640625",
                   0x1p-68, U"＋0.0000000000000000000033881317890172014"},
        NumberCase{"pointLast", U"5.", 0x1.4p+2, U"＋5"},
        NumberCase{"pointFirst", U".5", 0x1p-1, U"＋0.5"},
        NumberCase{"justBelowTenToThe100", U"9999999999999999" + Text(84, U'0'),
                   0x1.249ad2594c37cp+332, U"＋9999999999999998" + Text(84, U'0')},
        // Below 10^-100 as typed, but read as the double nearest 10^-100.
        NumberCase{"belowTenToTheMinus100ReadAsIt",
                   U"0." + Text(99, U'0') + U"0999999999999999999999", 0x1.bff2ee48e053p-333,
                   U"＋0." + Text(99, U'0') + U"1"},
        NumberCase{"fullWidthHalfway", U"－９００７１９９２５４７４０９９３", -0x1p+53,
                   U"－9007199254740992"},
        NumberCase{"fullWidthTenth", U"ー０．１", -0x1.999999999999ap-4, U"－0.1"},
        NumberCase{"negativeZeroKeepsItsText", U"-0.000", -0.0, U"-0.000"}),
    [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

// Read where a box starts with them, but beyond the strict reading's range: no confirmed text.
class FarNumber : public testing::TestWithParam<NumberCase> {};

// readEntry still reads these numbers, but strictReading refuses them and confirmEntry leaves the
// text as typed. Together with the HardNumber rows, they show that the range is judged on the
// double that is read: a hundred nines read as the double nearest 10^100 and are refused, while a
// value typed just below 10^−100 that reads as the double nearest 10^−100 is kept.
TEST_P(FarNumber, ReadsTheNearestDoubleAndIsNotConfirmed) {
    EXPECT_EQ(hex(readEntry(GetParam().typed)), hex(GetParam().value));
    EXPECT_FALSE(strictReading(GetParam().typed).has_value());
    const Confirmation result = confirmEntry(GetParam().typed);
    EXPECT_FALSE(result.isNumber);
    EXPECT_EQ(utf8(result.text), utf8(GetParam().typed));
}

TEST_P(FarNumber, AgreesWithTheOracle) {
    EXPECT_EQ(fuzz::checkAgainstOracle(GetParam().typed), "");
}

// The longest run of nines, in ASCII or full width, and a run one nine longer all read as the same
// double, so no character past maxEntryLength is read.
INSTANTIATE_TEST_SUITE_P(
    Unconfirmed, FarNumber,
    testing::Values(
        NumberCase{"hundredNinesReadAsTenToThe100", Text(100, U'9'), 0x1.249ad2594c37dp+332, {}},
        NumberCase{"longestNines", Text(maxEntryLength, U'9'), 0x1.54fdd7f73bf3cp+850, {}},
        NumberCase{
            "longestFullWidthNines", Text(maxEntryLength, U'９'), 0x1.54fdd7f73bf3cp+850, {}},
        NumberCase{"ninesBeyondTheCap", Text(maxEntryLength + 1, U'9'), 0x1.54fdd7f73bf3cp+850, {}},
        NumberCase{"largestPowerOfTen", U"1" + Text(255, U'0'), 0x1.10cb132c2ff63p+847, {}},
        NumberCase{"smallestReadable", U"." + Text(254, U'0') + U"1", 0x1.e07b27dd78b14p-848, {}},
        NumberCase{"justBelowTenToTheMinus100",
                   U"0." + Text(100, U'0') + U"9999999999999999",
                   0x1.bff2ee48e052fp-333,
                   {}}),
    [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

} // namespace
} // namespace exercise
