#pragma once
#include <optional>
#include <span>

// Loudness as a broadcast loudness meter reads it: K-weighted, in 400 ms blocks that overlap by
// 75%, gated at -70 LUFS and then 10 LU below the loudness of the blocks that pass. A signal shorter
// than one block is read as one block of it followed by silence, as a meter shows a lone footstep.
// Every channel counts alike; nothing when the signal is silent (every block below -70 LUFS).
std::optional<float> IntegratedLoudness(std::span<const float> interleaved, int channels, int sampleRate);

// A mono clip plays on both speakers, which a meter reads 3.01 dB louder than the one channel.
inline constexpr float kMonoOnTwoSpeakersDecibels = 3.0103f;
