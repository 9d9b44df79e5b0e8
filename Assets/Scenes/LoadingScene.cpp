/*
 * Assembles the loading screen in code, with one Loading component as its hub. The builders create
 * widgets under the canvas, store references to them in that component's fields and attach its
 * operations to widget events by name. The canvas and the controller must therefore exist before
 * any builder runs. The name popup and the language panel are both built complete and then left
 * inactive. The consent object and the fader come last and take nothing from the controller.
 */
#include "Assets/Scenes/LoadingScene.h"

#include "Assets/ContentDirectory.h"
#include "Assets/Looks/GameIcons.h"
#include "Assets/Prefabs/FaderPrefabs.h"
#include "Assets/Prefabs/LanguagePanelParts.h"
#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Prefabs/UiParts.h"
#include "Assets/Scenes/ForbiddenNames.h"
#include "Assets/Scripts/Loading.h"
#include "Assets/Scripts/UMP.h"
#include "Platform/Render/Camera.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Slider.h"

using namespace UiLook;

namespace {
// What the leaderboard stores: at most 16 characters, none of them control characters or "|".
constexpr int kNameLimit = 16;
constexpr std::string_view kRefusedNameCharacters = "|";

// The label's lower edge, at 140, clears the top of the bar, which ends at 80 + 44 = 124.
void BuildLoadingBar(GameObject& canvas, Loading& loading) {
    GameObject& bar = AddWidget(canvas, "LoadingSlider", {kBottom, {0.0f, 80.0f}, {1100.0f, 44.0f}});
    AddImage(bar, "", kGold).raycastTarget = false;  // the bar is shown, not dragged
    Slider& slider = bar.AddComponent<Slider>();
    // The range is in percent, not a fraction: a value of 42 fills 42/100 of the bar.
    slider.minValue = 0.0f;
    slider.maxValue = 100.0f;
    loading.loadingSlider = slider;
    // One line centred over the bar: "Loading... 42%", the caption in the player's language.
    loading.percentageText =
        AddCaptionLabel(canvas, "PercentageText", {kBottom, {0.0f, 140.0f}, {1100.0f, 80.0f}}, "UI.Loading.Text", 48)
            .GetComponent<Text>();
}

// Measured down from the popup's top, the title ends at 140, the field covers 170 to 290 and the
// hint 300 to 360. The button rises from the bottom to 156, which is 384 from the top of the 540
// high popup.
GameObject& BuildNamePopup(GameObject& canvas, Loading& loading) {
    GameObject& popup = AddWidget(canvas, "NamePopup", {kCentre, {-400.0f, 0.0f}, {780.0f, 540.0f}});
    AddImage(popup, Sprites::kPanel, kPanel);
    AddCaptionLabel(popup, "NameTitle", {kTop, {0.0f, -40.0f}, {700.0f, 100.0f}}, "UI.Name.Title", 64);

    GameObject& fieldObject = AddWidget(popup, "NameInputField", {kTop, {0.0f, -170.0f}, {660.0f, 120.0f}});
    AddImage(fieldObject, Sprites::kField, kWhite);
    InputField& field = fieldObject.AddComponent<InputField>();
    field.characterLimit = kNameLimit;
    field.refusedCharacters = std::string(kRefusedNameCharacters);
    GameObject& typed = AddLabel(fieldObject, "Text", {kCentre, {0.0f, 0.0f}, {600.0f, 100.0f}}, "", 56, kInk);
    field.textComponent = typed.GetComponent<Text>();
    // Listeners name their operation by string, so renaming one in Loading needs the same change
    // here.
    field.onTypingRefused.AddListener(loading, "PlayErrorSFX");
    field.onSubmit.AddListener(loading, "SetUserName");  // Return confirms, as the button does
    loading.nameInputField = field;

    AddCaptionLabel(popup, "NameHint", {kTop, {0.0f, -300.0f}, {700.0f, 60.0f}}, "UI.Name.Hint", 36, kGrey);
    Button& confirm = AddButton(popup, "SetUserNameButton", {kBottom, {0.0f, 36.0f}, {460.0f, 120.0f}},
                                Sprites::kButton, "UI.Name.Confirm", kGreen);
    confirm.onClick.AddListener(loading, "SetUserName");
    // Hidden only once the children are built and wired; the caller keeps the returned reference.
    popup.SetActive(false);
    return popup;
}

GameObject& BuildLanguagePanel(GameObject& canvas, Loading& loading) {
    GameObject& panel = AddWidget(canvas, "LanguagePanel", {kCentre, {420.0f, 0.0f}, {760.0f, 540.0f}});
    AddImage(panel, Sprites::kPanel, kPanel);
    AddCaptionLabel(panel, "LanguageTitle", {kTop, {0.0f, -40.0f}, {700.0f, 100.0f}}, "UI.Language.Title", 56);
    // The title ends 140 units below the panel's top, which is the offset passed here.
    AddLanguageButtons(panel, loading, "PlayClickSFX", -140.0f);
    panel.SetActive(false);
    return panel;
}
}  // namespace

void BuildLoadingScene(World& world) {
    world.CreateGameObject("Main Camera").AddComponent<Camera>();
    GameObject& canvas = MakeCanvas(world, "LoadingCanvas", 0);
    AddImage(canvas, Sprites::kGradient, {0.2f, 0.45f, 0.9f, 1.0f});
    AddLabel(canvas, "Title", {kTop, {0.0f, -40.0f}, {1400.0f, 170.0f}}, "Lanedash", 140);

    GameObject& controller = world.CreateGameObject("Loading");
    AddSoundSource(controller);
    Loading& loading = controller.AddComponent<Loading>();
    // The scene is built the same way when this list comes back empty.
    loading.badWords = LoadForbiddenNames(ContentDirectory() / "names" / "forbidden.json", world.log);
    loading.errorSFX = RunSound(world, "Error");
    loading.clickSFX = RunSound(world, "Click");
    loading.selectSFX = RunSound(world, "Select");
    loading.menuMusic = RunSound(world, "MenuMusic");
    BuildLoadingBar(canvas, loading);
    loading.NamePOPUP = BuildNamePopup(canvas, loading);
    loading.LanguageUI = BuildLanguagePanel(canvas, loading);

    // Consent is asked for once per launch, in the scene a launch opens with.
    GameObject& consent = world.CreateGameObject("UMP");
    AddSoundSource(consent);
    consent.AddComponent<UMP>().answerSFX = RunSound(world, "Click");
    world.Instantiate(kFaderTemplate, Vectors::zero, kIdentityRotation);
}
