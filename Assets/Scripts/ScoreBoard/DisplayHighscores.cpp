/*
 * Fills the leaderboard rows and keeps them fresh. Start puts a placeholder in the name labels,
 * remembers the rows' own colours and starts a loop that asks the HighScores on the same object
 * for a download; once a reply has been read, that client calls SetScoresToMenu. Until then, and
 * after a failed download, the rows keep what they last showed.
 */
#include "Assets/Scripts/ScoreBoard/DisplayHighscores.h"

#include "Platform/Services/Localization.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "SavedState/SavedState.h"

namespace {
constexpr float kRefreshSeconds = 30.0f;

void SetText(const Ref<Text>& label, std::string text) {
    if (Text* shown = label.Get()) shown->text = std::move(text);
}
}  // namespace

void DisplayHighscores::Start() {
    // The caption reads "Fetching..." also when no term table could be loaded.
    const std::string fetching = world().Server<Localization>().Translate("UI.Leaderboard.Fetching", "Fetching...");
    for (std::size_t i = 0; i < rNames.size(); ++i) SetText(rNames[i], std::to_string(i + 1) + ". " + fetching);
    for (const Ref<Image>& backing : rBackings) {
        const Image* image = backing.Get();
        // A row without an image still pushes a colour, so an index means the same row in both
        // lists.
        plainRowColors.push_back(image ? image->color : Color{});
    }
    myScores = GetComponent<HighScores>();
    StartCoroutine(RefreshHighscores());
}

void DisplayHighscores::SetScoresToMenu(const std::vector<PlayerScore>& highscoreList) {
    // A placeholder name in a row without an entry would read as a player: the row shows empty.
    const std::string noEntry = world().Server<Localization>().Translate("UI.Leaderboard.NoEntry", "—");
    for (std::size_t i = 0; i < rNames.size(); ++i) {
        const bool hasEntry = i < highscoreList.size();
        SetText(rNames[i], hasEntry ? highscoreList[i].username : noEntry);
        if (i < rScores.size()) SetText(rScores[i], hasEntry ? std::to_string(highscoreList[i].score) : "");
    }
    MarkOwnRow(highscoreList);
}

bool DisplayHighscores::IsThePlayer(const PlayerScore& entry) const {
    const SavedState* saved = world().FindServer<SavedState>();
    // Matched by name alone, so two entries with the player's name would both be marked.
    return saved && saved->Get(SavedKeys::IsUsernameSet) != 0 && entry.username == saved->Get(SavedKeys::Username);
}

void DisplayHighscores::MarkOwnRow(const std::vector<PlayerScore>& highscoreList) {
    for (std::size_t i = 0; i < rBackings.size() && i < plainRowColors.size(); ++i) {
        Image* backing = rBackings[i].Get();
        if (!backing) continue;
        const bool own = i < highscoreList.size() && IsThePlayer(highscoreList[i]);
        // Other rows get their plain colour back, since the player's entry may have moved since
        // the last refresh.
        backing->color = own ? ownRowColor : plainRowColors[i];
    }
}

Routine DisplayHighscores::RefreshHighscores() {
    while (true) {
        // DownloadScores only starts a coroutine, so the wait counts from the request, not from
        // the reply.
        if (HighScores* client = myScores.Get()) client->DownloadScores();
        co_await WaitForSeconds(kRefreshSeconds);
    }
}
