#include "Assets/Scripts/ScoreBoard/DisplayHighscores.h"

#include "Platform/Core/Utf8.h"
#include "Platform/Services/Localization.h"
#include "Platform/UI/Text.h"
#include "SavedState/SavedKeys.h"

namespace {
constexpr float kRefreshSeconds = 30.0f;
constexpr const char* kEmptyRowName = "Username";

void SetText(const Ref<Text>& label, std::string text) {
    if (Text* shown = label.Get()) shown->text = std::move(text);
}
}  // namespace

void DisplayHighscores::Start() {
    // The caption reads "Fetching..." also when no term table could be loaded.
    const std::string fetching = world().Server<Localization>().Translate("UI.Leaderboard.Fetching", "Fetching...");
    for (std::size_t i = 0; i < rNames.size(); ++i) SetText(rNames[i], std::to_string(i + 1) + ". " + fetching);
    myScores = GetComponent<HighScores>();
    StartCoroutine(RefreshHighscores());
}

void DisplayHighscores::SetScoresToMenu(const std::vector<PlayerScore>& highscoreList) {
    for (std::size_t i = 0; i < rNames.size(); ++i) {
        SetText(rNames[i], kEmptyRowName);
        if (i >= highscoreList.size()) continue;
        if (i < rScores.size()) SetText(rScores[i], std::to_string(highscoreList[i].score));
        // Another player's name, as the board sent it: one line, no longer than a name typed here.
        SetText(rNames[i], OneLineText(highscoreList[i].username, SavedKeys::kLongestUsername));
    }
}

Routine DisplayHighscores::RefreshHighscores() {
    while (true) {
        if (HighScores* client = myScores.Get()) client->DownloadScores();
        co_await WaitForSeconds(kRefreshSeconds);
    }
}
