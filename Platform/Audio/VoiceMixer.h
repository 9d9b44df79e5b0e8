#pragma once
#include <array>
#include <cstdint>

#include "Platform/Audio/AudioCommand.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/Limiter.h"

class AudioClip;

// The mixing core: sums the playing voices into an interleaved stereo float buffer and limits the
// sum. Fixed storage, no allocation and no locks, so it can run on the audio thread. Gain changes
// and stops are ramped over a few milliseconds so they do not click.
class VoiceMixer {
public:
    static constexpr int kMaxVoices = 96;
    static constexpr int kRampFrames = 256;  // frames for a full-scale gain change

    explicit VoiceMixer(int outputSampleRate);

    void Apply(const AudioCommand& command);
    // Overwrites frames of interleaved stereo with the mix, held under the limiter's ceiling.
    void Mix(float* interleavedStereo, int frames);
    int ActiveVoiceCount() const;

private:
    struct Voice {
        bool active = false;
        bool stopping = false;
        bool loop = false;
        uint8_t group = AudioCommand::kNoGroup;
        uint32_t id = 0;
        const AudioClip* clip = nullptr;
        uint64_t position = 0;  // 32.32 fixed point, in clip frames
        uint64_t step = 0;  // 32.32 fixed point, clip frames per output frame
        float gain = 1.0f;  // as commanded, before the group
        float level = 0.0f;  // applied gain, ramping toward the target
        float rampFrames = kRampFrames;  // frames a full-scale change takes; more for a fade-out
        PanGains pan{1.0f, 1.0f};
        uint64_t startOrder = 0;
    };

    Voice* Find(uint32_t id);
    Voice* Allocate();
    float TargetLevel(const Voice& voice) const;
    uint64_t StepFor(const AudioClip& clip, float rate) const;
    void MixVoice(Voice& voice, float* out, int frames);

    std::array<Voice, kMaxVoices> voices{};
    std::array<float, AudioMixer::kMaxGroups> groupGains{};
    int outputRate;
    uint64_t startCounter = 0;
    Limiter limiter;
};
