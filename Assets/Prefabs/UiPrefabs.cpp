/*
 * Builds the interface of a run on one canvas, and the achievement notice as a template of its
 * own. BuildRunScreens puts a UIManager on the canvas and hands it to one builder per group of
 * screens, which creates the widgets, stores parts of them in the manager's fields and binds the
 * buttons. A click goes to the manager for its sound and then to the GameManager or the
 * LevelFader. The pause, revive and results screens are left inactive once built, so a run opens
 * with the HUD and the pause button. Two animator controllers describe how the revive screen and
 * the notice come and go.
 */
#include "Assets/Prefabs/UiPrefabs.h"

#include "Assets/Looks/GameIcons.h"
#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Prefabs/UiParts.h"
#include "Assets/Scripts/AnimatorModeController.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/LevelFader.h"
#include "Assets/Scripts/OwnedCountText.h"
#include "Assets/Scripts/PowerUpIndicator.h"
#include "Assets/Scripts/ReviveCountdown.h"
#include "Assets/Scripts/RunSummary.h"
#include "Assets/Scripts/SafeArea.h"
#include "Assets/Scripts/UIManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace {
constexpr int kRunScreensSortingOrder = 10;
// Higher than the run's order, so a notice draws over the pause and results screens too.
constexpr int kNoticeSortingOrder = 50;
// The destinations given to FadeToLevel: both menu buttons pass 1 and RestartButton passes 2.
constexpr int kMenuScene = 1;
constexpr int kRunScene = 2;

using namespace UiLook;

// The click sound, then what the button is for.
void Bind(Button& button, UIManager& ui, Component& target, std::string operation, OperationArgument argument = {}) {
    // Operations are given as strings, so the compiler does not catch a misspelt or renamed one.
    button.onClick.AddListener(ui, "ClickSFX");
    button.onClick.AddListener(target, std::move(operation), std::move(argument));
}

// The screen is returned active; each caller fills it first and then hides it with
// SetActive(false).
GameObject& AddScreen(GameObject& canvas, std::string name) {
    GameObject& screen = AddFullScreen(canvas, std::move(name));
    AddImage(screen, "", kBackdrop);  // also keeps the pointer off what lies beneath
    return screen;
}

// A bar that runs down from its left end: the width of `fill` is set by its owner.
RectTransform& AddTimeBar(GameObject& parent, std::string name, const UiPlace& place, Color color) {
    GameObject& track = AddWidget(parent, name + "Track", place);
    AddImage(track, "", {0.0f, 0.0f, 0.0f, 0.45f}).raycastTarget = false;
    // The fill starts as large as its track, so the bar looks full until its owner changes the
    // width. The name is moved only here, after the track has taken its copy.
    GameObject& fill = AddWidget(track, std::move(name), {{0.0f, 0.5f}, {0.0f, 0.0f}, place.size});
    RectTransform& rect = *fill.GetComponent<RectTransform>();
    // With the pivot on the left end, a new width moves only the right end: half of a 150 unit bar
    // covers its left 75 units.
    rect.pivot = {0.0f, 0.5f};
    AddImage(fill, "", color).raycastTarget = false;
    return rect;
}

// Under the ring count: an icon and how many the player owns.
void AddOwnedCount(GameObject& hud, std::string name, std::string_view icon, const IntKey& key, float y) {
    // Icon and number hang from their top right corners at the same y. The icon covers 55 to 135
    // units from the right edge and the number ends at 190, so longer numbers grow away from the
    // icon.
    GameObject& row = AddWidget(hud, name, {kTopRight, {-55.0f, y}, {80.0f, 80.0f}});
    AddImage(row, icon).raycastTarget = false;
    OwnedCountText& count = row.AddComponent<OwnedCountText>();
    // Only the address is kept, so the key has to outlive the component; a temporary must not be
    // passed here.
    count.key = &key;
    count.label = AddLabel(hud, name + "Text", {kTopRight, {-190.0f, y}, {300.0f, 90.0f}}, "", 52, kWhite,
                           TextAnchor::MiddleRight)
                      .GetComponent<Text>();
}

// Down the left side, under the pause button: the power-up's icon, its seconds and its bar.
void AddPowerUpIndicator(GameObject& hud, std::string name, std::string_view icon, PowerUpIndicator::PowerUp kind,
                         float y) {
    GameObject& slot = AddWidget(hud, name, {kTopLeft, {40.0f, y}, {330.0f, 110.0f}});
    // The script sits on the slot, which stays active, while only the inner object is switched.
    // Hiding the indicator therefore does not deactivate the script along with it.
    PowerUpIndicator& indicator = slot.AddComponent<PowerUpIndicator>();
    indicator.powerUp = kind;
    GameObject& shown = AddFullScreen(slot, name + "Shown");
    AddImage(shown, Sprites::kPanel, {0.05f, 0.08f, 0.2f, 0.55f}).raycastTarget = false;
    GameObject& picture = AddWidget(shown, name + "Icon", {{0.0f, 0.5f}, {55.0f, 0.0f}, {90.0f, 90.0f}});
    AddImage(picture, icon).raycastTarget = false;
    indicator.timeText =
        AddLabel(shown, name + "Seconds", {{0.0f, 0.5f}, {180.0f, 18.0f}, {100.0f, 60.0f}}, "", 44, kWhite)
            .GetComponent<Text>();
    // Has to equal the width given to the bar below, or a full bar would not match its track. The
    // bar begins 180 units in and ends at 330, the slot's own width.
    indicator.fullBarWidth = 150.0f;
    indicator.timeBar = AddTimeBar(shown, name + "Bar", {{0.0f, 0.5f}, {180.0f, -28.0f}, {150.0f, 16.0f}}, kGold);
    indicator.shown = shown;
    shown.SetActive(false);
}

void BuildHud(GameObject& canvas, UIManager& ui) {
    GameObject& hud = AddFullScreen(canvas, "HUD");
    hud.AddComponent<SafeArea>();
    GameObject& badge = AddWidget(hud, "ScoreBadge", {kTopRight, {-40.0f, -40.0f}, {130.0f, 130.0f}});
    ui.scoreImg = AddImage(badge, Sprites::kScoreBadge);
    ui.scoreText = AddLabel(hud, "ScoreText", {kTopRight, {-190.0f, -45.0f}, {520.0f, 120.0f}}, "", 72, kWhite,
                            TextAnchor::MiddleRight)
                       .GetComponent<Text>();
    GameObject& ringIcon = AddWidget(hud, "RingIcon", {kTopRight, {-55.0f, -195.0f}, {100.0f, 100.0f}});
    ui.coinImg = AddImage(ringIcon, Sprites::kRing);
    ui.ringsText = AddLabel(hud, "RingsText", {kTopRight, {-190.0f, -190.0f}, {520.0f, 110.0f}}, "", 60, kGold,
                            TextAnchor::MiddleRight)
                       .GetComponent<Text>();
    // These rows are spaced by hand: the gem icon covers 320 to 400 units below the top, and the
    // heart icon starts at 430.
    AddOwnedCount(hud, "GemsOwned", Sprites::kGem, SavedKeys::Gems, -320.0f);
    AddOwnedCount(hud, "HeartsOwned", Sprites::kHeart, SavedKeys::Heart, -430.0f);
    // The slots are 110 high and 130 apart, which leaves 20 units between them. The first starts
    // 210 below the top, clear of the pause button, which ends at 170.
    AddPowerUpIndicator(hud, "MagnetIndicator", Sprites::kMagnet, PowerUpIndicator::PowerUp::Magnet, -210.0f);
    AddPowerUpIndicator(hud, "DoubleScoreIndicator", Sprites::kDoubleScore, PowerUpIndicator::PowerUp::DoubleScore,
                        -340.0f);
    AddPowerUpIndicator(hud, "ScooterIndicator", Sprites::kScooter, PowerUpIndicator::PowerUp::Scooter, -470.0f);
    // The field takes the HUD group and not the canvas root, so switching it off leaves the other
    // screens under that root alone.
    ui.GUICanvas = hud;
}

void BuildPauseScreen(GameObject& canvas, UIManager& ui, GameManager& game, LevelFader& fader) {
    // The button gets an area beside the HUD, not inside it, so the two can be shown and hidden
    // separately.
    GameObject& pauseArea = AddFullScreen(canvas, "PauseButtonArea");
    pauseArea.AddComponent<SafeArea>();
    Button& pause = AddButton(pauseArea, "PauseButton", {kTopLeft, {40.0f, -40.0f}, {130.0f, 130.0f}}, Sprites::kPause);
    Bind(pause, ui, game, "PauseGame");
    ui.pauseButton = pause.gameObject();

    GameObject& screen = AddScreen(canvas, "PauseScreen");
    GameObject& panel = AddWidget(screen, "PausePanel", {kCentre, {0.0f, 0.0f}, {760.0f, 620.0f}});
    AddImage(panel, Sprites::kPanel, kPanel);
    AddCaptionLabel(panel, "PauseTitle", {kTop, {0.0f, -50.0f}, {700.0f, 130.0f}}, "UI.Pause.Title", 96);
    // Offsets count from the panel's centre: 10 and -170 with a height of 140 leave 40 units
    // between the two buttons.
    Bind(AddButton(panel, "ContinueButton", {kCentre, {0.0f, 10.0f}, {520.0f, 140.0f}}, Sprites::kButton,
                   "UI.Pause.Continue", kGreen),
         ui, game, "ContinueGame");
    Bind(AddButton(panel, "PauseHomeButton", {kCentre, {0.0f, -170.0f}, {520.0f, 140.0f}}, Sprites::kButton,
                   "UI.Pause.Menu", kGrey),
         ui, fader, "FadeToLevel", kMenuScene);
    screen.SetActive(false);
    ui.pauseCanvas = screen;
    // Counts the player back in after the pause, over the running game.
    GameObject& countdown = AddLabel(canvas, "ResumeCountdownText", {kCentre, {0.0f, 80.0f}, {400.0f, 300.0f}}, "",
                                     240, kGold);
    // A child of the canvas and not of the pause screen, so it can be visible while that screen is
    // hidden.
    countdown.SetActive(false);
    ui.resumeCountdownText = countdown.GetComponent<Text>();
}

void BuildReviveScreen(GameObject& canvas, UIManager& ui, GameManager& game) {
    GameObject& screen = AddScreen(canvas, "ReviveScreen");
    Animator& animator = screen.AddComponent<Animator>(ReviveScreenAnimatorController());
    // Unscaled time keeps this animation moving even when the game's time scale is zero.
    animator.updateMode = AnimatorUpdateMode::UnscaledTime;
    GameObject& panel = AddWidget(screen, "RevivePanel", {kCentre, {0.0f, 0.0f}, {860.0f, 880.0f}});
    AddImage(panel, Sprites::kPanel, kPanel);
    AddCaptionLabel(panel, "ReviveTitle", {kTop, {0.0f, -40.0f}, {800.0f, 120.0f}}, "UI.Revive.Title", 84);
    GameObject& heart = AddWidget(panel, "HeartIcon", {kTop, {-90.0f, -190.0f}, {120.0f, 120.0f}});
    AddImage(heart, Sprites::kHeart);
    ui.heartText =
        AddLabel(panel, "HeartText", {kTop, {80.0f, -190.0f}, {240.0f, 120.0f}}, "", 72, kWhite, TextAnchor::MiddleLeft)
            .GetComponent<Text>();
    // Placed on the screen itself, so it is active only while the screen is.
    ReviveCountdown& countdown = screen.AddComponent<ReviveCountdown>();
    countdown.secondsText =
        AddLabel(panel, "ReviveCountdownText", {kTop, {0.0f, -295.0f}, {200.0f, 90.0f}}, "", 72, kGold)
            .GetComponent<Text>();
    countdown.fullBarWidth = 600.0f;
    // The bar is measured from the panel's top and the buttons from its centre. In a panel 880
    // high the bar ends 382 below the top, which is 58 above the centre, and the first button
    // begins at 50, so 8 units part them. A change to the panel's height shifts the two groups
    // against each other.
    countdown.timeBar = AddTimeBar(panel, "ReviveCountdownBar", {kTop, {0.0f, -368.0f}, {600.0f, 14.0f}}, kGold);
    Button& useHeart = AddButton(panel, "ReviveHeartButton", {kCentre, {0.0f, -20.0f}, {600.0f, 140.0f}},
                                 Sprites::kButton, "UI.Revive.UseHeart", kGreen);
    Bind(useHeart, ui, game, "Revive");
    ui.reviveHeartButton = useHeart;
    Bind(AddButton(panel, "ReviveAdButton", {kCentre, {0.0f, -180.0f}, {600.0f, 140.0f}}, Sprites::kButton,
                   "UI.Revive.WatchVideo", kSky),
         ui, game, "WatchADRevive");
    Bind(AddButton(panel, "EndRunButton", {kCentre, {0.0f, -340.0f}, {600.0f, 120.0f}}, Sprites::kButton,
                   "UI.Revive.NoThanks", kGrey),
         ui, game, "SetGameOver");
    screen.SetActive(false);
    ui.reviveCanvas = screen;
    // The closing animation plays only when "Revived" is triggered on this animator, so the
    // GameManager is given a reference to it.
    game.reviveCanvasAnim = animator;
}

// The run's rings and gems side by side under the scores.
void AddRunEarnings(GameObject& canvas, GameObject& screen, GameObject& panel) {
    // On the canvas and not on the results screen, because that screen starts inactive; the
    // component is told separately which screen it serves.
    RunSummary& summary = canvas.AddComponent<RunSummary>();
    summary.resultsScreen = screen;
    GameObject& ringIcon = AddWidget(panel, "RunRingsIcon", {kTop, {-250.0f, -500.0f}, {90.0f, 90.0f}});
    AddImage(ringIcon, Sprites::kRing);
    summary.ringsText = AddLabel(panel, "RunRingsText", {kTop, {-90.0f, -500.0f}, {220.0f, 90.0f}}, "", 60, kGold,
                                 TextAnchor::MiddleLeft)
                            .GetComponent<Text>();
    GameObject& gemIcon = AddWidget(panel, "RunGemsIcon", {kTop, {110.0f, -500.0f}, {90.0f, 90.0f}});
    AddImage(gemIcon, Sprites::kGem);
    summary.gemsText =
        AddLabel(panel, "RunGemsText", {kTop, {270.0f, -500.0f}, {220.0f, 90.0f}}, "", 60, kSky, TextAnchor::MiddleLeft)
            .GetComponent<Text>();
}

void BuildResultsScreen(GameObject& canvas, UIManager& ui, LevelFader& fader) {
    GameObject& screen = AddScreen(canvas, "ResultsScreen");
    GameObject& panel = AddWidget(screen, "ResultsPanel", {kCentre, {0.0f, 0.0f}, {900.0f, 900.0f}});
    AddImage(panel, Sprites::kPanel, kPanel);
    AddCaptionLabel(panel, "ResultsTitle", {kTop, {0.0f, -30.0f}, {840.0f, 110.0f}}, "UI.Results.Title", 90);
    AddCaptionLabel(panel, "ScoreCaption", {kTop, {0.0f, -150.0f}, {700.0f, 60.0f}}, "UI.Results.Score", 44, kGrey);
    ui.gameOverScoreText =
        AddLabel(panel, "GameOverScoreText", {kTop, {0.0f, -210.0f}, {700.0f, 110.0f}}, "", 100).GetComponent<Text>();
    AddCaptionLabel(panel, "HighScoreCaption", {kTop, {0.0f, -330.0f}, {700.0f, 50.0f}}, "UI.Results.Best", 40, kGrey);
    ui.highScoreText =
        AddLabel(panel, "HighScoreText", {kTop, {0.0f, -380.0f}, {700.0f, 80.0f}}, "", 70, kGold).GetComponent<Text>();

    AddRunEarnings(canvas, screen, panel);

    // A new high score takes the place of the best (the same number): trophy, caption, score, over
    // a backing of the panel's own colour.
    GameObject& celebration = AddFullScreen(panel, "NewHighScore");
    // The backing spans 335 to 495 units below the panel's top, and the best score beneath it 380
    // to 460. Its colour is fully opaque, unlike the panel's alpha of 0.96, so the number below
    // cannot show through. The group is created after those labels because it has to lie over
    // them.
    GameObject& backing = AddWidget(celebration, "NewHighScoreBacking", {kTop, {0.0f, -335.0f}, {840.0f, 160.0f}});
    AddImage(backing, "", kPanelMiddle);
    GameObject& stars = AddWidget(celebration, "NewHighscoreBg", {kTop, {-330.0f, -360.0f}, {130.0f, 130.0f}});
    AddImage(stars, Sprites::kTrophy);
    // The trophy has a switch of its own inside the group. Both start inactive, so both must be
    // activated before it can be seen.
    stars.SetActive(false);
    AddCaptionLabel(celebration, "NewHighScoreCaption", {kTop, {-30.0f, -360.0f}, {440.0f, 110.0f}},
                    "UI.Results.NewHighScore", 56, kGold);
    ui.newHighScoreText =
        AddLabel(celebration, "NewHighScoreText", {kTop, {305.0f, -360.0f}, {210.0f, 110.0f}}, "", 72, kGold)
            .GetComponent<Text>();
    celebration.SetActive(false);
    ui.newHighscoreBg = stars;
    ui.newHighScoreSafeArea = celebration;

    // The buttons are 380 wide with their centres 420 apart, which leaves 40 units between them.
    Bind(AddButton(panel, "HomeButton", {kCentre, {-210.0f, -310.0f}, {380.0f, 150.0f}}, Sprites::kButton,
                   "UI.Results.Menu", kGrey),
         ui, fader, "FadeToLevel", kMenuScene);
    Bind(AddButton(panel, "RestartButton", {kCentre, {210.0f, -310.0f}, {380.0f, 150.0f}}, Sprites::kButton,
                   "UI.Results.RunAgain", kGreen),
         ui, fader, "FadeToLevel", kRunScene);
    screen.SetActive(false);
    ui.gameOverCanvas = screen;
}

GameObject& BuildAchievementNotice(World& world) {
    GameObject& root = MakeCanvas(world, std::string(kAchievementNoticeTemplate), kNoticeSortingOrder);
    Animator& animator = root.AddComponent<Animator>(AchievementNoticeAnimatorController());
    // Unscaled time keeps the notice at its normal length when the game runs slowed down or sped
    // up.
    animator.updateMode = AnimatorUpdateMode::UnscaledTime;
    root.AddComponent<AnimatorModeController>();  // freezes with the pause
    GameObject& panel = AddWidget(root, "UI", {kTop, {0.0f, -30.0f}, {1000.0f, 210.0f}});
    // No part of the notice takes the pointer, so buttons beneath it still work while it is up.
    AddImage(panel, Sprites::kPanel, kPanel).raycastTarget = false;
    // No reference to the icon or the labels is kept here, so code that fills them has to find
    // them by these names.
    GameObject& icon = AddWidget(panel, "AchievementIcon", {{0.0f, 0.5f}, {30.0f, 0.0f}, {150.0f, 150.0f}});
    AddImage(icon, Sprites::kTrophy).raycastTarget = false;
    AddLabel(panel, "AchievementName", {{0.0f, 1.0f}, {210.0f, -25.0f}, {760.0f, 80.0f}}, "", 56, kGold,
             TextAnchor::MiddleLeft);
    // The name hangs from the top edge and this label stands on the bottom one. In a panel 210
    // high they cover 25 to 105 and 105 to 185 units from the top, so they meet without
    // overlapping.
    AddLabel(panel, "AchievementDescription", {{0.0f, 0.0f}, {210.0f, 25.0f}, {760.0f, 80.0f}}, "", 40, kWhite,
             TextAnchor::MiddleLeft);
    // Only the panel is hidden; the root stays active, and with it the animator that receives
    // "Unlocked".
    panel.SetActive(false);
    return root;
}
}  // namespace

GameObject& BuildRunScreens(World& world, GameManager& gameManager, LevelFader& fader) {
    GameObject& canvas = MakeCanvas(world, "RunCanvas", kRunScreensSortingOrder);
    AddSoundSource(canvas);
    // Added before the screens, because their builders fill its fields and bind buttons to it.
    UIManager& ui = canvas.AddComponent<UIManager>();
    SoundBank& sounds = world.Server<SoundBank>();
    ui.clickSFX = sounds.Get("Click");
    ui.newHighScoreSFX = sounds.Get("NewHighScore");
    ui.coinMultiplierSprite = std::string(Sprites::kRingX2);

    // This is also the order of the canvas's children, so the full screen backdrops come after the
    // HUD and the pause button they have to cover.
    BuildHud(canvas, ui);
    BuildPauseScreen(canvas, ui, gameManager, fader);
    BuildReviveScreen(canvas, ui, gameManager);
    BuildResultsScreen(canvas, ui, fader);
    return canvas;
}

std::shared_ptr<const AnimatorController> ReviveScreenAnimatorController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Revived");
    // No transition leads here, so it plays only as the state the animator starts in. Key times
    // are fractions of the state's length: the screen grows from 0.85 to full size and fades in
    // over 0.3 seconds.
    controller->AddState("Shown", 0.3f)
        .AddTrack(std::string(UiTracks::kScale), {{0.0f, 0.85f}, {1.0f, 1.0f}})
        .AddTrack(std::string(UiTracks::kAlpha), {{0.0f, 0.0f}, {1.0f, 1.0f}});
    // Swells to 1.15 while fading out over half a second. No transition leaves this state, so the
    // screen ends with alpha 0.
    controller->AddState("Revived", 0.5f)
        .AddTrack(std::string(UiTracks::kScale), {{0.0f, 1.0f}, {1.0f, 1.15f}})
        .AddTrack(std::string(UiTracks::kAlpha), {{0.0f, 1.0f}, {1.0f, 0.0f}});
    // Taken from any state, so a revive granted during the opening animation does not have to wait
    // for it to finish.
    controller->AddAnyStateTransition("Revived").If("Revived");
    return controller;
}

std::shared_ptr<const AnimatorController> AchievementNoticeAnimatorController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Unlocked");
    // A single key is enough here: the alpha stays 0 until an unlock.
    controller->AddState("Hidden", 1.0f, true).AddTrack(std::string(UiTracks::kAlpha), {{0.0f, 0.0f}});
    // Of the 3 seconds, the first 0.24 bring the notice in, it holds until 2.7, and the last 0.3
    // take it out. Both tracks use the same key times, so the slide and the fade stay together.
    controller->AddState("Shown", 3.0f)
        .AddTrack(std::string(UiTracks::kAlpha), {{0.0f, 0.0f}, {0.08f, 1.0f}, {0.9f, 1.0f}, {1.0f, 0.0f}})
        .AddTrack(std::string(UiTracks::kOffsetY), {{0.0f, 220.0f}, {0.08f, 0.0f}, {0.9f, 0.0f}, {1.0f, 220.0f}});
    // May enter itself again, so an unlock that arrives while the notice is up starts the 3
    // seconds afresh.
    controller->AddAnyStateTransition("Shown").If("Unlocked").CanTransitionToSelf();
    // Needs no trigger: the end of "Shown" itself leads back to "Hidden", ready for the next
    // unlock.
    controller->AddTransition("Shown", "Hidden").ExitTime(1.0f);
    return controller;
}

// The notice needs nothing but a world, so it fits a template. The run's screens also need a
// GameManager and a LevelFader, so they are built by a direct call to BuildRunScreens.
void RegisterUiPrefabs(TemplateRegistry& templates) {
    templates.Register(std::string(kAchievementNoticeTemplate), BuildAchievementNotice);
}
