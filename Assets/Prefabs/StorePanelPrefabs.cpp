/*
 * Builds the shop, inventory, characters and achievements panels as bare full-screen roots under
 * the menu canvas; beyond the root, just the achievements list is filled in, and the other fields
 * keep their defaults.
 */
#include "Assets/Prefabs/StorePanelPrefabs.h"

#include "Assets/Prefabs/UiParts.h"
#include "Platform/Core/Scenes.h"

namespace {
GameObject& AddPanelRoot(GameObject& canvas, std::string name) {
    GameObject& root = AddFullScreen(canvas, std::move(name));
    // Starts inactive, so the panel and whatever is added beneath it stay hidden until the root is
    // activated.
    root.SetActive(false);
    return root;
}
}  // namespace

ShopPanel BuildShopPanel(GameObject& canvas, Component*) {
    ShopPanel panel;
    panel.root = AddPanelRoot(canvas, "ShopUI");
    return panel;
}

InventoryPanel BuildInventoryPanel(GameObject& canvas, Component*) {
    InventoryPanel panel;
    panel.root = AddPanelRoot(canvas, "InventoryUI");
    return panel;
}

CharactersPanel BuildCharactersPanel(GameObject& canvas, Component*, Vector3) {
    CharactersPanel panel;
    panel.root = AddPanelRoot(canvas, "CharactersUI");
    return panel;
}

AchievementsPanel BuildAchievementsPanel(GameObject& canvas, Component*) {
    AchievementsPanel panel;
    panel.root = AddPanelRoot(canvas, "AchievementsUI");
    panel.list = AddFullScreen(*panel.root, "AchievementList");
    return panel;
}

void RegisterStorePanelPrefabs(TemplateRegistry&) {}
