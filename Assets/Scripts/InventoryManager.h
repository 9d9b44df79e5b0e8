#pragma once
#include "Platform/Core/Core.h"

class Animator;
class Text;

// The menu's inventory: how many of each run item the player owns and, for the item tapped, its
// name and description. It only reads the counts.
class InventoryManager : public Component {
public:
    Ref<GameObject> inventoryUI;
    Ref<Animator> inventoryUIAnim;
    Ref<Text> heartItemText;
    Ref<Text> ringMultiplierItemText;
    Ref<Text> scoreMultiplierText;
    Ref<Text> magnetText;
    Ref<Text> itemNameText;
    Ref<Text> itemDescriptionText;

    void EnableInventoryUI();
    void DisableInventoryUI();
    void DesactivateInventoryUI();
    void UpdateItemsText();
    void ViewHeartItem();
    void ViewRingMultiplierItem();
    void ViewScoreMultiplierItem();
    void ViewMagnetItem();

    const OperationTable* GetOperations() const override;

private:
    void ViewItem(std::string_view nameTerm, std::string_view descriptionTerm);
};
