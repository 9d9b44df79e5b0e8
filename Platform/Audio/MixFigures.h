#pragma once
#include <cstddef>
#include <optional>
#include <span>

// Figures of a mix or a clip beside its loudness: where its energy sits, how wide it is and where it
// falls silent. Samples are interleaved; frames count one sample of every channel.

// Share of the energy between lowHz and highHz, through fourth-order Butterworth edges (lowHz 0:
// everything below highHz; highHz 0: everything above lowHz). 0 for silence.
double BandShare(std::span<const float> interleaved, int channels, int sampleRate, double lowHz, double highHz);

// Pearson correlation of left and right over a stereo signal: 1 for mono on two speakers, 0 when
// the two sides share nothing. 1 for silence.
double StereoCorrelation(std::span<const float> stereo);

// How much quieter the mono sum (L+R)/2, heard on two speakers, reads than the stereo signal, in LU:
// 0 for mono content, about 3 for sides that share nothing, more where they cancel.
std::optional<float> MonoSumDip(std::span<const float> stereo, int sampleRate);

// Seconds of the longest run of frames in [fromFrame, toFrame) in which every channel rounds to
// zero at 16 bits: what a player hears as a dropout.
double LongestDigitalSilence(std::span<const float> interleaved, int channels, int sampleRate, size_t fromFrame,
                             size_t toFrame);

// RMS of the frames in [fromFrame, toFrame) over every channel, in dBFS (-200 for silence).
double RmsDecibels(std::span<const float> interleaved, int channels, size_t fromFrame, size_t toFrame);
