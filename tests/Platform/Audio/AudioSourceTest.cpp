/*
 * Plays clips of constant level through AudioSource components and checks which voices sound, for
 * how long and how loud. Because each clip is a flat level, the expected mix is a plain sum of
 * level times volume. The fixture hands a capturing output to the world's audio server and keeps a
 * pointer to it; a test starts sounds, advances the world with Run and then reads the last
 * captured frame. Levels have to be read after a Run, since samples are captured only as the world
 * steps, whereas isPlaying and PlayingCount can be asked directly after a call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/RecordingAudioOutput.h"
#include "Platform/Core/Core.h"
#include "tests/Platform/Audio/AudioTestClips.h"
#include "tests/Support/PlatformWorld.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct AudioFixture : ::testing::Test {
    PlatformWorld world;
    // Not owned: the audio server takes the output in SetUp, so this pointer is good only while
    // the server keeps that output.
    RecordingAudioOutput* recorder = nullptr;

    void SetUp() override {
        world.log.SetEcho(false);
        // Constructed with true, the recorder captures the mixed samples that LastFrameLevel
        // reads.
        auto output = std::make_unique<RecordingAudioOutput>(true);
        recorder = output.get();
        world.Server<AudioServer>().SetOutput(std::move(output));
    }

    AudioSource& MakeSource(const std::string& name) {
        AudioSource& source = world.CreateGameObject(name).AddComponent<AudioSource>();
        // Turned off so that a sound starts only when a test asks for it; the PlayOnAwake test
        // adds its component directly instead.
        source.playOnAwake = false;
        return source;
    }

    void Run(float seconds) {
        // Rounding keeps float error from losing a frame: 0.45 s is 27 steps even if the division
        // yields slightly less than 27.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) world.Step(kFrame);
    }
    // Mixed level of the left channel over the last frame stepped.
    float LastFrameLevel() const {
        const std::vector<float>& mix = recorder->Captured();
        // Samples are interleaved left then right, so the last left sample is second from the end.
        // Before anything is captured the level counts as 0.
        return mix.size() >= 2 ? mix[mix.size() - 2] : 0.0f;
    }
};
}  // namespace

TEST(AudioSourceVolume, IsKeptWithinZeroAndOne) {
    PlatformWorld world;
    AudioSource& source = world.CreateGameObject("s").AddComponent<AudioSource>();
    // NaN has no nearest bound, so it is expected to become 0, which is silence, instead of
    // spreading into the mix.
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {0.0f, 0.0f}, {NAN, 0.0f}};
    for (const auto& [given, kept] : cases) {
        source.SetVolume(given);
        EXPECT_FLOAT_EQ(source.volume(), kept) << given;
    }
}

TEST_F(AudioFixture, AClipThatDoesNotLoopStopsPlayingAfterItsLength) {
    AudioSource& source = MakeSource("Runner");
    source.clip = ConstantClip("Beep", 0.1f, 0.5f);
    source.Play();
    // 27 frames make 0.45 s, just short of the clip's 0.5 s; the 6 frames after them bring it to
    // 0.55 s.
    Run(0.45f);
    EXPECT_TRUE(source.isPlaying());
    Run(0.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(LastFrameLevel(), 0.0f, 1e-6f);
}

TEST_F(AudioFixture, PlayingCountsRealTimeSoPauseDoesNotHoldASoundForever) {
    AudioSource& source = MakeSource("Runner");
    source.clip = ConstantClip("Beep", 0.1f, 0.5f);
    // Game time stands still while Run goes on stepping, so the 0.5 s clip can only end by real
    // time.
    world.time.timeScale = 0.0f;
    source.Play();
    Run(0.6f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, ALoopingClipPlaysUntilStopped) {
    AudioSource& source = MakeSource("Music");
    source.clip = ConstantClip("Loop", 0.2f, 0.25f);
    source.loop = true;
    source.Play();
    // Four times the clip's 0.25 s length, so the sound must have wrapped around to be still
    // playing at full level.
    Run(1.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(LastFrameLevel(), 0.2f, 1e-5f);
    source.Stop();
    Run(0.05f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(LastFrameLevel(), 0.0f, 1e-6f);
}

TEST_F(AudioFixture, OneShotsOverlapEachOtherAndTheSourceClip) {
    AudioSource& source = MakeSource("Runner");
    source.clip = ConstantClip("Engine", 0.1f, 1.0f);
    source.loop = true;
    source.Play();
    const AudioClipPtr ring = ConstantClip("Ring", 0.2f, 0.2f);
    source.PlayOneShot(ring);
    source.PlayOneShot(ConstantClip("Gem", 0.2f, 0.2f), 0.5f);
    Run(kFrame);
    // The engine gives 0.1, the ring 0.2 and the gem 0.2 at half volume, 0.4 in all.
    EXPECT_NEAR(LastFrameLevel(), 0.1f + 0.2f + 0.1f, 1e-5f);
    EXPECT_EQ(recorder->CountOf("Ring"), 1);

    Run(0.3f);  // the one-shots are over; the source clip plays on
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(LastFrameLevel(), 0.1f, 1e-5f);

    source.Play();  // restarting the clip leaves one-shots alone, Stop ends all
    // A one-shot is started again right before Stop, so the check covers both a looping clip and a
    // one-shot in flight.
    source.PlayOneShot(ring);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, VolumeChangesReachSoundsAlreadyPlaying) {
    AudioSource& source = MakeSource("Music");
    source.clip = ConstantClip("Loop", 0.5f, 1.0f);
    source.loop = true;
    source.Play();
    Run(0.1f);
    // Set after Play and without restarting the clip: the running voice must drop from 0.5 to 0.5
    // * 0.5 = 0.25.
    source.SetVolume(0.5f);
    Run(0.1f);
    EXPECT_NEAR(LastFrameLevel(), 0.25f, 1e-5f);
}

TEST_F(AudioFixture, DeactivatingOrDestroyingTheObjectSilencesItsSounds) {
    AudioSource& first = MakeSource("Pickup");
    // Both long clips here last 2 s and the test steps about 0.3 s, so silence cannot come from a
    // clip simply ending.
    first.clip = ConstantClip("Hum", 0.3f, 2.0f);
    first.Play();
    Run(0.1f);
    first.gameObject().SetActive(false);
    EXPECT_FALSE(first.isPlaying());
    first.PlayOneShot(ConstantClip("Ignored", 0.3f, 1.0f));  // a disabled source plays nothing
    EXPECT_FALSE(recorder->WasPlayed("Ignored"));
    EXPECT_TRUE(world.log.Contains("disabled audio source"));

    AudioSource& second = MakeSource("Enemy");
    second.PlayOneShot(ConstantClip("Horn", 0.3f, 2.0f));
    Run(0.1f);
    world.Destroy(second.gameObject());
    Run(0.1f);
    EXPECT_EQ(world.Server<AudioServer>().PlayingCount(), 0);
    EXPECT_NEAR(LastFrameLevel(), 0.0f, 1e-6f);
}

TEST_F(AudioFixture, PlayOnAwakePlaysTheClipWhenEnabledAndAMissingClipIsReported) {
    GameObject& object = world.CreateGameObject("Jukebox");
    {
        // The clip is assigned while the scope is open, so it is in place by the time the source
        // wakes and looks for something to play. The source is expected to be playing as soon as
        // the scope closes.
        World::ConstructionScope scope(world);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = ConstantClip("Tune", 0.1f, 1.0f);
    }
    EXPECT_TRUE(object.GetComponent<AudioSource>()->isPlaying());
    object.GetComponent<AudioSource>()->PlayOneShot(nullptr);
    EXPECT_TRUE(world.log.Contains("PlayOneShot without a clip"));
}

TEST_F(AudioFixture, OldestOneShotGivesWayWhenEveryVoiceIsTaken) {
    AudioSource& music = MakeSource("Music");
    // Level 0 keeps the sum of all these voices at silence; only the bookkeeping of voices matters
    // here.
    music.clip = ConstantClip("Loop", 0.0f, 1.0f);
    music.loop = true;
    music.Play();
    AudioSource& sounds = MakeSource("Sounds");
    // Each clip has its own name, so the limit on copies of one clip does not interfere. With the
    // music, kMaxVoices + 6 sounds are asked for, so six one-shots have to give way.
    for (int i = 0; i < AudioServer::kMaxVoices + 5; ++i)
        sounds.PlayOneShot(ConstantClip("Tick" + std::to_string(i), 0.0f, 1.0f));
    AudioServer& server = world.Server<AudioServer>();
    EXPECT_EQ(server.PlayingCount(), AudioServer::kMaxVoices);
    // The music started first, yet it keeps its voice: age counts among one-shots, not against a
    // source's own clip.
    EXPECT_TRUE(server.IsClipPlaying("Loop"));
    EXPECT_FALSE(server.IsClipPlaying("Tick0"));
    EXPECT_TRUE(server.IsClipPlaying("Tick" + std::to_string(AudioServer::kMaxVoices + 4)));
}

TEST_F(AudioFixture, OneClipPlaysOncePerFrameAndAtMostAFewCopiesAtOnceTheOldestGivingWay) {
    AudioSource& runner = MakeSource("Runner");
    AudioSource& car = MakeSource("Car");
    const AudioClipPtr horn = ConstantClip("Horn", 0.1f, 1.0f);
    runner.PlayOneShot(horn);
    car.PlayOneShot(horn);  // the same frame: one horn, not one twice as loud
    Run(kFrame);
    EXPECT_EQ(recorder->CountOf("Horn"), 1);
    EXPECT_NEAR(LastFrameLevel(), 0.1f, 1e-5f);

    // One start per frame gets past the once-per-frame rule. With the first horn that makes 7
    // starts, all within the clip's 1 s, so only the limit on copies can end some of them early.
    for (int i = 0; i < 6; ++i) {
        runner.PlayOneShot(horn);
        Run(kFrame);
    }
    EXPECT_EQ(recorder->CountOf("Horn"), 7);
    EXPECT_EQ(world.Server<AudioServer>().PlayingCount(), AudioServer::kMaxVoicesPerClip);
    EXPECT_FALSE(car.isPlaying());  // it never started a copy of its own
    // Leaves time for the copies that gave way to fade out before the level is read.
    Run(0.1f);
    EXPECT_NEAR(LastFrameLevel(), 0.1f * AudioServer::kMaxVoicesPerClip, 1e-4f);
}

TEST_F(AudioFixture, PanPlacesEverySoundOfTheSourceAndFollowsItWhilePlaying) {
    AudioSource& source = MakeSource("Runner");
    source.clip = ConstantClip("Loop", 0.5f, 1.0f);
    source.loop = true;
    source.panStereo = -1.0f;
    source.Play();
    source.PlayOneShot(ConstantClip("Step", 0.25f, 1.0f));
    Run(0.1f);
    const std::vector<float>& mix = recorder->Captured();
    // Loop and step add up on the left: 0.5 + 0.25 = 0.75.
    EXPECT_NEAR(mix[mix.size() - 2], 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(mix[mix.size() - 1], 0.0f);  // hard left: nothing on the right
    source.panStereo = 0.5f;  // half right: the left falls to half, the right is whole
    Run(0.1f);
    // At half right the left channel carries 0.75 * 0.5 = 0.375, and the one-shot has moved along
    // with the looping clip.
    EXPECT_NEAR(recorder->Captured()[recorder->Captured().size() - 2], 0.375f, 1e-5f);
    EXPECT_NEAR(recorder->Captured().back(), 0.75f, 1e-5f);
}

TEST_F(AudioFixture, PlayingAnotherClipCrossfadesWhenTheSourceAsksForIt) {
    AudioSource& source = MakeSource("Music");
    source.loop = true;
    source.clip = ConstantClip("Menu", 0.4f, 2.0f);
    source.Play();
    Run(0.1f);
    const auto levelAfter = [&](float seconds) {
        Run(seconds);
        return LastFrameLevel();
    };
    source.clip = ConstantClip("Run", 0.2f, 2.0f);
    source.Play();  // no crossfade: the old clip is gone within milliseconds
    EXPECT_NEAR(levelAfter(kFrame), 0.2f, 1e-5f);

    // Set before the next Play, which is the call that has to fade out the old clip.
    source.crossfadeSeconds = 0.5f;
    source.clip = ConstantClip("Results", 0.1f, 2.0f);
    source.Play();
    // The new clip starts at once, the old one fades under it over half a second.
    EXPECT_NEAR(levelAfter(0.25f), 0.1f + 0.2f / 2.0f, 0.01f);  // halfway, the old one at half
    // 0.55 s after the switch the fade is over. The old clip looped, so it would sound on for good
    // if the fade did not also free its voice, which the count below checks.
    EXPECT_NEAR(levelAfter(0.3f), 0.1f, 1e-5f);
    EXPECT_EQ(world.Server<AudioServer>().PlayingCount(), 1);
}
