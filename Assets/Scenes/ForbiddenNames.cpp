/*
 * Flattens a JSON file, whose "words" object holds one array of strings per key, into a single
 * list of lowered names. The list is neither sorted nor cleared of repeats.
 */
#include "Assets/Scenes/ForbiddenNames.h"

#include <nlohmann/json.hpp>

#include "Platform/Core/Log.h"
#include "Platform/Core/TextFile.h"
#include "Platform/Core/Utf8.h"

std::vector<std::string> LoadForbiddenNames(const std::filesystem::path& file, Log& log) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        log.Error("Cannot read the forbidden names " + file.string());
        return {};
    }
    // With exceptions turned off, malformed text parses to a discarded value, which then fails
    // is_object(). The contains() test has to come before data["words"], as indexing a const
    // object by an absent key is undefined.
    const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (!data.is_object() || !data.contains("words") || !data["words"].is_object()) {
        log.Error("Not a list of forbidden names: " + file.string());
        return {};
    }
    std::vector<std::string> names;
    for (const auto& [language, words] : data["words"].items()) {
        if (!words.is_array()) continue;
        for (const nlohmann::json& word : words) {
            // Kept in lower case whatever the file says, as typed names are compared lowered.
            if (word.is_string()) names.push_back(LowerCase(word.get<std::string>()));
        }
    }
    return names;
}
