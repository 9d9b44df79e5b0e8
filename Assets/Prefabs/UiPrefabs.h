#pragma once
#include <memory>
#include <string_view>

class AnimatorController;
class GameManager;
class GameObject;
class LevelFader;
class TemplateRegistry;
class World;

// The unlock notice every scene with achievements holds, named "AchievementUnlocked": a hidden "UI"
// panel with "AchievementIcon", "AchievementName" and "AchievementDescription", shown by "Unlocked".
inline constexpr std::string_view kAchievementNoticeTemplate = "AchievementUnlocked";

// The run's screens on one canvas, with the UIManager on its root: the HUD, the pause button, the
// pause, revive and results screens. Buttons (named for clicking by name) call the scene's
// GameManager, UIManager and LevelFader:
//   PauseButton, ContinueButton, PauseHomeButton, ReviveHeartButton, ReviveAdButton, EndRunButton,
//   HomeButton (to the menu), RestartButton (a new run).
GameObject& BuildRunScreens(World& world, GameManager& gameManager, LevelFader& fader);

// The revive screen's state machine: "Shown" while it is up, "Revived" once a revive is granted.
std::shared_ptr<const AnimatorController> ReviveScreenAnimatorController();
// The notice's: hidden, then shown for a few seconds at each "Unlocked".
std::shared_ptr<const AnimatorController> AchievementNoticeAnimatorController();

void RegisterUiPrefabs(TemplateRegistry& templates);
