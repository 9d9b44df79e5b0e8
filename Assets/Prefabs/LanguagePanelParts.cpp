/*
 * Lays out one button per entry of kMenuLanguages in two columns and gives each button two click
 * listeners: the caller's click operation and the ChooseLanguage of its own LanguageButton, which
 * carries the language code.
 */
#include "Assets/Prefabs/LanguagePanelParts.h"

#include "Assets/Looks/GameIcons.h"
#include "Assets/Prefabs/UiParts.h"
#include "Assets/Scripts/MenuLanguages.h"
#include "Platform/Services/LanguageButton.h"
#include "Platform/UI/Button.h"

using namespace UiLook;

namespace {
constexpr Vector2 kButtonSize{340.0f, 150.0f};
constexpr float kColumnGap = 20.0f;
constexpr float kRowGap = 18.0f;
}  // namespace

// `top` is the upper edge of the first row, measured from the panel's top anchor. Places are
// button centres, hence the extra half height. For i = 3 the column is 1 and the row 1, giving x =
// 180 and y = top - 168 - 75.
GameObject& AddLanguageButtons(GameObject& panel, Component& clickTarget, std::string_view clickOperation, float top) {
    GameObject& grid = AddFullScreen(panel, "Languages");
    for (size_t i = 0; i < kMenuLanguages.size(); ++i) {
        const MenuLanguage& language = kMenuLanguages[i];
        const float column = static_cast<float>(i % 2) == 0.0f ? -1.0f : 1.0f;
        // Integer division pairs the entries: 0 and 1 share row 0, 2 and 3 row 1.
        const float row = static_cast<float>(i / 2);
        const UiPlace place{kTop,
                            {column * (kButtonSize.x + kColumnGap) * 0.5f,
                             top - row * (kButtonSize.y + kRowGap) - kButtonSize.y * 0.5f},
                            kButtonSize};
        Button& button =
            AddButton(grid, "LanguageButton_" + std::string(language.code), place, Sprites::kButton, {}, kSky);
        AddLabel(button.gameObject(), "Label", {kCentre, {0.0f, 0.0f}, kButtonSize - Vector2(40.0f, 16.0f)},
                 std::string(language.nativeName), 44, kInk);
        LanguageButton& chooser = button.gameObject().AddComponent<LanguageButton>();
        chooser.languageCode = std::string(language.code);
        button.onClick.AddListener(clickTarget, std::string(clickOperation));
        button.onClick.AddListener(chooser, "ChooseLanguage");
    }
    return grid;
}
