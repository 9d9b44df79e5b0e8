/*
 * Reads a JSON document of sound definitions and passes each usable entry to the sound bank or the
 * mixer. The file overload only reads and parses, then calls the document overload, so both ways
 * in get the same checks. Problems found inside the document are gathered in one list and logged
 * at the end with its origin, and a bad entry costs only itself.
 */
#include "Platform/Audio/SoundBankLoader.h"

#include <fstream>
#include <string>
#include <vector>

#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Audio/SynthJson.h"
#include "Platform/Core/World.h"

using nlohmann::json;

namespace {
void LoadMixer(World& world, const json& mixer, std::vector<std::string>& errors) {
    if (!mixer.is_object() || !mixer.contains("groups") || !mixer.at("groups").is_array()) {
        errors.push_back("mixer: expected {\"groups\": [...]}");
        return;
    }
    AudioMixer& target = world.Server<AudioServer>().Mixer();
    for (const json& group : mixer.at("groups")) {
        // A missing optional key passes and falls back to an empty string or 0 dB below. A key of
        // the wrong type has to be caught here, because json's value() throws when it cannot
        // convert.
        if (!group.is_object() || !group.contains("name") || !group.at("name").is_string() ||
            (group.contains("volumeParameter") && !group.at("volumeParameter").is_string()) ||
            (group.contains("level") && !group.at("level").is_number())) {
            errors.push_back(
                "mixer: a group needs a \"name\" and may have a \"volumeParameter\" (strings) and a \"level\" (dB)");
            continue;
        }
        const std::string name = group.at("name").get<std::string>();
        if (!target.AddGroup(name, group.value("volumeParameter", std::string()), group.value("level", 0.0f))) {
            errors.push_back("mixer: too many groups, \"" + name + "\" left out");
        }
    }
}

template <class Define>
void LoadSection(const json& document, const char* key, std::vector<std::string>& errors, Define define) {
    // Every section is optional, so a missing one is no error.
    if (!document.contains(key)) return;
    const json& section = document.at(key);
    if (!section.is_object()) {
        errors.push_back(std::string(key) + ": expected an object of name -> definition");
        return;
    }
    for (const auto& [name, definition] : section.items()) define(name, definition);
}
}  // namespace

bool LoadSoundBank(World& world, const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        world.log.Error("Cannot read sound definitions " + file.string());
        return false;
    }
    // The last two arguments turn exceptions off, so bad syntax gives a discarded value, and let
    // the file contain comments.
    const json document = json::parse(in, nullptr, false, true);
    if (document.is_discarded()) {
        world.log.Error("Sound definitions " + file.string() + " are not valid JSON");
        return false;
    }
    return LoadSoundBank(world, document, file.string());
}

bool LoadSoundBank(World& world, const json& document, std::string_view origin) {
    if (!document.is_object()) {
        world.log.Error("Sound definitions " + std::string(origin) + " must be a JSON object");
        return false;
    }
    SoundBank& bank = world.Server<SoundBank>();
    std::vector<std::string> errors;
    for (const auto& [key, unused] : document.items()) {
        if (key != "mixer" && key != "sounds" && key != "instruments" && key != "music") {
            errors.push_back("unknown section \"" + key + "\" ignored");
        }
    }
    if (document.contains("mixer")) LoadMixer(world, document.at("mixer"), errors);
    // Sounds are defined before music, so a name used in both sections ends up as the piece:
    // DefineMusic removes the sound.
    LoadSection(document, "sounds", errors, [&](const std::string& name, const json& definition) {
        if (auto sound = SynthSoundFromJson(definition, name, errors)) bank.DefineSound(name, std::move(*sound));
    });
    LoadSection(document, "instruments", errors, [&](const std::string& name, const json& definition) {
        // An instrument may share its name with a sound, so the prefix tells their error messages
        // apart.
        if (auto instrument = SynthSoundFromJson(definition, "instrument " + name, errors)) {
            bank.DefineInstrument(name, std::move(*instrument));
        }
    });
    LoadSection(document, "music", errors, [&](const std::string& name, const json& definition) {
        if (auto piece = MusicPieceFromJson(definition, name, errors)) bank.DefineMusic(name, std::move(*piece));
    });
    for (const std::string& error : errors) world.log.Error("Sound definitions " + std::string(origin) + ": " + error);
    // Problems in single entries still count as success; false is kept for a document that could
    // not be used at all.
    return true;
}
