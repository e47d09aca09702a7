/*
 * Tests judge, which marks two boxes against a and b as Right, Wrong or Incomplete, whichever box
 * holds which answer; mark, which turns a verdict into its symbol; and Drill::judge, which marks
 * the boxes against the question the drill has just posed. Each judge row is run a second time
 * with the two boxes swapped.
 */
#include "exercise/drill.h"
#include "exercise/verdict.h"

#include <gtest/gtest.h>
#include <ostream>

namespace exercise {
namespace {

struct JudgeCase {
    const char* name;
    friend void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.name; }
    Text text1;
    Text text2;
    Verdict verdict;
};

// Every row is judged against x² + 5x + 6, a = 2 and b = 3.
class Judge : public testing::TestWithParam<JudgeCase> {};

TEST_P(Judge, MarksTheAnswerPair) {
    // Incomplete comes from an empty box, not from a value of 0: "abc" also reads as 0, yet its
    // row expects Wrong.
    EXPECT_EQ(judge(GetParam().text1, GetParam().text2, 2, 3), GetParam().verdict);
}

TEST_P(Judge, DoesNotDependOnTheOrderOfTheBoxes) {
    EXPECT_EQ(judge(GetParam().text2, GetParam().text1, 2, 3), GetParam().verdict);
}

// The rows show that the number read counts, not how it is written: "2.000" and full-width digits
// are Right, while negatives, 2.5 and 12 are Wrong.
INSTANTIATE_TEST_SUITE_P(
    TwoAndThree, Judge,
    testing::Values(JudgeCase{"confirmed", U"＋2", U"＋3", Verdict::Right},
                    JudgeCase{"unconfirmed", U"2", U"3", Verdict::Right},
                    JudgeCase{"productOnly", U"＋1", U"＋6", Verdict::Wrong},
                    JudgeCase{"bothNegated", U"－2", U"－3", Verdict::Wrong},
                    JudgeCase{"unconfirmedNegativesAreNotRight", U"-2", U"-3", Verdict::Wrong},
                    JudgeCase{"fractionIsNotCut", U"＋2.5", U"＋3", Verdict::Wrong},
                    JudgeCase{"twelveIsNotTwo", U"12", U"3", Verdict::Wrong},
                    JudgeCase{"oneEmpty", U"", U"＋3", Verdict::Incomplete},
                    JudgeCase{"bothEmpty", U"", U"", Verdict::Incomplete},
                    JudgeCase{"letters", U"abc", U"＋3", Verdict::Wrong},
                    JudgeCase{"fullWidth", U"２", U"＋３", Verdict::Right},
                    JudgeCase{"trailingZeros", U"2.000", U"3", Verdict::Right},
                    // Sum 5 exactly and a product that rounds to 6 in double precision.
                    JudgeCase{"roundingPairIsNotRight", U"2.0000000000000004",
                              U"2.9999999999999996", Verdict::Wrong}),
    [](const testing::TestParamInfo<JudgeCase>& info) { return info.param.name; });

TEST(Mark, ShowsCircleQuestionMarkOrCross) {
    EXPECT_EQ(mark(Verdict::Right), U"○");
    EXPECT_EQ(mark(Verdict::Incomplete), U"？");
    EXPECT_EQ(mark(Verdict::Wrong), U"×");
}

// text writes ASCII digits, with an ASCII minus for negatives. The answers given as b then a must
// be Right, and a given twice must be Wrong, since a drill never poses b equal to a.
TEST(Drill, JudgesAgainstTheCurrentQuestion) {
    UnitRandom random(11);
    Drill drill([&random] { return random(); });
    drill.poseQuestion();
    auto text = [](int n) {
        const std::string digits = std::to_string(n);
        return Text(digits.begin(), digits.end());
    };
    EXPECT_EQ(drill.judge(text(drill.b()), text(drill.a())), Verdict::Right);
    EXPECT_EQ(drill.judge(text(drill.a()), text(drill.a())), Verdict::Wrong);
}

} // namespace
} // namespace exercise
