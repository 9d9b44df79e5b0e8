#include "Platform/Audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "Platform/Audio/AudioClip.h"

namespace {
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace

bool WriteWavFile(const AudioClip& clip, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const uint32_t channels = static_cast<uint32_t>(clip.Channels());
    const uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
    const uint32_t dataBytes = static_cast<uint32_t>(clip.FrameCount()) * channels * 2;
    out.write("RIFF", 4);
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * channels * 2, 4);
    PutLittleEndian(out, channels * 2, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    const float* samples = clip.Samples();
    for (size_t i = 0; i < static_cast<size_t>(clip.FrameCount()) * channels; ++i) {
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        PutLittleEndian(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f)))), 2);
    }
    return static_cast<bool>(out);
}
