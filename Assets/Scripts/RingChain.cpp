#include "Assets/Scripts/RingChain.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Semitones of the major scale up to the octave.
constexpr std::array<int, 8> kClimb{0, 2, 4, 5, 7, 9, 11, 12};
// Past the octave: round the chord above it, never the same note twice in a row.
constexpr std::array<int, 4> kSparkle{16, 19, 16, 12};
// Level lost per ring of a chain, until the quietest.
constexpr float kEaseOff = 0.07f;

int SemitonesAt(int step) {
    const int climb = static_cast<int>(kClimb.size());
    if (step < climb) return kClimb[static_cast<size_t>(step)];
    return kSparkle[static_cast<size_t>((step - climb) % static_cast<int>(kSparkle.size()))];
}
}  // namespace

RingChain::Note RingChain::Next(double realSeconds) {
    const int last = static_cast<int>(kClimb.size() + kSparkle.size()) - 1;
    const bool chained = step >= 0 && realSeconds - lastRing <= kPauseSeconds;
    // An endless chain goes round the sparkle, so the count stays small.
    if (!chained)
        step = 0;
    else
        step = step < last ? step + 1 : static_cast<int>(kClimb.size());
    lastRing = realSeconds;
    const float volume = std::max(kQuietestVolume, 1.0f - kEaseOff * static_cast<float>(step));
    return {std::exp2(static_cast<float>(SemitonesAt(step)) / 12.0f), volume};
}
