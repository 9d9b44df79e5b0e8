/*
 * Builds the options panel: four display settings and four key bindings, each a caption beside a
 * button that shows the current value. AddOptionRow creates a row, binds its button to an
 * operation of the PlayerOptions component on the panel's root, and returns the value label.
 * BuildOptionsPanel stores that label in the same component, which ties the button and its text
 * together.
 */
#include <array>

#include "Assets/Prefabs/MenuPanelParts.h"
#include "Assets/Prefabs/MenuScreenPrefabs.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/PlayerOptions.h"
#include "Platform/Render/Sprites.h"
#include "Platform/UI/Button.h"

using namespace UiLook;

namespace {
constexpr float kFirstRow = -240.0f;
// Value buttons are 150 high, so 20 stays free between rows.
constexpr float kRowPitch = 170.0f;
constexpr Vector2 kValueSize{300.0f, 150.0f};

// A row: what the option is, and the button that changes it, showing its state.
Ref<Text> AddOptionRow(GameObject& body, std::string name, std::string captionTerm, int column, int row, int uprightRow,
                       PlayerOptions& options, std::string operation, MainMenuManager& menu) {
    // In the wide layout column 0 covers -860 to -30 and column 1 covers 20 to 850, caption and
    // button together.
    const float x = column == 0 ? -880.0f : 0.0f;
    const float y = kFirstRow - kRowPitch * static_cast<float>(row);
    // The upright layout has a single column, so each row needs its own uprightRow: row 0 lies at
    // -300 and row 7 at -1490.
    const float uprightY = kFirstRow - 60.0f - kRowPitch * static_cast<float>(uprightRow);
    Text& caption = AddCaptionAt(body, name + "Caption", kTop, {x + 260.0f, y}, {480.0f, 110.0f},
                                 std::move(captionTerm), 44, kWhite);
    // AddCaptionAt centres its text, so the alignment is changed afterwards.
    caption.alignment = TextAnchor::MiddleLeft;
    PlaceUpright(caption.gameObject(), {kTop, {-190.0f, uprightY}, {520.0f, 110.0f}});
    Button& button =
        AddCentredButton(body, name + "Button", kTop, {x + 700.0f, y}, kValueSize, Sprites::kButton, {}, kSky);
    PlaceUpright(button.gameObject(), {kTop, {270.0f, uprightY}, {340.0f, 150.0f}});
    BindClick(button, &menu, options, std::move(operation));
    // Starts empty; the label is a child of the button and moves with it in both layouts.
    return AddLabelAt(button.gameObject(), "Value", kCentre, {0.0f, 0.0f}, {260.0f, 120.0f}, "", 44, kInk);
}
}  // namespace

GameObject& BuildOptionsPanel(GameObject& canvas, MainMenuManager& menu) {
    const MenuPanelFrame frame = AddMenuPanel(canvas, "OptionsUI", "UI.Options.Title", "CloseOptionsButton");
    GameObject& body = *frame.body;
    PlayerOptions& options = frame.root->AddComponent<PlayerOptions>();
    frame.closeButton->onClick.AddListener(menu, "ClickSFX");
    // Closing needs no operation of the menu: after the click sound the root is simply switched
    // off.
    frame.closeButton->onClick.AddSetActive(*frame.root, false);
    options.reducedMotionText = AddOptionRow(body, "ReducedMotion", "UI.Options.ReducedMotion", 0, 0, 0, options,
                                             "ToggleReducedMotion", menu);
    options.highContrastText = AddOptionRow(body, "HighContrastHud", "UI.Options.HighContrastHud", 0, 1, 1, options,
                                            "ToggleHighContrastHud", menu);
    options.safeHazardText = AddOptionRow(body, "SafeHazardColours", "UI.Options.SafeHazardColours", 0, 2, 2, options,
                                          "ToggleSafeHazardColours", menu);
    options.textSizeText =
        AddOptionRow(body, "TextSize", "UI.Options.TextSize", 0, 3, 3, options, "NextTextSize", menu);
    struct KeyRow {
        const char* name;
        const char* term;
        const char* operation;
    };
    constexpr std::array<KeyRow, 4> kKeys{{{"KeyLeft", "UI.Options.KeyLeft", "RebindLeft"},
                                           {"KeyRight", "UI.Options.KeyRight", "RebindRight"},
                                           {"KeyJump", "UI.Options.KeyJump", "RebindJump"},
                                           {"KeyRoll", "UI.Options.KeyRoll", "RebindRoll"}}};
    // The index picks the entry of keyTexts as well as the row, so reordering kKeys also changes
    // which label each entry holds. KeyRoll, at index 3, sits at -750 in the second wide column
    // and in upright row 7, below the four settings.
    for (size_t i = 0; i < kKeys.size(); ++i) {
        const int row = static_cast<int>(i);
        options.keyTexts[i] =
            AddOptionRow(body, kKeys[i].name, kKeys[i].term, 1, row, 4 + row, options, kKeys[i].operation, menu);
    }
    return *frame.root;
}
