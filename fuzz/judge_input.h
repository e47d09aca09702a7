#pragma once

#include "exercise/text.h"

#include <cstddef>
#include <cstdint>

namespace fuzz {

// A question and two answer boxes: the first two bytes choose a and b among the drill's
// numbers, the rest is UTF-16 with the two boxes parted by the first line feed.
struct JudgeInput {
    int a = 1;
    int b = 2;
    exercise::Text text1;
    exercise::Text text2;
};

JudgeInput judgeInput(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
