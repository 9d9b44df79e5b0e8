#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "Platform/Core/Core.h"

class Button;
class Player;

// Plays the run by itself for --autoplay: it reads the hazards ahead of Player::Instance lane by
// lane and presses the arrow keys a player would, leaving lanes that are blocked, jumping low
// barriers, rolling under high ones and drifting toward rings. After a death it goes on as a player
// would, through the game's own buttons: a revive while a heart lasts, else the results and the next
// run. Survives scene loads when its object does, and picks up each new runner on its own.
class AutoPilot : public Component {
public:
    float lookAhead = 40.0f;  // units of track it considers
    float dangerTime = 1.4f;  // scaled seconds before a block that it leaves the lane
    // Real seconds of one runner's play after which it stops steering and lets the run end, as a
    // player's attention would: an autoplay session of any length is many runs of sensible length.
    double longestRunSeconds = 3600.0;

    int ExecutionOrder() const override { return 100; }  // after the runner has moved this frame
    void Update() override;

private:
    struct Hazard {
        float front = 0.0f;  // along the run, world z
        float back = 0.0f;
        float minX = 0.0f;
        float maxX = 0.0f;
        bool jump = false;  // low enough to jump over
        bool roll = false;  // on the overhead layer: a roll passes under it
        float closing = 0.0f;  // units per scaled second it and the runner close in
    };
    struct LaneView {
        float blockTime = 1e9f;  // scaled seconds until the first hazard no action passes
        const Hazard* action = nullptr;  // the first hazard a jump or roll passes, if sooner
        float actionGap = 1e9f;  // track between the runner's front and it, at the runner's pace
        int rings = 0;  // ahead within reach
    };

    void GatherHazards(const Player& runner);
    void GatherRings(const Player& runner);
    LaneView Look(const Player& runner, float laneX) const;
    int ChooseLane(const std::array<LaneView, 3>& views, int lane) const;
    void Press(int key);
    void CarryOn();
    std::string_view NextButton() const;

    std::vector<Hazard> hazards;
    std::vector<Vector3> ringsAhead;  // within reach, gathered once a frame
    long lastLanePress = -10;
    long lastActionPress = -10;
    std::string_view awaitedButton;  // the after-death button it is about to press
    long awaitedSince = 0;
    Ref<Button> pressed;  // the last one, whose screen may linger
    int tracedGear = 0;
    double playingSince = -1.0;  // when the current runner's play began; -1 between runs
};
