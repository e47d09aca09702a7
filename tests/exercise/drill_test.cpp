/*
 * Tests Drill and its helpers: drawNumber maps a value in [0, 1) to an integer, and a Drill draws
 * its a and b from a Source of such values, redrawing any draw that breaks the question rules,
 * then counts and captions each question. Fixed sources trace the redraw order exactly, while
 * seeded UnitRandom sources check range, coverage and replay of the same questions. startDrill is
 * checked only by comparing the questions of two drills started one after the other.
 */
#include "exercise/drill.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <vector>

namespace exercise {
namespace {

struct DrawCase {
    const char* name;
    friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
    double r;
    int drawn;
};

class DrawNumber : public testing::TestWithParam<DrawCase> {};

// The expected values fit floor(20 · r) − 10, held within −10..9: 0.05 gives 1 − 10 = −9, just
// below 0.5 gives 9 − 10 = −1, and 1.0 and −0.25 are held at 9 and −10.
TEST_P(DrawNumber, MapsUnitIntervalOntoMinusTenToNine) {
    EXPECT_EQ(drawNumber(GetParam().r), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, DrawNumber,
    testing::Values(DrawCase{"zero", 0.0, -10},
                    DrawCase{"justBelowOne", std::nextafter(1.0, 0.0), 9}, DrawCase{"half", 0.5, 0},
                    DrawCase{"justBelowHalf", std::nextafter(0.5, 0.0), -1},
                    DrawCase{"oneTwentieth", 0.05, -9}, DrawCase{"exactlyOne", 1.0, 9},
                    DrawCase{"negative", -0.25, -10}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

// Feeds fixed values of r in turn, so the rejection order can be checked.
Drill::Source fixed(std::vector<double> values) {
    // at() throws once the list is used up, so a Drill that draws more values than the test
    // planned fails instead of reading past the end.
    return [values = std::move(values), i = std::size_t{0}]() mutable { return values.at(i++); };
}

constexpr double rFor(int drawn) {
    return (drawn + 10 + 0.5) / 20.0;
}

// Traced: a draws 0 and 0, both redrawn, then 4, which is kept; b draws 0, redrawn, −4, redrawn as
// −a, 4, redrawn as a, then −3, which is kept. That uses all seven values.
TEST(Drill, RedrawsAUntilNonZeroAndBUntilNeitherZeroNorPlusOrMinusA) {
    Drill drill(fixed({rFor(0), rFor(0), rFor(4), rFor(0), rFor(-4), rFor(4), rFor(-3)}));
    drill.poseQuestion();
    EXPECT_EQ(drill.a(), 4);
    EXPECT_EQ(drill.b(), -3);
}

// questionNo starts at 0 and each poseQuestion adds one; question 12 checks that numbers of two
// digits also stay in ASCII.
TEST(Drill, CaptionCountsQuestionsInAsciiDigits) {
    UnitRandom random(7);
    Drill drill([&random] { return random(); });
    EXPECT_EQ(drill.questionNo(), 0);
    EXPECT_EQ(drill.poseQuestion(), U"第1問");
    for (int i = 2; i < 12; ++i) {
        drill.poseQuestion();
    }
    EXPECT_EQ(drill.poseQuestion(), U"第12問");
    EXPECT_EQ(drill.questionNo(), 12);
}

// 60000 questions over three seeds; besides each draw keeping the rules, a and b must each reach
// all 19 nonzero values in −10..9.
TEST(Drill, SeededDrawsStayInRangeAndReachEveryAllowedValue) {
    std::set<int> seenA;
    std::set<int> seenB;
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        UnitRandom random(seed);
        Drill drill([&random] { return random(); });
        for (int i = 0; i < 20000; ++i) {
            drill.poseQuestion();
            const int a = drill.a();
            const int b = drill.b();
            ASSERT_GE(a, -10);
            ASSERT_LE(a, 9);
            ASSERT_GE(b, -10);
            ASSERT_LE(b, 9);
            ASSERT_NE(a, 0);
            ASSERT_NE(b, 0);
            ASSERT_NE(b, a);
            ASSERT_NE(b, -a);
            ASSERT_NE(drill.p(), 0);
            ASSERT_NE(drill.q(), 0);
            seenA.insert(a);
            seenB.insert(b);
        }
    }
    EXPECT_EQ(seenA.size(), 19u);
    EXPECT_EQ(seenB.size(), 19u);
}

TEST(Drill, SameSeedReplaysTheSameQuestions) {
    UnitRandom first(42);
    UnitRandom second(42);
    Drill one([&first] { return first(); });
    Drill two([&second] { return second(); });
    for (int i = 0; i < 50; ++i) {
        one.poseQuestion();
        two.poseQuestion();
        ASSERT_EQ(one.a(), two.a());
        ASSERT_EQ(one.b(), two.b());
    }
}

// a · 100 + b tells every pair apart because b lies in −10..9: a = 4 and b = −3 give 397.
std::vector<int> questions(Drill& drill) {
    std::vector<int> pairs;
    for (int i = 0; i < 20; ++i) {
        drill.poseQuestion();
        pairs.push_back(drill.a() * 100 + drill.b());
    }
    return pairs;
}

TEST(Drill, DrillsStartedAtDifferentMomentsPoseDifferentQuestions) {
    Drill first;
    first.startDrill();
    Drill second;
    second.startDrill();
    EXPECT_NE(questions(first), questions(second));
}

TEST(UnitRandom, StaysStrictlyBelowOne) {
    UnitRandom random(3);
    for (int i = 0; i < 100000; ++i) {
        const double r = random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

} // namespace
} // namespace exercise
