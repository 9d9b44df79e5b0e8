#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Audio/MixFigures.h"

namespace {
constexpr int kRate = 48000;

// One second of stereo: a sine on the left and, scaled by `right`, the same sine on the right.
std::vector<float> Stereo(float hz, float right) {
    std::vector<float> samples;
    for (int i = 0; i < kRate; ++i) {
        const float s = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate);
        samples.insert(samples.end(), {s, right * s});
    }
    return samples;
}
}  // namespace

TEST(MixFigures, BandShareFindsWhereASineSits) {
    struct Case {
        float hz;
        double low, high;
        double share;
    };
    for (const Case& c :
         {Case{80.0f, 0.0, 200.0, 1.0}, Case{1000.0f, 0.0, 200.0, 0.0}, Case{3000.0f, 2000.0, 6000.0, 1.0},
          Case{500.0f, 2000.0, 6000.0, 0.0}, Case{12000.0f, 2000.0, 6000.0, 0.0}}) {
        EXPECT_NEAR(BandShare(Stereo(c.hz, 1.0f), 2, kRate, c.low, c.high), c.share, 0.05)
            << c.hz << " Hz in " << c.low << "-" << c.high;
    }
    EXPECT_EQ(BandShare(std::vector<float>(100, 0.0f), 2, kRate, 0.0, 200.0), 0.0);
}

TEST(MixFigures, CorrelationAndTheMonoSumTellMonoWideAndCancellingApart) {
    EXPECT_NEAR(StereoCorrelation(Stereo(440.0f, 0.3f)), 1.0, 1e-6);  // a panned mono sound is still mono
    EXPECT_NEAR(StereoCorrelation(Stereo(440.0f, -1.0f)), -1.0, 1e-6);
    EXPECT_NEAR(*MonoSumDip(Stereo(440.0f, 1.0f), kRate), 0.0f, 0.01f);
    EXPECT_GT(*MonoSumDip(Stereo(440.0f, -0.9f), kRate), 15.0f);  // the sides nearly cancel

    // Different sounds on either side share nothing: 0, and the mono sum reads 3 dB down.
    std::vector<float> apart = Stereo(440.0f, 0.0f);
    const std::vector<float> other = Stereo(650.0f, 0.0f);
    for (size_t i = 1; i < apart.size(); i += 2) apart[i] = other[i - 1];
    EXPECT_NEAR(StereoCorrelation(apart), 0.0, 0.01);
    EXPECT_NEAR(*MonoSumDip(apart, kRate), 3.0f, 0.1f);
    EXPECT_DOUBLE_EQ(StereoCorrelation(std::vector<float>(10, 0.0f)), 1.0);
}

TEST(MixFigures, DigitalSilenceIsWhatRoundsToZeroAtSixteenBitsInEveryChannel) {
    std::vector<float> samples(2 * kRate, 0.1f);
    for (size_t frame = 1000; frame < 1480; ++frame) samples[2 * frame] = samples[2 * frame + 1] = 1e-6f;  // 10 ms
    for (size_t frame = 5000; frame < 7400; ++frame) samples[2 * frame] = 0.0f;  // only the left: not silent
    EXPECT_NEAR(LongestDigitalSilence(samples, 2, kRate, 0, kRate), 0.010, 1e-9);
    EXPECT_EQ(LongestDigitalSilence(samples, 2, kRate, 1200, 1300), 100.0 / kRate);
    EXPECT_NEAR(RmsDecibels(samples, 2, 10, 900), 20.0 * std::log10(0.1), 1e-4);
    EXPECT_EQ(RmsDecibels(samples, 2, 1000, 1000), -200.0);
}
