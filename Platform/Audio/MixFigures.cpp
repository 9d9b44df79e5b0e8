/*
 * Turns interleaved samples into single figures, with no state kept from one call to the next.
 * Most of the work is sums of squares or products taken in double: energy after a filter against
 * energy before it, left against right, or a mean over a range of frames. The mono comparison
 * instead takes two readings from IntegratedLoudness and subtracts them. Input with nothing to
 * measure gives a fixed value or nothing, so no ratio divides by zero.
 */
#include "Platform/Audio/MixFigures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Platform/Audio/Biquad.h"
#include "Platform/Audio/LoudnessMeter.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr float kSixteenBitZero = 0.5f / 32768.0f;  // anything smaller is written as 0

// The two sections of a fourth-order Butterworth edge.
constexpr std::array<double, 2> kButterworthQ{0.5411961001461969, 1.3065629648763766};

// The coefficients go out as three feed-forward and two feedback terms, already divided by a0. The
// pass factor gives unity gain at 0 Hz for the low pass and at half the sample rate for the high
// pass.
Biquad Edge(bool highPass, double hz, int sampleRate, double q) {
    const double w = 2.0 * kPi * hz / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q), cosw = std::cos(w), a0 = 1.0 + alpha;
    const double pass = highPass ? (1.0 + cosw) / 2.0 : (1.0 - cosw) / 2.0;
    return {pass / a0, (highPass ? -2.0 : 2.0) * pass / a0, pass / a0, -2.0 * cosw / a0, (1.0 - alpha) / a0};
}
}  // namespace

double BandShare(std::span<const float> interleaved, int channels, int sampleRate, double lowHz, double highHz) {
    if (channels <= 0 || sampleRate <= 0) return 0.0;
    double inBand = 0.0, all = 0.0;
    for (int c = 0; c < channels; ++c) {
        // Each channel gets a fresh chain, since the filters remember past samples and would carry
        // one channel's tail into the next. With both edges set, four sections run in series.
        std::vector<Biquad> chain;
        for (const double q : kButterworthQ) {
            if (lowHz > 0.0) chain.push_back(Edge(true, lowHz, sampleRate, q));
            if (highHz > 0.0) chain.push_back(Edge(false, highHz, sampleRate, q));
        }
        for (size_t i = static_cast<size_t>(c); i < interleaved.size(); i += static_cast<size_t>(channels)) {
            double y = interleaved[i];
            for (Biquad& section : chain) y = section.Process(y);
            inBand += y * y;
            all += static_cast<double>(interleaved[i]) * interleaved[i];
        }
    }
    return all > 0.0 ? inBand / all : 0.0;
}

double StereoCorrelation(std::span<const float> stereo) {
    double lr = 0.0, ll = 0.0, rr = 0.0;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        lr += static_cast<double>(stereo[i]) * stereo[i + 1];
        ll += static_cast<double>(stereo[i]) * stereo[i];
        rr += static_cast<double>(stereo[i + 1]) * stereo[i + 1];
    }
    // The guard also covers one silent side, where the divisor would be zero.
    return ll > 0.0 && rr > 0.0 ? lr / std::sqrt(ll * rr) : 1.0;
}

std::optional<float> MonoSumDip(std::span<const float> stereo, int sampleRate) {
    std::vector<float> mono(stereo.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    const std::optional<float> wide = IntegratedLoudness(stereo, 2, sampleRate);
    const std::optional<float> summed = IntegratedLoudness(mono, 1, sampleRate);
    // Sides that cancel fully leave a silent mono sum with no loudness to compare, so there is no
    // figure.
    if (!wide || !summed) return std::nullopt;
    // Equal sides of energy e read 2e in stereo and e in mono; the 3.01 dB makes up that doubling,
    // so the dip is 0.
    return *wide - (*summed + kMonoOnTwoSpeakersDecibels);
}

double LongestDigitalSilence(std::span<const float> interleaved, int channels, int sampleRate, size_t fromFrame,
                             size_t toFrame) {
    if (channels <= 0 || sampleRate <= 0) return 0.0;
    const size_t step = static_cast<size_t>(channels);
    toFrame = std::min(toFrame, interleaved.size() / step);
    size_t longest = 0, run = 0;
    for (size_t frame = fromFrame; frame < toFrame; ++frame) {
        const auto first = interleaved.begin() + static_cast<std::ptrdiff_t>(frame * step);
        const bool silent =
            std::all_of(first, first + channels, [](float s) { return std::fabs(s) < kSixteenBitZero; });
        // One audible channel is enough to end the run.
        run = silent ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest) / sampleRate;
}

double RmsDecibels(std::span<const float> interleaved, int channels, size_t fromFrame, size_t toFrame) {
    if (channels <= 0) return -200.0;
    const size_t step = static_cast<size_t>(channels);
    toFrame = std::min(toFrame, interleaved.size() / step);
    double sum = 0.0;
    for (size_t i = fromFrame * step; i < toFrame * step; ++i)
        sum += static_cast<double>(interleaved[i]) * interleaved[i];
    // The comparison comes before the subtraction because size_t would wrap when the range is
    // empty or reversed. A steady 0.1 has a mean square of 0.01 and gives -20 dB.
    const double count = static_cast<double>(toFrame > fromFrame ? (toFrame - fromFrame) * step : 0);
    return count > 0.0 && sum > 0.0 ? 10.0 * std::log10(sum / count) : -200.0;
}
