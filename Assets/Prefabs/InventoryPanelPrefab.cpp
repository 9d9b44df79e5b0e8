/*
 * Builds the inventory panel of the menu and wires it to an InventoryManager on the panel's root.
 * A table of four items drives one loop, which creates the buttons, puts their count labels into
 * the manager's fields and binds their clicks by operation name. The tap hint and the shared
 * details area follow, and the caller gets references to the root, the animator and the manager.
 */
#include <array>

#include "Assets/Looks/GameIcons.h"
#include "Assets/Prefabs/MenuPanelParts.h"
#include "Assets/Prefabs/StorePanelPrefabs.h"
#include "Assets/Scripts/DeviceHint.h"
#include "Assets/Scripts/InventoryManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Render/Sprites.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

using namespace MenuColors;

namespace {
struct ItemTile {
    const char* tile;
    const char* button;
    std::string_view icon;
    const char* operation;
    // Pointer to the manager field that receives this item's count label, so one loop can fill
    // four differently named fields.
    Ref<Text> InventoryManager::*countText;
};

// The order here is the order on screen, left to right. The operation names are plain text handed
// to BindClick, so renaming one in InventoryManager means changing it here too.
const std::array<ItemTile, 4> kTiles{{
    {"HeartItem", "ViewHeartItemButton", Sprites::kHeart, "ViewHeartItem", &InventoryManager::heartItemText},
    {"RingMultiplierItem", "ViewRingMultiplierItemButton", Sprites::kRingX2, "ViewRingMultiplierItem",
     &InventoryManager::ringMultiplierItemText},
    {"ScoreMultiplierItem", "ViewScoreMultiplierItemButton", Sprites::kDoubleScore, "ViewScoreMultiplierItem",
     &InventoryManager::scoreMultiplierText},
    {"MagnetItem", "ViewMagnetItemButton", Sprites::kMagnet, "ViewMagnetItem", &InventoryManager::magnetText},
}};
}  // namespace

InventoryPanel BuildInventoryPanel(GameObject& canvas, MainMenuManager* menuController) {
    const MenuPanelFrame frame = AddMenuPanel(canvas, "InventoryUI", "UI.Inventory.Title", "CloseInventoryButton");
    GameObject& body = *frame.body;
    InventoryManager& inventory = frame.root->AddComponent<InventoryManager>();
    inventory.inventoryUI = *frame.root;
    inventory.inventoryUIAnim = *frame.animator;
    BindClick(*frame.closeButton, menuController, inventory, "DisableInventoryUI");

    for (size_t i = 0; i < kTiles.size(); ++i) {
        const ItemTile& item = kTiles[i];
        // Column centres fall at 0.125, 0.375, 0.625 and 0.875 of the width. The 0.25 step fits
        // exactly four tiles, so a fifth would land at 1.125, outside the body.
        const float column = 0.125f + 0.25f * static_cast<float>(i);
        Button& tile = AddCentredButton(body, item.button, {column, 0.6f}, {0.0f, 0.0f}, {300.0f, 300.0f},
                                        Sprites::kPanel, {}, kCard);
        AddIcon(tile.gameObject(), "Icon", {0.5f, 0.5f}, {0.0f, 35.0f}, {170.0f, 170.0f}, item.icon);
        inventory.*item.countText =
            AddLabelAt(tile.gameObject(), "Count", {0.5f, 0.0f}, {0.0f, 50.0f}, {260.0f, 80.0f}, "0", 64, kGold);
        BindClick(tile, menuController, inventory, item.operation);
    }

    Text& hint =
        AddCaptionAt(body, "TapHint", {0.5f, 1.0f}, {0.0f, -160.0f}, {1200.0f, 60.0f}, "UI.Inventory.TapHint", 40, kGrey);
    // "Tap" on a touch screen, "click" with a mouse or keys.
    hint.gameObject().AddComponent<DeviceHint>().term = "UI.Inventory.TapHint";
    GameObject& details = AddCentred(body, "ItemDetails", {0.5f, 0.2f}, {0.0f, 0.0f}, {1300.0f, 300.0f});
    // The backing is only decoration, so it must not take pointer hits.
    AddImage(details, Sprites::kPanel, {0.0f, 0.0f, 0.0f, 0.25f}).raycastTarget = false;
    // Name and description start empty because no item is selected yet.
    inventory.itemNameText =
        AddLabelAt(details, "ItemName", {0.5f, 1.0f}, {0.0f, -70.0f}, {1200.0f, 90.0f}, "", 64, kGold);
    inventory.itemDescriptionText =
        AddLabelAt(details, "ItemDescription", {0.5f, 0.0f}, {0.0f, 95.0f}, {1200.0f, 140.0f}, "", 44);

    InventoryPanel panel;
    panel.root = *frame.root;
    panel.animator = *frame.animator;
    panel.inventory = inventory;
    return panel;
}
