/*
 * Checks how decibel parameters turn into group gains, and how those gains reach the sound that is
 * heard. Some tests ask a bare mixer for GroupGain; the others route sources to a group by the
 * name in outputGroup, play through a world's audio server and read the captured mix or the log. A
 * level set between two steps is heard in the samples captured by the step after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/RecordingAudioOutput.h"
#include "Platform/Core/Core.h"
#include "tests/Platform/Audio/AudioTestClips.h"
#include "tests/Support/PlatformWorld.h"

TEST(AudioMixer, LevelsInDecibelsBecomeGains) {
    AudioMixer mixer;
    const int group = *mixer.AddGroup("Music", "MusicVolume");
    // A gain is 10^(dB/20): -20 dB gives 10^-1 = 0.1, and 6 dB gives 10^0.3 = 1.9953.
    const std::pair<float, float> cases[] = {
        {0.0f, 1.0f}, {20.0f * std::log10(0.5f), 0.5f}, {-20.0f, 0.1f}, {-80.0f, 0.0001f}, {6.0f, 1.9953f}};
    for (const auto& [decibels, gain] : cases) {
        ASSERT_TRUE(mixer.SetFloat("MusicVolume", decibels));
        EXPECT_NEAR(*mixer.GetFloat("MusicVolume"), decibels, 1e-5f);
        // The tolerance scales with the gain, because a fixed one wide enough for 1.9953 would
        // also accept silence in place of 0.0001.
        EXPECT_NEAR(mixer.GroupGain(group), gain, gain * 1e-3f) << decibels;
    }
}

TEST(AudioMixer, RefusesUnknownParametersAndKeepsLevelsInRange) {
    AudioMixer mixer;
    mixer.AddGroup("Sound", "SoundVolume");
    EXPECT_FALSE(mixer.SetFloat("Volume", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Volume"));
    // NaN is refused and the level stays at 0 dB, while infinite or too large values below are
    // accepted and clamped to the nearest limit.
    EXPECT_FALSE(mixer.SetFloat("SoundVolume", NAN));
    EXPECT_FLOAT_EQ(*mixer.GetFloat("SoundVolume"), 0.0f);
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -INFINITY));  // log10 of a slider at 0
    EXPECT_FLOAT_EQ(*mixer.GetFloat("SoundVolume"), AudioMixer::kMinDecibels);
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", 40.0f));
    EXPECT_FLOAT_EQ(*mixer.GetFloat("SoundVolume"), AudioMixer::kMaxDecibels);
}

TEST(AudioMixer, EachParameterScalesOnlyTheSoundsOfItsGroup) {
    PlatformWorld world;
    auto output = std::make_unique<RecordingAudioOutput>(true);
    RecordingAudioOutput& recorder = *output;
    AudioServer& server = world.Server<AudioServer>();
    server.SetOutput(std::move(output));
    server.Mixer().AddGroup("Music", "MusicVolume");
    server.Mixer().AddGroup("Sound", "SoundVolume");

    AudioSource& music = world.CreateGameObject("Music").AddComponent<AudioSource>();
    music.outputGroup = "Music";
    music.clip = ConstantClip("Loop", 0.4f, 1.0f);
    music.loop = true;
    music.Play();
    AudioSource& sound = world.CreateGameObject("Sound").AddComponent<AudioSource>();
    sound.outputGroup = "Sound";
    sound.clip = ConstantClip("Hum", 0.2f, 1.0f);
    sound.loop = true;
    sound.Play();

    server.Mixer().SetFloat("MusicVolume", 20.0f * std::log10(0.5f));
    server.Mixer().SetFloat("SoundVolume", -80.0f);
    world.Step(0.05f);
    // Captured samples are interleaved stereo, so half their number is the number of frames.
    const size_t frames = recorder.Captured().size() / 2;
    // SettledLevel skips 400 frames itself, so this reads 100 frames before the end of the step:
    // 0.4 * 0.5 + 0.2 * 0.0001 = 0.20002.
    EXPECT_NEAR(SettledLevel(recorder.Captured(), frames - 500), 0.4f * 0.5f + 0.2f * 0.0001f, 1e-4f);

    server.Mixer().SetFloat("SoundVolume", 0.0f);
    world.Step(0.05f);
    // Counting from the first frame of the second step keeps the old level out of the reading.
    // Music stays at 0.4 * 0.5 = 0.2 and the hum now adds its full 0.2.
    EXPECT_NEAR(SettledLevel(recorder.Captured(), frames), 0.2f + 0.2f, 1e-4f);
}

TEST(AudioMixer, AnUnknownGroupPlaysUnscaledAndIsReportedOnce) {
    PlatformWorld world;
    world.log.SetEcho(false);
    AudioSource& source = world.CreateGameObject("s").AddComponent<AudioSource>();
    source.outputGroup = "Musik";
    source.PlayOneShot(ConstantClip("a", 0.1f, 0.1f));
    source.PlayOneShot(ConstantClip("b", 0.1f, 0.1f));
    // Two sounds name the same unknown group, yet one message is expected, so a repeated effect
    // cannot flood the log.
    EXPECT_EQ(world.log.Count("Unknown audio mixer group \"Musik\""), 1);
    EXPECT_EQ(world.Server<AudioServer>().PlayingCount(), 2);
}

TEST(AudioMixer, AMutedGroupIsSilentWhateverItsLevelUntilUnmuted) {
    AudioMixer mixer;
    mixer.SetMuted("Music", true);  // before the group exists, as a measurement sets it up
    const int music = *mixer.AddGroup("Music", "MusicVolume");
    const int sound = *mixer.AddGroup("Sound", "SoundVolume");
    const uint64_t before = mixer.Version();
    mixer.SetFloat("MusicVolume", 6.0f);
    // The +6 dB set while muted is kept: the gain reads 0 now and 1.995 once the group is unmuted.
    EXPECT_FLOAT_EQ(mixer.GroupGain(music), 0.0f);
    EXPECT_FLOAT_EQ(mixer.GroupGain(sound), 1.0f);
    mixer.SetMuted("Music", false);
    EXPECT_NEAR(mixer.GroupGain(music), 1.995f, 1e-3f);
    EXPECT_GT(mixer.Version(), before);  // the server resends the gains
}
