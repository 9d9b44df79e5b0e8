/*
 * Assembles the main menu around one MainMenuManager on the canvas. The panel builders create the
 * widgets, and the references they return are copied into the manager's fields or used to wire the
 * main screen's buttons. The order of calls carries these dependencies: the main screen needs the
 * fader, the store panels need the main screen's buttons, and the backdrop needs the characters
 * panel. Opening a panel goes through a button's click listeners, which play a sound and then call
 * an operation or activate an object.
 */
#include "Assets/Scenes/MenuScene.h"

#include "Assets/Prefabs/FaderPrefabs.h"
#include "Assets/Prefabs/MenuBackdropPrefab.h"
#include "Assets/Prefabs/MenuScreenPrefabs.h"
#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Prefabs/StorePanelPrefabs.h"
#include "Assets/Prefabs/UiParts.h"
#include "Assets/Prefabs/UiPrefabs.h"
#include "Assets/Scripts/AudioSettings.h"
#include "Assets/Scripts/InventoryManager.h"
#include "Assets/Scripts/LevelFader.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/PlayerMenu.h"
#include "Assets/Scripts/ShopManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/UI/Button.h"

namespace {
// Where the character panel's three models stand, in front of the camera.
const Vector3 kCharacterModelsPosition{0.0f, 0.4f, 1.2f};

MainMenuManager& BuildMenuController(GameObject& canvas) {
    World& world = canvas.world();
    AddSoundSource(canvas);
    MainMenuManager& menu = canvas.AddComponent<MainMenuManager>();
    SoundBank& sounds = world.Server<SoundBank>();
    menu.menuMusic = sounds.Get("MenuMusic");
    menu.clickSFX = sounds.Get("Click");
    menu.selectSFX = sounds.Get("Select");
    menu.rewardSFX = sounds.Get("Reward");
    return menu;
}

// Only the mixer is set here; the component is handed on to BuildSettingsPanel.
AudioSettings& BuildAudioSettings(GameObject& canvas) {
    GameObject& object = AddFullScreen(canvas, "AudioSettings");
    AudioSettings& audio = object.AddComponent<AudioSettings>();
    audio.mainMixer = &canvas.world().Server<AudioServer>().Mixer();
    return audio;
}

// Adds two listeners, the click sound first and then the opening operation. For the shop button
// these are ClickSFX on the menu and EnableShopUI on the ShopManager. The object passed in must
// carry a Button, since the pointer is dereferenced unchecked.
void OpenWith(GameObject& button, MainMenuManager& menu, Component& target, std::string operation,
              OperationArgument argument = {}) {
    Button& press = *button.GetComponent<Button>();
    press.onClick.AddListener(menu, "ClickSFX");
    press.onClick.AddListener(target, std::move(operation), std::move(argument));
}

// The shop and the inventory are opened by their own managers, the characters and achievements by
// the menu itself.
void BuildStorePanels(GameObject& canvas, MainMenuManager& menu, const MainScreenButtons& buttons) {
    const ShopPanel shop = BuildShopPanel(canvas, &menu);
    menu.shopcoinText = shop.ringsText;
    menu.shopGemText = shop.gemsText;
    menu.shopHeartText = shop.heartsText;
    // Without a ShopManager the button gets neither listener from here, so the click sound is left
    // out too.
    if (ShopManager* shopManager = shop.shop.Get()) OpenWith(*buttons.shop, menu, *shopManager, "EnableShopUI");

    const InventoryPanel inventory = BuildInventoryPanel(canvas, &menu);
    if (InventoryManager* items = inventory.inventory.Get())
        OpenWith(*buttons.inventory, menu, *items, "EnableInventoryUI");

    const CharactersPanel characters = BuildCharactersPanel(canvas, &menu, kCharacterModelsPosition);
    // Must be set before BuildMenuScene hands it to the strolling character.
    menu.characterStuff = characters.root;
    menu.characterModel = characters.models;
    menu.characterShopRingsText = characters.ringsText;
    menu.characterShopGemText = characters.gemsText;
    OpenWith(*buttons.characters, menu, menu, "EnableCharacterStuff");

    const AchievementsPanel achievements = BuildAchievementsPanel(canvas, &menu);
    menu.achievementsUI = achievements.root;
    menu.AchievementsUIAnim = achievements.animator;
    // The achievement list travels as the listener's argument to ShowAchievements.
    OpenWith(*buttons.achievements, menu, menu, "ShowAchievements", achievements.list);
}
}  // namespace

void BuildMenuScene(World& world) {
    PlayerMenu& stroll = BuildMenuBackdrop(world);
    GameObject& canvas = MakeCanvas(world, "MenuCanvas", 0);
    MainMenuManager& menu = BuildMenuController(canvas);
    GameObject& faderObject = world.Instantiate(kFaderTemplate, Vectors::zero, kIdentityRotation);
    const MainScreenButtons buttons = BuildMainScreen(canvas, menu, *faderObject.GetComponent<LevelFader>());

    BuildStorePanels(canvas, menu, buttons);
    // Copied only now because BuildStorePanels is what fills characterStuff.
    stroll.hiddenBehind = menu.characterStuff;
    BuildSettingsPanel(canvas, menu, BuildAudioSettings(canvas));
    BuildLanguagePanel(canvas, menu);
    BuildLeaderboardPanel(canvas, menu);
    // The leaderboard panel opens straight from its button.
    Button& leaderboard = *buttons.leaderboard->GetComponent<Button>();
    // OpenWith does not fit here, as the second step activates an object and calls no operation.
    // The leaderboard reference must already be set, because it is dereferenced while wiring.
    leaderboard.onClick.AddListener(menu, "ClickSFX");
    leaderboard.onClick.AddSetActive(*menu.leaderboardUI.Get(), true);
    BuildWelcomeReward(canvas, menu);
    BuildPrizeNotice(canvas, menu);

    world.Instantiate(kAchievementNoticeTemplate, Vectors::zero, kIdentityRotation);
}
