/*
 * Fuzz entry point: runs checkConfirm on the input read as UTF-16, and prints its message and
 * aborts when that message is non-empty.
 */
#include "input.h"
#include "properties.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = fuzz::checkConfirm(fuzz::fromUtf16(data, size));
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
