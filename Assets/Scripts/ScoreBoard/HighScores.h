#pragma once
#include <string>
#include <vector>

#include "Platform/Core/Core.h"

class DisplayHighscores;
struct WebResult;

// One row of the online table, as the leaderboard service returned it.
struct PlayerScore {
    std::string username;
    int score;

    PlayerScore(std::string username, int score) : username(std::move(username)), score(score) {}
};

// The leaderboard client: adds a score and reads the top ten with plain HTTP GET requests, and turns
// a reply into `scoreList`. The address and the two codes are the build's settings; the codes never
// appear in a log line or a trace.
class HighScores : public Component {
public:
    std::string privateCode;
    std::string publicCode;
    std::string webURL;
    std::vector<PlayerScore> scoreList;
    Ref<DisplayHighscores> myDisplay;
    // The most recently created client; never cleared.
    static inline StaticField<Ref<HighScores>> instance;

    void Awake() override;

    // Uploads on the last created client; does nothing when there is none. Returns at once.
    static void UploadScore(const std::string& username, int score);
    void DownloadScores();
    // Rebuilds scoreList from a reply. A reply with a line that is not "name|score" is dropped
    // whole (false), and scoreList stays as it was.
    bool OrganizeInfo(const std::string& rawData);

    // The two request addresses of the wire format.
    std::string AddUrl(const std::string& username, int score) const;
    std::string ReadUrl() const;

    const OperationTable* GetOperations() const override;

private:
    Routine UploadNewHighscore(std::string username, int score);
    Routine DatabaseDownload();
    void TraceRequest(const std::string& kind, const std::string& url, const WebResult& result) const;
    std::string Masked(const std::string& text) const;
};
