/*
 * Tests the path from sound definitions to finished samples: the synthesiser renders layers, the
 * music renderer places notes on a step grid, and the bank loader turns JSON into named clips. The
 * first test runs the game's own definitions through that path and measures each clip; the others
 * use small sounds whose length, pitch and level can be worked out by hand. Loader problems are
 * expected in the world's log, so a test either requires an empty log or looks for a message.
 * Clips are asked from the bank only after a load, and some problems are looked for only after
 * that request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>

#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/LoudnessMeter.h"
#include "Platform/Audio/MixFigures.h"
#include "Platform/Audio/Music.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Audio/SoundBankLoader.h"
#include "Platform/Audio/Synth.h"
#include "Platform/Core/Core.h"
#include "tests/Support/PlatformWorld.h"
#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

namespace {
constexpr int kRate = 48000;

// Estimates pitch by counting sign changes between neighbouring samples: a sine of f Hz changes
// sign 2f times a second, so 440 Hz gives about 88 in 0.1 s. Zero counts as positive, so silence
// has no crossings. It expects a single channel, and `to` must not exceed the number of samples.
int ZeroCrossings(const std::vector<float>& samples, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
    return crossings;
}

std::filesystem::path ShippedSounds() {
    // The environment variable wins over the path fixed at build time, so a test binary can be
    // pointed at another source tree.
    const char* root = std::getenv("LANEDASH_SOURCE_DIR");
    return std::filesystem::path(root ? root : LANEDASH_SOURCE_ROOT) / "Assets/Content/sounds/sounds.json";
}
}  // namespace

TEST(Synth, EveryShippedSoundAndPieceIsSane) {
    PlatformWorld world;
    world.log.SetEcho(false);
    ASSERT_TRUE(LoadSoundBank(world, ShippedSounds()));
    // The shipped definitions must load without a single message; each one becomes a failure that
    // shows its text.
    for (const LogLine& line : world.log.Lines()) ADD_FAILURE() << line.text;
    // Until the settings apply the sliders, the groups play where the sliders start (0.5).
    EXPECT_NEAR(world.Server<AudioServer>().Mixer().GetFloat("MusicVolume").value_or(0.0f), -6.02f, 0.01f);
    // Half volume is 20 * log10(0.5) = -6.02 dB. A missing parameter reads as 0 here and so fails
    // the check instead of dereferencing an empty optional.
    EXPECT_NEAR(world.Server<AudioServer>().Mixer().GetFloat("SoundVolume").value_or(0.0f), -6.02f, 0.01f);

    SoundBank& bank = world.Server<SoundBank>();
    // Without a lower bound, an empty bank would pass the loop below with nothing checked.
    ASSERT_GE(bank.Names().size(), 20u);
    for (const std::string& name : bank.Names()) {
        const AudioClipPtr clip = bank.Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->Length(), 0.02f) << name;
        EXPECT_LT(clip->Length(), 120.0f) << name;
        // Counts single samples over all channels, not frames.
        const int count = clip->FrameCount() * clip->Channels();
        // The span only points into the clip, which `clip` keeps alive for this pass of the loop.
        const std::span<const float> samples(clip->Samples(), static_cast<size_t>(count));
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); })) << name;
        EXPECT_LE(PeakOf({samples.begin(), samples.end()}), 1.0f) << name;

        // Each clip sits at its loudness, whatever the shape of its waveform.
        const std::optional<float> lufs = IntegratedLoudness(samples, clip->Channels(), clip->SampleRate());
        ASSERT_TRUE(lufs) << name << " is silent";
        // A mono clip is measured on one channel but heard from both speakers, so the constant is
        // added before comparing with the target.
        const float heard = *lufs + (clip->Channels() == 1 ? kMonoOnTwoSpeakersDecibels : 0.0f);
        EXPECT_NEAR(heard, *bank.TargetLoudness(name), 3.0f) << name;

        // The mean of each channel is taken by itself, since opposite offsets in left and right
        // would cancel out in a common mean.
        for (int c = 0; c < clip->Channels(); ++c) {
            double sum = 0.0;
            for (int i = c; i < count; i += clip->Channels()) sum += samples[static_cast<size_t>(i)];
            EXPECT_LT(std::fabs(sum / clip->FrameCount()), 0.005) << name << " carries an offset";
        }
        // Sounds start from silence, so they do not click; a loop goes on from its end into its
        // loop start without a jump. Effects leave the lows to the music's bass and kick (the
        // explosion is meant to thump); music never drops out to digital silence.
        if (clip->Channels() == 1) {
            // The channel count separates the two kinds of clip: mono ones are checked as effects,
            // the others as stereo music.
            EXPECT_LT(std::fabs(samples[0]), 0.05f) << name;
            if (name != "Explosion") {
                EXPECT_LE(BandShare(samples, 1, kRate, 0.0, 200.0), 0.5) << name << " is muddy";
            }
        } else {
            EXPECT_LE(LongestDigitalSilence(samples, 2, kRate, 0, static_cast<size_t>(clip->FrameCount())), 0.020)
                << name << " drops out";
            for (int c = 0; c < 2; ++c) {
                // count - 2 is the left sample of the last frame and count - 1 the right one. Each
                // is compared with the same channel at the loop start, where playback goes on.
                const float end = samples[static_cast<size_t>(count - 2 + c)];
                EXPECT_NEAR(end, clip->Sample(clip->LoopStartFrame(), c), 0.05f) << name << " jumps where it loops";
            }
        }
    }
    // Checked again because looking up the clips can add messages of its own after a clean load.
    EXPECT_TRUE(world.log.Lines().empty());
}

TEST(Synth, PitchSlidesAndTheEnvelopeSetsTheLength) {
    SynthSound sound;
    SynthLayer layer;
    // The parts of the envelope add up to the length: 0.01 attack + 0.1 decay + 0.29 hold + 0.1
    // release = 0.5 s.
    layer.freq = 200.0f;
    layer.freqEnd = 800.0f;
    layer.attack = 0.01f;
    layer.decay = 0.1f;
    layer.sustain = 0.5f;
    layer.hold = 0.29f;
    layer.release = 0.1f;
    sound.layers = {layer};
    const std::vector<float> samples = RenderSynth(sound, kRate);
    EXPECT_NEAR(static_cast<float>(samples.size()) / kRate, 0.5f, 1.0f / kRate);
    const size_t tenth = kRate / 10;
    // The pitch climbs from 200 to 800 Hz. The first and last tenth each cover a stretch of the
    // slide and not its end points, so a factor of 3 is asked for and not the full 4.
    EXPECT_GT(ZeroCrossings(samples, samples.size() - tenth, samples.size()), 3 * ZeroCrossings(samples, 0, tenth));

    // As a note: the gate replaces the hold, and the pitch scale moves every frequency.
    const std::vector<float> note = RenderSynth(sound, kRate, {.pitchScale = 2.0f, .gateSeconds = 1.0f});
    // Attack and decay run inside the 1 s gate and only the release comes after it: 1.0 + 0.1 =
    // 1.1 s.
    EXPECT_NEAR(static_cast<float>(note.size()) / kRate, 1.1f, 1.0f / kRate);
}

TEST(Synth, NormalisingReachesTheLoudnessWithinFullScaleAndClearsWhatIsNotFinite) {
    SynthSound tone;
    tone.layers = {SynthLayer{.attack = 0.01f, .decay = 0.5f, .sustain = 0.5f, .hold = 0.5f}};
    for (const float target : {-12.0f, -20.0f}) {
        std::vector<float> samples = RenderSynth(tone, kRate);
        NormaliseLoudness(samples, 1, kRate, target);
        // Mono again, so the two-speaker constant is added before comparing with the target.
        EXPECT_NEAR(*IntegratedLoudness(samples, 1, kRate) + kMonoOnTwoSpeakersDecibels, target, 0.05f) << target;
    }
    std::vector<float> loud = RenderSynth(tone, kRate);
    NormaliseLoudness(loud, 1, kRate, -1.0f);  // more than full scale allows
    // The gain stops where the highest peak touches 1, so the result is quieter than asked but
    // does not clip.
    EXPECT_NEAR(PeakOf(loud), 1.0f, 1e-6f);

    // One NaN or infinity would spoil any sum or peak taken over the buffer, so such samples have
    // to become 0.
    std::vector<float> broken{0.1f, -0.4f, NAN, 0.2f, INFINITY};
    NormaliseLoudness(broken, 1, kRate, -12.0f);
    EXPECT_FLOAT_EQ(broken[2], 0.0f);
    EXPECT_FLOAT_EQ(broken[4], 0.0f);
    // Silence has no loudness to derive a gain from; it must stay at zero and not turn into NaN.
    std::vector<float> silence(10, 0.0f);
    NormaliseLoudness(silence, 1, kRate, -12.0f);
    EXPECT_FLOAT_EQ(PeakOf(silence), 0.0f);
}

TEST(Synth, AnUnevenSquareWaveLeavesNoOffset) {
    SynthSound square;
    // With a duty of 0.25 the wave spends a quarter of each period on one side and three quarters
    // on the other, which puts its mean at half its amplitude.
    square.layers = {SynthLayer{.wave = Waveform::Square,
                                .freq = 392.0f,
                                .duty = 0.25f,
                                .attack = 0.01f,
                                .decay = 0.05f,
                                .sustain = 0.9f,
                                .hold = 0.4f}};
    const std::vector<float> samples = RenderSynth(square, kRate);
    double sum = 0.0;
    for (const float s : samples) sum += s;
    EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size())), 0.005);  // 0.5 before the high pass
}

TEST(Synth, AHighPassOverTheWholeSoundTakesItsThudOutOfTheLows) {
    SynthSound step;
    // The 90 Hz layer lies inside the measured 0 to 200 Hz band and the quieter 1800 Hz layer far
    // above it, so before filtering the band holds most of the energy.
    step.layers = {SynthLayer{.wave = Waveform::Sine, .freq = 90.0f, .decay = 0.08f},
                   SynthLayer{.wave = Waveform::Sine, .freq = 1800.0f, .decay = 0.08f, .volume = 0.3f}};
    EXPECT_GT(BandShare(RenderSynth(step, kRate), 1, kRate, 0.0, 200.0), 0.8);
    step.highPass = 250.0f;
    const std::vector<float> cleaned = RenderSynth(step, kRate);
    EXPECT_LT(BandShare(cleaned, 1, kRate, 0.0, 200.0), 0.3);
    // Filtering must not change the length, and SynthFrameCount has to predict that length exactly
    // from the definition.
    EXPECT_EQ(cleaned.size(), SynthFrameCount(step, kRate));
}

TEST(Music, AChordFansAcrossItsSpreadAndSingleNotesTakeTurnsOnEitherSide) {
    SynthSound tone;
    tone.layers = {SynthLayer{.wave = Waveform::Sine, .attack = 0.001f, .decay = 0.2f}};
    const InstrumentKit instruments{{"Tone", tone}};
    MusicPiece piece;
    // 60 beats a minute with two steps to a beat make 0.5 s a step, so three steps are 1.5 s, or 2
    // * 3 * 24000 samples in stereo.
    piece.tempo = 60.0f;
    piece.stepsPerBeat = 2;  // half-second steps: each note has died before the next
    piece.sections = {{.tracks = {{.instrument = "Tone", .steps = {"C4+G4", "A4", "A4"}, .spread = 1.0f}}}};
    const RenderedMusic music = RenderMusic(piece, instruments, kRate);
    ASSERT_EQ(music.stereo.size(), 2u * 3u * kRate / 2u);
    // Copies 0.1 s of one channel out of the interleaved mix, because ZeroCrossings and PeakOf
    // would otherwise mix left and right.
    const auto side = [&](int channel, size_t fromFrame) {
        std::vector<float> samples;
        for (size_t i = fromFrame; i < fromFrame + kRate / 10; ++i) samples.push_back(music.stereo[2 * i + channel]);
        return samples;
    };
    // The chord's lower note on the left, its upper one on the right: crossings over 0.1 s.
    EXPECT_NEAR(ZeroCrossings(side(0, 0), 0, kRate / 10), 2 * 26, 3);
    // G4 is about 392 Hz, so 0.1 s holds some 39 periods with two crossings each; C4 on the left,
    // at about 262 Hz, has 26.
    EXPECT_NEAR(ZeroCrossings(side(1, 0), 0, kRate / 10), 2 * 39, 3);
    // One A4 wholly on the right, the next wholly on the left.
    EXPECT_FLOAT_EQ(PeakOf(side(0, kRate / 2)), 0.0f);
    // The second step starts at frame kRate / 2 and the third at kRate. The exact zeros on the
    // opposite sides also show that the note before has fully died away.
    EXPECT_GT(PeakOf(side(1, kRate / 2)), 0.1f);
    EXPECT_GT(PeakOf(side(0, kRate)), 0.1f);
    EXPECT_FLOAT_EQ(PeakOf(side(1, kRate)), 0.0f);
}

TEST(Music, NoteStepsReadAsNotesChordsHitsHoldsAndRests) {
    EXPECT_NEAR(*NoteFrequency("A4"), 440.0f, 1e-3f);
    // C4 lies nine semitones under A4: 440 * 2^(-9/12) = 261.63.
    EXPECT_NEAR(*NoteFrequency("C4"), 261.63f, 1e-2f);
    EXPECT_NEAR(*NoteFrequency("C#5"), 554.37f, 1e-2f);
    EXPECT_NEAR(*NoteFrequency("Bb2"), 116.54f, 1e-2f);
    EXPECT_EQ(ParseNoteStep("C4+E4+G4")->frequencies.size(), 3u);
    // A hit has no pitch of its own, which is written as one frequency of 0 and not as an empty
    // list, so it still counts as a single note.
    EXPECT_EQ(ParseNoteStep("x")->frequencies, std::vector<float>{0.0f});
    EXPECT_LT(ParseNoteStep("o")->velocity, ParseNoteStep("x")->velocity);
    EXPECT_EQ(ParseNoteStep("-")->kind, NoteStep::Kind::Hold);
    EXPECT_EQ(ParseNoteStep(".")->kind, NoteStep::Kind::Rest);
    // Refused in turn: a letter outside A to G, a missing octave, an empty part after or before
    // the plus, a lower-case note, a second octave digit, an empty step, and a hit with an octave.
    for (const char* bad : {"H2", "C", "C4+", "+C4", "c4", "C44", "", "x4"}) EXPECT_FALSE(ParseNoteStep(bad)) << bad;
}

TEST(Music, APieceLastsItsStepsLoopsFromItsLoopStepAndPansItsTracks) {
    SynthSound pluck;
    SynthLayer layer;
    layer.decay = 0.3f;  // the last note rings past the end and wraps to the loop start
    pluck.layers = {layer};
    const InstrumentKit instruments{{"Pluck", pluck}};
    MusicPiece piece;
    piece.tempo = 120.0f;
    // At 120 beats a minute the eight steps fill one second, so step 4 starts at 4 * 0.125 = 0.5
    // s, the loop start checked below.
    piece.loopFromStep = 4;
    piece.sections = {
        {.tracks = {{.instrument = "Pluck", .steps = {"C4", ".", "E4", ".", "G4", "-", ".", "A4"}, .pan = -1.0f}}}};
    std::string error;
    const RenderedMusic music = RenderMusic(piece, instruments, kRate, &error);
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_EQ(music.stereo.size(), 2u * kRate);  // 8 steps of an eighth of a second
    EXPECT_EQ(music.loopStartFrame, kRate / 2);
    float right = 0.0f;
    // Odd indices are the right channel; a track panned hard left must leave it entirely empty.
    for (size_t i = 1; i < music.stereo.size(); i += 2) right = std::max(right, std::fabs(music.stereo[i]));
    EXPECT_FLOAT_EQ(right, 0.0f);
    EXPECT_NE(music.stereo[2 * (kRate / 2 + 10)], 0.0f);  // the tail of A4 is heard at the loop start

    // An unknown instrument is told through `error`, which has to name it so that the mistake can
    // be found in the definitions.
    piece.sections[0].tracks[0].instrument = "Flute";
    RenderMusic(piece, instruments, kRate, &error);
    EXPECT_NE(error.find("Flute"), std::string::npos);
}

TEST(Music, SectionsPlayInTheirArrangementEachRepeatingItsOwnPatterns) {
    PlatformWorld world;
    world.log.SetEcho(false);
    // "loud" lasts as long as its longer track, eight steps, and its one-step track is repeated to
    // fill that. "quiet" holds only rests, so any sound in it would have leaked from another
    // section.
    const nlohmann::json document = nlohmann::json::parse(R"({
        "instruments": {"Beep": {"wave": "sine", "attack": 0.001, "decay": 0.05}},
        "music": {"Song": {"tempo": 120, "loop": false, "arrangement": ["quiet", "loud", "quiet"], "parts": {
            "quiet": [{"instrument": "Beep", "pattern": ". . . ."}],
            "loud": [{"instrument": "Beep", "pattern": "A4"}, {"instrument": "Beep", "pattern": ". . A4 . . . A4 ."}]}}}
    })");
    ASSERT_TRUE(LoadSoundBank(world, document, "song.json"));
    const AudioClipPtr song = world.Server<SoundBank>().Find("Song");
    ASSERT_TRUE(song);
    EXPECT_TRUE(world.log.Lines().empty());
    // 4 + 8 + 4 eighth-note steps: two seconds; the notes only in the middle second.
    ASSERT_EQ(song->FrameCount(), 2 * kRate);
    // Sums absolute values on the left channel, since plain samples of a tone would cancel each
    // other out.
    const auto energy = [&](int from, int to) {
        double sum = 0.0;
        for (int i = from; i < to; ++i) sum += std::fabs(song->Sample(i, 0));
        return sum;
    };
    EXPECT_EQ(energy(0, kRate / 2), 0.0);
    EXPECT_GT(energy(kRate / 2, kRate / 2 + 2400), 0.0);  // "loud" begins with A4
    // 6000 frames are one step of 0.125 s. The second track rests on this step, so what is heard
    // can only be the repeated A4 of the first.
    EXPECT_GT(energy(kRate / 2 + 6000, kRate / 2 + 8400), 0.0);  // its first track repeats every step
    // The first 2400 frames, 50 ms, are left out so that the ring of the last loud note does not
    // count as a note in "quiet".
    EXPECT_LT(energy(3 * kRate / 2 + 2400, 2 * kRate), 1e-3);  // "quiet" again
}

TEST(SoundBankLoader, ReportsEachBadDefinitionAndLoadsTheRest) {
    PlatformWorld world;
    world.log.SetEcho(false);
    // Each faulty entry carries a single mistake, so a message below can be traced to one cause,
    // and "Good" stands among them to show that the others do not stop it.
    const nlohmann::json document = nlohmann::json::parse(R"({
        "mixer": {"groups": [{"name": "Music", "volumeParameter": "MusicVolume"}, {"name": "Loud", "level": "high"}]},
        "sounds": {
            "Good": {"wave": "sine", "freq": 660, "decay": 0.1},
            "Typo": {"wave": "sine", "frq": 660},
            "BadWave": {"wave": "organ"},
            "BadNumber": {"layers": [{"decay": "long"}]}
        },
        "music": {"Song": {"tracks": [{"instrument": "Nobody", "pattern": "C4 ."}]},
                  "Broken": {"tracks": [{"instrument": "Nobody", "pattern": "C4 Q9"}]},
                  "Unarranged": {"parts": {"A": [{"instrument": "Nobody", "pattern": "C4"}]}},
                  "Misarranged": {"parts": {"A": [{"instrument": "Nobody", "pattern": "C4"}]}, "arrangement": ["A", "B"]}},
        "extras": {}
    })");
    // Bad entries do not make the load fail; they are left out or reported one by one. The next
    // test covers the input that is refused as a whole.
    ASSERT_TRUE(LoadSoundBank(world, document, "test.json"));
    SoundBank& bank = world.Server<SoundBank>();
    EXPECT_TRUE(bank.Find("Good"));
    EXPECT_TRUE(bank.Find("Typo"));  // the unknown key is reported, the sound still loads
    EXPECT_FALSE(bank.Has("BadWave"));
    EXPECT_FALSE(bank.Has("BadNumber"));
    // A step that cannot be read rejects the piece while loading.
    EXPECT_FALSE(bank.Has("Broken"));
    EXPECT_TRUE(world.log.Contains("test.json: Typo: unknown key \"frq\""));
    EXPECT_TRUE(world.log.Contains("BadWave: unknown wave \"organ\""));
    EXPECT_TRUE(world.log.Contains("BadNumber.layers[0]: \"decay\" must be a number"));
    EXPECT_TRUE(world.log.Contains("Broken.tracks[0]: unknown step \"Q9\""));
    EXPECT_FALSE(bank.Has("Unarranged"));
    EXPECT_TRUE(world.log.Contains("Unarranged: needs \"tracks\", or \"parts\" with an \"arrangement\""));
    EXPECT_FALSE(bank.Has("Misarranged"));
    EXPECT_TRUE(world.log.Contains("Misarranged: the arrangement names \"B\", which is not one of the parts"));
    EXPECT_TRUE(world.log.Contains("unknown section \"extras\""));
    EXPECT_TRUE(world.log.Contains("may have a \"volumeParameter\" (strings) and a \"level\" (dB)"));
    // SetFloat succeeds only for a known parameter, so the valid "Music" group was added although
    // its neighbour "Loud" is faulty.
    EXPECT_TRUE(world.Server<AudioServer>().Mixer().SetFloat("MusicVolume", -6.0f));

    // The result is not used: the piece is asked for so that its unknown instrument has been
    // reported by the time the log is checked.
    bank.Find("Song");
    EXPECT_TRUE(world.log.Contains("Music \"Song\": unknown instrument \"Nobody\""));
    EXPECT_FALSE(bank.Get("Missing"));
    EXPECT_TRUE(world.log.Contains("Unknown sound clip \"Missing\""));
    // Compares the pointers, so both calls must return the very same clip and not two equal ones.
    EXPECT_EQ(bank.Find("Good"), bank.Find("Good"));  // made once, then shared
}

TEST(SoundBankLoader, AFileThatCannotBeReadOrIsNotJsonIsRefused) {
    PlatformWorld world;
    world.log.SetEcho(false);
    const TemporaryDirectory dir("lanedash-sound-loader");
    // Two braces are opened and never closed, as in a file that was cut off while being written.
    WriteTestFile(dir / "broken.json", "{\"sounds\": {");
    EXPECT_FALSE(LoadSoundBank(world, dir / "broken.json"));
    EXPECT_TRUE(world.log.Contains("are not valid JSON"));
    EXPECT_FALSE(LoadSoundBank(world, dir / "missing.json"));
    EXPECT_TRUE(world.log.Contains("Cannot read sound definitions"));
}
