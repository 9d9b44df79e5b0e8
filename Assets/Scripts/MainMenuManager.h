#pragma once
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Core.h"

class Animator;
class AudioSource;
class Image;
class Text;

// The main menu: the player's name, picture and balances, the one-time welcome reward, and the
// opening and closing of the menu's panels, with the menu's click and select sounds.
class MainMenuManager : public Component {
public:
    Ref<Text> coinText;
    Ref<Text> GemText;
    Ref<GameObject> characterStuff;
    Ref<GameObject> characterModel;
    Ref<Text> characterShopRingsText;
    Ref<Text> characterShopGemText;
    Ref<Text> shopcoinText;
    Ref<Text> shopGemText;
    // The stored hearts, on the main screen and in the shop.
    Ref<Text> heartText;
    Ref<Text> shopHeartText;
    Ref<GameObject> SettingsUI;
    // Closes SettingsUI, which is shown and hidden through its own reference.
    Ref<Animator> settingUIAnim;
    std::vector<std::string> SettingsUISubTextSentences;
    Ref<Text> SettingUISubText;
    Ref<GameObject> achievementsUI;
    Ref<Animator> AchievementsUIAnim;
    Ref<GameObject> leaderboardUI;
    // The animator stands for the whole panel: its game object is what gets shown and hidden.
    Ref<Animator> languageUI;
    // In the order of kMenuLanguages, as is flagsSprite: index 0 is "en-US", index 5 is "ko".
    std::vector<Ref<GameObject>> languageChecks;
    Ref<Image> flagImg;
    std::vector<std::string> flagsSprite;
    Ref<GameObject> achievementPrizeUI;
    Ref<Text> userNameText;
    Ref<Image> playerImg;
    // Indexed by the saved SelectedPlayer value.
    std::vector<std::string> playersSprites;
    Ref<GameObject> welcomReward;
    AudioClipPtr menuMusic;
    AudioClipPtr clickSFX;
    AudioClipPtr selectSFX;
    AudioClipPtr rewardSFX;
    Ref<AudioSource> myAudioSource;

    void Start() override;

    void CheckForSavedStuff();
    void UpdateCoinsAndGemsText();
    void ChangePlayerImg(int playerIndex);
    void EnableWelcomReward();
    void ClaimWelcomReward();
    void DisableWelcomReward();
    void ClaimGem();
    // The free gem's button: a rewarded video, whose completion claims the gem.
    void WatchAdForGem();
    void EnableAchievementsPrizeUI();
    void EnableCharacterStuff();
    void EnableCharacterModels();
    void DisableCharacterStuff();
    void DisableCharacterPanel();
    void DisableCharacterUI();
    void EnableSettingsUI();
    void DisableSettingsUI();
    void DesactivateSettingsUI();
    void DisableLeaderboardUI();
    void DisableLeaderboardPanel();
    void ShowAchievements(GameObject* parent);
    void DisableAchievementsUI();
    void DesactivateAchievementsUI();
    void EnableLanguageUI();
    // The check mark on the current language's button.
    void ShowLanguageCheck();
    void DisableLanguageUI();
    void DisableLanguage();
    void ClickSFX();
    void SelectSFX();
    void ResetGame();
    void RateUs();

    const OperationTable* GetOperations() const override;

private:
    void ShowCurrentFlag();
    // The player's name, picture and balances as stored.
    void ShowSavedGame();
};
