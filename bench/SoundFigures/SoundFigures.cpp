// Figures of the game's sound: every clip rendered through the game's own synthesiser, or a
// recording made with --audio-out, measured the way the mix is judged (peak, loudness, onset, DC,
// clipped samples).
//
//   lanedash-sound-figures [--sounds FILE] [--write DIR]   every clip; --write also saves them as WAV
//   lanedash-sound-figures --wav FILE                      a recording
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/LoudnessMeter.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Audio/SoundBankLoader.h"
#include "Platform/Audio/WavFile.h"
#include "Platform/Core/World.h"

namespace {
// Measures sound and prints the results as text. Without --wav, main has PrintClips load a sound
// bank, measure its clips one by one and print a table; with --wav, PrintRecording reads one file
// and also counts clipping. Both paths pass interleaved float samples to Measure, which scans for
// peak, tail and DC itself and leaves the rest to LowShare and IntegratedLoudness. The exit code
// is 0 on success, 1 when the input cannot be loaded and 2 for bad options.
constexpr double kPi = 3.141592653589793;
// The largest positive 16-bit sample over 32768, about 0.99997, so a magnitude test against it
// catches both the positive end and -1.0.
constexpr float kFullScale16 = 32767.0f / 32768.0f;

// A gain of 0.5 gives about -6.0. Zero has no logarithm, so silence prints as -999 instead of
// minus infinity.
double Decibels(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -999.0; }

struct Figures {
    double seconds = 0.0;
    double peak = 0.0;
    // Time of the first sample that reaches the peak; the clip table prints it as onset_ms.
    double peakSeconds = 0.0;
    double audibleSeconds = 0.0;  // until the last sample within 40 dB of the peak
    double dc = 0.0;  // largest mean of one channel
    double lowShare = 0.0;  // share of the energy below 250 Hz
    // Empty when no loudness could be measured, which prints as "silent".
    std::optional<float> loudness;
};

// Share of the energy a 250 Hz second-order low pass lets through.
double LowShare(std::span<const float> samples, int channels, int rate) {
    // A bilinear-transform low pass: the tangent prewarps the cutoff so it lands on 250 Hz
    // exactly, and q = 0.7071 gives the flat Butterworth response. The rate must be above 500 Hz
    // for k to be positive and finite.
    const double k = std::tan(kPi * 250.0 / rate), q = 0.7071, norm = 1.0 / (1.0 + k / q + k * k);
    // The third feed-forward coefficient equals b0, so it gets no name of its own and b0 is used
    // twice below.
    const double b0 = k * k * norm, b1 = 2.0 * b0, a1 = 2.0 * (k * k - 1.0) * norm, a2 = (1.0 - k / q + k * k) * norm;
    double low = 0.0, all = 0.0;
    for (int c = 0; c < channels; ++c) {
        // Each channel starts from a filter at rest, so nothing carries over from the channel
        // before.
        double z1 = 0.0, z2 = 0.0;
        for (size_t i = static_cast<size_t>(c); i < samples.size(); i += static_cast<size_t>(channels)) {
            const double x = samples[i];
            const double y = b0 * x + z1;
            // z1 takes the old z2, so it has to be updated before z2 is.
            z1 = b1 * x - a1 * y + z2;
            z2 = b0 * x - a2 * y;
            low += y * y;
            all += x * x;
        }
    }
    // Silence has no energy to share out and reads as 0 rather than 0/0.
    return all > 0.0 ? low / all : 0.0;
}

// Expects interleaved samples, with channels and rate above zero. Pass monoOnTwoSpeakers for a
// one-channel sound that is to be judged as played from both speakers.
Figures Measure(std::span<const float> samples, int channels, int rate, bool monoOnTwoSpeakers) {
    Figures figures;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    figures.seconds = static_cast<double>(frames) / rate;
    size_t peakAt = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        // Strictly greater, so of several equal peaks the first one sets the time.
        if (std::fabs(samples[i]) > figures.peak) {
            figures.peak = std::fabs(samples[i]);
            peakAt = i;
        }
    }
    // Integer division turns a sample index into a frame: in stereo, index 9 belongs to frame 4.
    figures.peakSeconds = static_cast<double>(peakAt / static_cast<size_t>(channels)) / rate;
    // The test runs before the decrement, so the walk back includes index 0 and the unsigned
    // counter is not used after wrapping.
    for (size_t i = samples.size(); i-- > 0;) {
        // A hundredth of the peak amplitude is 40 dB below it.
        if (std::fabs(samples[i]) >= 0.01 * figures.peak) {
            figures.audibleSeconds = static_cast<double>(i / static_cast<size_t>(channels)) / rate;
            break;
        }
    }
    for (int c = 0; c < channels; ++c) {
        double sum = 0.0;
        for (size_t i = static_cast<size_t>(c); i < samples.size(); i += static_cast<size_t>(channels))
            sum += samples[i];
        // Taking the largest magnitude per channel keeps opposite offsets on left and right from
        // cancelling. The floor of 1 avoids dividing by zero when there are no frames.
        figures.dc = std::max(figures.dc, std::fabs(sum / std::max<size_t>(frames, 1)));
    }
    figures.lowShare = LowShare(samples, channels, rate);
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

int PrintClips(const std::filesystem::path& definitions, const std::filesystem::path& writeDirectory) {
    World world;
    world.InstallServer<AudioServer>(world);  // the loader sets up its mixer groups
    world.InstallServer<SoundBank>(world);
    if (!LoadSoundBank(world, definitions)) {
        std::fprintf(stderr, "cannot load %s\n", definitions.string().c_str());
        return 1;
    }
    if (!writeDirectory.empty()) std::filesystem::create_directories(writeDirectory);
    SoundBank& bank = world.Server<SoundBank>();
    std::printf("%-16s %8s %9s %7s %8s %10s %8s %6s\n", "clip", "length_ms", "peak_dBFS", "LUFS", "onset_ms",
                "audible_ms", "dc", "low%");
    for (const std::string& name : bank.Names()) {
        const AudioClipPtr clip = bank.Find(name);
        if (!clip) continue;
        // The span counts samples, not frames, hence the product with the channel count.
        const std::span<const float> samples(clip->Samples(),
                                             static_cast<size_t>(clip->FrameCount() * clip->Channels()));
        const Figures f = Measure(samples, clip->Channels(), clip->SampleRate(), true);
        std::printf("%-16s %8.0f %9.1f %7s %8.1f %10.0f %8.4f %6.0f\n", name.c_str(), 1000.0 * f.seconds,
                    Decibels(f.peak), LoudnessText(f.loudness).c_str(), 1000.0 * f.peakSeconds,
                    1000.0 * f.audibleSeconds, f.dc, 100.0 * f.lowShare);
        if (!writeDirectory.empty()) WriteWavFile(*clip, writeDirectory / (name + ".wav"));
    }
    return 0;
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
    std::filesystem::path writeDirectory, recording;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // An option given last without its value falls through to the usage message.
        const bool hasValue = i + 1 < argc;
        if (option == "--sounds" && hasValue)
            definitions = argv[++i];
        else if (option == "--write" && hasValue)
            writeDirectory = argv[++i];
        else if (option == "--wav" && hasValue)
            recording = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--sounds FILE] [--write DIR] | --wav FILE\n", argv[0]);
            return 2;
        }
    }
    // A recording takes precedence: --sounds and --write have no effect beside --wav.
    return recording.empty() ? PrintClips(definitions, writeDirectory) : PrintRecording(recording);
}
