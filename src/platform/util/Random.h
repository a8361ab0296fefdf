#pragma once
// The one seedable random source of the engine. Headless runs seed it so they repeat exactly.
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : mEngine(seed) {}

    void Seed(std::uint64_t seed) { mEngine.seed(seed); }

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in the closed range [min, max] (the bounds may come in either order).
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 mEngine;
};

}  // namespace platform
