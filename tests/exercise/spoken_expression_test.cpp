/*
 * Checks speakExpression, which gives the words a screen reader speaks for the expression with
 * coefficient p and constant q: each sign is said as a word before its number, and a coefficient
 * of ±1 is left unsaid.
 */
#include "exercise/spoken_expression.h"

#include <gtest/gtest.h>
#include <ostream>

namespace exercise {
namespace {

struct SpokenCase {
    const char* name;
    friend void PrintTo(const SpokenCase& c, std::ostream* os) { *os << c.name; }
    int p;
    int q;
    Text spoken;
};

class SpeakExpression : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpeakExpression, ReadsAsATeacherSaysIt) {
    EXPECT_EQ(speakExpression(GetParam().p, GetParam().q), GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, SpeakExpression,
    testing::Values(SpokenCase{"plusAndMinus", 5, -6, U"エックスの二乗 たす 5エックス ひく 6"},
                    SpokenCase{"coefficientOneIsNotSaid", 1, -12,
                               U"エックスの二乗 たす エックス ひく 12"},
                    SpokenCase{"minusOne", -1, 6, U"エックスの二乗 ひく エックス たす 6"},
                    SpokenCase{"twoDigits", -19, 90, U"エックスの二乗 ひく 19エックス たす 90"}),
    [](const testing::TestParamInfo<SpokenCase>& info) { return info.param.name; });

} // namespace
} // namespace exercise
