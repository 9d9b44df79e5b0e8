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
// Three columns of five rows; upright, two columns of seven taller rows. A row is a fingertip
// tall for its prize button.
constexpr int kListColumns = 3;
constexpr int kListRows = 5;
const Vector2 kRowSize{560.0f, 150.0f};
constexpr int kUprightListColumns = 2;
constexpr int kUprightListRows = 7;
const Vector2 kUprightRowSize{440.0f, 200.0f};
const Vector2 kRowSpacing{20.0f, 12.0f};
constexpr Color kRowColor{0.2f, 0.27f, 0.5f, 1.0f};
constexpr Color kHiddenColor{0.1f, 0.12f, 0.22f, 1.0f};
constexpr Color kLockedPrize{0.5f, 0.52f, 0.6f, 1.0f};
const Vector2 kLeftMiddle{0.0f, 0.5f};

// The prize button: the gift in gold while claimable, greyed once claimed; as the template has it
// (dimmed) until the achievement is earned.
void AddPrizeButton(GameObject& row) {
    Button& button = AddCentredButton(row, "Prize_Button", {1.0f, 0.5f}, {-80.0f, 0.0f}, {146.0f, 146.0f},
                                      Sprites::kGift, {}, {0.7f, 0.7f, 0.78f, 0.6f});
    GameObject& object = button.gameObject();
    PlaceUpright(object, {{1.0f, 0.5f}, {-75.0f, 20.0f}, {146.0f, 146.0f}});
    AddSoundSource(object);
    AchPrizeButton& prize = object.AddComponent<AchPrizeButton>();
    prize.unlockedPrizeSprite = {std::string(Sprites::kGift), kWhite};
    prize.lockedPrizeSprite = {std::string(Sprites::kCheck), kLockedPrize};
    SoundBank& sounds = row.world().Server<SoundBank>();
    prize.errorSFX = sounds.Get("Error");
    prize.prizeSFX = sounds.Get("Prize");
    button.onClick.AddListener(prize, "ClaimPrize");
}

// The bar stops short of the progress text, which may read "4900/5000".
void AddProgress(GameObject& row) {
    GameObject& bar = AddWidget(row, "AchievementProgressBar", {kLeftMiddle, {120.0f, -45.0f}, {160.0f, 18.0f}});
    bar.GetComponent<RectTransform>()->pivot = kLeftMiddle;
    PlaceUpright(bar, {{0.0f, 0.0f}, {120.0f, 40.0f}, {175.0f, 18.0f}});
    // A display, not a control: presses pass through it, and it keeps its gold (a disabled slider
    // would be drawn grey on the grey row).
    AddImage(bar, "", kGold).raycastTarget = false;
    bar.AddComponent<Slider>();
    Text& progress = AddLabelAt(row, "AchievementProgress", kLeftMiddle, {345.0f, -45.0f}, {110.0f, 36.0f}, "0/1", 28,
                                kGrey, TextAnchor::MiddleRight);
    PlaceUpright(progress.gameObject(), {{1.0f, 0.0f}, {-75.0f, 20.0f}, {140.0f, 34.0f}});
}

// The cover of a hidden achievement; "HiddenUI" starts inactive.
void AddHiddenCover(GameObject& row) {
    GameObject& hidden = AddFullScreen(row, "Hidden");
    GameObject& cover = AddFullScreen(hidden, "HiddenUI");
    AddImage(cover, Sprites::kPanel, kHiddenColor).raycastTarget = false;
    AddIcon(cover, "Lock", kLeftMiddle, {65.0f, 0.0f}, {80.0f, 80.0f}, Sprites::kLock);
    Text& caption =
        AddCaptionAt(cover, "Caption", {0.5f, 0.5f}, {50.0f, 0.0f}, {400.0f, 80.0f}, "UI.ACH.Hidden", 40, kGrey);
    PlaceUpright(caption.gameObject(), {{0.5f, 0.5f}, {50.0f, 0.0f}, {300.0f, 80.0f}});
    cover.SetActive(false);
}

GameObject& BuildAchievementRow(World& world) {
    GameObject& row = world.CreateGameObject(std::string(kAchievementRowTemplate));
    row.layer = 5;  // the UI layer
    row.AddComponent<RectTransform>().sizeDelta = kRowSize;
    AddImage(row, Sprites::kPanel, kRowColor).raycastTarget = false;
    GameObject& outline = AddFullScreen(row, "Outline");
    AddImage(outline, Sprites::kFrame, {1.0f, 1.0f, 1.0f, 0.25f}).raycastTarget = false;
    AddIcon(row, "AchievementIcon", kLeftMiddle, {65.0f, 0.0f}, {84.0f, 84.0f}, Sprites::kTrophy);
    GameObject& name = AddWidget(row, "AchievementName", {{0.0f, 1.0f}, {112.0f, -10.0f}, {290.0f, 44.0f}});
    PlaceUpright(name, {{0.0f, 1.0f}, {120.0f, -10.0f}, {170.0f, 44.0f}});
    // Every row's name (and description) at one size, so the list reads evenly.
    AddText(name, "", 36, TextAnchor::MiddleLeft).sizeGroup = "AchievementNames";
    GameObject& description = AddWidget(row, "AchievementDescription", {kLeftMiddle, {112.0f, -2.0f}, {290.0f, 34.0f}});
    PlaceUpright(description, {{0.0f, 1.0f}, {120.0f, -95.0f}, {170.0f, 80.0f}});
    AddText(description, "", 26, TextAnchor::MiddleLeft, kGrey).sizeGroup = "AchievementDescriptions";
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

    const auto gridSize = [](int columns, int rows, Vector2 cell) {
        return Vector2{static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * kRowSpacing.x,
                       static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * kRowSpacing.y};
    };
    // Below the close button's corner.
    GameObject& list = AddWidget(*frame.body, "AchievementList",
                                 {{0.5f, 1.0f}, {0.0f, -170.0f}, gridSize(kListColumns, kListRows, kRowSize)});
    PlaceUpright(list, {{0.5f, 1.0f},
                        {0.0f, -250.0f},
                        gridSize(kUprightListColumns, kUprightListRows, kUprightRowSize)});
    GridLayoutGroup& grid = list.AddComponent<GridLayoutGroup>();
    grid.cellSize = kRowSize;
    grid.spacing = kRowSpacing;
    grid.columns = kListColumns;
    grid.uprightCellSize = kUprightRowSize;
    grid.uprightColumns = kUprightListColumns;

    AchievementsPanel panel;
    panel.root = *frame.root;
    panel.animator = *frame.animator;
    panel.list = list;
    return panel;
}

void RegisterStorePanelPrefabs(TemplateRegistry& templates) {
    templates.Register(std::string(kAchievementRowTemplate), BuildAchievementRow);
}
