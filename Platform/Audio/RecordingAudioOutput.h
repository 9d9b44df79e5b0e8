#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Audio/AudioOutput.h"

// The headless output: silent, but it remembers what played so tests can ask. Counts cover the whole
// run; the starts themselves only the latest kKeptStarts, so an endless run holds no more each hour.
// With capture on it also pulls the stream in step with the frame loop and keeps the mixed
// samples (interleaved stereo, 48 kHz), for checking the mix itself.
class RecordingAudioOutput : public AudioOutput {
public:
    static constexpr std::size_t kKeptStarts = 4096;

    enum class Mix { Ignored, Kept, PulledOnly };  // PulledOnly: mixed in step, then let go (a tap takes it)

    explicit RecordingAudioOutput(bool captureMix = false) : mix(captureMix ? Mix::Kept : Mix::Ignored) {}
    explicit RecordingAudioOutput(Mix mixed) : mix(mixed) {}

    // The latest starts, oldest first.
    const std::deque<SoundStart>& Starts() const { return starts; }
    bool WasPlayed(std::string_view clip) const { return CountOf(clip) > 0; }
    int CountOf(std::string_view clip) const;
    bool WasPlayedBy(std::string_view clip, std::string_view object) const;
    void Clear();

    const std::vector<float>& Captured() const { return captured; }

    bool PullsStream() const override { return mix != Mix::Ignored; }
    void Attach(AudioStream& stream) override { source = &stream; }
    void Detach() override { source = nullptr; }
    void OnSoundStarted(const SoundStart& start) override;
    void OnFrame(float realSeconds) override;

private:
    Mix mix;
    AudioStream* source = nullptr;
    double pendingFrames = 0.0;
    std::deque<SoundStart> starts;
    std::map<std::string, int, std::less<>> counts;  // by clip
    std::set<std::pair<std::string, std::string>, std::less<>> players;  // clip, object
    std::vector<float> captured;
    std::vector<float> scratch;  // PulledOnly: one frame's mix
};
