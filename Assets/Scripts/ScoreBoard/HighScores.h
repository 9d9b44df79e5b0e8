#pragma once
// TODO(services): stand-in for the leaderboard client until the services issue lands; the services
// helper replaces this file (and HighScores.cpp) with the real client. It only notes the upload.
#include <string>

#include "Platform/Core/Core.h"

class HighScores : public Component {
public:
    static inline StaticField<Ref<HighScores>> instance;

    void Awake() override;

    static void UploadScore(const std::string& username, int score);
};
