#include "Platform/Audio/RecordingAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioStream.h"

int RecordingAudioOutput::CountOf(std::string_view clip) const {
    return static_cast<int>(std::count_if(starts.begin(), starts.end(), [&](const SoundStart& s) { return s.clip == clip; }));
}

bool RecordingAudioOutput::WasPlayedBy(std::string_view clip, std::string_view object) const {
    return std::any_of(starts.begin(), starts.end(),
                       [&](const SoundStart& s) { return s.clip == clip && s.object == object; });
}

void RecordingAudioOutput::OnFrame(float realSeconds) {
    if (mix == Mix::Ignored || !source) return;
    pendingFrames += static_cast<double>(realSeconds) * AudioStream::kSampleRate;
    const int frames = static_cast<int>(std::floor(pendingFrames));
    if (frames <= 0) return;
    pendingFrames -= frames;
    std::vector<float>& into = mix == Mix::Kept ? captured : scratch;
    const size_t offset = mix == Mix::Kept ? captured.size() : 0;
    into.resize(offset + static_cast<size_t>(frames) * AudioStream::kChannels);
    source->Fill(into.data() + offset, frames);
}
