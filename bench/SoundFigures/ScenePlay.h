#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Audio/AudioOutput.h"

// What one headless session of the game played: the mix as --audio-out writes it and every sound
// started, in start order.
struct HeardSession {
    std::vector<float> stereo;  // interleaved, at the output rate
    std::vector<SoundStart> starts;
    bool ok = false;
};

// Runs the game in this process with the command-line arguments given (headless, its own store in
// folder), with the mixer group mutedGroup silenced when not empty, and returns what it played.
HeardSession PlaySession(std::vector<std::string> arguments, std::string_view mutedGroup,
                         const std::filesystem::path& folder);
