#include "drill.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace exercise {

int drawNumber(double r) {
    // A source that strays outside [0, 1) must not draw +10 or beyond.
    const double index = std::clamp(std::floor(r * 20.0), 0.0, 19.0);
    return static_cast<int>(index) - 10;
}

void Drill::startDrill() {
    random_.seedFromClock();
}

int Drill::draw() {
    return drawNumber(source_ ? source_() : random_());
}

Text Drill::poseQuestion() {
    ++questionNo_;
    const std::string digits = std::to_string(questionNo_);

    do {
        a_ = draw();
    } while (a_ == 0);
    do {
        b_ = draw();
    } while (b_ == 0 || a_ + b_ == 0 || b_ == a_);

    // Built by appending: g++ 12 warns falsely (-Wrestrict) on "literal" + string at -O2.
    Text caption = U"第";
    caption.append(digits.begin(), digits.end());
    caption += U"問";
    return caption;
}

Verdict Drill::judge(const Text& text1, const Text& text2) const {
    return exercise::judge(text1, text2, a_, b_);
}

} // namespace exercise
