#include "unit_random.h"

#include <chrono>

namespace exercise {

void UnitRandom::seedFromClock() {
    // Nanoseconds rather than the time of day in seconds, so that two drills started within the
    // same second pose different questions.
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
    seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

} // namespace exercise
