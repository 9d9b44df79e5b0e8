// Mixing cost: one second of 48 kHz stereo, pulled in device-sized blocks, with N voices playing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioStream.h"

namespace {
constexpr int kBlockFrames = 512;

AudioClipPtr ToneClip(int index) {
    std::vector<float> pcm(AudioStream::kSampleRate);
    // A whole number of hertz fits whole cycles into the one-second clip, so it loops without a
    // jump; index 0 gives 220 Hz, index 63 gives 2551 Hz.
    const float hz = 220.0f + 37.0f * static_cast<float>(index);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / AudioStream::kSampleRate);
    return std::make_shared<const AudioClip>("Tone", AudioStream::kSampleRate, 1, std::move(pcm));
}

void MixOneSecond(benchmark::State& state, float rate) {
    const int voices = static_cast<int>(state.range(0));
    // Owns the clips, as the start commands carry only raw pointers; declared before the stream,
    // so it is destroyed after it.
    std::vector<AudioClipPtr> clips;
    AudioStream stream;
    for (int i = 0; i < voices; ++i) {
        clips.push_back(ToneClip(i));
        // Dividing the gain by the voice count keeps the summed tones within the 0.5 peak of one
        // clip, and looping keeps the voices playing across iterations.
        stream.Push({.kind = AudioCommand::Kind::Start,
                     .voice = static_cast<uint32_t>(i + 1),
                     .clip = clips.back().get(),
                     .gain = 1.0f / static_cast<float>(voices),
                     .rate = rate,
                     .loop = true});
    }
    std::vector<float> block(kBlockFrames * AudioStream::kChannels);
    for (auto _ : state) {
        // Rounds up to whole blocks: 48000 frames take 94 calls, which mix 48128 frames.
        for (int done = 0; done < AudioStream::kSampleRate; done += kBlockFrames) {
            stream.Fill(block.data(), kBlockFrames);
            benchmark::DoNotOptimize(block.data());
        }
    }
    // Read from the stream after the run, so it shows the voices still playing, not the number
    // requested.
    state.counters["voices"] = stream.ActiveVoiceCount();
}

// Clips made at the output rate and played at their own pitch: the common case.
void BM_MixVoices(benchmark::State& state) { MixOneSecond(state, 1.0f); }
// Pitched playback interpolates between frames.
void BM_MixVoicesPitched(benchmark::State& state) { MixOneSecond(state, 1.06f); }
}  // namespace

BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixVoicesPitched)->Arg(32)->Unit(benchmark::kMillisecond);
