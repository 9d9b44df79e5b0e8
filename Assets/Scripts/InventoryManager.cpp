/*
 * Fills and shows the inventory panel from the counts in SavedState. Opening refreshes the counts
 * and describes the heart before the panel appears, and the View methods then swap the name and
 * description through ViewItem. Closing takes two steps: a "Close" trigger on the animator, then a
 * delayed call that hides the panel.
 */
#include "Assets/Scripts/InventoryManager.h"

#include "Assets/Scripts/MenuCalls.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Services/Localization.h"
#include "SavedState/SavedState.h"

namespace {
constexpr float kCloseDelay = 0.25f;
}

// The labels are a snapshot of the stored counts, so this has to be called again after a count
// changes while the panel is open.
void InventoryManager::UpdateItemsText() {
    const SavedState& saved = world().Server<SavedState>();
    SetLabel(heartItemText, std::to_string(saved.Get(SavedKeys::Heart)));
    SetLabel(ringMultiplierItemText, std::to_string(saved.Get(SavedKeys::RingMultiplier)));
    SetLabel(scoreMultiplierText, std::to_string(saved.Get(SavedKeys::ScoreMultiplier)));
    SetLabel(magnetText, std::to_string(saved.Get(SavedKeys::Magnet)));
}

void InventoryManager::EnableInventoryUI() {
    UpdateItemsText();
    // The description box is never empty: the first item is described until another is tapped.
    ViewHeartItem();
    SetShown(inventoryUI, true);
}

// Both arguments are localization terms, not display text; they are translated at the time of the
// call.
void InventoryManager::ViewItem(std::string_view nameTerm, std::string_view descriptionTerm) {
    Localization& texts = world().Server<Localization>();
    SetLabel(itemNameText, texts.Translate(nameTerm));
    SetLabel(itemDescriptionText, texts.Translate(descriptionTerm));
}

void InventoryManager::ViewHeartItem() { ViewItem("UI.Inventory.HeartName", "UI.Inventory.HeartDescription"); }

void InventoryManager::ViewRingMultiplierItem() {
    ViewItem("UI.Inventory.CoinMultiplierName", "UI.Inventory.CoinMultiplierDescription");
}

void InventoryManager::ViewScoreMultiplierItem() {
    ViewItem("UI.Inventory.ScoreMultiplierName", "UI.Inventory.ScoreMultiplierDescription");
}

void InventoryManager::ViewMagnetItem() { ViewItem("UI.Inventory.MagnetName", "UI.Inventory.MagnetDescription"); }

void InventoryManager::DisableInventoryUI() {
    SetLabel(itemNameText, "");
    SetLabel(itemDescriptionText, "");
    if (Animator* animator = inventoryUIAnim.Get()) animator->SetTrigger("Close");
    // Hiding waits 0.25 seconds so that the panel is still active while the animator handles
    // "Close". The method is named by a string that matches its entry in GetOperations, so rename
    // both together.
    Invoke("DesactivateInventoryUI", kCloseDelay);
}

void InventoryManager::DesactivateInventoryUI() { SetShown(inventoryUI, false); }

const OperationTable* InventoryManager::GetOperations() const {
    static const Operations<InventoryManager> operations{
        {"EnableInventoryUI", &InventoryManager::EnableInventoryUI},
        {"DisableInventoryUI", &InventoryManager::DisableInventoryUI},
        {"DesactivateInventoryUI", &InventoryManager::DesactivateInventoryUI},
        {"UpdateItemsText", &InventoryManager::UpdateItemsText},
        {"ViewHeartItem", &InventoryManager::ViewHeartItem},
        {"ViewRingMultiplierItem", &InventoryManager::ViewRingMultiplierItem},
        {"ViewScoreMultiplierItem", &InventoryManager::ViewScoreMultiplierItem},
        {"ViewMagnetItem", &InventoryManager::ViewMagnetItem},
    };
    return &operations;
}
