/*
 * Fuzz entry point: builds a question and two answer boxes from the input and hands checkJudge's
 * result to require.
 */
#include "judge_input.h"
#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::JudgeInput input = fuzz::judgeInput(data, size);
    fuzz::require(fuzz::checkJudge(input.text1, input.text2, input.a, input.b));
    return 0;
}
