#include "Platform/Core/Random.h"

namespace {

// A whole number in [0, count) from 64-bit draws: Lemire's multiply and shift, drawing again in the
// rare case it would be biased. std::uniform_int_distribution differs between C++ libraries (a
// page's from the desktop's), so the game draws this itself; it is the way GCC's library draws, so
// every seed plays as it always has.
uint64_t Below(std::mt19937_64& engine, uint64_t count) {
    unsigned __int128 product = static_cast<unsigned __int128>(engine()) * count;
    uint64_t low = static_cast<uint64_t>(product);
    if (low < count) {
        const uint64_t threshold = -count % count;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(engine()) * count;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (const std::optional<int> queued = TakeQueued(fixedInts)) return *queued;
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t count = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(Below(engine, count)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (const std::optional<float> queued = TakeQueued(fixedFloats)) return *queued;
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on the closed interval: a 24-bit lattice that reaches both ends.
    const auto step = static_cast<uint32_t>(Below(engine, (1u << 24) + 1));
    return minInclusive + (maxInclusive - minInclusive) * (static_cast<float>(step) / static_cast<float>(1u << 24));
}
