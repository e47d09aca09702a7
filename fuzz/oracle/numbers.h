#pragma once

// The numbers as the core read and wrote them with fast_float and fmt, kept as the reference
// that its own reading and writing must match exactly.

#include "exercise/entry_rules.h"

#include <string>
#include <string_view>

namespace oracle {

// fast_float's from_chars in fixed format; NaN when it refuses the text or stops before its end.
double readFixed(std::string_view digits);

// fmt's shortest digits ("{}"), moved to the place the exponent gives them.
std::string shortestFixed(double magnitude);

inline constexpr exercise::NumberFormat numbers{readFixed, shortestFixed};

} // namespace oracle
