#pragma once
#include <string>
#include <string_view>

#include "Platform/Core/Core.h"
#include "Platform/Render/Material.h"

class CharacterCustomizer;
class Image;
class MainMenuManager;
class SkinnedMeshRenderer;

// On a menu character model: sells that character's dark skin for gems and stores which skin it
// wears. The dark look can be tried on before it is bought; only a bought one is stored.
class SkinCustomizer : public Component {
public:
    static constexpr int kDarkSkinPrice = 4;

    Material defaultSkinMat;
    Material darkSkinMat;
    Ref<GameObject> defaulSkinButtonCheck;
    Ref<GameObject> darkSkinButtonCheck;
    Ref<GameObject> darkSkinBuyButton;
    int playerIndex = 0;
    Ref<Image> brimoHair;  // optional
    std::string yellowHair;
    std::string blueHair;
    Ref<SkinnedMeshRenderer> myRenderer;
    // The character's card in the panel: its picture follows the stored skin (optional).
    Ref<Image> cardPortrait;
    std::string lightPortrait;
    std::string darkPortrait;
    bool isDarkSkinUnlocked = false;
    Ref<CharacterCustomizer> characterCustomizer;
    Ref<MainMenuManager> mainMenuManager;  // absent outside the menu

    void Start() override;

    void SetDarkSkin();
    void SetDefaultSkin();
    void BuyDarkSkin();
    void RememberBuyedSkins();
    void ChangeBrimoHairYellow();
    void ChangeBrimoHairBleu();
    // Also before this model first shows: every card tells its character's stored skin.
    void ShowStoredSkinOnCard();
    // The buy button's caption: what it does, or why it did not.
    void CaptionBuyButton(std::string_view term);

    const OperationTable* GetOperations() const override;

private:
    void Wear(const Material& material);
};
