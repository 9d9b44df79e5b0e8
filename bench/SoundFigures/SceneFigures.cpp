/*
 * Plays each scene three times through PlaySession, once per mute setting, then turns the recorded
 * samples into loudness, balance, width and silence figures, printed as one table row per scene.
 * Sample buffers are interleaved stereo, so positions are kept as frame numbers and doubled when
 * they index a buffer. The start frame found in the mix is applied to all three takes, and effect
 * start times are looked up in the music take, so the takes have to run in step. Each judgement
 * passes through one Targets object, whose verdict becomes the return value.
 */
#include "bench/SoundFigures/SceneFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Audio/AudioStream.h"
#include "Platform/Audio/LoudnessMeter.h"
#include "Platform/Audio/MixFigures.h"
#include "bench/SoundFigures/ScenePlay.h"

namespace {
constexpr int kRate = AudioStream::kSampleRate;

struct Scene {
    std::string name;
    std::vector<std::string> arguments;
    std::string measuredFrom;  // the clip whose start opens the measured stretch (empty: the whole session)
};

// PrintSceneFigures fills this in declaration order: the mix, then the take with "Sound" muted,
// then the take with "Music" muted. Swapping fields would swap what the figures compare.
struct Takes {
    HeardSession mix, music, effects;
    size_t from = 0;  // first frame measured
};

// Copies the samples from a frame onwards. Frame 3 of a 10-sample buffer begins at index 6 and
// leaves 4 samples; a start past the end is clamped and gives an empty vector.
std::vector<float> Stretch(const std::vector<float>& stereo, size_t fromFrame) {
    return {stereo.begin() + static_cast<std::ptrdiff_t>(std::min(2 * fromFrame, stereo.size())), stereo.end()};
}

// Negative times become frame 0, since converting a negative double to size_t is undefined.
// Fractions of a frame are cut off.
size_t FrameAt(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

// Takes its own copy, so sorting leaves the caller's order alone. For 1, 4, 2, 9 the sorted middle
// pair is 2 and 4, giving 3. An empty list gives NAN, which callers have to check for before
// comparing.
double Median(std::vector<double> values) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// Each start's first `window` seconds in the effects alone, over the music's RMS in the second
// around it.
std::vector<double> OnsetsOverMusic(const Takes& takes, bool (*counts)(const std::string& clip), double window) {
    std::vector<double> over;
    for (const SoundStart& start : takes.effects.starts) {
        if (!counts(start.clip)) continue;
        const size_t at = FrameAt(start.time);
        const double onset = RmsDecibels(takes.effects.stereo, 2, at, at + FrameAt(window));
        // The window runs half a second either way. Frame numbers are unsigned, so a start within
        // the first half second uses frame 0 instead of wrapping around to a huge value.
        const double music =
            RmsDecibels(takes.music.stereo, 2, at > FrameAt(0.5) ? at - FrameAt(0.5) : 0, at + FrameAt(0.5));
        // Starts where either side is practically silent are dropped, as their difference would
        // swamp the median. An onset at -20 dB over music at -23 dB counts as +3.
        if (onset > -150.0 && music > -150.0) over.push_back(onset - music);
    }
    return over;
}

bool IsRing(const std::string& clip) { return clip == "Ring"; }
bool IsFootstep(const std::string& clip) { return clip.starts_with("Footstep"); }

std::string Lufs(const std::optional<float>& loudness) {
    if (!loudness) return "silent";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", *loudness);
    return text;
}

std::optional<float> LoudnessFrom(const HeardSession& heard, size_t from) {
    return IntegratedLoudness(Stretch(heard.stereo, from), 2, kRate);
}

// Where the music first sounds after `from`: silence before it is a scene's lead-in, not a dropout.
size_t FirstSound(const std::vector<float>& stereo, size_t from) {
    // Steps through single samples, so a sound in either channel counts; index 7 is the right
    // channel of frame 3. The threshold is half a 16-bit step. With no sound at all the result is
    // the frame count, one past the last frame.
    for (size_t i = 2 * from; i < stereo.size(); ++i)
        if (std::fabs(stereo[i]) >= 0.5f / 32768.0f) return i / 2;
    return stereo.size() / 2;
}

// Collects the verdicts. With checking off, Hold neither prints nor records, so ExitCode stays 0;
// with it on, one miss is enough for 1, whatever holds afterwards.
class Targets {
public:
    explicit Targets(bool on) : checking(on) {}
    void Hold(bool held, const std::string& what) {
        if (!checking) return;
        std::printf("%s %s\n", held ? "ok  " : "MISS", what.c_str());
        missed = missed || !held;
    }
    int ExitCode() const { return missed ? 1 : 0; }

private:
    bool checking;
    bool missed = false;
};

// The format may use one or two doubles and nothing else; printf ignores a spare argument. Text
// beyond 159 characters is cut.
std::string Format(const char* format, double a, double b = 0.0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}
}  // namespace

int PrintSceneFigures(const std::filesystem::path& folder, double runSeconds, bool check) {
    // Whole seconds only: 90.9 is passed on as "90".
    const std::string seconds = std::to_string(static_cast<int>(runSeconds));
    const std::vector<Scene> scenes{
        {"menu", {"--scene", "1", "--seed", "9", "--seconds", "20", "--clock", "1700000000"}, ""},
        {"run", {"--scene", "2", "--seed", "5", "--seconds", seconds, "--autoplay", "--clock", "1700000000"}, ""},
        {"results", {"--scene", "2", "--seed", "5", "--seconds", "30", "--clock", "1700000000"}, "GameOverMusic"},
        {"flow", {"--seed", "2", "--seconds", "16", "--clock", "1700000000", "--input", ""}, ""},
    };
    // Has to come before the fopen below, which creates a file but no folders.
    std::filesystem::create_directories(folder);
    const std::filesystem::path flowInput = folder / "flow.txt";
    if (FILE* file = std::fopen(flowInput.c_str(), "w")) {
        std::fputs(
            "3.0 click ConsentAgreeButton\n3.5 text Ann\n3.6 click SetUserNameButton\n"
            "5.0 click ClaimWelcomRewardButton\n6.0 click SettingsButton\n9.0 click LeaderboardButton\n",
            file);
        std::fclose(file);
    }

    Targets targets(check);
    std::vector<float> sceneLoudness;
    std::printf("%-8s %7s %9s %11s %8s %9s %11s %10s %7s %9s %8s\n", "scene", "seconds", "music", "effects", "mix",
                "mus-eff", "2-6kHz%", "<200Hz%", "corr", "mono_dip", "gap_ms");
    for (const Scene& scene : scenes) {
        std::vector<std::string> arguments = scene.arguments;
        // A last argument left empty is the place for the click script's path, which depends on
        // the folder. It is filled in on this copy, as the scene list is const.
        if (arguments.back().empty()) arguments.back() = flowInput.string();
        Takes takes{PlaySession(arguments, "", folder / (scene.name + "-mix")),
                    PlaySession(arguments, "Sound", folder / (scene.name + "-music")),
                    PlaySession(arguments, "Music", folder / (scene.name + "-effects"))};
        // A session that fails to play ends everything with 1, even with check off, and later
        // scenes are not played.
        if (!takes.mix.ok || !takes.music.ok || !takes.effects.ok) {
            std::fprintf(stderr, "the %s session did not play\n", scene.name.c_str());
            return 1;
        }
        if (!scene.measuredFrom.empty()) {
            const auto opening = std::find_if(takes.mix.starts.begin(), takes.mix.starts.end(),
                                              [&](const SoundStart& s) { return s.clip == scene.measuredFrom; });
            if (opening == takes.mix.starts.end()) {
                std::fprintf(stderr, "the %s session never played %s\n", scene.name.c_str(),
                             scene.measuredFrom.c_str());
                return 1;
            }
            // Only the start is moved; the stretch still runs to the end of each recording. Scenes
            // without a measuredFrom clip keep frame 0.
            takes.from = FrameAt(opening->time);
        }
        const std::vector<float> mix = Stretch(takes.mix.stereo, takes.from);
        const std::optional<float> music = LoudnessFrom(takes.music, takes.from);
        const std::optional<float> effects = LoudnessFrom(takes.effects, takes.from);
        const std::optional<float> mixed = IntegratedLoudness(mix, 2, kRate);
        const std::optional<float> dip = MonoSumDip(mix, kRate);
        const double correlation = StereoCorrelation(mix);
        const double presence = BandShare(mix, 2, kRate, 2000.0, 6000.0);
        const double low = BandShare(mix, 2, kRate, 0.0, 200.0);
        const size_t musicStarts = FirstSound(takes.music.stereo, takes.from);
        const double gap =
            LongestDigitalSilence(takes.music.stereo, 2, kRate, musicStarts, takes.music.stereo.size() / 2);
        // The temporary strings behind these c_str() calls live until the whole printf expression
        // ends, so the pointers stay valid during the call. A dash marks a figure that could not
        // be computed.
        std::printf("%-8s %7.1f %9s %11s %8s %9s %11.1f %10.1f %7.3f %9s %8.0f\n", scene.name.c_str(),
                    static_cast<double>(mix.size() / 2) / kRate, Lufs(music).c_str(), Lufs(effects).c_str(),
                    Lufs(mixed).c_str(), music && effects ? Format("%+.1f", *music - *effects).c_str() : "-",
                    100.0 * presence, 100.0 * low, correlation, dip ? Format("%.2f", *dip).c_str() : "-", 1000.0 * gap);
        targets.Hold(gap <= 0.020,
                     scene.name + Format(": longest silence inside the music %.0f ms <= 20", 1000.0 * gap));
        // Measured from frame 0 of the mix, so the whole lead-in counts. The continue keeps this
        // scene out of the loudness span and away from the run's targets.
        if (scene.name == "flow") {
            const double lead = static_cast<double>(FirstSound(takes.mix.stereo, 0)) / kRate;
            std::printf("%-8s silent for %.2f s before the first sound\n", "", lead);
            targets.Hold(lead <= 0.5, Format("flow: first sound after %.2f s <= 0.5", lead));
            continue;
        }
        if (mixed) sceneLoudness.push_back(*mixed);
        if (scene.name != "run") continue;

        // A ring's first 100 ms; a footstep over its own length, some 50 ms.
        const std::vector<double> rings = OnsetsOverMusic(takes, IsRing, 0.1);
        const std::vector<double> steps = OnsetsOverMusic(takes, IsFootstep, 0.05);
        std::printf("%-8s rings %zu, onset over the music %+.1f dB (median); footsteps %zu, %+.1f dB\n", "",
                    rings.size(), Median(rings), steps.size(), Median(steps));
        std::printf("%-8s left/right correlation of the music alone %.3f, of the effects alone %.3f\n", "",
                    StereoCorrelation(takes.music.stereo), StereoCorrelation(takes.effects.stereo));
        // If either take is silent the target is missed, and 99.0 is only the number printed in
        // place of a difference.
        targets.Hold(music && effects && std::fabs(*music - *effects) <= 4.0f,
                     Format("run: music and effects %.1f LU apart <= 4", music && effects ? *music - *effects : 99.0));
        // Without any rings the median is NAN and would fail the comparison, so an empty list is
        // let through first. Footsteps are handled the same way below.
        targets.Hold(rings.empty() || Median(rings) <= 3.0, Format("run: ring onset %+.1f dB <= +3", Median(rings)));
        targets.Hold(presence <= 0.20, Format("run: 2-6 kHz holds %.1f %% <= 20", 100.0 * presence));
        targets.Hold(steps.empty() || Median(steps) >= 0.0, Format("run: footsteps %+.1f dB >= 0", Median(steps)));
        targets.Hold(correlation <= 0.9, Format("run: left/right correlation %.3f <= 0.9", correlation));
        targets.Hold(dip && *dip <= 3.0f, Format("run: mono sum %.2f LU down <= 3", dip ? *dip : 99.0));
    }
    // minmax_element on an empty list returns end iterators, which must not be dereferenced.
    // Loudnesses of -16, -14.5 and -15 span 1.5 LU and hold.
    if (!sceneLoudness.empty()) {
        const auto [least, most] = std::minmax_element(sceneLoudness.begin(), sceneLoudness.end());
        std::printf("menu, run and results span %.1f LU\n", *most - *least);
        targets.Hold(*most - *least <= 3.0f, Format("menu, run, results within %.1f LU <= 3", *most - *least));
    }
    return targets.ExitCode();
}
