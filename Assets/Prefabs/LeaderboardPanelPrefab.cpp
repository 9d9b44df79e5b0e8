/*
 * Builds the leaderboard panel with ten empty rows and hands their parts to a DisplayHighscores
 * table. The table and the HighScores client share an object directly under the canvas, outside
 * the panel whose rows they use.
 */
#include "Assets/Looks/GameIcons.h"
#include "Assets/Prefabs/MenuPanelParts.h"
#include "Assets/Prefabs/MenuScreenPrefabs.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/ScoreBoard/DisplayHighscores.h"
#include "Assets/Scripts/ScoreBoard/HighScores.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

using namespace UiLook;

namespace {
constexpr int kRows = 10;
// Row centres below the top anchor: the first at -230, the tenth at -230 - 9 * 76 = -914. A pitch
// of 76 leaves 8 units between rows 68 tall.
constexpr float kFirstRow = -230.0f;
constexpr float kRowPitch = 76.0f;
constexpr Vector2 kRowSize{1100.0f, 68.0f};
}  // namespace

void BuildLeaderboardPanel(GameObject& canvas, MainMenuManager& menu) {
    const MenuPanelFrame frame =
        AddMenuPanel(canvas, "LeaderboardUI", "UI.Leaderboard.Title", "CloseLeaderboardButton");
    BindClick(*frame.closeButton, &menu, menu, "DisableLeaderboardUI");
    menu.leaderboardUI = *frame.root;
    GameObject& body = *frame.body;
    AddCaptionAt(body, "Subtitle", kTop, {0.0f, -150.0f}, {1000.0f, 60.0f}, "UI.Leaderboard.Subtitle", 40, kGrey);

    GameObject& client = AddFullScreen(canvas, "Leaderboard");
    // The table first: the client takes the table of its object when it is created.
    DisplayHighscores& table = client.AddComponent<DisplayHighscores>();
    client.AddComponent<HighScores>();
    // The three lists of the table grow together, so index i means the same row in each of them.
    for (int i = 0; i < kRows; ++i) {
        const float y = kFirstRow - kRowPitch * static_cast<float>(i);
        GameObject& row = AddCentred(body, "Row" + std::to_string(i + 1), kTop, {0.0f, y}, kRowSize);
        const float shade = i % 2 == 0 ? 0.28f : 0.16f;
        Image& backing = AddImage(row, Sprites::kPill, {0.0f, 0.0f, 0.0f, shade});
        backing.raycastTarget = false;
        table.rBackings.emplace_back(backing);
        const Color color = i < 3 ? kGold : kWhite;
        // The name spans 30 to 770 of the 1100 wide row and the score 790 to 1070, so long names
        // stop short of the score.
        table.rNames.emplace_back(
            AddLabelAt(row, "Name", kLeft, {400.0f, 0.0f}, {740.0f, 60.0f}, "", 42, color, TextAnchor::MiddleLeft));
        table.rScores.emplace_back(
            AddLabelAt(row, "Score", kRight, {-170.0f, 0.0f}, {280.0f, 60.0f}, "", 42, color, TextAnchor::MiddleRight));
    }
}
