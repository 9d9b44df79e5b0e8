#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Audio/Limiter.h"

namespace {
constexpr int kRate = 48000;
constexpr int kLate = Limiter::kLookAheadFrames;

// Stereo frames of a 1 kHz tone whose level follows `level(t)`.
template <class Level>
std::vector<float> Tone(float seconds, Level level) {
    const size_t frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> samples(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kRate;
        samples[2 * i] = samples[2 * i + 1] = level(t) * std::sin(6.2831853f * 1000.0f * t);
    }
    return samples;
}

std::vector<float> Limited(std::vector<float> samples, int block = 512) {
    Limiter limiter(kRate);
    for (size_t at = 0; at < samples.size(); at += 2 * static_cast<size_t>(block)) {
        const int frames = static_cast<int>(std::min<size_t>(static_cast<size_t>(block), (samples.size() - at) / 2));
        limiter.Process(samples.data() + at, frames);
    }
    return samples;
}

float Peak(const std::vector<float>& samples, size_t fromFrame = 0) {
    float peak = 0.0f;
    for (size_t i = 2 * fromFrame; i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}
}  // namespace

TEST(Limiter, BelowTheCeilingTheSignalPassesUntouchedOnlyLate) {
    const std::vector<float> quiet = Tone(0.5f, [](float) { return 0.85f; });
    const std::vector<float> out = Limited(quiet);
    for (size_t i = 2 * kLate; i < out.size(); ++i) ASSERT_EQ(out[i], quiet[i - 2 * kLate]) << i;
}

TEST(Limiter, BurstsThatWouldClipStayUnderTheCeilingAndTheGainComesBack) {
    // Eight rings 53 ms apart, each a sharp attack decaying over 300 ms, summing well above 1.
    const auto rings = [](float t) {
        float sum = 0.0f;
        for (int k = 0; k < 8; ++k) {
            const float age = t - 0.053f * static_cast<float>(k);
            if (age >= 0.0f) sum += 0.7f * std::exp(-age / 0.1f);
        }
        return sum;
    };
    const std::vector<float> burst = Tone(1.5f, rings);
    ASSERT_GT(Peak(burst), 1.5f);
    for (const int block : {1, 37, 512}) {
        const std::vector<float> out = Limited(burst, block);
        EXPECT_LE(Peak(out), Limiter::kCeiling + 1e-5f) << block;
        EXPECT_GT(Peak(out), 0.8f) << block;  // limited, not muted
        // A second later the tail is far under the ceiling again and passes as it came.
        const size_t frame = static_cast<size_t>(1.4f * kRate);
        EXPECT_NEAR(out[2 * frame], burst[2 * (frame - kLate)], 1e-4f) << block;
    }
}

TEST(Limiter, ASinglePeakIsEasedDownInsteadOfCutFlat) {
    std::vector<float> samples(2 * 4000, 0.5f);
    samples[2 * 2000] = samples[2 * 2000 + 1] = 2.0f;  // one frame four times the ceiling
    const std::vector<float> out = Limited(samples);
    EXPECT_NEAR(out[2 * (2000 + kLate)], Limiter::kCeiling, 1e-4f);
    // The gain goes down over the look-ahead, not in one step: from untouched to the peak's need in
    // small steps.
    EXPECT_FLOAT_EQ(out[2 * 1999], 0.5f);
    EXPECT_NEAR(out[2 * (2000 + kLate - 1)], 0.5f * Limiter::kCeiling / 2.0f, 0.01f);
    for (size_t i = 1999; i + 1 < 2000 + kLate; ++i) EXPECT_LT(std::fabs(out[2 * i] - out[2 * (i + 1)]), 0.01f) << i;
}
