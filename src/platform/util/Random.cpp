#include "platform/util/Random.h"

#include <utility>

namespace platform {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Written out rather than std::uniform_int_distribution so runs repeat across standard libraries.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = mEngine();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(r % span));
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 random bits over [0, 2^24] inclusive so both ends can occur.
    const std::uint64_t r = mEngine() % ((1ull << 24) + 1);
    const float t = static_cast<float>(r) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

}  // namespace platform
