#include "Platform/Audio/AudioClip.h"

#include <algorithm>

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> interleaved, int loopStartFrame)
    : clipName(std::move(name)),
      rate(std::max(sampleRate, 1)),
      channelCount(std::clamp(channels, 1, 2)),
      frames(static_cast<int>(interleaved.size()) / channelCount),
      loopStart(0),
      pcm(std::move(interleaved)) {
    pcm.resize(static_cast<size_t>(frames * channelCount));  // drops a partial trailing frame
    loopStart = frames > 0 ? std::clamp(loopStartFrame, 0, frames - 1) : 0;
    for (int c = 0; c < channelCount; ++c) pcm.push_back(frames > 0 ? Sample(loopStart, c) : 0.0f);
}
