#pragma once
#include <algorithm>
#include <cstdint>

#include "Platform/Audio/Pan.h"

class AudioClip;

// The playback speeds a voice plays at, whatever pitch a source asks for. The server's picture of
// what still plays runs at the same speed as the mixer.
inline float PlaybackRate(float pitch) { return std::clamp(pitch, 0.01f, 16.0f); }

// What the frame loop tells the mixer. Plain data, so it crosses threads by copy.
struct AudioCommand {
    enum class Kind : uint8_t { Start, Update, Stop, StopAll, GroupGain };
    static constexpr uint8_t kNoGroup = 255;

    Kind kind = Kind::Stop;
    uint32_t voice = 0;
    const AudioClip* clip = nullptr;  // Start: kept alive by the server while it may play
    float gain = 1.0f;  // Start/Update: the voice's gain; GroupGain: the group's
    float rate = 1.0f;  // Start/Update: playback speed (pitch)
    bool loop = false;  // Start/Update
    uint8_t group = kNoGroup;  // Start/GroupGain
    double startFrame = 0.0;  // Start: where in the clip to begin
    float pan = 0.0f;  // Start/Update: -1 left to 1 right
    float fadeSeconds = 0.0f;  // Stop: how long the voice takes to fade out (0: a click-free moment)
};
