#include "Platform/Core/Random.h"

int Random::Range(int minInclusive, int maxExclusive) {
    if (!fixedInts.empty()) {
        const int roll = fixedInts.front();
        fixedInts.pop_front();
        return roll;
    }
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!fixedFloats.empty()) {
        const float roll = fixedFloats.front();
        fixedFloats.pop_front();
        return roll;
    }
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on the closed interval: a 24-bit lattice that reaches both ends.
    const uint32_t step = std::uniform_int_distribution<uint32_t>(0, 1u << 24)(engine);
    return minInclusive + (maxInclusive - minInclusive) * (static_cast<float>(step) / static_cast<float>(1u << 24));
}
