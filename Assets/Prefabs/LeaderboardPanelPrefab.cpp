#include "Assets/Looks/GameIcons.h"
#include "Assets/Prefabs/MenuPanelParts.h"
#include "Assets/Prefabs/MenuScreenPrefabs.h"
#include "Assets/Scripts/BestRunViewer.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/ScoreBoard/DisplayHighscores.h"
#include "Assets/Scripts/ScoreBoard/HighScores.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

using namespace UiLook;

namespace {
constexpr int kRows = 10;
constexpr float kFirstRow = -230.0f;
constexpr float kRowPitch = 76.0f;
constexpr Vector2 kRowSize{1100.0f, 68.0f};
constexpr Vector2 kUprightRowSize{860.0f, 68.0f};
}  // namespace

void BuildLeaderboardPanel(GameObject& canvas, MainMenuManager& menu) {
    const MenuPanelFrame frame =
        AddMenuPanel(canvas, "LeaderboardUI", "UI.Leaderboard.Title", "CloseLeaderboardButton");
    BindClick(*frame.closeButton, &menu, menu, "DisableLeaderboardUI");
    menu.leaderboardUI = *frame.root;
    GameObject& body = *frame.body;
    Text& subtitle =
        AddCaptionAt(body, "Subtitle", kTop, {0.0f, -160.0f}, {1000.0f, 60.0f}, "UI.Leaderboard.Subtitle", 40, kGrey);
    PlaceUpright(subtitle.gameObject(), {kTop, {0.0f, -200.0f}, {860.0f, 60.0f}});
    // Beside the list's foot where the screen is wide, under it where it is tall.
    Button& watch = AddCentredButton(body, "WatchBestRunButton", kBottom, {720.0f, 90.0f}, {300.0f, 150.0f},
                                     Sprites::kButton, "UI.WatchBestRun", kGrey);
    PlaceUpright(watch.gameObject(), {kBottom, {0.0f, 200.0f}, {560.0f, 150.0f}});
    BindClick(watch, &menu, watch.gameObject().AddComponent<BestRunViewer>(), "WatchBestRun");

    GameObject& client = AddFullScreen(canvas, "Leaderboard");
    // The table first: the client takes the table of its object when it is created.
    DisplayHighscores& table = client.AddComponent<DisplayHighscores>();
    client.AddComponent<HighScores>();
    for (int i = 0; i < kRows; ++i) {
        const float y = kFirstRow - kRowPitch * static_cast<float>(i);
        GameObject& row = AddCentred(body, "Row" + std::to_string(i + 1), kTop, {0.0f, y}, kRowSize);
        // Upright, below the subtitle and as wide as the panel allows.
        PlaceUpright(row, {kTop, {0.0f, y - 40.0f}, kUprightRowSize});
        const float shade = i % 2 == 0 ? 0.28f : 0.16f;
        Image& backing = AddImage(row, Sprites::kPill, {0.0f, 0.0f, 0.0f, shade});
        backing.raycastTarget = false;
        table.rBackings.emplace_back(backing);
        const Color color = i < 3 ? kGold : kWhite;
        Text& name = AddLabelAt(row, "Name", kLeft, {400.0f, 0.0f}, {740.0f, 60.0f}, "", 42, color, TextAnchor::MiddleLeft);
        PlaceUpright(name.gameObject(), {kLeft, {290.0f, 0.0f}, {520.0f, 60.0f}});
        table.rNames.emplace_back(name);
        Text& score =
            AddLabelAt(row, "Score", kRight, {-170.0f, 0.0f}, {280.0f, 60.0f}, "", 42, color, TextAnchor::MiddleRight);
        PlaceUpright(score.gameObject(), {kRight, {-150.0f, 0.0f}, {240.0f, 60.0f}});
        table.rScores.emplace_back(score);
    }
}
