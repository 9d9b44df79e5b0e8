#pragma once
#include <string_view>

#include "Platform/Core/Core.h"

class Animator;
class Button;
class CharacterCustomizer;
class HideWhileActive;
class InventoryManager;
class MainMenuManager;
class ShopManager;
class Text;

// The menu's store panels: shop, inventory, characters and achievements. Each builder puts its
// panel (inactive) under the menu canvas and hands back what the menu controller and its buttons
// need. `menuController` is the scene's MainMenuManager, or nullptr; where present, the panel's
// close buttons and clicks are bound to its operations by name ("DisableCharacterStuff",
// "DisableAchievementsUI", "ClickSFX").

struct ShopPanel {
    Ref<GameObject> root;  // "ShopUI"
    Ref<Animator> animator;
    Ref<Text> ringsText;  // the shop's currency labels
    Ref<Text> gemsText;
    Ref<Text> heartsText;
    Ref<ShopManager> shop;  // bind "ShopButton" to its "EnableShopUI"
};
ShopPanel BuildShopPanel(GameObject& canvas, MainMenuManager* menuController);

struct InventoryPanel {
    Ref<GameObject> root;  // "InventoryUI"
    Ref<Animator> animator;
    Ref<InventoryManager> inventory;  // bind "InventoryButton" to its "EnableInventoryUI"
};
InventoryPanel BuildInventoryPanel(GameObject& canvas, MainMenuManager* menuController);

// The panel on the canvas and, in the world, the three menu models (the run's figures in their
// skins) standing at `modelsPosition`, facing -z towards a camera that looks along +z. The panel
// keeps the middle of the screen clear for them, and while it is open it hides what the canvas
// held before it was built (the main screen), so nothing covers the models.
struct CharactersPanel {
    Ref<GameObject> root;  // characterStuff: "CharactersUI", with the "Close" animation
    Ref<GameObject> models;  // characterModel: "CharacterModels", with the "Close" animation
    Ref<Text> ringsText;
    Ref<Text> gemsText;
    Ref<CharacterCustomizer> customizer;  // the menu calls its SetSelectedPlayerText
    // What hides while the panel is open; add any later widget that would cover the models.
    Ref<HideWhileActive> screenCover;
};
CharactersPanel BuildCharactersPanel(GameObject& canvas, MainMenuManager* menuController, Vector3 modelsPosition);

struct AchievementsPanel {
    Ref<GameObject> root;  // "AchievementsUI"
    Ref<Animator> animator;
    // The list container: bind "AchievementsButton" to ShowAchievements with its Transform.
    Ref<GameObject> list;
};
AchievementsPanel BuildAchievementsPanel(GameObject& canvas, MainMenuManager* menuController);

// The row the achievement registry fills the list with ("AchievementName", "Prize_Button", ...).
inline constexpr std::string_view kAchievementRowTemplate = "AchievementRow";

void RegisterStorePanelPrefabs(TemplateRegistry& templates);
