/*
 * Converts between float samples and 16-bit PCM WAV files. The writer puts down a 44-byte header
 * with a zero data size, appends samples as they arrive, and on closing seeks back to overwrite
 * the header with the real size. Stream errors stay set, so the result of Close covers earlier
 * writes too. The reader loads the whole file and walks its chunks until it reaches sample data.
 */
#include "Platform/Audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "Platform/Audio/AudioClip.h"

namespace {
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Does no bounds check: the caller makes sure that at + count lies within bytes. The cast to
// uint8_t keeps a byte such as 0x80 from sign-extending over the higher bits.
uint32_t LittleEndian(const std::vector<char>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)])) << (8 * i);
    return value;
}
}  // namespace

std::unique_ptr<WavWriter> WavWriter::Open(const std::filesystem::path& file, int channels, int sampleRate,
                                           std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string();
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<WavWriter>(new WavWriter(std::move(out), channels, sampleRate));
}

WavWriter::WavWriter(std::ofstream file, int channelCount, int rate)
    : out(std::move(file)), channels(std::max(channelCount, 1)), sampleRate(std::max(rate, 1)) {
    WriteHeader(0);
}

// The result is dropped here; a caller that needs to know whether the file was written calls Close
// first.
WavWriter::~WavWriter() { Close(); }

void WavWriter::WriteHeader(uint32_t dataBytes) {
    const uint32_t channelCount = static_cast<uint32_t>(channels);
    const uint32_t rate = static_cast<uint32_t>(sampleRate);
    out.write("RIFF", 4);
    // This size leaves out its own 8-byte chunk header: 4 for "WAVE", 24 for the fmt chunk and 8
    // for the data header make 36. Close caps dataBytes so that this sum cannot wrap.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, channelCount, 2);
    PutLittleEndian(out, rate, 4);
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    PutLittleEndian(out, rate * channelCount * 2, 4);
    PutLittleEndian(out, channelCount * 2, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
}

void WavWriter::Write(std::span<const float> interleaved) {
    if (closed) return;
    for (const float sample : interleaved) {
        // NaN would pass through clamp and has no defined lround result, so it becomes silence.
        // Scaling by 32767 keeps 1.0 within int16_t; -1.0 becomes -32767, stored as the bytes 01
        // 80.
        const float s = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
        PutLittleEndian(
            out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f)))), 2);
    }
    samplesWritten += interleaved.size();
}

bool WavWriter::Close() {
    if (closed) return static_cast<bool>(out);
    closed = true;
    // The RIFF sizes are 32 bits: a longer recording keeps its samples but reads as the longest size.
    const uint32_t dataBytes = static_cast<uint32_t>(std::min<uint64_t>(samplesWritten * 2, 0xffffffffu - 36));
    out.seekp(0);
    WriteHeader(dataBytes);
    out.close();
    return !out.fail();
}

bool WriteWavFile(const AudioClip& clip, const std::filesystem::path& file) {
    std::string error;
    std::unique_ptr<WavWriter> writer = WavWriter::Open(file, clip.Channels(), clip.SampleRate(), error);
    if (!writer) return false;
    // The span counts samples, not frames: 100 stereo frames make 200.
    writer->Write({clip.Samples(), static_cast<size_t>(clip.FrameCount() * clip.Channels())});
    return writer->Close();
}

std::optional<WavSamples> ReadWavFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 4) != "WAVE") {
        error = file.string() + " is not a WAV file";
        return std::nullopt;
    }
    WavSamples wav;
    bool formatSeen = false;
    // Chunks: "fmt " says what the samples are, "data" holds them; others are skipped.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const size_t size = LittleEndian(bytes, at + 4, 4);
        const size_t body = at + 8;
        // A chunk that claims more than the file holds, as in a cut-off recording, shrinks to the
        // bytes present. The loop condition keeps body within the file, so the subtraction cannot
        // wrap.
        const size_t available = std::min(size, bytes.size() - body);
        if (id == "fmt " && available >= 16) {
            const uint32_t format = LittleEndian(bytes, body, 2);
            wav.channels = static_cast<int>(LittleEndian(bytes, body + 2, 2));
            wav.sampleRate = static_cast<int>(LittleEndian(bytes, body + 4, 4));
            const uint32_t bits = LittleEndian(bytes, body + 14, 2);
            if (format != 1 || bits != 16 || wav.channels < 1) {
                error = file.string() + " is not 16-bit PCM";
                return std::nullopt;
            }
            formatSeen = true;
        } else if (id == "data" && formatSeen) {
            wav.interleaved.reserve(available / 2);
            // An odd last byte is half a sample and is dropped.
            for (size_t i = 0; i + 1 < available; i += 2) {
                const auto sample = static_cast<int16_t>(LittleEndian(bytes, body + i, 2));
                wav.interleaved.push_back(static_cast<float>(sample) / 32768.0f);
            }
            return wav;
        }
        // Chunks are padded to an even length: a size of 5 moves 6 bytes past the body. A data
        // chunk that comes before the fmt chunk is passed over here too.
        at = body + size + (size & 1);
    }
    error = file.string() + " has no sound data";
    return std::nullopt;
}
