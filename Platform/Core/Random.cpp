/*
 * Draws numbers from the seeded engine unless a fixed roll is queued. A queued roll is returned as
 * it stands, even outside the range, and does not advance the engine.
 */
#include "Platform/Core/Random.h"

int Random::Range(int minInclusive, int maxExclusive) {
    if (const std::optional<int> queued = TakeQueued(fixedInts)) return *queued;
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (const std::optional<float> queued = TakeQueued(fixedFloats)) return *queued;
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on the closed interval: a 24-bit lattice that reaches both ends.
    const uint32_t step = std::uniform_int_distribution<uint32_t>(0, 1u << 24)(engine);
    return minInclusive + (maxInclusive - minInclusive) * (static_cast<float>(step) / static_cast<float>(1u << 24));
}
