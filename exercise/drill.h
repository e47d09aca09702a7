#pragma once

#include "text.h"
#include "unit_random.h"
#include "verdict.h"

#include <cstdint>
#include <functional>

namespace exercise {

// The whole memory of the drill: the current question's two numbers and the count of questions.
class Drill {
public:
    // Yields r uniform on [0, 1); one question takes at least two.
    using Source = std::function<double()>;

    Drill() = default;
    // Draws from `source` instead of the clock-seeded generator, so a drill can be replayed.
    explicit Drill(Source source) : source_(std::move(source)) {}

    void startDrill();
    // Advances the counter, draws a new pair and returns the caption "第N問".
    Text poseQuestion();
    Verdict judge(const Text& text1, const Text& text2) const;

    int a() const { return a_; }
    int b() const { return b_; }
    std::int64_t questionNo() const { return questionNo_; }
    // The coefficient of x and the constant term of the current question.
    int p() const { return a_ + b_; }
    int q() const { return a_ * b_; }

private:
    int draw();

    UnitRandom random_;
    Source source_;
    int a_ = 0;
    int b_ = 0;
    std::int64_t questionNo_ = 0;
};

// floor(r × 20) − 10 for r on [0, 1): a whole number from −10 to 9.
int drawNumber(double r);

} // namespace exercise
