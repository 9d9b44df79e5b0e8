#pragma once
#include <memory>
#include <string>
#include <vector>

// Sampled sound: interleaved float PCM, mono or stereo. Immutable once made, shared by every
// source that plays it and by the mixer on the audio thread.
class AudioClip {
public:
    // loopStartFrame: where a looping playback goes back to (music with an intro starts later).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> interleaved, int loopStartFrame = 0);

    const std::string& name() const { return clipName; }
    int SampleRate() const { return rate; }
    int Channels() const { return channelCount; }
    int FrameCount() const { return frames; }
    int LoopStartFrame() const { return loopStart; }
    float Length() const { return rate > 0 ? static_cast<float>(frames) / static_cast<float>(rate) : 0.0f; }

    // FrameCount() frames, followed by one guard frame (a copy of the loop start frame) so that
    // interpolating playback never reads past the end.
    const float* Samples() const { return pcm.data(); }
    float Sample(int frame, int channel) const { return pcm[static_cast<size_t>(frame * channelCount + channel)]; }

private:
    std::string clipName;
    int rate;
    int channelCount;
    int frames;
    int loopStart;
    std::vector<float> pcm;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
