#pragma once

#include <cstdint>
#include <random>

namespace exercise {

// Uniform numbers on [0, 1), strictly below 1. Built from the engine's integer output because
// std::generate_canonical may round up to exactly 1.0 in libstdc++.
class UnitRandom {
public:
    explicit UnitRandom(std::uint64_t seed = 0) : engine_(seed) {}

    void seed(std::uint64_t seed) { engine_.seed(seed); }
    void seedFromClock();

    double operator()() {
        // The top 53 bits fill a double's mantissa exactly.
        return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }

private:
    std::mt19937_64 engine_;
};

} // namespace exercise
