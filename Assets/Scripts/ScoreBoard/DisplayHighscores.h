#pragma once
#include <vector>

#include "Assets/Scripts/ScoreBoard/HighScores.h"
#include "Platform/Core/Core.h"

class Text;

// The leaderboard table: one name and one score label per row, refreshed from the client on the
// same object every 30 seconds while the object is active.
class DisplayHighscores : public Component {
public:
    std::vector<Ref<Text>> rNames;
    std::vector<Ref<Text>> rScores;
    Ref<HighScores> myScores;

    void Start() override;
    void SetScoresToMenu(const std::vector<PlayerScore>& highscoreList);
    Routine RefreshHighscores();
};
