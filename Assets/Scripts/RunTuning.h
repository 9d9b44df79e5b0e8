#pragma once
#include <iterator>

// The run's numbers in one place: the runner, the track it runs on and the speed gears. The
// runner, the camera, the level builder and the hazard templates read them here, so a change to
// the run's feel is one edit that every part of the run agrees on.
namespace RunTuning {

// --- The runner ----------------------------------------------------------------------------------

// Forward speed in scaled time: the gears make the run faster by raising the time scale, never by
// touching this, so an oncoming enemy's approach and the level parts' spacing can be measured
// against it.
inline constexpr float kRunnerSpeed = 9.5f;
inline constexpr float kJumpForce = 17.5f;
inline constexpr float kGravity = -40.0f;  // at gear one; each gear divides it (below)
// How long a magnet or a double score pickup lasts, which the HUD's bar also runs down from.
inline constexpr float kPowerUpSeconds = 20.0f;
// A pickup's catch radius around its centre.
inline constexpr float kPickupReach = 0.7f;
// Below every part's lowest floor: a runner this low has left the track and its run ends.
inline constexpr float kFallenBelowTheTrack = -50.0f;

// --- The track -----------------------------------------------------------------------------------

// Three lanes, their centres this far apart: x = -3, 0 and 3.
inline constexpr float kLaneDistance = 3.0f;
// Where two neighbouring lanes meet: lane lines, and the middle of what blocks two lanes.
inline constexpr float kHalfLaneDistance = kLaneDistance / 2.0f;
// What blocks one lane: a little under the lane distance, so the neighbours stay free.
inline constexpr float kLaneObstacleWidth = 2.6f;

// --- Speed gears ---------------------------------------------------------------------------------

// The run starts in gear one.
inline constexpr float kFirstGearTimeScale = 1.4f;
inline constexpr float kFirstGearGravityDivisor = 1.025f;

// A shift up from the gear before, once the score reaches its threshold. Higher gears run the
// whole game faster (time scale); gravity is divided a little more each time, so a jump is not cut
// short by the faster clock as much.
struct GearShift {
    int gear;
    float minScore;
    bool strictlyAbove;  // gear 2 needs more than 0; the others include their threshold
    float timeScale;
    float gravityDivisor;
    float playbackSpeed;  // the runner's animation speed; 0: left as it was
    const char* achievement;  // reported on reaching the gear; nullptr: none
    int achievementProgress;
};

inline constexpr GearShift kGearShifts[] = {
    {2, 0.0f, true, 1.8f, 1.075f, 0.0f, nullptr, 0},
    {3, 20.0f, false, 1.9f, 1.125f, 0.0f, nullptr, 0},
    {4, 50.0f, false, 2.0f, 1.175f, 0.0f, nullptr, 0},
    {5, 100.0f, false, 2.2f, 1.2f, 1.2f, nullptr, 0},
    {6, 200.0f, false, 2.4f, 1.25f, 0.0f, nullptr, 0},
    {7, 350.0f, false, 2.6f, 1.255f, 0.0f, nullptr, 0},
    {8, 500.0f, false, 2.8f, 1.3f, 1.25f, nullptr, 0},
    {9, 750.0f, false, 3.0f, 1.35f, 1.275f, nullptr, 0},
    {10, 1000.0f, false, 3.35f, 1.4f, 1.3f, "ACH_MASTER_I", 1000},
    {11, 2000.0f, false, 3.6f, 1.45f, 1.325f, "ACH_MASTER_II", 2000},
    {12, 3000.0f, false, 3.8f, 1.475f, 1.35f, "ACH_MASTER_III", 3000},
    {13, 5000.0f, false, 4.0f, 1.5f, 1.375f, "ACH_GOTAGOFAST", 1},
};

inline constexpr const GearShift& kTopGear = kGearShifts[std::size(kGearShifts) - 1];
inline constexpr float kTopGearTimeScale = kTopGear.timeScale;

// --- The camera ----------------------------------------------------------------------------------

// The view widens with the time scale, from the base at gear one to base + extra at the top gear,
// so a higher gear feels faster.
inline constexpr float kBaseFieldOfView = 60.0f;
inline constexpr float kExtraFieldOfViewAtTopGear = 14.0f;

}  // namespace RunTuning
