#pragma once
#include "Assets/Scripts/MenuCalls.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Core.h"

class AudioSource;
class Button;
class Image;

// The prize button of one achievement row: claimable once the achievement is unlocked, two gems
// once, and inert for good after the claim.
class AchPrizeButton : public Component {
public:
    int AchIndex = 0;  // the row, from 1
    ImageLook unlockedPrizeSprite;
    ImageLook lockedPrizeSprite;
    AudioClipPtr errorSFX;
    AudioClipPtr prizeSFX;
    bool isUnlocked = false;
    bool isCollected = false;
    Ref<AudioSource> myAudiosource;
    Ref<Image> myImage;
    Ref<Button> myButton;

    void Awake() override;

    void CheckIfCollected();
    void UnlockButton();
    void DisablePrize();
    void ClaimPrize();

    const OperationTable* GetOperations() const override;

private:
    void ShowLook(const ImageLook& look);
    void MakeInert();
};
