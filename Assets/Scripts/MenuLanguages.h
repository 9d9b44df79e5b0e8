#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "Assets/Looks/GameIcons.h"

// The menu's languages, in the order of its check marks and flags. Codes are compared exactly
// (case and region included).
struct MenuLanguage {
    std::string_view code;
    std::string_view nativeName;  // how the language names itself on its button
    std::string_view flag;  // the flag picture
};

inline constexpr std::array<MenuLanguage, 6> kMenuLanguages{{
    {"en-US", "English", Sprites::kFlagEnglish},
    {"es", "Español", Sprites::kFlagSpanish},
    {"pt", "Português", Sprites::kFlagPortuguese},
    {"ru", "Русский", Sprites::kFlagRussian},
    {"ja", "日本語", Sprites::kFlagJapanese},
    {"ko", "한국어", Sprites::kFlagKorean},
}};

// The index of a language code in the table; nothing for any other code.
inline std::optional<int> MenuLanguageIndex(std::string_view code) {
    for (size_t i = 0; i < kMenuLanguages.size(); ++i) {
        if (kMenuLanguages[i].code == code) return static_cast<int>(i);
    }
    return std::nullopt;
}
