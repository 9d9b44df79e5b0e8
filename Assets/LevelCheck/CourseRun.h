#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct LevelPartDescription;

// What the runner may do at a decision: the keys a player presses. Down rolls on the ground and
// dives (falls fast, then rolls) in the air.
enum class PassageMove { Left, Right, Jump, Down };

struct PlannedMove {
    int decision = 0;
    PassageMove move = PassageMove::Left;
};

// Level parts joined end to end from z = 0 as the streamer joins them, entered in one lane at one
// gear; passed once the runner reaches goalZ alive.
struct Course {
    std::vector<std::shared_ptr<const LevelPartDescription>> parts;
    float startZ = 0.0f;  // where the runner enters; below 0 it runs up on plain ground
    float goalZ = 0.0f;
    int lane = 1;  // the runner's lane index: 0 left, 1 middle, 2 right
    int gear = 1;
};

// The runner as a decision finds it, before that decision's move.
struct DecisionState {
    std::uint64_t key = 0;  // equal for states that the rest of the course treats alike
    float z = 0.0f;
    int lane = 1;
    bool grounded = true;
    bool rolling = false;
};

struct Rollout {
    bool passed = false;
    std::vector<DecisionState> states;  // one per decision reached
    long frames = 0;
};

// Frames between two decisions at a gear: about two units of track.
int FramesPerDecision(int gear);

// Builds a fresh world holding the course and the game's real runner, and steps it a frame at a
// time, pressing each move's key at its decision, until the runner dies, reaches the goal or runs
// out of time. Moves must be in decision order.
Rollout RunCourse(const Course& course, std::span<const PlannedMove> moves);

// How far before the row where it meets the runner an oncoming enemy of this template sets off
// toward it: its range less the approach it is placed ahead by. Measured on the template.
float OncomingSetOff(std::string_view templateName);

// The part's end along the run, from its own origin.
float PartLength(const LevelPartDescription& part);
