/*
 * Checks the recording output in its roles: a log of which sounds started, a capture of the mixed
 * samples, and a WAV file written in step with the frames. Sources play through a world's audio
 * server, which passes starts and mixing on to its current output. Without a capturing output
 * nothing is mixed, but starts and lengths are still tracked. Several tests therefore compare a
 * world on its default output with one that was given a capturing output or a file.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/RecordingAudioOutput.h"
#include "Platform/Audio/WavFile.h"
#include "Platform/Core/Core.h"
#include "tests/Platform/Audio/AudioTestClips.h"
#include "tests/Support/PlatformWorld.h"
#include "tests/Support/TemporaryDirectory.h"

TEST(RecordingAudioOutput, TellsWhatPlayedWhereAndTracesEachStart) {
    PlatformWorld world;
    std::vector<nlohmann::json> records;
    // Set before the first sound so that no start is missed. The later check for exactly three
    // records also shows that nothing else was traced.
    world.trace.SetSink([&](const nlohmann::json& record) { records.push_back(record); });
    AudioSource& runner = world.CreateGameObject("Runner").AddComponent<AudioSource>();
    AudioSource& menu = world.CreateGameObject("MenuManager").AddComponent<AudioSource>();
    const AudioClipPtr jump = ConstantClip("Jump", 0.1f, 0.1f);

    world.Step(0.25f);
    runner.PlayOneShot(jump);
    // Starts one step in, so its recorded time is 0.25; the volume recorded is the 0.5 passed
    // here, not the level of the clip.
    menu.PlayOneShot(ConstantClip("Click", 0.1f, 0.1f), 0.5f);
    world.Step(0.25f);
    runner.PlayOneShot(jump);

    const RecordingAudioOutput& recorder = *world.Server<AudioServer>().Recorder();
    EXPECT_TRUE(recorder.WasPlayed("Jump"));
    EXPECT_FALSE(recorder.WasPlayed("Roll"));
    EXPECT_EQ(recorder.CountOf("Jump"), 2);
    EXPECT_TRUE(recorder.WasPlayedBy("Click", "MenuManager"));
    EXPECT_FALSE(recorder.WasPlayedBy("Click", "Runner"));
    ASSERT_EQ(recorder.Starts().size(), 3u);
    EXPECT_DOUBLE_EQ(recorder.Starts()[1].time, 0.25);
    EXPECT_FLOAT_EQ(recorder.Starts()[1].volume, 0.5f);
    EXPECT_TRUE(recorder.Starts()[1].oneShot);

    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (nlohmann::json{{"event", "sound"}, {"clip", "Jump"}, {"object", "Runner"}}));
}

TEST(RecordingAudioOutput, AnEndlessRunKeepsOnlyTheLatestStartsButCountsThemAll) {
    RecordingAudioOutput recorder;
    // Three times the kept number plus a few, so that old starts must be dropped repeatedly and
    // the total is no multiple of the limit.
    const long total = static_cast<long>(RecordingAudioOutput::kKeptStarts) * 3 + 5;
    for (long frame = 0; frame < total; ++frame) {
        // Only frame 0 is the intro. It is the first entry to be dropped, yet WasPlayedBy must
        // still know it, so the answer cannot come from the kept list.
        recorder.OnSoundStarted({frame == 0 ? "Intro" : "Step", frame == 0 ? "Music" : "Runner", 0.0, frame});
    }
    EXPECT_EQ(recorder.Starts().size(), RecordingAudioOutput::kKeptStarts);
    EXPECT_EQ(recorder.Starts().back().frame, total - 1);
    EXPECT_EQ(recorder.CountOf("Step"), total - 1);
    EXPECT_TRUE(recorder.WasPlayedBy("Intro", "Music")) << "counted although no longer kept";
}

TEST(RecordingAudioOutput, ADeviceAttachedMidPlayPicksUpWhatPlaysFromWhereItIs) {
    PlatformWorld world;
    AudioSource& music = world.CreateGameObject("Music").AddComponent<AudioSource>();
    std::vector<float> pcm(48000);
    // Each sample holds its own position in seconds, so a captured level tells directly which part
    // of the clip was heard.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<float>(i) / 48000.0f;
    music.clip = std::make_shared<const AudioClip>("Song", 48000, 1, std::move(pcm));
    music.loop = true;
    music.Play();
    world.Step(0.25f);
    world.Step(0.25f);  // half a second has been heard

    auto device = std::make_unique<RecordingAudioOutput>(true);
    const RecordingAudioOutput& capture = *device;
    // Until here the world ran on its default output; the new one has to take over a voice that is
    // already half a second into its clip.
    world.Server<AudioServer>().SetOutput(std::move(device));
    // 0.01 s is 480 frames at 48 kHz, enough to read frame 400 below.
    world.Step(0.01f);
    ASSERT_FALSE(capture.Captured().empty());
    // Past a short fade in, and as late as the limiter looks ahead.
    EXPECT_NEAR(capture.Captured()[2 * 400], 0.5f + (400.0f - Limiter::kLookAheadFrames) / 48000.0f, 1e-4f);
    EXPECT_TRUE(capture.Starts().empty());  // a resumed sound is not a new start
}

TEST(RecordingAudioOutput, ARecordingHoldsWhatTheMixerPlayedInStepWithTheFrames) {
    const TemporaryDirectory dir("lanedash-audio-recording");
    {
        // The world is destroyed at the end of this block, before the file is read back, so the
        // reader does not meet a recording still being written.
        PlatformWorld world;
        std::string error;
        ASSERT_TRUE(world.Server<AudioServer>().RecordTo(dir / "mix.wav", error)) << error;
        AudioSource& source = world.CreateGameObject("Hum").AddComponent<AudioSource>();
        source.PlayOneShot(ConstantClip("Hum", 0.25f, 1.0f));
        // 30 frames of 1/60 s are half a second, which must come out as exactly 24000 sample
        // frames in the file.
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
        // Headless, the output still tells what started.
        EXPECT_TRUE(world.Server<AudioServer>().Recorder()->WasPlayed("Hum"));
        // A second recording is refused while the first one runs.
        EXPECT_FALSE(world.Server<AudioServer>().RecordTo(dir / "again.wav", error));
    }
    std::string error;
    const std::optional<WavSamples> wav = ReadWavFile(dir / "mix.wav", error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, 48000);
    ASSERT_EQ(wav->interleaved.size(), 2u * 24000u);  // half a second
    // Frame 12000 is 0.25 s in, well inside the 1 s hum and past any fade at its start.
    EXPECT_NEAR(wav->interleaved[2 * 12000], 0.25f, 1e-3f);
    EXPECT_NEAR(wav->interleaved[2 * 12000 + 1], 0.25f, 1e-3f);

    PlatformWorld world;
    // The folder does not exist and is not created; the error text has to say that the file cannot
    // be written.
    EXPECT_FALSE(world.Server<AudioServer>().RecordTo(dir / "missing" / "mix.wav", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST(RecordingAudioOutput, AClipMadeOnDemandIsSynthesisedOnlyWhenSomethingHearsIt) {
    // Declared before the world and the clips, because the render callbacks hold a reference to
    // it.
    int renders = 0;
    const auto lazyClip = [&renders] {
        // The clip states its 4800 frames up front, 0.1 s at 48 kHz, so its length is known
        // without running the callback that makes the samples.
        return std::make_shared<const AudioClip>("Lazy", 48000, 1, 4800, 0, [&renders] {
            ++renders;
            return std::vector<float>(4800, 0.5f);
        });
    };
    PlatformWorld world;
    AudioSource& source = world.CreateGameObject("Runner").AddComponent<AudioSource>();
    const AudioClipPtr silentRun = lazyClip();
    source.PlayOneShot(silentRun);
    // Ten frames are about 0.167 s, longer than the clip, so the source must have finished without
    // a single render.
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(renders, 0);  // the silent recorder knows its length, never its samples
    EXPECT_FALSE(source.isPlaying());

    world.Server<AudioServer>().SetOutput(std::make_unique<RecordingAudioOutput>(true));
    // A fresh clip, so that its render is counted apart from the one that went unheard.
    const AudioClipPtr heard = lazyClip();
    EXPECT_FALSE(heard->IsPrepared());
    source.PlayOneShot(heard);
    EXPECT_TRUE(heard->IsPrepared());  // made on the frame loop before the mixer gets it
    EXPECT_EQ(renders, 1);
    EXPECT_FLOAT_EQ(heard->Samples()[100], 0.5f);
    // Reading the samples uses what was already made and does not render again.
    EXPECT_EQ(renders, 1);
}
