#pragma once
#include <string_view>
#include <vector>

#include "Platform/Audio/AudioOutput.h"

// The headless output: silent, but it remembers every sound start so tests can ask what played.
// With capture on it also pulls the stream in step with the frame loop and keeps the mixed
// samples (interleaved stereo, 48 kHz), for checking the mix itself.
class RecordingAudioOutput : public AudioOutput {
public:
    enum class Mix { Ignored, Kept, PulledOnly };  // PulledOnly: mixed in step, then let go (a tap takes it)

    explicit RecordingAudioOutput(bool captureMix = false) : mix(captureMix ? Mix::Kept : Mix::Ignored) {}
    explicit RecordingAudioOutput(Mix mixed) : mix(mixed) {}

    const std::vector<SoundStart>& Starts() const { return starts; }
    bool WasPlayed(std::string_view clip) const { return CountOf(clip) > 0; }
    int CountOf(std::string_view clip) const;
    bool WasPlayedBy(std::string_view clip, std::string_view object) const;
    void Clear() { starts.clear(); }

    const std::vector<float>& Captured() const { return captured; }

    bool PullsStream() const override { return mix != Mix::Ignored; }
    void Attach(AudioStream& stream) override { source = &stream; }
    void Detach() override { source = nullptr; }
    void OnSoundStarted(const SoundStart& start) override { starts.push_back(start); }
    void OnFrame(float realSeconds) override;

private:
    Mix mix;
    AudioStream* source = nullptr;
    double pendingFrames = 0.0;
    std::vector<SoundStart> starts;
    std::vector<float> captured;
    std::vector<float> scratch;  // PulledOnly: one frame's mix
};
