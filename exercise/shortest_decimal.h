#pragma once

#include <string>

namespace exercise {

// The shortest decimal that reads back as `magnitude`, and among equally short ones the nearest
// to it (a tie goes to the even last digit), written without exponent: "0.1", "2.5",
// "100000000000000000000000" for 1e23 rather than the double's exact value. `magnitude` is
// positive and within the range readDecimal reads (from 10^-256 to below 10^256).
std::string shortestDecimal(double magnitude);

} // namespace exercise
