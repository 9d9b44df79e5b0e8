/*
 * Talks to the online leaderboard in coroutines, so callers return before a reply arrives. Awake
 * must run first: it copies the address and codes the URLs are built from and records this object
 * as the client UploadScore uses. A download goes from ReadUrl through OrganizeInfo, which
 * replaces scoreList, to the display on the same object; an upload ends with its trace and, on
 * failure, a log line.
 */
#include "Assets/Scripts/ScoreBoard/HighScores.h"

#include "Platform/Core/ParseNumber.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "Assets/Scripts/ScoreBoard/DisplayHighscores.h"
#include "Platform/Core/UrlEscape.h"
#include "Platform/Services/WebRequest.h"
#include "Platform/Settings/Settings.h"

namespace {

// Pieces of `text` between the separators; empty pieces kept.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // The pieces are views into text, which must outlive them. Splitting "a|b|" at '|' gives "a",
    // "b" and an empty piece; an empty text gives one empty piece.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace

void HighScores::Awake() {
    const Settings& settings = world().Server<Settings>();
    privateCode = settings.leaderboardPrivateCode;
    publicCode = settings.leaderboardPublicCode;
    webURL = settings.leaderboardUrl;
    instance = Ref<HighScores>(this);
    myDisplay = GetComponent<DisplayHighscores>();
}

std::string HighScores::AddUrl(const std::string& username, int score) const {
    // The name is one segment of the path, so it is escaped: a slash in it would otherwise split
    // it.
    return webURL + privateCode + "/add/" + EscapeURL(username) + "/" + std::to_string(score);
}

std::string HighScores::ReadUrl() const { return webURL + publicCode + "/pipe/0/10"; }

std::string HighScores::Masked(const std::string& text) const {
    return MaskLeaderboardCodes(text, privateCode, publicCode);
}

void HighScores::UploadScore(const std::string& username, int score) {
    HighScores* client = instance.Target();
    if (!client) return;
    client->StartCoroutine(client->UploadNewHighscore(username, score));
}

void HighScores::DownloadScores() { StartCoroutine(DatabaseDownload()); }

void HighScores::TraceRequest(const std::string& kind, const std::string& url, const WebResult& result) const {
    // The address holds a code and an error text could quote it, so both are masked before they
    // are recorded.
    world().trace.Record(
        "request", {{"kind", kind}, {"url", Masked(url)}, {"status", result.status}, {"error", Masked(result.error)}});
}

// Takes the name by value: the coroutine goes on after UploadScore has returned, when the caller's
// string may be gone.
Routine HighScores::UploadNewHighscore(std::string username, int score) {
    const std::string url = AddUrl(username, score);
    const WebResult result = co_await WebRequest::Get(url);
    TraceRequest("leaderboard add", url, result);
    if (!result.error.empty()) log().Error("Error uploading" + Masked(result.error));
}

Routine HighScores::DatabaseDownload() {
    const std::string url = ReadUrl();
    const WebResult result = co_await WebRequest::Get(url);
    TraceRequest("leaderboard read", url, result);
    if (!result.error.empty()) {
        log().Error("Error uploading" + Masked(result.error));
        co_return;
    }
    if (!OrganizeInfo(result.body)) co_return;
    if (DisplayHighscores* display = myDisplay.Get()) display->SetScoresToMenu(scoreList);
}

bool HighScores::OrganizeInfo(const std::string& rawData) {
    std::vector<PlayerScore> entries;
    int lineNumber = 0;
    for (std::string_view line : Split(rawData, '\n')) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a service that ends lines with CRLF
        // Blank lines still count, so the number in the error matches the reply. The empty piece
        // after a final newline ends here too, and a wholly empty reply gives an empty list and
        // true.
        if (line.empty()) continue;
        const std::vector<std::string_view> fields = Split(line, '|');
        // "Ann|120|x" gives Ann with 120, as fields after the second are ignored; "Ann" alone has
        // no score and drops the reply.
        const std::optional<int> score = fields.size() >= 2 ? ParseNumber<int>(fields[1]) : std::nullopt;
        if (!score) {
            log().Error("Leaderboard reply dropped: line " + std::to_string(lineNumber) + " is not name|score");
            return false;
        }
        entries.emplace_back(std::string(fields[0]), *score);
    }
    scoreList = std::move(entries);
    return true;
}

const OperationTable* HighScores::GetOperations() const {
    static const Operations<HighScores> operations{{"DownloadScores", &HighScores::DownloadScores}};
    return &operations;
}
