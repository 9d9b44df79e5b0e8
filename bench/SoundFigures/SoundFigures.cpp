// Figures of the game's sound: every clip rendered through the game's own synthesiser, or a
// recording made with --audio-out, measured the way the mix is judged (peak, loudness, onset, DC,
// clipped samples).
//
//   lanedash-sound-figures [--sounds FILE] [--write DIR]   every clip; --write also saves them as WAV
//   lanedash-sound-figures --wav FILE                      a recording
//   lanedash-sound-figures --scenes DIR [--seconds N]      the game's own sessions, played headless
//                                                          into DIR: music, effects and mix apart
//   --check with the clips or the scenes: also hold them to the mix's targets (exit 1 on a miss)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/LoudnessMeter.h"
#include "Platform/Audio/MixFigures.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Audio/SoundBankLoader.h"
#include "Platform/Audio/WavFile.h"
#include "Platform/Core/World.h"
#include "bench/SoundFigures/SceneFigures.h"

namespace {
// The largest positive 16-bit sample over 32768, about 0.99997, so a magnitude test against it
// catches both the positive end and -1.0.
constexpr float kFullScale16 = 32767.0f / 32768.0f;

// A gain of 0.5 gives about -6.0. Zero has no logarithm, so silence prints as -999 instead of
// minus infinity.
double Decibels(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -999.0; }

struct Figures {
    double seconds = 0.0;
    double peak = 0.0;
    double peakSeconds = 0.0;
    double audibleSeconds = 0.0;  // until the last sample within 40 dB of the peak
    double dc = 0.0;  // largest mean of one channel
    double lowShare = 0.0;  // share of the energy below 200 Hz
    double gap = 0.0;  // seconds of the longest digital silence
    // Empty when no loudness could be measured, which prints as "silent".
    std::optional<float> loudness;
};

Figures Measure(std::span<const float> samples, int channels, int rate, bool monoOnTwoSpeakers) {
    Figures figures;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    figures.seconds = static_cast<double>(frames) / rate;
    size_t peakAt = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > figures.peak) {
            figures.peak = std::fabs(samples[i]);
            peakAt = i;
        }
    }
    figures.peakSeconds = static_cast<double>(peakAt / static_cast<size_t>(channels)) / rate;
    for (size_t i = samples.size(); i-- > 0;) {
        if (std::fabs(samples[i]) >= 0.01 * figures.peak) {
            figures.audibleSeconds = static_cast<double>(i / static_cast<size_t>(channels)) / rate;
            break;
        }
    }
    for (int c = 0; c < channels; ++c) {
        double sum = 0.0;
        for (size_t i = static_cast<size_t>(c); i < samples.size(); i += static_cast<size_t>(channels))
            sum += samples[i];
        figures.dc = std::max(figures.dc, std::fabs(sum / std::max<size_t>(frames, 1)));
    }
    figures.lowShare = BandShare(samples, channels, rate, 0.0, 200.0);
    figures.gap = LongestDigitalSilence(samples, channels, rate, 0, frames);
    figures.loudness = IntegratedLoudness(samples, channels, rate);
    if (figures.loudness && monoOnTwoSpeakers && channels == 1) *figures.loudness += kMonoOnTwoSpeakersDecibels;
    return figures;
}

std::string LoudnessText(const std::optional<float>& loudness) {
    if (!loudness) return "silent";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *loudness);
    return text;
}

// Effects allowed to sit mostly below 200 Hz: they are meant to thump.
bool MayThump(const std::string& clip) { return clip == "Explosion"; }

int PrintClips(const std::filesystem::path& definitions, const std::filesystem::path& writeDirectory, bool check) {
    World world;
    world.InstallServer<AudioServer>(world);  // the loader sets up its mixer groups
    world.InstallServer<SoundBank>(world);
    if (!LoadSoundBank(world, definitions)) {
        std::fprintf(stderr, "cannot load %s\n", definitions.string().c_str());
        return 1;
    }
    if (!writeDirectory.empty()) std::filesystem::create_directories(writeDirectory);
    SoundBank& bank = world.Server<SoundBank>();
    std::printf("%-16s %8s %9s %7s %8s %10s %8s %7s %6s\n", "clip", "length_ms", "peak_dBFS", "LUFS", "onset_ms",
                "audible_ms", "dc", "<200Hz%", "gap_ms");
    int missed = 0;
    for (const std::string& name : bank.Names()) {
        const AudioClipPtr clip = bank.Find(name);
        if (!clip) continue;
        const std::span<const float> samples(clip->Samples(),
                                             static_cast<size_t>(clip->FrameCount() * clip->Channels()));
        const Figures f = Measure(samples, clip->Channels(), clip->SampleRate(), true);
        std::printf("%-16s %8.0f %9.1f %7s %8.1f %10.0f %8.4f %7.0f %6.0f\n", name.c_str(), 1000.0 * f.seconds,
                    Decibels(f.peak), LoudnessText(f.loudness).c_str(), 1000.0 * f.peakSeconds,
                    1000.0 * f.audibleSeconds, f.dc, 100.0 * f.lowShare, 1000.0 * f.gap);
        // Music is stereo; every effect is mono.
        const bool isMusic = clip->Channels() == 2;
        if (check && !isMusic && !MayThump(name) && f.lowShare > 0.5) {
            std::printf("MISS %s has %.0f %% of its energy below 200 Hz\n", name.c_str(), 100.0 * f.lowShare);
            ++missed;
        }
        if (check && isMusic && f.gap > 0.020) {
            std::printf("MISS %s falls silent for %.0f ms\n", name.c_str(), 1000.0 * f.gap);
            ++missed;
        }
        if (!writeDirectory.empty()) WriteWavFile(*clip, writeDirectory / (name + ".wav"));
    }
    return missed > 0 ? 1 : 0;
}

int PrintRecording(const std::filesystem::path& file) {
    std::string error;
    const std::optional<WavSamples> wav = ReadWavFile(file, error);
    if (!wav) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const Figures f = Measure(wav->interleaved, wav->channels, wav->sampleRate, false);
    // A clipping event is a run of full-scale samples; runs closer than 10 ms count as one.
    long clipped = 0, events = 0;
    // Far enough back that clipping in frame 0 already opens an event.
    long lastClippedFrame = -1'000'000;
    // Ten milliseconds in frames, 441 at 44100 Hz.
    const long gap = wav->sampleRate / 100;
    for (size_t i = 0; i < wav->interleaved.size(); ++i) {
        if (std::fabs(wav->interleaved[i]) < kFullScale16) continue;
        ++clipped;
        const long frame = static_cast<long>(i / static_cast<size_t>(wav->channels));
        // The gap is taken from the last clipped frame, not from the start of the event, so a long
        // run stays one event. At 44100 Hz, clipped frames 100, 300 and 900 make two: 300 follows
        // by 200 frames and joins, 900 follows by 600 and opens another.
        if (frame - lastClippedFrame > gap) ++events;
        lastClippedFrame = frame;
    }
    std::printf("seconds %.2f peak_dBFS %.2f LUFS %s clipped_samples %ld clip_events %ld dc %.4f\n", f.seconds,
                Decibels(f.peak), LoudnessText(f.loudness).c_str(), clipped, events, f.dc);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path definitions =
        std::filesystem::path(LANEDASH_SOURCE_DIR) / "Assets/Content/sounds/sounds.json";
    std::filesystem::path writeDirectory, recording, scenes;
    double runSeconds = 60.0;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--sounds" && hasValue)
            definitions = argv[++i];
        else if (option == "--write" && hasValue)
            writeDirectory = argv[++i];
        else if (option == "--wav" && hasValue)
            recording = argv[++i];
        else if (option == "--scenes" && hasValue)
            scenes = argv[++i];
        else if (option == "--seconds" && hasValue)
            runSeconds = std::atof(argv[++i]);
        else if (option == "--check")
            check = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--sounds FILE] [--write DIR] [--check] | --wav FILE | --scenes DIR [--seconds N] "
                         "[--check]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!recording.empty()) return PrintRecording(recording);
    if (!scenes.empty()) return PrintSceneFigures(scenes, runSeconds, check);
    return PrintClips(definitions, writeDirectory, check);
}
