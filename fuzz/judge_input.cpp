/*
 * Turns fuzzer bytes into a JudgeInput.
 */
#include "judge_input.h"

#include "input.h"

namespace fuzz {

namespace {

// −10 … −1, 1 … 9: the numbers a question can hold.
int drillNumber(std::uint8_t byte) {
    // byte % 19 spans 0 … 18, so n spans −10 … 8; non-negative n moves up by one to skip 0, so 0 →
    // 1 and 8 → 9.
    const int n = byte % 19 - 10;
    return n >= 0 ? n + 1 : n;
}

} // namespace

JudgeInput judgeInput(const std::uint8_t* data, std::size_t size) {
    JudgeInput input;
    // Under two bytes, the defaults a = 1, b = 2 and two empty boxes stand.
    if (size < 2) {
        return input;
    }
    input.a = drillNumber(data[0]);
    input.b = drillNumber(data[1]);
    const exercise::Text rest = fromUtf16(data + 2, size - 2);
    const std::size_t split = rest.find(U'\n');
    input.text1 = rest.substr(0, split);
    // Without a line feed, the whole rest goes to text1 and text2 stays empty.
    if (split != exercise::Text::npos) {
        input.text2 = rest.substr(split + 1);
    }
    return input;
}

} // namespace fuzz
