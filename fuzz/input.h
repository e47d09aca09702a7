#pragma once

// Turns fuzzer bytes into the texts the answer rules see.

#include "exercise/text.h"

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Reads the bytes as UTF-16 (little-endian), the way a text box holds its text. Surrogate
// pairs become one character; an unpaired surrogate is kept as it is, so that the rules meet
// it too. An odd last byte is dropped.
exercise::Text fromUtf16(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
