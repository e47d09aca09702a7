#include "input.h"
#include "judge_input.h"
#include "properties.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::JudgeInput input = fuzz::judgeInput(data, size);
    const std::string broken = fuzz::checkJudge(input.text1, input.text2, input.a, input.b);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
