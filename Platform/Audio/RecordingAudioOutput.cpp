/*
 * Tallies each reported sound start and, when mixing is on, pulls from the attached stream as many
 * frames as the elapsed real time has earned.
 */
#include "Platform/Audio/RecordingAudioOutput.h"

#include <cmath>

#include "Platform/Audio/AudioStream.h"

int RecordingAudioOutput::CountOf(std::string_view clip) const {
    const auto found = counts.find(clip);
    return found == counts.end() ? 0 : found->second;
}

bool RecordingAudioOutput::WasPlayedBy(std::string_view clip, std::string_view object) const {
    return players.contains(std::make_pair(std::string(clip), std::string(object)));
}

void RecordingAudioOutput::OnSoundStarted(const SoundStart& start) {
    // Only this list is trimmed, so a clip's count can exceed the starts still held.
    if (starts.size() == kKeptStarts) starts.pop_front();
    starts.push_back(start);
    ++counts[start.clip];
    players.emplace(start.clip, start.object);
}

void RecordingAudioOutput::Clear() {
    starts.clear();
    counts.clear();
    players.clear();
}

void RecordingAudioOutput::OnFrame(float realSeconds) {
    if (mix == Mix::Ignored || !source) return;
    pendingFrames += static_cast<double>(realSeconds) * AudioStream::kSampleRate;
    // Only whole frames can be pulled, so the fraction waits in pendingFrames and rounding does
    // not add up. At 48 kHz, 0.01671 s earns 802.08 frames: 802 are pulled and 0.08 carries over.
    const int frames = static_cast<int>(std::floor(pendingFrames));
    if (frames <= 0) return;
    pendingFrames -= frames;
    std::vector<float>& into = mix == Mix::Kept ? captured : scratch;
    const size_t offset = mix == Mix::Kept ? captured.size() : 0;
    into.resize(offset + static_cast<size_t>(frames) * AudioStream::kChannels);
    source->Fill(into.data() + offset, frames);
}
