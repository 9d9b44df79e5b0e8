// TODO(services): stand-in, see HighScores.h.
#include "Assets/Scripts/ScoreBoard/HighScores.h"

void HighScores::Awake() { instance = Ref<HighScores>(this); }

void HighScores::UploadScore(const std::string& username, int score) {
    HighScores* client = instance.Get().Get();
    if (!client) return;
    client->world().trace.Record("upload", {{"username", username}, {"score", score}});
}
