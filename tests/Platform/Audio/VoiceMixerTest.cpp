/*
 * Checks the sound mixer at chosen frames: the tests push commands for voices into an AudioStream
 * through Ear, pull a block of interleaved stereo and compare samples with expected levels. Frame
 * f has its left sample at 2 * f and its right one at 2 * f + 1. Commands pushed before the first
 * Pull are heard from frame 0 of its result, because Ear drops the limiter's delay once. Commands
 * pushed later show up kLate frames into the next Pull, so their tests add kLate to the index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioStream.h"

namespace {
// Commands pushed once the stream runs are heard this many frames after the frames already mixed.
constexpr int kLate = Limiter::kLookAheadFrames;

// A mono clip whose frame i holds i / 1000, so the mix shows which frame played.
AudioClipPtr RampClip(int frames, int sampleRate, int loopStart = 0) {
    std::vector<float> pcm(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) pcm[static_cast<size_t>(i)] = static_cast<float>(i) / 1000.0f;
    return std::make_shared<const AudioClip>("Ramp", sampleRate, 1, std::move(pcm), loopStart);
}

// The stream as a listener hears it from the first mixed frame on: the limiter's look-ahead makes
// everything that many frames late.
class Ear {
public:
    void Push(const AudioCommand& command) { stream.Push(command); }
    std::vector<float> Pull(int frames) {
        // Done on the first Pull, not on construction, so that commands pushed beforehand are
        // already being mixed while the delay is thrown away. Priming earlier would make them
        // kLate frames late as well.
        if (!primed) {
            std::vector<float> late(2 * kLate);
            stream.Fill(late.data(), kLate);
            primed = true;
        }
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        stream.Fill(out.data(), frames);
        return out;
    }
    int ActiveVoiceCount() const { return stream.ActiveVoiceCount(); }

private:
    AudioStream stream;
    bool primed = false;
};

AudioCommand Start(uint32_t voice, const AudioClipPtr& clip, bool loop = false, float rate = 1.0f) {
    // The command gets clip.get(), which adds no owner, so the test's own AudioClipPtr has to stay
    // alive while the voice plays.
    return {.kind = AudioCommand::Kind::Start,
            .voice = voice,
            .clip = clip.get(),
            .gain = 1.0f,
            .rate = rate,
            .loop = loop};
}
}  // namespace

TEST(VoiceMixer, AClipAtHalfTheOutputRateIsStretchedByInterpolation) {
    const AudioClipPtr clip = RampClip(100, 24000);
    Ear stream;
    // The ramp's first sample is 0, so the voice starts without a fade-in that would scale the
    // early frames checked below.
    stream.Push(Start(1, clip));
    const std::vector<float> mix = stream.Pull(220);
    EXPECT_NEAR(mix[2 * 10], 0.005f, 1e-6f);  // output frame 10 is clip frame 5
    EXPECT_NEAR(mix[2 * 11], 0.0055f, 1e-6f);  // between clip frames 5 and 6
    EXPECT_NEAR(mix[2 * 11 + 1], mix[2 * 11], 1e-7f);  // mono goes to both sides
    EXPECT_FLOAT_EQ(mix[2 * 200], 0.0f);  // 100 clip frames last 200 output frames
    EXPECT_EQ(stream.ActiveVoiceCount(), 0);
}

TEST(VoiceMixer, ALoopGoesBackToTheClipsLoopStart) {
    const AudioClipPtr clip = RampClip(10, 48000, 4);
    Ear stream;
    stream.Push(Start(1, clip, true));
    const std::vector<float> mix = stream.Pull(20);
    // All 10 frames play once, then frames 4 to 9 repeat: output frames 10 and 16 are both clip
    // frame 4.
    const float expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 5, 6, 7, 8, 9, 4, 5, 6, 7};
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(mix[static_cast<size_t>(2 * i)], expected[i] / 1000.0f, 1e-7f) << i;
}

TEST(VoiceMixer, StopFadesOutWithinAFewMillisecondsInsteadOfClicking) {
    Ear stream;
    const AudioClipPtr clip = std::make_shared<const AudioClip>("Tone", 48000, 1, std::vector<float>(48000, 0.8f));
    stream.Push(Start(7, clip, true));
    // Gets the fade-in over with, as this clip opens at 0.8 and not at 0, so that mix[0] below is
    // the steady level.
    stream.Pull(512);
    stream.Push({.kind = AudioCommand::Kind::Stop, .voice = 7});  // heard kLate frames on
    // The block has to include frame kLate + 300, so 512 frames are enough only while kLate stays
    // below 212.
    const std::vector<float> mix = stream.Pull(512);
    EXPECT_GT(mix[2 * kLate], 0.7f);
    EXPECT_LT(mix[2 * (kLate + 100)], mix[0]);
    EXPECT_FLOAT_EQ(mix[2 * (kLate + 300)], 0.0f);
    EXPECT_EQ(stream.ActiveVoiceCount(), 0);
}

TEST(VoiceMixer, ASoundStartingFromSilenceStartsAtOnceAndOneMidWaveFadesIn) {
    Ear stream;
    std::vector<float> pcm(1000, 0.5f);
    pcm[0] = 0.0f;
    const AudioClipPtr fromSilence = std::make_shared<const AudioClip>("Attack", 48000, 1, pcm);
    const AudioClipPtr midWave = std::make_shared<const AudioClip>("Loop", 48000, 1, std::vector<float>(1000, 0.5f));
    stream.Push(Start(1, fromSilence));
    // Index 2 is the left sample of frame 1, right after the leading 0; full level there means
    // that no fade was applied.
    EXPECT_FLOAT_EQ(stream.Pull(2)[2], 0.5f);
    stream.Push({.kind = AudioCommand::Kind::StopAll});
    stream.Pull(512);
    stream.Push(Start(2, midWave));  // heard kLate frames on
    const std::vector<float> mix = stream.Pull(kLate + 300);
    EXPECT_LT(mix[2 * kLate], 0.01f);
    EXPECT_FLOAT_EQ(mix[2 * (kLate + 299)], 0.5f);  // a full-scale fade takes VoiceMixer::kRampFrames
}

TEST(VoiceMixer, TheSumIsHeldUnderTheLimiterCeilingAndStereoClipsKeepTheirSides) {
    Ear stream;
    const AudioClipPtr loud = std::make_shared<const AudioClip>("Loud", 48000, 1, std::vector<float>(1000, 0.7f));
    std::vector<float> sides;
    for (int i = 0; i < 1000; ++i) sides.insert(sides.end(), {0.1f, -0.2f});
    const AudioClipPtr wide = std::make_shared<const AudioClip>("Wide", 48000, 2, sides);
    stream.Push(Start(1, loud));
    stream.Push(Start(2, loud));
    stream.Push(Start(3, wide));
    // Left adds up to 0.7 + 0.7 + 0.1 = 1.5 and right to 0.7 + 0.7 - 0.2 = 1.2. The louder side
    // sets the gain, ceiling / 1.5, and the right side is scaled by the same amount.
    const std::vector<float> mix = stream.Pull(300);
    for (const float sample : mix) EXPECT_LE(std::fabs(sample), Limiter::kCeiling + 1e-6f);
    EXPECT_NEAR(mix[2 * 299], Limiter::kCeiling, 1e-3f);  // 1.5 held down to the ceiling
    EXPECT_NEAR(mix[2 * 299 + 1], Limiter::kCeiling * 1.2f / 1.5f, 1e-3f);  // one gain for both sides
    stream.Push({.kind = AudioCommand::Kind::StopAll});
    stream.Pull(48000);  // the limiter's release is over
    stream.Push(Start(4, wide));
    const std::vector<float> alone = stream.Pull(kLate + 300);
    EXPECT_NEAR(alone[2 * (kLate + 299)], 0.1f, 1e-5f);
    EXPECT_NEAR(alone[2 * (kLate + 299) + 1], -0.2f, 1e-5f);
}

TEST(VoiceMixer, AStopWithAFadeTakesThatLongFromTheVoicesLevelToSilence) {
    Ear stream;
    const AudioClipPtr clip = std::make_shared<const AudioClip>("Tone", 48000, 1, std::vector<float>(48000, 0.8f));
    AudioCommand start = Start(7, clip, true);
    start.gain = 0.5f;
    stream.Push(start);
    stream.Pull(512);
    stream.Push({.kind = AudioCommand::Kind::Stop, .voice = 7, .fadeSeconds = 0.1f});  // heard kLate frames on
    // A fade of 0.1 s is 4800 frames at 48000 per second, and it starts from 0.8 * 0.5 = 0.4, the
    // clip's level times the voice's gain.
    const std::vector<float> mix = stream.Pull(kLate + 4800 + 100);
    EXPECT_NEAR(mix[2 * kLate], 0.4f, 1e-3f);
    EXPECT_NEAR(mix[2 * (kLate + 2400)], 0.2f, 1e-3f);  // halfway through the fade, half the level
    EXPECT_FLOAT_EQ(mix[2 * (kLate + 4800 + 50)], 0.0f);
    EXPECT_EQ(stream.ActiveVoiceCount(), 0);
}

TEST(VoiceMixer, PanTakesTheFarSideDownAndLeavesTheNearSideWhole) {
    Ear stream;
    const AudioClipPtr clip = std::make_shared<const AudioClip>("Tone", 48000, 1, std::vector<float>(48000, 0.5f));
    AudioCommand start = Start(1, clip, true);
    // Negative pan leans left: the left side keeps 0.5 and the right is scaled by 1 - 0.5 to 0.25.
    start.pan = -0.5f;
    stream.Push(start);
    std::vector<float> mix = stream.Pull(kLate + 600);
    EXPECT_FLOAT_EQ(mix[2 * (kLate + 599)], 0.5f);
    EXPECT_FLOAT_EQ(mix[2 * (kLate + 599) + 1], 0.25f);
    // The new pan has to be in full effect by the tenth frame after the update is heard, with 0 on
    // the left and 0.5 on the right.
    stream.Push({.kind = AudioCommand::Kind::Update, .voice = 1, .gain = 1.0f, .loop = true, .pan = 1.0f});
    mix = stream.Pull(kLate + 10);
    EXPECT_FLOAT_EQ(mix[2 * (kLate + 9)], 0.0f);
    EXPECT_FLOAT_EQ(mix[2 * (kLate + 9) + 1], 0.5f);
}
