#include "Platform/Audio/Limiter.h"

#include <algorithm>
#include <cmath>

Limiter::Limiter(int sampleRate, float releaseSeconds)
    : releaseCoefficient(
          std::exp(-1.0f / (std::max(releaseSeconds, 0.001f) * static_cast<float>(std::max(sampleRate, 1))))) {
    recent.fill(1.0f);
}

float Limiter::RequiredGain(float left, float right) const {
    const float peak = std::max(std::fabs(left), std::fabs(right));
    return peak > kCeiling ? kCeiling / peak : 1.0f;  // NaN peaks compare false and pass
}

float Limiter::WindowMinimum(float required) {
    constexpr int kSlots = kLookAheadFrames + 1;
    while (minimumCount > 0 &&
           minimum[static_cast<size_t>((minimumHead + minimumCount - 1) % kSlots)].gain >= required) {
        --minimumCount;
    }
    minimum[static_cast<size_t>((minimumHead + minimumCount) % kSlots)] = {required, frame};
    ++minimumCount;
    while (minimum[static_cast<size_t>(minimumHead)].frame + kLookAheadFrames < frame) {
        minimumHead = (minimumHead + 1) % kSlots;
        --minimumCount;
    }
    return minimum[static_cast<size_t>(minimumHead)].gain;
}

void Limiter::Process(float* samples, int frames) {
    for (int i = 0; i < frames; ++i, ++frame) {
        float* io = samples + 2 * i;
        // A peak anywhere in the window holds the gain down; it recovers only at the release rate.
        // Kept as the reduction below 1, which float can carry down to nothing as it decays.
        const float held = 1.0f - WindowMinimum(RequiredGain(io[0], io[1]));
        reduction = held > reduction ? held : held + (reduction - held) * releaseCoefficient;
        if (reduction < 1e-7f) reduction = 0.0f;
        const float released = 1.0f - reduction;
        // Averaging over the look-ahead turns each step down into a ramp that still ends under the
        // peak's need, since every gain averaged for the peak's frame saw that peak in its window.
        const size_t slot = static_cast<size_t>(position);
        recentSum += static_cast<double>(released) - static_cast<double>(recent[slot]);
        recent[slot] = released;
        lastGain = static_cast<float>(recentSum / kLookAheadFrames);
        if (reduction == 0.0f && recentSum >= kLookAheadFrames - 1e-6) {
            recentSum = kLookAheadFrames;  // settled: keep the sum exact so quiet passages stay untouched
            lastGain = 1.0f;
        }
        const float left = delayed[2 * slot];
        const float right = delayed[2 * slot + 1];
        delayed[2 * slot] = io[0];
        delayed[2 * slot + 1] = io[1];
        io[0] = left * lastGain;
        io[1] = right * lastGain;
        position = (position + 1) % kLookAheadFrames;
    }
}
