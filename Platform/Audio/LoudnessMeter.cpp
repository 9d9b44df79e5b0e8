#include "Platform/Audio/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Audio/Biquad.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;

// The two stages of the K-weighting curve, derived for any rate from their analog prototypes
// (at 48 kHz they give the published coefficients): a +4 dB shelf above about 1.7 kHz for the
// head, and a high pass near 38 Hz.
Biquad HeadShelf(int sampleRate) {
    const double k = std::tan(kPi * 1681.974450955533 / sampleRate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad LowCut(int sampleRate) {
    const double k = std::tan(kPi * 38.13547087602444 / sampleRate);
    const double q = 0.5003270373238773;
    const double a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset in the samples adds no lasting
    // energy.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// A mean square of 0.01 gives -20.691. Zero would give minus infinity, which is why gatedMean
// tests z > 0 first.
double LoudnessOf(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }
}  // namespace

std::optional<float> IntegratedLoudness(std::span<const float> interleaved, int channels, int sampleRate) {
    if (channels <= 0 || sampleRate <= 0) return std::nullopt;
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    if (frames == 0) return std::nullopt;

    // K-weighted energy per frame, summed over the channels.
    std::vector<double> energy(frames, 0.0);
    for (int c = 0; c < channels; ++c) {
        // New filters for each channel, so no channel starts with the tail of the one before.
        Biquad shelf = HeadShelf(sampleRate);
        Biquad lowCut = LowCut(sampleRate);
        for (size_t i = 0; i < frames; ++i) {
            const double y =
                lowCut.Process(shelf.Process(interleaved[i * static_cast<size_t>(channels) + static_cast<size_t>(c)]));
            energy[i] += y * y;
        }
    }
    std::vector<double> prefix(frames + 1, 0.0);
    for (size_t i = 0; i < frames; ++i) prefix[i + 1] = prefix[i] + energy[i];

    const size_t block = static_cast<size_t>(std::lround(0.4 * sampleRate));
    // At 48 kHz a block is 19200 frames and a hop 4800, so one second yields seven blocks,
    // starting at 0 to 28800. The minimum of 1 keeps the loop below moving at very low rates.
    const size_t hop = std::max<size_t>(1, static_cast<size_t>(std::lround(0.1 * sampleRate)));
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= frames; start += hop) {
        blocks.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));
    }
    // Shorter than a block: the meter's window holds the whole signal and silence after it.
    if (blocks.empty()) blocks.push_back(prefix[frames] / static_cast<double>(block));

    const auto gatedMean = [&](double gate) {
        double sum = 0.0;
        size_t count = 0;
        for (const double z : blocks) {
            if (z > 0.0 && LoudnessOf(z) > gate) {
                sum += z;
                ++count;
            }
        }
        return count > 0 ? std::optional<double>(sum / static_cast<double>(count)) : std::nullopt;
    };
    const std::optional<double> aboveSilence = gatedMean(kAbsoluteGate);
    if (!aboveSilence) return std::nullopt;
    // If the blocks above silence average -20, only blocks louder than -30 count, so long quiet
    // stretches do not pull the figure down.
    const std::optional<double> gated = gatedMean(LoudnessOf(*aboveSilence) + kRelativeGate);
    return static_cast<float>(LoudnessOf(gated.value_or(*aboveSilence)));
}
