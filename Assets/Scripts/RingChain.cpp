#include "Assets/Scripts/RingChain.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Semitones of the major scale up to the octave, where a long chain stays.
constexpr std::array<int, 8> kScale{0, 2, 4, 5, 7, 9, 11, 12};
}  // namespace

float RingChain::NextPitch(double realSeconds) {
    const bool chained = step >= 0 && realSeconds - lastRing <= kPauseSeconds;
    step = chained ? std::min(step + 1, static_cast<int>(kScale.size()) - 1) : 0;
    lastRing = realSeconds;
    return std::exp2(static_cast<float>(kScale[static_cast<size_t>(step)]) / 12.0f);
}
