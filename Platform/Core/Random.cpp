#include "Platform/Core/Random.h"

namespace {

// A number below `range` from one or more 64-bit draws, by Lemire's multiply-and-reject: the
// reduction GCC's library uses for its integer distributions, written out so that every standard
// library (the browser build's among them) turns the same engine output into the same numbers.
uint64_t Below(std::mt19937_64& engine, uint64_t range) {
    unsigned __int128 product = static_cast<unsigned __int128>(engine()) * range;
    uint64_t low = static_cast<uint64_t>(product);
    if (low < range) {
        const uint64_t threshold = -range % range;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(engine()) * range;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (const std::optional<int> queued = TakeQueued(fixedInts)) return *queued;
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint64_t>(int64_t{maxExclusive} - minInclusive);
    return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(Below(engine, span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (const std::optional<float> queued = TakeQueued(fixedFloats)) return *queued;
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on the closed interval: a 24-bit lattice that reaches both ends.
    const auto step = static_cast<uint32_t>(Below(engine, (uint64_t{1} << 24) + 1));
    return minInclusive + (maxInclusive - minInclusive) * (static_cast<float>(step) / static_cast<float>(1u << 24));
}
