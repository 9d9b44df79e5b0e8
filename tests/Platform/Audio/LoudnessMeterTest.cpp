#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Audio/LoudnessMeter.h"

namespace {
constexpr int kRate = 48000;

// A sine of the given peak in dBFS, the same in every channel.
std::vector<float> Sine(float hz, float peakDecibels, float seconds, int channels) {
    const float amplitude = std::pow(10.0f, peakDecibels / 20.0f);
    const size_t frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        const float s = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate);
        for (int c = 0; c < channels; ++c) samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = s;
    }
    return samples;
}

std::vector<float> Joined(std::vector<float> first, const std::vector<float>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}
}  // namespace

TEST(LoudnessMeter, ReadsReferenceSinesAsAMeterDoes) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        int channels;
        float lufs;
    };
    const Case cases[] = {
        // A stereo 1 kHz tone at -23 dBFS in each channel is the calibration level: -23 LUFS.
        {"stereo 1 kHz at -23 dBFS", Sine(1000.0f, -23.0f, 20.0f, 2), 2, -23.0f},
        {"stereo 1 kHz at -33 dBFS", Sine(1000.0f, -33.0f, 20.0f, 2), 2, -33.0f},
        // One channel carries half the energy of two.
        {"mono 1 kHz at full scale", Sine(1000.0f, 0.0f, 5.0f, 1), 1, -3.01f},
        // The quiet parts fall under the relative gate and do not pull the reading down.
        {"-36, -23, -36 dBFS for 10, 60, 10 s",
         Joined(Joined(Sine(1000.0f, -36.0f, 10.0f, 2), Sine(1000.0f, -23.0f, 60.0f, 2)),
                Sine(1000.0f, -36.0f, 10.0f, 2)),
         2, -23.0f},
        // Shorter than a block: read over one block with silence after it (100 ms of 400: -6 dB).
        {"100 ms stereo at -23 dBFS", Sine(1000.0f, -23.0f, 0.1f, 2), 2, -29.02f},
    };
    for (const Case& c : cases) {
        const std::optional<float> lufs = IntegratedLoudness(c.samples, c.channels, kRate);
        ASSERT_TRUE(lufs) << c.what;
        EXPECT_NEAR(*lufs, c.lufs, 0.1f) << c.what;
    }
}

TEST(LoudnessMeter, WeighsLowsDownAndHighsUpAndReadsSilenceAsNothing) {
    const float mid = *IntegratedLoudness(Sine(1000.0f, -20.0f, 2.0f, 2), 2, kRate);
    const float low = *IntegratedLoudness(Sine(30.0f, -20.0f, 2.0f, 2), 2, kRate);
    const float high = *IntegratedLoudness(Sine(8000.0f, -20.0f, 2.0f, 2), 2, kRate);
    EXPECT_LT(low, mid - 3.0f);  // the low cut
    EXPECT_NEAR(high - mid, 3.3f, 0.2f);  // the head shelf: +4 dB against +0.7 at 1 kHz
    EXPECT_FALSE(IntegratedLoudness(std::vector<float>(kRate * 2, 0.0f), 2, kRate));
    EXPECT_FALSE(IntegratedLoudness(Sine(1000.0f, -80.0f, 1.0f, 2), 2, kRate));  // under the -70 LUFS gate
    EXPECT_FALSE(IntegratedLoudness({}, 2, kRate));
}
