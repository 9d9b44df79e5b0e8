#pragma once
#include <array>
#include <memory>
#include <string_view>

class AnimatorController;
class TemplateRegistry;

// The run's character templates by character index: 0 the starting character, 1 the one bought
// under "Girl", 2 the one bought under "Hero".
inline constexpr std::array<std::string_view, 3> kRunnerTemplates{"Runner0", "Runner1", "Runner2"};
// The runner's effects spawned from its template fields.
inline constexpr std::string_view kRingCollectEffect = "RingCollectBurst";
inline constexpr std::string_view kDeathEffect = "DeathExplosion";

// Every sound bank clip the run's templates play: the runner's, its footsteps, the enemies' horns.
inline constexpr std::array<std::string_view, 18> kRunSoundClips{
    "Magnet",      "DoubleScore",  "Jump",      "Roll",       "Ring",      "Error",
    "SkooterJump", "SkooterSlide", "Driving",   "NotDriving", "Gem",       "Heart",
    "LaneChange",  "Footstep1",    "Footstep2", "Footstep3",  "Footstep4", "Horn",
};
// The mixer group every sound of the run plays through.
inline constexpr std::string_view kSoundGroup = "Sound";

// The runner model's state machine: run, jump, fall, roll (ends the roll when left) and the scooter ride.
std::shared_ptr<const AnimatorController> RunnerAnimatorController();

void RegisterRunnerPrefabs(TemplateRegistry& templates);
