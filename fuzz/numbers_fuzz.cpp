/*
 * Fuzz entry point: hands checkAgainstOracle's result on the input, read as UTF-16, to require.
 */
#include "input.h"
#include "oracle/agreement.h"
#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::require(fuzz::checkAgainstOracle(fuzz::fromUtf16(data, size)));
    return 0;
}
