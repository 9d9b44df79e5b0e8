/*
 * Drives the main menu on top of the saved game: balances, name and picture are read from
 * SavedState, and whatever changes a balance writes there first and then refreshes the labels.
 * Panels open by being activated. Most close in two steps: a "Close" trigger starts the animation,
 * and a delayed call by name deactivates the object afterwards. Scene references and the
 * achievement registry may be absent, and the methods then skip that part of their work.
 */
#include "Assets/Scripts/MainMenuManager.h"

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Scripts/ADManager.h"
#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/CharacterCustomizer.h"
#include "Assets/Scripts/CountUpText.h"
#include "Assets/Scripts/MenuCalls.h"
#include "Assets/Scripts/MenuLanguages.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Services/Localization.h"
#include "Platform/Services/OpenUrl.h"
#include "Platform/Services/RatingPrompt.h"
#include "Platform/Settings/Settings.h"
#include "SavedState/SavedState.h"

namespace {
constexpr float kWelcomeRewardDelay = 0.5f;
constexpr float kWelcomeRewardCloseDelay = 0.25f;
constexpr float kCharacterModelsDelay = 0.15f;
constexpr float kCharacterPanelCloseDelay = 0.1f;
// Time given to the closing animation before the panel is deactivated; an inactive object no
// longer animates, so a shorter delay could cut the animation off.
constexpr float kPanelCloseDelay = 0.25f;

constexpr int kWelcomeRings = 500;
constexpr int kWelcomeGems = 5;
constexpr int kWelcomeHearts = 1;

// Only starts the closing animation. The object stays active, so each caller must also schedule
// the call that hides it.
void FireClose(const Ref<Animator>& animator) {
    if (Animator* panel = animator.Get()) panel->SetTrigger("Close");
}
// The panel's own state machine, for panels whose object carries it.
Ref<Animator> AnimatorOf(const Ref<GameObject>& object) {
    GameObject* target = object.Get();
    return target ? Ref<Animator>(target->GetComponent<Animator>()) : Ref<Animator>();
}
// Null when no registry is alive, so callers test the result before using it.
AchievementManager* Registry() { return AchievementManager::achievementManagerInstance.Target(); }
// A balance counts up to a gain where its label can.
void ShowBalance(const Ref<Text>& label, int value) {
    Text* text = label.Get();
    if (!text) return;
    // Labels with a counter are given the target value and left to reach it; writing their text
    // here as well would compete with the counter.
    if (CountUpText* counter = text->GetComponent<CountUpText>()) {
        counter->CountTo(value);
    } else {
        text->text = std::to_string(value);
    }
}
}  // namespace

void MainMenuManager::Start() {
    world().Server<RatingPrompt>().ShowIfConditionsMet();
    myAudioSource = GetComponent<AudioSource>();
    if (AudioManager* music = AudioManager::instance.Target()) music->ChangeMusic(menuMusic);
    if (AchievementManager* registry = Registry()) {
        // The registry outlives the scene, so it is handed the notice object of the menu just
        // loaded. If none is found, its earlier reference is left alone.
        if (GameObject* notice = world().Find("AchievementUnlocked")) registry->achievementUnlockedNotif = notice;
    }
    ShowSavedGame();
    CheckForSavedStuff();
}

// Only reads the saved game, so it can be repeated at will: Start uses it for the first display
// and ResetGame to show the state after erasing.
void MainMenuManager::ShowSavedGame() {
    const SavedState& saved = world().Server<SavedState>();
    SetLabel(userNameText, saved.Get(SavedKeys::Username));
    ChangePlayerImg(saved.Get(SavedKeys::SelectedPlayer));
    UpdateCoinsAndGemsText();
}

void MainMenuManager::CheckForSavedStuff() {
    // The flag stays 0 until the reward is claimed, so the offer comes back each time the menu
    // starts until then.
    if (world().Server<SavedState>().Get(SavedKeys::WelcomReward) == 0)
        Invoke("EnableWelcomReward", kWelcomeRewardDelay);
}

// Has to be called after any change to the stored rings, gems or hearts, as the labels don't
// follow SavedState by themselves. The same balance appears in several places, and all its labels
// are set together so they agree.
void MainMenuManager::UpdateCoinsAndGemsText() {
    const SavedState& saved = world().Server<SavedState>();
    const int rings = saved.Get(SavedKeys::Rings);
    const int gems = saved.Get(SavedKeys::Gems);
    // The list holds pointers to the member references, so they are not copied for the loop.
    for (const Ref<Text>* label : {&characterShopRingsText, &coinText, &shopcoinText}) ShowBalance(*label, rings);
    for (const Ref<Text>* label : {&characterShopGemText, &GemText, &shopGemText}) ShowBalance(*label, gems);
    for (const Ref<Text>* label : {&heartText, &shopHeartText}) ShowBalance(*label, saved.Get(SavedKeys::Heart));
}

void MainMenuManager::ChangePlayerImg(int playerIndex) {
    Image* picture = playerImg.Get();
    // An index outside the list keeps the current picture: with four sprites, 0 to 3 are accepted.
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (!picture || playerIndex < 0 || playerIndex >= static_cast<int>(playersSprites.size())) return;
    picture->sprite = playersSprites[static_cast<size_t>(playerIndex)];
}

void MainMenuManager::EnableWelcomReward() { SetShown(welcomReward, true); }

// Marks the reward as claimed, which stops CheckForSavedStuff from offering it again, and adds to
// the balances instead of replacing them: 120 rings become 620. The labels are refreshed once,
// after all three gains are stored.
void MainMenuManager::ClaimWelcomReward() {
    SavedState& saved = world().Server<SavedState>();
    saved.Set(SavedKeys::WelcomReward, 1);
    PlayOneShot(myAudioSource, rewardSFX);
    saved.Add(SavedKeys::Rings, kWelcomeRings);
    saved.Add(SavedKeys::Gems, kWelcomeGems);
    saved.Add(SavedKeys::Heart, kWelcomeHearts);
    UpdateCoinsAndGemsText();
    FireClose(AnimatorOf(welcomReward));
    Invoke("DisableWelcomReward", kWelcomeRewardCloseDelay);
}

void MainMenuManager::DisableWelcomReward() { SetShown(welcomReward, false); }

void MainMenuManager::ClaimGem() {
    world().Server<SavedState>().Add(SavedKeys::Gems, 1);
    UpdateCoinsAndGemsText();
    SelectSFX();
}

// The flags tell the ad manager which gift the video is for, so they are set before it is shown.
// The revive flag is cleared too, so that a request left from earlier can't stand beside the gem.
void MainMenuManager::WatchAdForGem() {
    ADManager* ads = ADManager::Instance.Target();
    if (!ads) return;
    ads->isReviveGift = false;
    ads->isMenuGemGift = true;
    ads->ShowRewarded();
}

void MainMenuManager::EnableAchievementsPrizeUI() { SetShown(achievementPrizeUI, true); }

// The selection text is set before the panel appears, so it doesn't show an outdated one. The
// models follow 0.15 s after the panel.
void MainMenuManager::EnableCharacterStuff() {
    if (CharacterCustomizer* selector = FindObjectOfType<CharacterCustomizer>()) selector->SetSelectedPlayerText();
    SetShown(characterStuff, true);
    Invoke("EnableCharacterModels", kCharacterModelsDelay);
}

void MainMenuManager::EnableCharacterModels() { SetShown(characterModel, true); }

// Closes in three timed steps: the models' animation starts at once, the panel's after 0.1 s, and
// DisableCharacterUI hides both 0.25 s later, 0.35 s in all. Each step schedules the next, so
// calling a later one directly skips the animations before it.
void MainMenuManager::DisableCharacterStuff() {
    FireClose(AnimatorOf(characterModel));
    Invoke("DisableCharacterPanel", kCharacterPanelCloseDelay);
}

void MainMenuManager::DisableCharacterPanel() {
    FireClose(AnimatorOf(characterStuff));
    Invoke("DisableCharacterUI", kPanelCloseDelay);
}

void MainMenuManager::DisableCharacterUI() {
    SetShown(characterModel, false);
    SetShown(characterStuff, false);
}

void MainMenuManager::EnableSettingsUI() {
    // Only the first sentence is used; with an empty list the label keeps its text.
    if (!SettingsUISubTextSentences.empty()) SetLabel(SettingUISubText, SettingsUISubTextSentences.front());
    SetShown(SettingsUI, true);
    // Brings the flag in line with the current language each time the settings open.
    ShowCurrentFlag();
}

void MainMenuManager::DisableSettingsUI() {
    FireClose(settingUIAnim);
    Invoke("DesactivateSettingsUI", kPanelCloseDelay);
}

void MainMenuManager::DesactivateSettingsUI() { SetShown(SettingsUI, false); }

void MainMenuManager::DisableLeaderboardUI() {
    FireClose(AnimatorOf(leaderboardUI));
    Invoke("DisableLeaderboardPanel", kPanelCloseDelay);
}

void MainMenuManager::DisableLeaderboardPanel() { SetShown(leaderboardUI, false); }

void MainMenuManager::ShowAchievements(GameObject* parent) {
    SetShown(achievementsUI, true);
    // Without a parent to fill, or without a registry, the panel still opens but its list is not
    // populated.
    if (AchievementManager* registry = Registry(); registry && parent) registry->PopulateAchievementList(parent);
}

void MainMenuManager::DisableAchievementsUI() {
    FireClose(AchievementsUIAnim);
    Invoke("DesactivateAchievementsUI", kPanelCloseDelay);
}

void MainMenuManager::DesactivateAchievementsUI() { SetShown(achievementsUI, false); }

void MainMenuManager::EnableLanguageUI() {
    ShowLanguageCheck();
    if (Animator* panel = languageUI.Get()) panel->gameObject().SetActive(true);
}

// Goes through all the marks, so the previous language's mark is switched off in the same pass.
// The marks must be in the order of kMenuLanguages: "ja" has index 4 and lights the fifth.
void MainMenuManager::ShowLanguageCheck() {
    const std::optional<int> current = MenuLanguageIndex(world().Server<Localization>().CurrentLanguage());
    for (int i = 0; i < static_cast<int>(languageChecks.size()); ++i) {
        // An empty optional equals no integer, so a language outside the table leaves every mark
        // hidden.
        SetShown(languageChecks[static_cast<size_t>(i)], current == i);
    }
}

// A language is chosen while the panel is open, so closing it is the moment to bring the settings
// flag and the achievement texts up to date.
void MainMenuManager::DisableLanguageUI() {
    ShowCurrentFlag();
    if (AchievementManager* registry = Registry()) registry->TranslateAchievements();
    FireClose(languageUI);
    Invoke("DisableLanguage", kPanelCloseDelay);
}

void MainMenuManager::DisableLanguage() {
    // The reference is to the panel's Animator, so the object is reached through it; SetShown
    // takes object references only.
    if (Animator* panel = languageUI.Get()) panel->gameObject().SetActive(false);
}

void MainMenuManager::ClickSFX() { PlayOneShot(myAudioSource, clickSFX); }

void MainMenuManager::SelectSFX() { PlayOneShot(myAudioSource, selectSFX); }

// The order matters: the saved game must be erased before the registry reloads and before the menu
// reads it again. The welcome reward's flag goes too, but the offer is checked in Start, so it
// comes with the next start of the menu.
void MainMenuManager::ResetGame() {
    world().Server<SavedState>().EraseAll();
    // The registry lives across scenes with its records in memory: left as they were, its next
    // progress report would write the erased progress back.
    if (AchievementManager* registry = Registry()) registry->LoadAchievementData();
    // The player sees it done: the menu shows the empty saved game at once, with the settings closed.
    ShowSavedGame();
    DisableSettingsUI();
}

void MainMenuManager::RateUs() { world().Server<OpenUrl>().Open(world().Server<Settings>().storePageUrl); }

void MainMenuManager::ShowCurrentFlag() {
    const std::optional<int> current = MenuLanguageIndex(world().Server<Localization>().CurrentLanguage());
    Image* flag = flagImg.Get();
    // A language outside the table, or one without a sprite in the list, leaves the flag as it is.
    // The index can't be negative, so only the upper end is tested.
    if (!flag || !current || *current >= static_cast<int>(flagsSprite.size())) return;
    flag->sprite = flagsSprite[static_cast<size_t>(*current)];
}

// The strings this class gives to Invoke are all keys here, so a new delayed step needs its entry
// and a renamed one must change in both places. The table is static: it is built on the first call
// and shared by all instances.
const OperationTable* MainMenuManager::GetOperations() const {
    static const Operations<MainMenuManager> operations{
        {"CheckForSavedStuff", &MainMenuManager::CheckForSavedStuff},
        {"UpdateCoinsAndGemsText", &MainMenuManager::UpdateCoinsAndGemsText},
        {"ChangePlayerImg", &MainMenuManager::ChangePlayerImg},
        {"EnableWelcomReward", &MainMenuManager::EnableWelcomReward},
        {"ClaimWelcomReward", &MainMenuManager::ClaimWelcomReward},
        {"DisableWelcomReward", &MainMenuManager::DisableWelcomReward},
        {"ClaimGem", &MainMenuManager::ClaimGem},
        {"WatchAdForGem", &MainMenuManager::WatchAdForGem},
        {"EnableAchievementsPrizeUI", &MainMenuManager::EnableAchievementsPrizeUI},
        {"EnableCharacterStuff", &MainMenuManager::EnableCharacterStuff},
        {"EnableCharacterModels", &MainMenuManager::EnableCharacterModels},
        {"DisableCharacterStuff", &MainMenuManager::DisableCharacterStuff},
        {"DisableCharacterPanel", &MainMenuManager::DisableCharacterPanel},
        {"DisableCharacterUI", &MainMenuManager::DisableCharacterUI},
        {"EnableSettingsUI", &MainMenuManager::EnableSettingsUI},
        {"DisableSettingsUI", &MainMenuManager::DisableSettingsUI},
        {"DesactivateSettingsUI", &MainMenuManager::DesactivateSettingsUI},
        {"DisableLeaderboardUI", &MainMenuManager::DisableLeaderboardUI},
        {"DisableLeaderboardPanel", &MainMenuManager::DisableLeaderboardPanel},
        {"ShowAchievements", &MainMenuManager::ShowAchievements},
        {"DisableAchievementsUI", &MainMenuManager::DisableAchievementsUI},
        {"DesactivateAchievementsUI", &MainMenuManager::DesactivateAchievementsUI},
        {"EnableLanguageUI", &MainMenuManager::EnableLanguageUI},
        {"ShowLanguageCheck", &MainMenuManager::ShowLanguageCheck},
        {"DisableLanguageUI", &MainMenuManager::DisableLanguageUI},
        {"DisableLanguage", &MainMenuManager::DisableLanguage},
        {"ClickSFX", &MainMenuManager::ClickSFX},
        {"SelectSFX", &MainMenuManager::SelectSFX},
        {"ResetGame", &MainMenuManager::ResetGame},
        {"RateUs", &MainMenuManager::RateUs},
    };
    return &operations;
}
