#pragma once

class Button;
class AudioSettings;
class GameObject;
class LevelFader;
class MainMenuManager;

// The menu's own screens on its canvas, wired to the menu controller. Buttons are named for
// clicking by name:
//   main screen: PlayButton, ShopButton, InventoryButton, CharactersButton, SettingsButton,
//     LeaderboardButton, AchievementsButton, ClaimGemButton; labels "Coins/Text", "Gems/Text",
//     "UserNameText" and the picture "PlayerImage";
//   welcome reward: ClaimWelcomRewardButton;
//   settings: MusicSlider, SoundSlider, LanguagePanelButton, RateUsButton, ResetGameButton (its
//     confirmation: ResetConfirmButton, ResetCancelButton), CloseSettingsButton;
//   language panel: LanguageButton_<code>, CloseLanguageButton;
//   leaderboard: ten rows "Row<n>" with "Name" and "Score", CloseLeaderboardButton;
//   prize notice: OKButton.
// The main screen's buttons that open the store's panels are returned for the caller to bind.
struct MainScreenButtons {
    GameObject* shop = nullptr;
    GameObject* inventory = nullptr;
    GameObject* characters = nullptr;
    GameObject* achievements = nullptr;
    GameObject* leaderboard = nullptr;
};
MainScreenButtons BuildMainScreen(GameObject& canvas, MainMenuManager& menu, LevelFader& fader);
void BuildWelcomeReward(GameObject& canvas, MainMenuManager& menu);
// Returns its button that opens the options panel.
Button& BuildSettingsPanel(GameObject& canvas, MainMenuManager& menu, AudioSettings& audio);
void BuildLanguagePanel(GameObject& canvas, MainMenuManager& menu);
// The player's options (motion, contrast, hazard colours, text size, keys); the settings panel
// opens it.
GameObject& BuildOptionsPanel(GameObject& canvas, MainMenuManager& menu);
// The table's rows live in the panel; the client and table components sit on an object of the
// canvas that stays active, so the table keeps refreshing while the menu lasts.
void BuildLeaderboardPanel(GameObject& canvas, MainMenuManager& menu);
void BuildPrizeNotice(GameObject& canvas, MainMenuManager& menu);
// The notice that progress cannot be saved right now, above every other panel of the canvas.
void BuildUnsavedNotice(GameObject& canvas);
