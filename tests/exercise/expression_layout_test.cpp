/*
 * Checks how layoutExpression fills the nine variable slots of the expression row for a
 * coefficient p and a constant q: a sign, the coefficient's digits unless the coefficient is ±1,
 * an x, a sign, the constant's digits, then blanks. spell turns the slots into a short string so
 * that each expected row reads like the expression it shows. The last test sweeps every a and b
 * that the drill allows and checks that p = a + b and q = a · b never reach slots 8 and 9.
 */
#include "exercise/expression_layout.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace exercise {
namespace {

// Writes shiki(1) .. shiki(9) as one character a slot, "_" for a blank, so that a row of the
// table reads like the expression it shows.
std::string spell(const ExpressionLayout& layout) {
    std::string row;
    for (const Glyph glyph : layout.shiki) {
        switch (glyph) {
        case Glyph::Image0:
            row += '_';
            break;
        case Glyph::Image10:
            row += '0';
            break;
        case Glyph::Image11:
            row += '+';
            break;
        case Glyph::Image12:
            row += '-';
            break;
        case Glyph::Image21:
            row += 'x';
            break;
        // Glyphs not named above are written as '0' plus their underlying value, so expected rows
        // such as "+5x+6____" match only while each digit glyph's value equals its digit.
        default:
            row += static_cast<char>('0' + static_cast<int>(glyph));
        }
    }
    return row;
}

struct LayoutCase {
    const char* name;
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
    int p;
    int q;
    const char* shiki; // slots 1 .. 9
};

class LayoutExpression : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutExpression, FillsVariableSlots) {
    EXPECT_EQ(spell(layoutExpression(GetParam().p, GetParam().q)), GetParam().shiki);
}

// The row names give the drill's a and b, and p and q are their sum and product: a = −10 and b =
// −9 give −19 and 90, so the row reads "-19x+90__".
INSTANTIATE_TEST_SUITE_P(WorkedLayouts, LayoutExpression,
                         testing::Values(LayoutCase{"a2b3", 5, 6, "+5x+6____"},
                                         LayoutCase{"aMinus1b2", 1, -2, "+x-2_____"},
                                         LayoutCase{"a4bMinus3", 1, -12, "+x-12____"},
                                         LayoutCase{"a1b9", 10, 9, "+10x+9___"},
                                         LayoutCase{"aMinus10bMinus9", -19, 90, "-19x+90__"},
                                         LayoutCase{"aMinus10b1", -9, -10, "-9x-10___"}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             return info.param.name;
                         });

// A coefficient of ±1 loses its digit but a constant of ±1 keeps it. p = 99 with q = −99 fills 1 +
// 2 + 1 + 1 + 2 = 7 slots, the widest case tested.
INSTANTIATE_TEST_SUITE_P(Edges, LayoutExpression,
                         testing::Values(LayoutCase{"coefficientMinusOne", -1, 6, "-x+6_____"},
                                         LayoutCase{"constantOne", 2, 1, "+2x+1____"},
                                         LayoutCase{"constantMinusOne", -2, -1, "-2x-1____"},
                                         LayoutCase{"coefficientTen", 10, 5, "+10x+5___"},
                                         LayoutCase{"constantTwenty", 9, 20, "+9x+20___"},
                                         LayoutCase{"widestSlotsUsed", 99, -99, "+99x-99__"},
                                         LayoutCase{"coefficientNinety", 90, 1, "+90x+1___"}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             return info.param.name;
                         });

// The skip keeps the same rules the drill keeps. Within them, |p| is at most 19 and |q| at most
// 90, two digits each, so at most seven slots are used. Slot 1 always holds a sign because p is
// never 0.
TEST(LayoutExpression, SlotsEightAndNineStayBlankForEveryDrillQuestion) {
    for (int a = -10; a <= 9; ++a) {
        for (int b = -10; b <= 9; ++b) {
            if (a == 0 || b == 0 || a == b || a == -b) {
                continue;
            }
            const ExpressionLayout layout = layoutExpression(a + b, a * b);
            EXPECT_EQ(layout.at(8), Glyph::Image0) << a << ", " << b;
            EXPECT_EQ(layout.at(9), Glyph::Image0) << a << ", " << b;
            EXPECT_EQ(layout.at(1), a + b > 0 ? Glyph::Image11 : Glyph::Image12);
        }
    }
}

} // namespace
} // namespace exercise
