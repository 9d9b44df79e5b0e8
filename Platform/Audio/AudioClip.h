#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Sampled sound: interleaved float PCM, mono or stereo. Immutable once made, shared by every
// source that plays it and by the mixer on the audio thread.
//
// A clip may be made on demand: its length is known at once, its samples are rendered the first
// time something needs them (Prepare, Samples), so a clip nobody hears costs nothing.
class AudioClip {
public:
    using Render = std::function<std::vector<float>()>;

    // loopStartFrame: where a looping playback goes back to (music with an intro starts later).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> interleaved, int loopStartFrame = 0);
    // render must yield frameCount frames of interleaved samples; more are dropped, fewer padded.
    AudioClip(std::string name, int sampleRate, int channels, int frameCount, int loopStartFrame, Render render);

    const std::string& name() const { return clipName; }
    int SampleRate() const { return rate; }
    int Channels() const { return channelCount; }
    int FrameCount() const { return frames; }
    int LoopStartFrame() const { return loopStart; }
    float Length() const { return rate > 0 ? static_cast<float>(frames) / static_cast<float>(rate) : 0.0f; }

    // Renders the samples now if they are not yet; safe from any thread, a second caller waits.
    void Prepare() const;
    bool IsPrepared() const { return prepared.load(std::memory_order_acquire); }

    // FrameCount() frames, followed by one guard frame (a copy of the loop start frame) so that
    // interpolating playback never reads past the end. Prepares the clip first.
    const float* Samples() const {
        if (!IsPrepared()) Prepare();
        return pcm.data();
    }
    float Sample(int frame, int channel) const {
        return Samples()[static_cast<size_t>(frame * channelCount + channel)];
    }

private:
    void Finish(std::vector<float> interleaved) const;

    std::string clipName;
    int rate;
    int channelCount;
    int frames;
    int loopStart;
    Render render;
    mutable std::once_flag once;
    mutable std::atomic<bool> prepared{false};
    mutable std::vector<float> pcm;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
