#pragma once

#include <string_view>

namespace exercise {

// The double nearest the value of `digits`, ties to the even one: ASCII digits with at most one
// point and at least one digit ("12", "2.5", "5.", ".5"), maxEntryLength characters at most.
// Every such value lies from 10^-255 to below 10^256, far inside the normal doubles: none
// overflows or falls among the subnormals.
double readDecimal(std::string_view digits);

} // namespace exercise
