#pragma once
#include <filesystem>

class AudioClip;

// Writes a clip as 16-bit PCM WAV, for listening to and measuring sounds outside the game.
bool WriteWavFile(const AudioClip& clip, const std::filesystem::path& file);
