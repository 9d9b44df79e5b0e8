/*
 * Builds the settings and language panels on the menu canvas and connects them to MainMenuManager
 * and AudioSettings. Widgets that the managers change later are stored in their fields, while
 * clicks and slider moves are bound to their operations by name, so those strings must match the
 * method names. The flags and the language check marks are both filled by walking kMenuLanguages,
 * which gives the two lists the same order.
 */
#include "Assets/Looks/GameIcons.h"
#include "Assets/Prefabs/LanguagePanelParts.h"
#include "Assets/Prefabs/MenuPanelParts.h"
#include "Assets/Prefabs/MenuScreenPrefabs.h"
#include "Assets/Scripts/AudioSettings.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/MenuLanguages.h"
#include "Platform/Animation/Animator.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"

using namespace UiLook;

namespace {
// The lowest position is -80 dB: the logarithm of the level needs a positive lower end.
constexpr float kQuietestPosition = 0.0001f;

// Caption, icon and slider share one y, so a row is moved by changing a single number. The icon
// goes out through the reference parameter into an AudioSettings field, and the slider is returned
// for its listener to be bound.
Slider& AddVolumeRow(GameObject& body, std::string name, float y, std::string captionTerm, Ref<Image>& icon,
                     std::string_view iconSprite) {
    AddCaptionAt(body, name + "Caption", kTop, {-470.0f, y}, {300.0f, 80.0f}, std::move(captionTerm), 48);
    icon = AddIcon(body, name + "Icon", kTop, {-260.0f, y}, {100.0f, 100.0f}, iconSprite).GetComponent<Image>();
    GameObject& bar = AddCentred(body, name + "Slider", kTop, {170.0f, y}, {640.0f, 70.0f});
    AddImage(bar, "", kGold);
    Slider& slider = bar.AddComponent<Slider>();
    slider.minValue = kQuietestPosition;
    // On the same scale a position of 1 is 0 dB, so the slider can only lower the sound, never
    // boost it.
    slider.maxValue = 1.0f;
    return slider;
}

// The starting slider values are not set here; this only sets the range and the links to
// AudioSettings.
void BuildVolumeRows(GameObject& body, AudioSettings& audio) {
    Slider& music = AddVolumeRow(body, "Music", -300.0f, "UI.Settings.Music", audio.musicImg, Sprites::kMusic);
    Slider& sound = AddVolumeRow(body, "Sound", -430.0f, "UI.Settings.Sound", audio.soundImg, Sprites::kSound);
    music.onValueChanged.AddListener(audio, "SetMusicVolume");
    sound.onValueChanged.AddListener(audio, "SetSoundVolume");
    audio.musicSlider = music;
    audio.soundSlider = sound;
    // The sprites are kept by name so the icon can be swapped later. Each "on" sprite is the one
    // its row is built with.
    audio.musicOn = std::string(Sprites::kMusic);
    audio.musicOff = std::string(Sprites::kMusicOff);
    audio.soundOn = std::string(Sprites::kSound);
    audio.soundOff = std::string(Sprites::kSoundOff);
}

// The reset asks first: erasing the saved game cannot be undone.
GameObject& BuildResetConfirmation(GameObject& root, MainMenuManager& menu) {
    GameObject& confirmation = AddFullScreen(root, "ResetConfirmation");
    AddImage(confirmation, "", kBackdrop);
    GameObject& card = AddCentred(confirmation, "Card", kCentre, {0.0f, 0.0f}, {900.0f, 520.0f});
    AddImage(card, Sprites::kPanel, kPanel);
    AddCaptionAt(card, "Question", kTop, {0.0f, -170.0f}, {800.0f, 220.0f}, "UI.Settings.ResetConfirm", 52);
    Button& yes = AddCentredButton(card, "ResetConfirmButton", kBottom, {-200.0f, 100.0f}, {340.0f, 130.0f},
                                   Sprites::kButton, "UI.Settings.Yes", kRed);
    // Yes both resets and closes the question, so the card is gone if the panel stays open.
    BindClick(yes, &menu, menu, "ResetGame");
    yes.onClick.AddSetActive(confirmation, false);
    Button& no = AddCentredButton(card, "ResetCancelButton", kBottom, {200.0f, 100.0f}, {340.0f, 130.0f},
                                  Sprites::kButton, "UI.Settings.No", kGrey);
    // Cancelling calls no operation beyond the click sound; it just hides the question.
    no.onClick.AddListener(menu, "ClickSFX");
    no.onClick.AddSetActive(confirmation, false);
    // The question starts hidden and is shown by the reset button, which is why the object is
    // returned.
    confirmation.SetActive(false);
    return confirmation;
}
}  // namespace

// Fills the fields of both managers, so they must already exist when the panel is built.
void BuildSettingsPanel(GameObject& canvas, MainMenuManager& menu, AudioSettings& audio) {
    const MenuPanelFrame frame = AddMenuPanel(canvas, "SettingsUI", "UI.Settings.Title", "CloseSettingsButton");
    GameObject& body = *frame.body;
    BindClick(*frame.closeButton, &menu, menu, "DisableSettingsUI");
    menu.SettingsUI = *frame.root;
    menu.settingUIAnim = *frame.animator;
    // A caption in the player's language: it follows a language chosen while the panel is open.
    menu.SettingUISubText = AddCaptionAt(body, "SettingsSubtitle", kTop, {0.0f, -160.0f}, {1000.0f, 70.0f},
                                         "UI.Settings.Subtitle", 44, kGrey);
    BuildVolumeRows(body, audio);

    AddCaptionAt(body, "LanguageCaption", kTop, {-470.0f, -560.0f}, {300.0f, 80.0f}, "UI.Settings.Language", 48);
    menu.flagImg =
        AddIcon(body, "Flag", kTop, {-260.0f, -560.0f}, {150.0f, 100.0f}, Sprites::kFlagEnglish).GetComponent<Image>();
    // One sprite name per language, in table order: entry i belongs to kMenuLanguages[i], as does
    // entry i of languageChecks.
    for (const MenuLanguage& language : kMenuLanguages) menu.flagsSprite.emplace_back(language.flag);
    Button& language = AddCentredButton(body, "LanguagePanelButton", kTop, {170.0f, -560.0f}, {560.0f, 110.0f},
                                        Sprites::kButton, "UI.Menu.Language", kSky);
    BindClick(language, &menu, menu, "EnableLanguageUI");

    Button& rate = AddCentredButton(body, "RateUsButton", kBottom, {-300.0f, 110.0f}, {500.0f, 120.0f},
                                    Sprites::kButton, "UI.Menu.RateUs", kGold);
    BindClick(rate, &menu, menu, "RateUs");
    Button& reset = AddCentredButton(body, "ResetGameButton", kBottom, {300.0f, 110.0f}, {500.0f, 120.0f},
                                     Sprites::kButton, "UI.Settings.ResetGame", kRed);
    reset.onClick.AddListener(menu, "ClickSFX");
    // This button only opens the question; ResetGame is bound to its Yes button. The question
    // hangs under the panel's root rather than its body and is added after it, so it lies over the
    // whole panel.
    reset.onClick.AddSetActive(BuildResetConfirmation(*frame.root, menu), true);
}

void BuildLanguagePanel(GameObject& canvas, MainMenuManager& menu) {
    const MenuPanelFrame frame = AddMenuPanel(canvas, "LanguageUI", "UI.Language.Title", "CloseLanguageButton");
    BindClick(*frame.closeButton, &menu, menu, "DisableLanguageUI");
    // Despite its name, this field takes the panel's animator, whereas SettingsUI takes the root
    // object.
    menu.languageUI = *frame.animator;
    // It opens over the settings panel, whose texts would show through a see-through body.
    frame.body->GetComponent<Image>()->color.a = 1.0f;
    GameObject& grid = AddLanguageButtons(*frame.body, menu, "ClickSFX", -220.0f);
    for (const MenuLanguage& language : kMenuLanguages) {
        // The name must match the one AddLanguageButtons gives its buttons, because the result is
        // used straight away. A language whose code is "en" is looked up as "LanguageButton_en".
        Transform* button = grid.transform.Find("LanguageButton_" + std::string(language.code));
        // On the button's corner, clear of the longest name; it moves as soon as the choice is made.
        GameObject& check =
            AddIcon(button->gameObject, "Check", kTopRight, {-8.0f, -8.0f}, {56.0f, 56.0f}, Sprites::kCheck);
        // Every check starts hidden, so none shows until the menu picks one out of languageChecks.
        check.SetActive(false);
        menu.languageChecks.emplace_back(check);
        // Added once AddLanguageButtons has finished with the button, so this comes after the
        // listeners it has put there.
        button->gameObject.GetComponent<Button>()->onClick.AddListener(menu, "ShowLanguageCheck");
    }
}
