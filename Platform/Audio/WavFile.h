#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class AudioClip;

// Writes a clip as 16-bit PCM WAV, for listening to and measuring sounds outside the game.
bool WriteWavFile(const AudioClip& clip, const std::filesystem::path& file);

// A 16-bit PCM WAV file read back as floats in [-1, 1).
struct WavSamples {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> interleaved;
};
// Nothing when the file is not 16-bit PCM WAV; error says why.
std::optional<WavSamples> ReadWavFile(const std::filesystem::path& file, std::string& error);
