/*
 * Decodes fuzzer bytes as little-endian UTF-16 into Text.
 */
#include "input.h"

namespace fuzz {

exercise::Text fromUtf16(const std::uint8_t* data, std::size_t size) {
    exercise::Text text;
    const std::size_t units = size / 2;
    auto unit = [data](std::size_t i) -> char32_t { return data[2 * i] | (data[2 * i + 1] << 8); };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t high = unit(i);
        // A high surrogate joins only a following low one: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600. Any other unit is kept on its own.
        if (high >= 0xD800 && high <= 0xDBFF && i + 1 < units) {
            const char32_t low = unit(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                text += 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
                ++i;
                continue;
            }
        }
        text += high;
    }
    return text;
}

} // namespace fuzz
