/*
 * Dresses a character model in its light or dark material, sells the dark one for gems, and keeps
 * two saved values per playerIndex: one for owning the dark skin, one for wearing it. Start looks
 * up its partners and then restores the look through RememberBuyedSkins, which ends in SetDarkSkin
 * or SetDefaultSkin, the same methods the operation table offers, so a restored look and a chosen
 * one set the checks, material, hair and card alike. The flag isDarkSkinUnlocked decides whether
 * wearing the dark look is stored or stays a preview.
 */
#include "Assets/Scripts/SkinCustomizer.h"

#include "Assets/Scripts/CharacterCustomizer.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/MenuCalls.h"
#include "Assets/Scripts/UnsavedNotice.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Services/LocalizedText.h"
#include "Platform/UI/Image.h"
#include "SavedState/SavedState.h"

void SkinCustomizer::Start() {
    myRenderer = GetComponentInChildren<SkinnedMeshRenderer>(true);
    characterCustomizer = FindObjectOfType<CharacterCustomizer>();
    mainMenuManager = FindObjectOfType<MainMenuManager>();
    // Last, because dressing the model goes through myRenderer, and Wear does nothing until that
    // is found.
    RememberBuyedSkins();
}

void SkinCustomizer::RememberBuyedSkins() {
    SavedState& saved = world().Server<SavedState>();
    const int bought = saved.Get(PlayerSkinKey(playerIndex));
    if (bought == 1) {
        SetShown(darkSkinBuyButton, false);
        isDarkSkinUnlocked = true;
    } else if (bought == 0) {
        SetShown(darkSkinBuyButton, true);
        isDarkSkinUnlocked = false;
    }
    // Ownership is settled first: SetDarkSkin reads isDarkSkinUnlocked, and with a stale false it
    // would show the buy button and store nothing.
    if (saved.WearsDarkSkin(playerIndex)) {
        SetDarkSkin();
    } else {
        SetDefaultSkin();
    }
}

void SkinCustomizer::ShowStoredSkinOnCard() {
    Image* card = cardPortrait.Get();
    if (!card) return;
    // A dark skin tried on but not bought is only a preview: the card keeps the stored look.
    const bool dark = world().Server<SavedState>().Get(PlayerSkinSelectedKey(playerIndex)) == 1;
    card->sprite = dark ? darkPortrait : lightPortrait;
}

void SkinCustomizer::SetDarkSkin() {
    SetShown(darkSkinButtonCheck, true);
    SetShown(defaulSkinButtonCheck, false);
    Wear(darkSkinMat);
    if (isDarkSkinUnlocked) {
        world().Server<SavedState>().Set(PlayerSkinSelectedKey(playerIndex), 1);
    } else {
        SetShown(darkSkinBuyButton, true);  // a preview: nothing is stored
        CaptionBuyButton("UI.Characters.Buy");
    }
    if (brimoHair) ChangeBrimoHairYellow();
    ShowStoredSkinOnCard();
}

void SkinCustomizer::SetDefaultSkin() {
    SetShown(darkSkinBuyButton, false);
    SetShown(darkSkinButtonCheck, false);
    SetShown(defaulSkinButtonCheck, true);
    Wear(defaultSkinMat);
    // Stored without an ownership check, since the light skin is not for sale; going back from a
    // preview therefore writes 0 as well.
    world().Server<SavedState>().Set(PlayerSkinSelectedKey(playerIndex), 0);
    if (brimoHair) ChangeBrimoHairBleu();
    ShowStoredSkinOnCard();
}

void SkinCustomizer::BuyDarkSkin() {
    if (UnsavedNotice::Refuses(*this)) return;
    SavedState& saved = world().Server<SavedState>();
    const int gems = saved.Get(SavedKeys::Gems);
    // Exactly 4 gems are enough and leave 0; with 3 the method returns before the balance, the
    // flag or a saved value has changed.
    if (gems < kDarkSkinPrice) {
        // Said on the button itself, where the player looks after pressing it.
        CaptionBuyButton("UI.Common.NotEnoughGems");
        if (characterCustomizer) characterCustomizer->PlayErrorSFX();
        return;
    }
    saved.Set(SavedKeys::Gems, gems - kDarkSkinPrice);
    isDarkSkinUnlocked = true;
    SetShown(defaulSkinButtonCheck, false);
    SetShown(darkSkinButtonCheck, true);
    if (brimoHair) ChangeBrimoHairYellow();
    Wear(darkSkinMat);
    saved.Set(PlayerSkinKey(playerIndex), 1);
    saved.Set(PlayerSkinSelectedKey(playerIndex), 1);
    if (MainMenuManager* menu = mainMenuManager.Get()) menu->UpdateCoinsAndGemsText();
    SetShown(darkSkinBuyButton, false);
    // Comes after the wearing value is set to 1, because the card is drawn from the saved value
    // and would otherwise keep the light portrait.
    ShowStoredSkinOnCard();
    if (characterCustomizer) characterCustomizer->PlayBuySFX();
}

void SkinCustomizer::CaptionBuyButton(std::string_view term) {
    if (GameObject* buy = darkSkinBuyButton.Get()) SetCaptionTerm(*buy, term);
}

void SkinCustomizer::ChangeBrimoHairYellow() {
    if (Image* hair = brimoHair.Get()) hair->sprite = yellowHair;
}

void SkinCustomizer::ChangeBrimoHairBleu() {
    if (Image* hair = brimoHair.Get()) hair->sprite = blueHair;
}

void SkinCustomizer::Wear(const Material& material) {
    if (SkinnedMeshRenderer* renderer = myRenderer.Get()) renderer->sharedMaterial = material;
}

const OperationTable* SkinCustomizer::GetOperations() const {
    static const Operations<SkinCustomizer> operations{
        {"SetDarkSkin", &SkinCustomizer::SetDarkSkin},
        {"SetDefaultSkin", &SkinCustomizer::SetDefaultSkin},
        {"BuyDarkSkin", &SkinCustomizer::BuyDarkSkin},
        {"RememberBuyedSkins", &SkinCustomizer::RememberBuyedSkins},
        {"ChangeBrimoHairYellow", &SkinCustomizer::ChangeBrimoHairYellow},
        {"ChangeBrimoHairBleu", &SkinCustomizer::ChangeBrimoHairBleu},
    };
    return &operations;
}
