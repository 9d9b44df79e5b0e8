#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class AudioClip;

// 16-bit PCM WAV written as it comes: samples are clamped to full scale, the sizes in the header
// are filled in when the file is closed.
class WavWriter {
public:
    // Nothing when the file cannot be made; error says why.
    static std::unique_ptr<WavWriter> Open(const std::filesystem::path& file, int channels, int sampleRate,
                                           std::string& error);
    ~WavWriter();

    void Write(std::span<const float> interleaved);
    // Finishes the header; false when anything could not be written. Later calls do nothing.
    bool Close();

private:
    WavWriter(std::ofstream out, int channels, int sampleRate);
    void WriteHeader(uint32_t dataBytes);

    std::ofstream out;
    int channels;
    int sampleRate;
    uint64_t samplesWritten = 0;
    bool closed = false;
};

// Writes a clip as WAV, for listening to and measuring sounds outside the game.
bool WriteWavFile(const AudioClip& clip, const std::filesystem::path& file);

// A 16-bit PCM WAV file read back as floats in [-1, 1).
struct WavSamples {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> interleaved;
};
// Nothing when the file is not 16-bit PCM WAV; error says why.
std::optional<WavSamples> ReadWavFile(const std::filesystem::path& file, std::string& error);
