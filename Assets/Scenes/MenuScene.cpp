#include "Assets/Scenes/MenuScene.h"

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Prefabs/FaderPrefabs.h"
#include "Assets/Prefabs/StorePanelPrefabs.h"
#include "Assets/Prefabs/UiParts.h"
#include "Assets/Prefabs/UiPrefabs.h"
#include "Assets/Scripts/InventoryManager.h"
#include "Assets/Scripts/LevelFader.h"
#include "Assets/Scripts/ShopManager.h"
#include "Platform/Render/Camera.h"
#include "Assets/Looks/GameIcons.h"
#include "Platform/UI/Button.h"

namespace {
// Until the menu has its controller: the store's panels open straight from four buttons.
void BuildStorePanels(GameObject& canvas) {
    const auto add = [&canvas](std::string name, float x) -> Button& {
        return AddButton(canvas, std::move(name), {{0.5f, 0.0f}, {x, 120.0f}, {300.0f, 120.0f}}, Sprites::kButton);
    };
    Button& openShop = add("ShopButton", -480.0f);
    Button& openInventory = add("InventoryButton", -160.0f);
    Button& openCharacters = add("CharactersButton", 160.0f);
    Button& openAchievements = add("AchievementsButton", 480.0f);
    const ShopPanel shop = BuildShopPanel(canvas, nullptr);
    const InventoryPanel inventory = BuildInventoryPanel(canvas, nullptr);
    const CharactersPanel characters = BuildCharactersPanel(canvas, nullptr, {0.0f, -0.9f, 3.4f});
    const AchievementsPanel achievements = BuildAchievementsPanel(canvas, nullptr);
    openShop.onClick.AddListener(*shop.shop, "EnableShopUI");
    openInventory.onClick.AddListener(*inventory.inventory, "EnableInventoryUI");
    openCharacters.onClick.AddSetActive(*characters.root, true);
    openCharacters.onClick.AddSetActive(*characters.models, true);
    openAchievements.onClick.AddSetActive(*achievements.root, true);
    if (AchievementManager* registry = AchievementManager::achievementManagerInstance.Target()) {
        openAchievements.onClick.AddListener(*registry, "PopulateAchievementList", achievements.list);
    }
}
}  // namespace

void BuildMenuScene(World& world) {
    world.CreateGameObject("Main Camera").AddComponent<Camera>();
    GameObject& canvas = MakeCanvas(world, "MenuCanvas", 0);
    AddImage(AddFullScreen(canvas, "Background"), Sprites::kGradient, {0.25f, 0.55f, 0.95f, 1.0f});
    GameObject& title = AddWidget(canvas, "Title", {{0.5f, 1.0f}, {0.0f, -120.0f}, {1400.0f, 220.0f}});
    AddText(title, "Lanedash", 150);

    GameObject& faderObject = world.Instantiate(kFaderTemplate, Vectors::zero, kIdentityRotation);
    Button& play = AddButton(canvas, "PlayButton", {{0.5f, 0.5f}, {0.0f, -80.0f}, {560.0f, 180.0f}}, Sprites::kButton,
                             "UI.Menu.Play", {0.35f, 0.85f, 0.45f, 1.0f});
    play.onClick.AddListener(*faderObject.GetComponent<LevelFader>(), "StartGame");

    BuildStorePanels(canvas);
    world.Instantiate(kAchievementNoticeTemplate, Vectors::zero, kIdentityRotation);
}
