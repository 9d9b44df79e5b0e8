/*
 * Builds the main menu's achievements panel and the row that its list is made of.
 * BuildAchievementsPanel sets up the frame, the close button and an empty grid, and hands back the
 * parts the menu works with. Rows come separately: RegisterStorePanelPrefabs puts
 * BuildAchievementRow in the template registry under kAchievementRowTemplate, so it has to run
 * before a row is made by that name. Row and grid share kRowSize, which keeps the fixed offsets
 * inside a row true to its cell.
 */
#include "Assets/Looks/GameIcons.h"
#include "Assets/Prefabs/MenuPanelParts.h"
#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Prefabs/StorePanelPrefabs.h"
#include "Assets/Scripts/AchPrizeButton.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Render/Sprites.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"

using namespace MenuColors;

namespace {
constexpr int kListColumns = 2;
constexpr int kListRows = 7;
const Vector2 kRowSize{760.0f, 112.0f};
const Vector2 kRowSpacing{24.0f, 10.0f};
constexpr Color kRowColor{0.2f, 0.27f, 0.5f, 1.0f};
constexpr Color kHiddenColor{0.1f, 0.12f, 0.22f, 1.0f};
constexpr Color kLockedPrize{0.5f, 0.52f, 0.6f, 1.0f};
const Vector2 kLeftMiddle{0.0f, 0.5f};

// The prize button: the gift in gold while claimable, greyed once claimed; as the template has it
// (dimmed) until the achievement is earned.
void AddPrizeButton(GameObject& row) {
    Button& button = AddCentredButton(row, "Prize_Button", {1.0f, 0.5f}, {-70.0f, 0.0f}, {110.0f, 92.0f},
                                      Sprites::kGift, {}, {0.7f, 0.7f, 0.78f, 0.6f});
    GameObject& object = button.gameObject();
    AddSoundSource(object);
    AchPrizeButton& prize = object.AddComponent<AchPrizeButton>();
    prize.unlockedPrizeSprite = {std::string(Sprites::kGift), kWhite};
    // The locked sprite is a check mark, not a padlock: it stands for a prize already taken, not
    // for one still to be earned.
    prize.lockedPrizeSprite = {std::string(Sprites::kCheck), kLockedPrize};
    SoundBank& sounds = row.world().Server<SoundBank>();
    prize.errorSFX = sounds.Get("Error");
    prize.prizeSFX = sounds.Get("Prize");
    // The operation is bound by name, so this string has to follow any renaming of ClaimPrize.
    button.onClick.AddListener(prize, "ClaimPrize");
}

// The bar stops short of the progress text, which may read "4900/5000".
void AddProgress(GameObject& row) {
    GameObject& bar = AddWidget(row, "AchievementProgressBar", {kLeftMiddle, {130.0f, -36.0f}, {310.0f, 26.0f}});
    // With the pivot on its left edge, x = 130 is where the bar begins, so it spans 130 to 440 of
    // the row's 760 units.
    bar.GetComponent<RectTransform>()->pivot = kLeftMiddle;
    // A display, not a control: presses pass through it, and it keeps its gold (a disabled slider
    // would be drawn grey on the grey row).
    AddImage(bar, "", kGold).raycastTarget = false;
    bar.AddComponent<Slider>();
    AddLabelAt(row, "AchievementProgress", {1.0f, 0.5f}, {-230.0f, -36.0f}, {170.0f, 36.0f}, "0/1", 28, kGrey,
               TextAnchor::MiddleRight);
}

// The cover of a hidden achievement; "HiddenUI" starts inactive.
void AddHiddenCover(GameObject& row) {
    GameObject& hidden = AddFullScreen(row, "Hidden");
    // Two levels, because an inactive object takes its children with it: "Hidden" stays active as
    // the holder, and only "HiddenUI" is switched.
    GameObject& cover = AddFullScreen(hidden, "HiddenUI");
    AddImage(cover, Sprites::kPanel, kHiddenColor).raycastTarget = false;
    AddIcon(cover, "Lock", kLeftMiddle, {65.0f, 0.0f}, {80.0f, 80.0f}, Sprites::kLock);
    AddCaptionAt(cover, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 80.0f}, "UI.ACH.Hidden", 40, kGrey);
    cover.SetActive(false);
}

// Makes a row that belongs to no achievement yet: name and description are blank and the progress
// reads "0/1" until they are filled in. The cover goes in last so that it comes after everything
// it has to hide.
GameObject& BuildAchievementRow(World& world) {
    GameObject& row = world.CreateGameObject(std::string(kAchievementRowTemplate));
    row.layer = 5;  // the UI layer
    row.AddComponent<RectTransform>().sizeDelta = kRowSize;
    AddImage(row, Sprites::kPanel, kRowColor).raycastTarget = false;
    GameObject& outline = AddFullScreen(row, "Outline");
    AddImage(outline, Sprites::kFrame, {1.0f, 1.0f, 1.0f, 0.25f}).raycastTarget = false;
    AddIcon(row, "AchievementIcon", kLeftMiddle, {65.0f, 0.0f}, {84.0f, 84.0f}, Sprites::kTrophy);
    GameObject& name = AddWidget(row, "AchievementName", {{0.0f, 1.0f}, {130.0f, -4.0f}, {480.0f, 44.0f}});
    AddText(name, "", 36, TextAnchor::MiddleLeft);
    GameObject& description = AddWidget(row, "AchievementDescription", {kLeftMiddle, {130.0f, -8.0f}, {480.0f, 30.0f}});
    AddText(description, "", 26, TextAnchor::MiddleLeft, kGrey);
    AddProgress(row);
    AddPrizeButton(row);
    AddHiddenCover(row);
    return row;
}
}  // namespace

AchievementsPanel BuildAchievementsPanel(GameObject& canvas, MainMenuManager* menuController) {
    const MenuPanelFrame frame =
        AddMenuPanel(canvas, "AchievementsUI", "UI.ACH.Title", "CloseAchievementsButton", {40.0f, 30.0f});
    if (menuController) {
        BindClick(*frame.closeButton, menuController, *menuController, "DisableAchievementsUI");
    } else {  // no controller to animate the close: the panel simply goes
        frame.closeButton->onClick.AddSetActive(*frame.root, false);
    }

    GameObject& list = AddWidget(*frame.body, "AchievementList", {{0.5f, 1.0f}, {0.0f, -135.0f}, {0.0f, 0.0f}});
    RectTransform& listRect = *list.GetComponent<RectTransform>();
    listRect.pivot = {0.5f, 1.0f};
    // One gap fewer than there are cells: 2 * 760 + 24 = 1544 wide and 7 * 112 + 6 * 10 = 844
    // tall.
    listRect.sizeDelta = {kListColumns * kRowSize.x + (kListColumns - 1) * kRowSpacing.x,
                          kListRows * kRowSize.y + (kListRows - 1) * kRowSpacing.y};
    GridLayoutGroup& grid = list.AddComponent<GridLayoutGroup>();
    grid.cellSize = kRowSize;
    grid.spacing = kRowSpacing;
    // Must agree with the width computed above, which leaves room for exactly this many cells side
    // by side.
    grid.columns = kListColumns;

    AchievementsPanel panel;
    panel.root = *frame.root;
    panel.animator = *frame.animator;
    panel.list = list;
    return panel;
}

void RegisterStorePanelPrefabs(TemplateRegistry& templates) {
    templates.Register(std::string(kAchievementRowTemplate), BuildAchievementRow);
}
