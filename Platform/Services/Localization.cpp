/*
 * Looks up texts by term and language from a JSON table and keeps the registered captions in step
 * with the current language. Loading a table, changing the system locale or picking a language
 * settles the current code and then refreshes each registered caption, which calls back into
 * Translate. Table and language list are replaced together, and only after the whole input has
 * been checked. The player's choice lives in the store, so it outlasts both a reload and a
 * restart.
 */
#include "Platform/Services/Localization.h"

#include "Platform/Core/TextFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "Platform/Services/LocalizedText.h"
#include "Platform/Services/ServiceStore.h"
#include "Platform/Store/Store.h"

namespace {

constexpr std::string_view kFallbackLanguage = "en-US";

std::string Lower(std::string_view text) {
    std::string lowered(text);
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF, which bytes above 0x7F can be where char is signed.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// Compares without regard to case and returns the list's own spelling, so "EN-us" finds "en-US".
// The pointer refers into the list and is valid only while that list is unchanged.
const std::string* FindCode(const std::vector<std::string>& available, std::string_view wanted) {
    const std::string lowered = Lower(wanted);
    for (const std::string& code : available) {
        if (Lower(code) == lowered) return &code;
    }
    return nullptr;
}

}  // namespace

Localization::Localization(World& world) : world(world) {
    // Until a table is loaded, the stored choice still names the language.
    const std::string stored = ServiceStore(world).GetString(kLanguageKey, "");
    current = stored.empty() ? std::string(kFallbackLanguage) : stored;
}

bool Localization::Load(const std::filesystem::path& termTable) {
    const std::optional<std::string> text = ReadTextFile(termTable);
    if (!text) {
        world.log.Error("Localization: cannot read the term table " + termTable.string());
        return false;
    }
    return LoadFromText(*text, termTable.string());
}

bool Localization::LoadFromText(std::string_view json, std::string_view source) {
    const std::string where = "Localization: the term table " + std::string(source);
    // The last argument turns exceptions off: malformed JSON yields a discarded value, which the
    // next check reports like any other wrong document.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        world.log.Error(where + " is not a JSON object");
        return false;
    }
    const auto languageList = document.find("languages");
    const auto termList = document.find("terms");
    if (languageList == document.end() || !languageList->is_array() || languageList->empty() ||
        termList == document.end() || !termList->is_object()) {
        world.log.Error(where + " needs a \"languages\" list and a \"terms\" object");
        return false;
    }
    std::vector<std::string> newLanguages;
    for (const auto& code : *languageList) {
        if (!code.is_string() || code.get<std::string>().empty() ||
            std::find(newLanguages.begin(), newLanguages.end(), code.get<std::string>()) != newLanguages.end()) {
            world.log.Error(where + ": \"languages\" must hold distinct, non-empty codes");
            return false;
        }
        newLanguages.push_back(code.get<std::string>());
    }
    // Terms are gathered in a local table, so an error halfway through returns with the old table
    // and languages still in use.
    decltype(terms) newTerms;
    std::set<std::string> unknownLanguages;
    for (const auto& [term, texts] : termList->items()) {
        if (!texts.is_object()) {
            world.log.Error(where + ": the term \"" + term + "\" must map languages to texts");
            return false;
        }
        auto& byLanguage = newTerms[term];
        for (const auto& [language, text] : texts.items()) {
            if (!text.is_string()) {
                world.log.Error(where + ": the term \"" + term + "\" has a text that is not a string");
                return false;
            }
            if (std::find(newLanguages.begin(), newLanguages.end(), language) == newLanguages.end()) {
                // Texts in an unlisted language are dropped without failing the load. The set
                // gathers each such code once, so a language used by a hundred terms gives one log
                // line, not a hundred.
                unknownLanguages.insert(language);
                continue;
            }
            byLanguage[language] = text.get<std::string>();
        }
    }
    for (const std::string& language : unknownLanguages) {
        world.log.Error(where + " has texts in \"" + language + "\", which is not among its languages");
    }
    languages = std::move(newLanguages);
    terms = std::move(newTerms);
    // Forgetting what was reported lets gaps in the new table be logged even if the old one had
    // the same gaps. The language is chosen before the refresh because captions read the current
    // code.
    reported.clear();
    ChooseLanguage();
    RefreshTexts();
    return true;
}

void Localization::SetSystemLocale(std::string locale) {
    systemLocale = std::move(locale);
    // Before a table is loaded the locale is only remembered, and loading applies it. Afterwards
    // it takes effect at once, though a stored choice that the table has still wins.
    if (!languages.empty()) {
        ChooseLanguage();
        RefreshTexts();
    }
}

std::string Localization::ProcessLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset, so the next one is tried.
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

// Picks the stored choice, then the system locale, then en-US, then the first language listed. The
// last step needs a non-empty list, which both callers ensure. Nothing is written to the store, so
// a choice that this table lacks is kept for a later table that has it.
void Localization::ChooseLanguage() {
    const std::string stored = ServiceStore(world).GetString(kLanguageKey, "");
    if (const std::string* chosen = FindCode(languages, stored); chosen && !stored.empty()) {
        current = *chosen;
    } else if (const auto local = MatchLocale(systemLocale, languages)) {
        current = *local;
    } else if (const std::string* fallback = FindCode(languages, kFallbackLanguage)) {
        current = *fallback;
    } else {
        current = languages.front();
    }
}

std::optional<std::string> Localization::MatchLocale(std::string_view locale,
                                                     const std::vector<std::string>& available) {
    // "pt_BR.UTF-8@euro" -> language "pt", region "BR".
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
    const std::size_t split = name.find_first_of("_-");
    const std::string_view language = name.substr(0, split);
    if (split != std::string_view::npos) {
        // The separator becomes a hyphen to fit the table's codes. "pt_BR" is tried as "pt-BR",
        // then as "pt", and then the first code beginning with "pt-", such as "pt-PT", is taken.
        const std::string exact = std::string(language) + "-" + std::string(name.substr(split + 1));
        if (const std::string* found = FindCode(available, exact)) return *found;
    }
    if (const std::string* found = FindCode(available, language)) return *found;
    // The hyphen belongs to the prefix so that a short code cannot match a longer language code
    // that merely starts with the same letters.
    const std::string prefix = Lower(language) + "-";
    for (const std::string& code : available) {
        if (Lower(code).rfind(prefix, 0) == 0) return code;
    }
    return std::nullopt;
}

std::string Localization::Translate(std::string_view term) {
    const auto found = terms.find(std::string(term));
    if (found == terms.end()) {
        LogOnce("term " + std::string(term), "Localization: no term \"" + std::string(term) + "\"; showing its key");
        return std::string(term);
    }
    return TextOf(term, found->second);
}

std::string Localization::Translate(std::string_view term, std::string_view fallback) {
    const auto found = terms.find(std::string(term));
    // The fallback stands in only for a missing term. A term that is present but has no text in
    // the current language goes through TextOf, which logs and uses the first language's text or
    // the key.
    return found == terms.end() ? std::string(fallback) : TextOf(term, found->second);
}

std::string Localization::TextOf(std::string_view term, const Texts& texts) {
    if (const auto text = texts.find(current); text != texts.end()) return text->second;
    // The current language is part of the key, so the same gap is logged once for each language in
    // which it is met.
    LogOnce("text " + current + " " + std::string(term),
            "Localization: the term \"" + std::string(term) + "\" has no " + current + " text");
    if (!languages.empty()) {
        if (const auto text = texts.find(languages.front()); text != texts.end()) return text->second;
    }
    return std::string(term);
}

bool Localization::SetLanguage(std::string_view code) {
    // With no table loaded the list is empty, so every code is refused and the stored choice stays
    // as it was.
    const std::string* chosen = FindCode(languages, code);
    if (!chosen) {
        world.log.Error("Localization: no language \"" + std::string(code) + "\"");
        return false;
    }
    current = *chosen;
    ServiceStore(world).SetString(kLanguageKey, current);
    world.log.Info("Language: " + current);
    world.trace.Record("language", {{"code", current}});
    RefreshTexts();
    return true;
}

void Localization::Register(LocalizedText& text) {
    // Registering twice keeps a single entry, so one Unregister is enough. The list holds plain
    // pointers, so a caption must be unregistered before it is destroyed.
    if (std::find(texts.begin(), texts.end(), &text) == texts.end()) texts.push_back(&text);
}

void Localization::Unregister(LocalizedText& text) { std::erase(texts, &text); }

void Localization::RefreshTexts() {
    // The loop walks a copy, so a caption registered or unregistered during a refresh cannot
    // invalidate the iteration.
    const std::vector<LocalizedText*> showing = texts;
    for (LocalizedText* text : showing) text->Refresh();
}

void Localization::LogOnce(std::string key, const std::string& line) {
    if (reported.insert(std::move(key)).second) world.log.Error(line);
}
