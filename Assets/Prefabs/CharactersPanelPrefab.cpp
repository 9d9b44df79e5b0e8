/*
 * Builds the menu screen where the player views, buys and selects characters and their skins.
 * BuildCharactersPanel makes two separate trees, the "CharactersUI" widgets on the canvas and the
 * "CharacterModels" figures in the world, and ties them together through one CharacterCustomizer
 * on the panel and one SkinCustomizer on each model. The customizer's lists are filled in
 * character order, so one index picks the same character in all of them. Models and controls are
 * built first and the show buttons after them, since each show button completes the SkinCustomizer
 * of its model. Both trees are returned inactive.
 */
#include <array>

#include "Assets/Looks/GameIcons.h"
#include "Assets/Looks/RunnerFigures.h"
#include "Assets/Prefabs/MenuPanelParts.h"
#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Prefabs/StorePanelPrefabs.h"
#include "Assets/Scripts/CharacterCustomizer.h"
#include "Assets/Scripts/HideWhileActive.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/SkinCustomizer.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Sprites.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

using namespace MenuColors;

namespace {
constexpr int kCharacterCount = 3;
constexpr std::array<std::string_view, kCharacterCount> kPortraits{Sprites::kCharacter0, Sprites::kCharacter1,
                                                                   Sprites::kCharacter2};
constexpr std::array<std::string_view, kCharacterCount> kDarkPortraits{
    Sprites::kCharacter0Dark, Sprites::kCharacter1Dark, Sprites::kCharacter2Dark};
constexpr std::array<const char*, kCharacterCount> kNameTerms{"UI.Characters.Boy", "UI.Characters.Girl",
                                                              "UI.Characters.Hero"};
const Vector2 kLeft{0.0f, 0.5f};
const Vector2 kRight{1.0f, 0.5f};
const Vector2 kColumnSize{520.0f, 900.0f};

// Built on the first call and shared by the three menu figures from then on. The state's name
// matters: the figure's pose is chosen by the words in it, so "Idle" is what makes the model stand
// and breathe.
std::shared_ptr<const AnimatorController> StandingController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto built = std::make_shared<AnimatorController>();
        built->AddState("Idle", 2.0f, true);
        return std::shared_ptr<const AnimatorController>(std::move(built));
    }();
    return controller;
}

// A menu model: the run's figure in its skin, turned to face the camera, with its skin choice.
GameObject& AddModel(GameObject& models, int index) {
    GameObject& model = AddChild(models, "PlayerModel" + std::to_string(index));
    // A figure faces +z by itself, so half a turn makes it look along -z. The turn is on the
    // parent, which leaves the "Figure" child with an unrotated transform of its own.
    model.transform.localRotation = EulerDegrees(0.0f, 180.0f, 0.0f);
    GameObject& figure = AddChild(model, "Figure");
    figure.AddComponent<Animator>(StandingController());
    // Starts in the default skin; BuildCharactersPanel gives the model's SkinCustomizer both
    // materials to choose from.
    figure.AddComponent<SkinnedMeshRenderer>(std::string(FigureName(index)), FigureMaterial(index, false));
    model.SetActive(false);
    return model;
}

// A skin button with its tick, which the skin choice shows and hides.
GameObject& AddSkinButton(GameObject& parent, std::string name, float x, std::string term, Color color,
                          MainMenuManager* menu, SkinCustomizer& skins, std::string operation) {
    // The callers pass x = -115 and x = 115, so two buttons 220 wide sit side by side with a gap
    // of 10 between them.
    Button& button = AddCentredButton(parent, std::move(name), {0.5f, 0.5f}, {x, -60.0f}, {220.0f, 90.0f},
                                      Sprites::kButton, std::move(term), color);
    // The menu may be null here, because BuildCharactersPanel passes its own pointer on unchecked;
    // the target is the SkinCustomizer either way.
    BindClick(button, menu, skins, std::move(operation));
    GameObject& check =
        AddIcon(button.gameObject(), "Check", {1.0f, 1.0f}, {-10.0f, -10.0f}, {56.0f, 56.0f}, Sprites::kCheck);
    check.SetActive(false);
    // Returns the tick, not the button, since the tick is what the SkinCustomizer has to reach
    // later.
    return check;
}

// Character i's controls on the right: its select button first (the customizer labels and
// colours the first button below), then its skin choice.
GameObject& AddControls(GameObject& column, int index, CharacterCustomizer& customizer, SkinCustomizer& skins,
                        MainMenuManager* menu) {
    GameObject& controls = AddCentred(column, "Character" + std::to_string(index) + "Controls", {0.5f, 0.5f},
                                      {0.0f, -80.0f}, {500.0f, 420.0f});
    Button& select = AddCentredButton(controls, "SelectPlayer" + std::to_string(index) + "Button", {0.5f, 1.0f},
                                      {0.0f, -60.0f}, {440.0f, 110.0f}, Sprites::kButton, "UI.SelectText");
    BindClick(select, menu, customizer, "SelectPlayer");

    const std::string suffix = std::to_string(index) + "Button";
    // Each character has its own SkinCustomizer, so these buttons act on this character's skin and
    // on no other's.
    skins.defaulSkinButtonCheck = AddSkinButton(controls, "DefaultSkin" + suffix, -115.0f, "UI.Characters.DefaultSkin",
                                                kGrey, menu, skins, "SetDefaultSkin");
    skins.darkSkinButtonCheck = AddSkinButton(controls, "DarkSkin" + suffix, 115.0f, "UI.Characters.DarkSkin",
                                              {0.42f, 0.4f, 0.55f, 1.0f}, menu, skins, "SetDarkSkin");
    Button& buySkin = AddCentredButton(controls, "BuyDarkSkin" + suffix, {0.5f, 0.0f}, {0.0f, 60.0f}, {440.0f, 100.0f},
                                       Sprites::kButton, {}, kGreen);
    AddCaptionAt(buySkin.gameObject(), "Label", {0.5f, 0.5f}, {-70.0f, 0.0f}, {220.0f, 80.0f}, "UI.Characters.Buy", 44,
                 kDark);
    AddIcon(buySkin.gameObject(), "PriceIcon", {0.5f, 0.5f}, {80.0f, 0.0f}, {56.0f, 56.0f}, Sprites::kGem);
    // The label is made from the constant in SkinCustomizer, so a changed price shows up here
    // without an edit. Skins are priced in gems, characters in rings.
    AddLabelAt(buySkin.gameObject(), "Price", {0.5f, 0.5f}, {150.0f, 0.0f}, {80.0f, 70.0f},
               std::to_string(SkinCustomizer::kDarkSkinPrice), 44, kDark);
    BindClick(buySkin, menu, skins, "BuyDarkSkin");
    skins.darkSkinBuyButton = buySkin.gameObject();
    // All three groups lie at the same place in the column, so they start hidden and only one
    // should be active at a time.
    controls.SetActive(false);
    return controls;
}

// Used for the girl and the hero; character 0 has no buy button. Both buttons take the same spot
// at the foot of the column, so they start hidden and must not be shown together. They hang on the
// column rather than in a character's controls, and so stay independent of whether those controls
// are active.
GameObject& AddBuyCharacterButton(GameObject& column, std::string name, CharacterCustomizer& customizer,
                                  std::string operation, MainMenuManager* menu) {
    Button& buy = AddCentredButton(column, std::move(name), {0.5f, 0.0f}, {0.0f, 90.0f}, {440.0f, 110.0f},
                                   Sprites::kButton, {}, kGreen);
    AddCaptionAt(buy.gameObject(), "Label", {0.5f, 0.5f}, {-80.0f, 0.0f}, {220.0f, 90.0f}, "UI.Characters.Buy", 48,
                 kDark);
    AddIcon(buy.gameObject(), "PriceIcon", {0.5f, 0.5f}, {60.0f, 0.0f}, {60.0f, 60.0f}, Sprites::kRing);
    AddLabelAt(buy.gameObject(), "Price", {0.5f, 0.5f}, {150.0f, 0.0f}, {120.0f, 80.0f},
               std::to_string(CharacterCustomizer::kCharacterPrice), 48, kDark);
    BindClick(buy, menu, customizer, std::move(operation));
    buy.gameObject().SetActive(false);
    return buy.gameObject();
}

// The show buttons on the left: a portrait each, its first child the saved character's tick.
void BuildShowButtons(GameObject& root, CharacterCustomizer& customizer, const std::vector<SkinCustomizer*>& skins,
                      MainMenuManager* menu) {
    GameObject& column = AddCentred(root, "ShowButtons", kLeft, {kColumnSize.x * 0.5f + 40.0f, -40.0f},
                                    {kColumnSize.x * 0.7f, kColumnSize.y});
    AddImage(column, Sprites::kPanel, kPanel).raycastTarget = false;
    for (int i = 0; i < kCharacterCount; ++i) {
        // Splits the column's height into three equal cells and anchors a button at the middle of
        // each, from the top down: 0.833, 0.5 and 0.167 for i = 0, 1 and 2. In a column 900 high
        // the centres are 300 apart, which leaves 40 between buttons 260 high.
        Button& show = AddCentredButton(column, "ShowPlayer" + std::to_string(i) + "Button",
                                        {0.5f, 1.0f - (0.5f + static_cast<float>(i)) / kCharacterCount}, {0.0f, 0.0f},
                                        {280.0f, 260.0f}, Sprites::kPanel, {}, kCard);
        // Has to stay ahead of the portrait, name and hair icons, as the tick is known by being
        // the first child.
        GameObject& marker =
            AddIcon(show.gameObject(), "SavedMarker", {1.0f, 1.0f}, {-20.0f, -20.0f}, {64.0f, 64.0f}, Sprites::kCheck);
        marker.SetActive(false);
        GameObject& portrait = AddIcon(show.gameObject(), "Portrait", {0.5f, 0.5f}, {0.0f, 20.0f}, {170.0f, 170.0f},
                                       kPortraits[static_cast<size_t>(i)]);
        // Indexed without a check: the caller must pass one SkinCustomizer per character, in
        // character order.
        SkinCustomizer& skin = *skins[static_cast<size_t>(i)];
        skin.cardPortrait = portrait.GetComponent<Image>();
        skin.lightPortrait = std::string(kPortraits[static_cast<size_t>(i)]);
        skin.darkPortrait = std::string(kDarkPortraits[static_cast<size_t>(i)]);
        AddCaptionAt(show.gameObject(), "Name", {0.5f, 0.0f}, {0.0f, 35.0f}, {260.0f, 56.0f},
                     kNameTerms[static_cast<size_t>(i)], 38);
        // The index travels with the click, so a single ShowPlayer operation serves all the cards.
        // It has to match the order in which the models and controls were added.
        BindClick(show, menu, customizer, "ShowPlayer", i);
        customizer.playerShowButtons.push_back(show.gameObject());
        // Only character 0's card carries a hair icon, which starts out blue. For the other two,
        // brimoHair is not set here.
        if (i == 0) {
            GameObject& hair =
                AddIcon(show.gameObject(), "Hair", {0.0f, 1.0f}, {40.0f, -40.0f}, {56.0f, 56.0f}, Sprites::kHairBlue);
            skin.brimoHair = hair.GetComponent<Image>();
        }
    }
}

void WireSounds(CharacterCustomizer& customizer, World& world) {
    SoundBank& sounds = world.Server<SoundBank>();
    customizer.buySFX = sounds.Get("Buy");
    customizer.errorSFX = sounds.Get("Error");
    customizer.selectSFX = sounds.Get("Select");
}
}  // namespace

// menuController may be null; closing then switches the panel off directly. modelsPosition places
// the figures in the world, apart from the canvas layout.
CharactersPanel BuildCharactersPanel(GameObject& canvas, MainMenuManager* menuController, Vector3 modelsPosition) {
    World& world = canvas.world();
    // What the canvas shows so far is the main screen: it makes way for the models.
    const std::vector<Transform*> mainScreen = canvas.transform.Children();
    // Created after the list of children was taken, so the panel is not among the widgets it
    // hides. Taken later, the list would hold the panel itself.
    GameObject& root = AddFullScreen(canvas, "CharactersUI");
    AddImage(root, "", {0.0f, 0.0f, 0.0f, 0.0f});  // keeps the pointer off the menu beneath
    root.AddComponent<Animator>(MenuPanelAnimatorController());
    AddSoundSource(root);
    CharacterCustomizer& customizer = root.AddComponent<CharacterCustomizer>();
    customizer.regularSelecteImg = {std::string(Sprites::kButton), kSky};
    customizer.greenSelecteImg = {std::string(Sprites::kButton), kGreen};
    WireSounds(customizer, world);

    // Not a child of the canvas, so the panel's active state and animator do not reach it. That is
    // why it gets an animator of its own and why it is switched on and off separately.
    GameObject& models = world.CreateGameObject("CharacterModels");
    models.transform.localPosition = modelsPosition;
    models.AddComponent<Animator>(MenuPanelAnimatorController());

    GameObject& column =
        AddCentred(root, "CharacterControls", kRight, {-kColumnSize.x * 0.5f - 40.0f, -40.0f}, kColumnSize);
    AddImage(column, Sprites::kPanel, kPanel).raycastTarget = false;
    AddCaptionAt(column, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {480.0f, 100.0f}, "UI.Characters.Title", 70, kGold);

    CharactersPanel panel;
    panel.ringsText = AddBalance(column, "Rings", {0.5f, 1.0f}, {-115.0f, -170.0f}, Sprites::kRing, kGold, 220.0f);
    panel.gemsText = AddBalance(column, "Gems", {0.5f, 1.0f}, {115.0f, -170.0f}, Sprites::kGem, kSky, 220.0f);

    // Kept for BuildShowButtons, which runs after the loop and still has to give each
    // SkinCustomizer its card portrait.
    std::vector<SkinCustomizer*> skins;
    for (int i = 0; i < kCharacterCount; ++i) {
        GameObject& model = AddModel(models, i);
        SkinCustomizer& skin = model.AddComponent<SkinCustomizer>();
        skin.playerIndex = i;
        skin.defaultSkinMat = FigureMaterial(i, false);
        skin.darkSkinMat = FigureMaterial(i, true);
        skin.yellowHair = std::string(Sprites::kHairYellow);
        skin.blueHair = std::string(Sprites::kHairBlue);
        customizer.playerModels.push_back(model);
        // Despite the list's name, each entry is a character's whole group of controls, with the
        // select button as its first child.
        customizer.playerSelectButtons.push_back(AddControls(column, i, customizer, skin, menuController));
        skins.push_back(&skin);
    }
    customizer.buyGirlButton = AddBuyCharacterButton(column, "BuyGirlButton", customizer, "BuyGirl", menuController);
    customizer.buyHeroButton = AddBuyCharacterButton(column, "BuyHeroButton", customizer, "BuyHero", menuController);
    BuildShowButtons(root, customizer, skins, menuController);

    Button& close = AddCentredButton(root, "CloseCharactersButton", {1.0f, 1.0f}, {-80.0f, -70.0f}, {110.0f, 110.0f},
                                     Sprites::kClose);
    // Wired whether or not there is a controller, so that closing puts the saved character back in
    // either case.
    close.onClick.AddListener(customizer, "SetSavedPlayer");
    if (menuController) {
        BindClick(close, menuController, *menuController, "DisableCharacterStuff");
    } else {  // no controller to animate the close: the panel simply goes
        // Two listeners, because neither object contains the other: switching off the panel alone
        // would leave the figures standing in the scene.
        close.onClick.AddSetActive(models, false);
        close.onClick.AddSetActive(root, false);
    }

    panel.root = root;
    panel.models = models;
    panel.customizer = customizer;
    // Sits on the panel itself, so it follows the panel's active state. It holds only the widgets
    // found at the start; one added to the canvas afterwards is not covered.
    HideWhileActive& cover = root.AddComponent<HideWhileActive>();
    for (Transform* widget : mainScreen) cover.objects.push_back(widget->gameObject);
    panel.screenCover = cover;
    // Switched off last, once everything is built and wired. Opening the screen means activating
    // both objects.
    models.SetActive(false);
    root.SetActive(false);
    return panel;
}
