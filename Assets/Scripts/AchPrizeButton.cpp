/*
 * Takes one prize button from locked through unlocked to collected. The claim is stored in
 * SavedState under a key made from AchIndex, and CheckIfCollected restores it. ClaimPrize gives
 * the reward, stores the claim and then marks the button collected.
 */
#include "Assets/Scripts/AchPrizeButton.h"

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Scripts/UnsavedNotice.h"
#include "Platform/UI/Button.h"
#include "SavedState/SavedState.h"

void AchPrizeButton::Awake() {
    myAudiosource = GetComponent<AudioSource>();
    myImage = GetComponent<Image>();
    myButton = GetComponent<Button>();
}

void AchPrizeButton::CheckIfCollected() {
    if (world().Server<SavedState>().Get(AchPrizeKey(AchIndex)) == 1) DisablePrize();
}

void AchPrizeButton::DisablePrize() {
    isCollected = true;
    MakeInert();
}

void AchPrizeButton::UnlockButton() {
    // Keeps a collected button closed whichever comes first: after an earlier unlock, DisablePrize
    // restores the locked look and turns the button off.
    if (isCollected) return;
    isUnlocked = true;
    ShowLook(unlockedPrizeSprite);
}

void AchPrizeButton::ClaimPrize() {
    // A locked button is not made inert here, so pressing it answers with the error sound.
    if (!isUnlocked) {
        PlayOneShot(myAudiosource, errorSFX);
        return;
    }
    // A refusal returns before anything changes, so the prize stays claimable.
    if (UnsavedNotice::Refuses(*this)) return;
    PlayOneShot(myAudiosource, prizeSFX);
    MakeInert();
    if (AchievementManager* registry = AchievementManager::achievementManagerInstance.Target()) {
        registry->GiveAchReward();
    }
    world().Server<SavedState>().Set(AchPrizeKey(AchIndex), 1);
    DisablePrize();
}

void AchPrizeButton::ShowLook(const ImageLook& look) {
    if (Image* image = myImage.Get()) look.ApplyTo(*image);
}

void AchPrizeButton::MakeInert() {
    ShowLook(lockedPrizeSprite);
    if (Button* button = myButton.Get()) button->interactable = false;
}

const OperationTable* AchPrizeButton::GetOperations() const {
    static const Operations<AchPrizeButton> operations{
        {"CheckIfCollected", &AchPrizeButton::CheckIfCollected},
        {"UnlockButton", &AchPrizeButton::UnlockButton},
        {"DisablePrize", &AchPrizeButton::DisablePrize},
        {"ClaimPrize", &AchPrizeButton::ClaimPrize},
    };
    return &operations;
}
