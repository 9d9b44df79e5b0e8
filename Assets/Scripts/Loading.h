#pragma once
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Core.h"

class AudioSource;
class InputField;
class LevelFader;
class Slider;
class Text;

// The loading screen: fills the bar for at least 2.5 s, then moves on to the menu, or on the very
// first launch asks for the player's name with the language panel beside it.
class Loading : public Component {
public:
    Ref<LevelFader> levelFader;
    Ref<GameObject> NamePOPUP;
    Ref<GameObject> LanguageUI;
    Ref<InputField> nameInputField;
    std::vector<std::string> badWords;  // lower case
    AudioClipPtr errorSFX;
    AudioClipPtr clickSFX;
    AudioClipPtr selectSFX;
    AudioClipPtr menuMusic;  // starts under the bar and plays on into the menu
    Ref<Slider> loadingSlider;
    Ref<Text> percentageText;
    bool isLoadingFinished = false;
    Ref<AudioSource> myAudioSource;

    void Start() override;
    void Update() override;

    void EndLoading();
    void SetUserName();
    void PlaySelectSFX();
    void PlayClickSFX();
    // The name field refused a character: the player hears it was not typed.
    void PlayErrorSFX();

    const OperationTable* GetOperations() const override;

private:
    void KeepTheNameFieldFocused();
    void ShowPercentage(const std::string& percentage);
};
