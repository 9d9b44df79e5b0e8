#pragma once
#include <vector>

#include "Assets/Scripts/ScoreBoard/HighScores.h"
#include "Platform/Core/Core.h"

class Image;
class Text;

// The leaderboard table: one name and one score label per row, refreshed from the client on the
// same object every 30 seconds while the object is active. A row without an entry reads as empty,
// and the player's own entry stands out.
class DisplayHighscores : public Component {
public:
    std::vector<Ref<Text>> rNames;
    std::vector<Ref<Text>> rScores;
    std::vector<Ref<Image>> rBackings;  // optional, per row
    Color ownRowColor{0.45f, 0.75f, 1.0f, 0.55f};
    Ref<HighScores> myScores;

    void Start() override;
    void SetScoresToMenu(const std::vector<PlayerScore>& highscoreList);
    Routine RefreshHighscores();

private:
    void MarkOwnRow(const std::vector<PlayerScore>& highscoreList);
    bool IsThePlayer(const PlayerScore& entry) const;

    std::vector<Color> plainRowColors;
};
