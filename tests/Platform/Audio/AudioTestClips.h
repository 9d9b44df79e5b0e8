#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"

// A mono clip of one constant level at 48 kHz: the mix of such clips is easy to predict.
inline AudioClipPtr ConstantClip(std::string name, float level, float seconds) {
    const int frames = static_cast<int>(seconds * 48000.0f);
    return std::make_shared<const AudioClip>(std::move(name), 48000, 1,
                                             std::vector<float>(static_cast<size_t>(frames), level));
}

// The mixed level a little after the start of the captured range, once gain ramps have settled.
inline float SettledLevel(const std::vector<float>& capturedStereo, size_t fromFrame = 0) {
    const size_t frame = fromFrame + 400;
    return frame * 2 < capturedStereo.size() ? capturedStereo[frame * 2] : -1.0f;
}
