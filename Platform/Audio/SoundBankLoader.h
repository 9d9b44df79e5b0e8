#pragma once
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

class World;

// Reads a sound definition file into the world's SoundBank and sets up the AudioServer's mixer:
//
//   {"mixer":       {"groups": [{"name": "...", "volumeParameter": "...", "level": dB}]},
//    "sounds":      {"<clip>": <sound>},
//    "instruments": {"<name>": <sound>},
//    "music":       {"<clip>": <music>}}
//
// (forms in SynthJson.h). Each problem is logged as an error naming the file and the definition;
// everything else still loads. False when the file cannot be read or is not such a document.
bool LoadSoundBank(World& world, const std::filesystem::path& file);
bool LoadSoundBank(World& world, const nlohmann::json& document, std::string_view origin);
