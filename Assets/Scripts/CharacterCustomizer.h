#pragma once
#include <vector>

#include "Assets/Scripts/MenuCalls.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Core.h"

class AudioSource;
class MainMenuManager;

// The character panel: shows one of the three characters at a time, sells the two that are not
// owned from the start and stores the one to run with.
class CharacterCustomizer : public Component {
public:
    static constexpr int kCharacterPrice = 500;

    std::vector<Ref<GameObject>> playerModels;
    // Per character: its select button (image, button and label found below it, first of each).
    std::vector<Ref<GameObject>> playerSelectButtons;
    // Per character: its show button, whose first child marks the saved character.
    std::vector<Ref<GameObject>> playerShowButtons;
    Ref<GameObject> buyGirlButton;
    Ref<GameObject> buyHeroButton;
    AudioClipPtr buySFX;
    AudioClipPtr errorSFX;
    AudioClipPtr selectSFX;
    ImageLook regularSelecteImg;
    ImageLook greenSelecteImg;
    int selectedPlayer = 0;
    int savedPlayer = 0;
    Ref<MainMenuManager> mainMenuManager;  // absent outside the menu
    Ref<AudioSource> myAudioSource;

    void Start() override;

    void ShowPlayer(int playerIndex);
    // Stores the character on show, when the player owns it.
    void SelectPlayer();
    void BuyGirl();
    void BuyHero();
    void SetSavedPlayer();
    void SetSelectedPlayerText();
    void PlaySelectSFX();
    void PlayBuySFX();
    void PlayErrorSFX();

    // Character 0 always; 1 and 2 once bought.
    bool IsOwned(int playerIndex) const;

    const OperationTable* GetOperations() const override;

private:
    void MarkAsSaved(int index, std::string_view term);
    void ResetButtons();
    void LabelSelectButton(int index, std::string_view term);
    void ShowBuyButtonFor(int playerIndex);
    const Ref<GameObject>* BuyButtonOf(int playerIndex) const;
    void BuyCharacter(int playerIndex);
    GameObject* At(const std::vector<Ref<GameObject>>& objects, int index) const;
};
