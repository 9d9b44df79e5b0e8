#pragma once
#include <array>
#include <cstdint>

// The master limiter: holds interleaved stereo under a ceiling without clipping. It looks a short
// way ahead (the output comes kLookAheadFrames late), so the gain is already down when a peak
// arrives, eases it down over that time and lets it back up over the release time. Below the
// ceiling it passes the signal untouched. Fixed storage, no allocation: it runs on the audio thread.
class Limiter {
public:
    static constexpr int kLookAheadFrames = 64;  // 1.3 ms at 48 kHz
    static constexpr float kCeiling = 0.891f;  // -1 dBFS

    explicit Limiter(int sampleRate, float releaseSeconds = 0.08f);

    void Process(float* interleavedStereo, int frames);

private:
    float RequiredGain(float left, float right) const;
    float WindowMinimum(float required);

    // The least required gain over the last kLookAheadFrames + 1 frames, kept as a queue of rising
    // values so each frame costs a few steps.
    struct Entry {
        float gain;
        uint64_t frame;
    };
    std::array<Entry, kLookAheadFrames + 1> minimum{};
    int minimumHead = 0;
    int minimumCount = 0;

    std::array<float, kLookAheadFrames> recent{};  // the released gains being averaged
    double recentSum = kLookAheadFrames;
    std::array<float, 2 * kLookAheadFrames> delayed{};
    int position = 0;
    uint64_t frame = 0;
    float releaseCoefficient;
    float reduction = 0.0f;  // 1 - the gain after release
    float lastGain = 1.0f;
};
