/*
 * Fixes a clip's length and loop start at construction, while the samples arrive through Finish,
 * which runs once per clip under the once flag.
 */
#include "Platform/Audio/AudioClip.h"

#include <algorithm>

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> interleaved, int loopStartFrame)
    : clipName(std::move(name)),
      rate(std::max(sampleRate, 1)),
      channelCount(std::clamp(channels, 1, 2)),
      frames(static_cast<int>(interleaved.size()) / channelCount),
      loopStart(frames > 0 ? std::clamp(loopStartFrame, 0, frames - 1) : 0) {
    // Uses up the once flag, so a later Prepare cannot replace these samples with the empty vector
    // it makes when render is unset.
    std::call_once(once, [&] { Finish(std::move(interleaved)); });
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, int frameCount, int loopStartFrame,
                     Render renderer)
    : clipName(std::move(name)),
      rate(std::max(sampleRate, 1)),
      channelCount(std::clamp(channels, 1, 2)),
      frames(std::max(frameCount, 0)),
      loopStart(frames > 0 ? std::clamp(loopStartFrame, 0, frames - 1) : 0),
      render(std::move(renderer)) {}

void AudioClip::Prepare() const {
    std::call_once(once, [&] { Finish(render ? render() : std::vector<float>()); });
}

void AudioClip::Finish(std::vector<float> interleaved) const {
    pcm = std::move(interleaved);
    pcm.resize(static_cast<size_t>(frames * channelCount), 0.0f);  // drops a partial trailing frame
    for (int c = 0; c < channelCount; ++c)
        pcm.push_back(frames > 0 ? pcm[static_cast<size_t>(loopStart * channelCount + c)] : 0.0f);
    // Must stay last: the release store pairs with the acquire load in IsPrepared, so a thread
    // that sees true also sees the finished pcm.
    prepared.store(true, std::memory_order_release);
}
