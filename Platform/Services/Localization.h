#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Core/World.h"

class LocalizedText;

// Translated texts by term key. The game hands it a term table (JSON) to load:
//
//   {"languages": ["en-US", "es", ...],          the first is the fallback language
//    "terms": {"UI.Menu.Play": {"en-US": "Play", "es": "Jugar", ...}, ...}}
//
// The current language is the player's choice, kept in the store; until the player has chosen,
// it follows the system locale when the table has that language, else the fallback language.
// A term the table lacks shows its key and logs once; a term without a text in the current
// language shows the fallback language's text and logs once.
class Localization {
public:
    static constexpr std::string_view kLanguageKey = "Localization.Language";

    explicit Localization(World& world);

    // Replaces the table. False (with one error line, and the table left as it was) when the file
    // cannot be read or is not a term table.
    bool Load(const std::filesystem::path& termTable);
    bool LoadFromText(std::string_view json, std::string_view source);
    // The system's locale as the platform reports it ("pt_BR.UTF-8", "ja_JP", "C"); empty: none.
    void SetSystemLocale(std::string locale);
    // LC_ALL, then LC_MESSAGES, then LANG of the process environment.
    static std::string ProcessLocale();

    std::string Translate(std::string_view term);
    // For the platform's own screens, which work without a table: the fallback text when the
    // table lacks the term, without a log line.
    std::string Translate(std::string_view term, std::string_view fallback);

    const std::string& CurrentLanguage() const { return current; }
    const std::vector<std::string>& Languages() const { return languages; }
    // The player's choice: kept in the store, and every localized text follows at once. False
    // (with an error line) for a language the table does not have.
    bool SetLanguage(std::string_view code);

    // The language a locale stands for among `available`: the exact language and region, else
    // the language alone, else the first with that language; nullopt when none.
    static std::optional<std::string> MatchLocale(std::string_view locale, const std::vector<std::string>& available);

    void Register(LocalizedText& text);
    void Unregister(LocalizedText& text);

private:
    // A term's texts by language.
    using Texts = std::unordered_map<std::string, std::string>;

    // The term's text in the current language, else the fallback language's (logged once), else its key.
    std::string TextOf(std::string_view term, const Texts& texts);
    void ChooseLanguage();
    void RefreshTexts();
    void LogOnce(std::string key, const std::string& line);

    World& world;
    std::vector<std::string> languages;
    std::unordered_map<std::string, Texts> terms;
    std::string current = "en-US";
    std::string systemLocale;
    std::set<std::string> reported;
    std::vector<LocalizedText*> texts;
};
