/*
 * Plays a planned list of key presses through a course with the real runner and reports whether it
 * got through. RunCourse builds a CourseWorld, steps it once so the runner starts, sets the gear,
 * then alternates between noting the runner's state, pressing a key and stepping a frame. The
 * states it returns carry a coarse key, by which two rollouts can be compared. Worlds share the
 * registered statics, which are reset before each one is built and again when it is done with.
 */
#include "Assets/LevelCheck/CourseRun.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Assets/Prefabs/LevelPartFile.h"
#include "Assets/Prefabs/LevelPartPrefabs.h"
#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Prefabs/RunPrefabs.h"
#include "Assets/Prefabs/RunnerPrefabs.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/MovingEnemy.h"
#include "Assets/Scripts/Player.h"
#include "Assets/Scripts/RunLayers.h"
#include "Assets/Scripts/RunTuning.h"
#include "Platform/Animation/Animator.h"
#include "Platform/App/PlatformServers.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/Particles/ParticleServer.h"
#include "Platform/Core/Statics.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Store/Store.h"
#include "SavedState/SavedState.h"

namespace {

// Every step has this fixed length, so frame counts stand for time and decisions fall on whole
// frames.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDecisionTrack = 2.0f;  // units of track between two decisions
// The runner starts this far before the course, on a plain lead-in, and settles for one frame.
constexpr float kLeadIn = 2.0f;
// A runner that takes this many times the course's running time is stuck.
constexpr float kSlowestPace = 3.0f;

// The defaults are first gear's values, which hold until a row of the gear table applies.
struct GearFeel {
    float timeScale = RunTuning::kFirstGearTimeScale;
    float gravityDivisor = RunTuning::kFirstGearGravityDivisor;
    float playbackSpeed = 0.0f;  // 0: as the runner's template has it
};

// What SetDifficulty would have made of the runner by the time it reached the gear.
GearFeel FeelOf(int gear) {
    GearFeel feel;
    // Rows are applied in turn up to the gear, so the table must be sorted by rising gear: the
    // loop stops at the first higher one. A row with playback speed 0 keeps the speed of an
    // earlier row.
    for (const RunTuning::GearShift& row : RunTuning::kGearShifts) {
        if (row.gear > gear) break;
        feel.timeScale = row.timeScale;
        feel.gravityDivisor = row.gravityDivisor;
        if (row.playbackSpeed > 0.0f) feel.playbackSpeed = row.playbackSpeed;
    }
    return feel;
}

void ShiftTo(Player& runner, World& world, int gear) {
    const GearFeel feel = FeelOf(gear);
    runner.speedGear = gear;
    // Divides the starting gravity, not the current one, so setting a gear twice does not compound
    // the divisor.
    runner.gravity = runner.startGravity / feel.gravityDivisor;
    world.time.timeScale = feel.timeScale;
    GameManager::gameTimeScale = feel.timeScale;
    if (Animator* animator = runner.anim.Get(); animator && feel.playbackSpeed > 0.0f) animator->speed = feel.playbackSpeed;
}

Key KeyOf(PassageMove move) {
    switch (move) {
        case PassageMove::Left: return Key::Left;
        case PassageMove::Right: return Key::Right;
        case PassageMove::Jump: return Key::Up;
        case PassageMove::Down: return Key::Down;
    }
    // Reached only by a value outside the enumeration, since the switch covers all four moves.
    return Key::Up;
}

std::uint64_t Mix(std::uint64_t hash, long value) {
    // Unsigned arithmetic wraps on overflow, and negative values convert without trouble.
    // Multiplying after each value makes the order of the fields matter.
    return (hash ^ static_cast<std::uint64_t>(value)) * 0x100000001b3ULL;
}

// A unit across, half a unit up, four units a second of climb: finer than any hazard's reach.
std::uint64_t StateKey(const Player& runner, bool grounded, int rollAge) {
    // Rounding merges near states: x of 1.6 and 2.4 both give 2, and a fall of 9 units a second
    // gives -2. Distance along the track is left out of the key and reported beside it.
    const Vector3 at = runner.GetPosition();
    std::uint64_t key = 0xcbf29ce484222325ULL;
    key = Mix(key, runner.desiredLane);
    key = Mix(key, std::lround(at.x));
    key = Mix(key, std::lround(at.y * 2.0f));
    key = Mix(key, std::lround(runner.direction.y / 4.0f));
    key = Mix(key, grounded ? 1 : 0);
    // The added 1 keeps a roll that has just begun, at age 0, apart from not rolling at all.
    key = Mix(key, runner.isRolling ? rollAge + 1 : 0);
    return key;
}

// Particles and sound never stop the runner; the search steps without them.
FrameSchedule WithoutEffects(FrameSchedule schedule) {
    // Works on the copy passed in, so the platform's own schedule is unchanged.
    std::erase_if(schedule, [](const ScheduledServer& line) {
        return line.server == typeid(ParticleServer) || line.server == typeid(AudioServer);
    });
    return schedule;
}

// The world of one rollout, over a store in memory: nothing of the player's is read or written.
class CourseWorld {
public:
    explicit CourseWorld(const Course& course) {
        ResetRegisteredStatics();
        InstallPlatformServers(world);
        world.SetFrameSchedule(WithoutEffects(PlatformFrameSchedule()));
        world.log.SetEcho(false);
        // The store is declared before the world and so is destroyed after it, outliving the
        // server that is given it here.
        world.InstallServer<SavedState>(store);
        RegisterRunPrefabs(world.templates);
        Build(course);
    }
    ~CourseWorld() { ResetRegisteredStatics(); }
    CourseWorld(const CourseWorld&) = delete;
    CourseWorld& operator=(const CourseWorld&) = delete;

    World& operator*() { return world; }
    Player* runner() const { return player.Get(); }

private:
    void Build(const Course& course) {
        World::ConstructionScope scope(world);
        // For startZ 0 the runner enters at -2 and the lead-in floor spans -4 to 0.5: 4.5 units
        // long, centred at -1.75.
        const float entry = course.startZ - kLeadIn;
        GameObject& leadIn = world.CreateGameObject("LeadIn");
        leadIn.layer = kGroundLayer;
        const float from = entry - kLeadIn;
        const float to = std::max(entry + kLeadIn, 0.5f);  // up to the first part's track
        AddSolidBox(leadIn, {12.0f, 1.0f, to - from}, {0.0f, -0.5f, (from + to) / 2.0f});
        float z = 0.0f;
        for (size_t i = 0; i < course.parts.size(); ++i) {
            const auto& part = course.parts[i];
            // A part may follow itself, trimmed differently: each place has a template of its own.
            const std::string name = part->name + "#" + std::to_string(i);
            // The lambda holds its own shared pointer, so the description lives as long as the
            // template does.
            world.templates.Register(name, [part](World& w) -> GameObject& { return BuildLevelPart(w, *part); });
            world.Instantiate(name, {0.0f, 0.0f, z}, kIdentityRotation);
            // Each part starts where the one before ends: lengths 40 and 30 put the first three
            // parts at 0, 40 and 70.
            z += PartLength(*part);
        }
        // Lane 0 lies one lane distance to the negative side, lane 1 at 0 and lane 2 to the
        // positive side. The desired lane below is set from the same index, so place and target
        // agree at the start.
        const float x = static_cast<float>(course.lane - 1) * RunTuning::kLaneDistance;
        GameObject& body = world.Instantiate(kRunnerTemplates[0], {x, 0.0f, entry}, kIdentityRotation);
        Player& started = *body.GetComponent<Player>();
        started.desiredLane = course.lane;
        player = Ref<Player>(started);
    }

    Store store{std::filesystem::path{}};
    World world;
    Ref<Player> player;
};

long FrameLimit(const Course& course) {
    // At 0.25 units a frame, 98 units of course plus the lead-in allow 3 * 100 / 0.25 = 1200
    // frames, and 60 more so that short courses have time to settle.
    const float pace = RunTuning::kRunnerSpeed * FeelOf(course.gear).timeScale * kFrame;
    return static_cast<long>(kSlowestPace * (course.goalZ - course.startZ + kLeadIn) / pace) + 60;
}

}  // namespace

float PartLength(const LevelPartDescription& part) { return part.endPosition.z; }

float OncomingSetOff(std::string_view templateName) {
    ResetRegisteredStatics();
    Store store{std::filesystem::path{}};
    float setOff = 0.0f;
    {
        // The inner block destroys this world before the statics are reset again and before the
        // store goes; the result is kept outside it.
        World world;
        InstallPlatformServers(world);
        world.log.SetEcho(false);
        world.InstallServer<SavedState>(store);
        RegisterRunPrefabs(world.templates);
        World::ConstructionScope scope(world);
        const GameObject& enemy = world.Instantiate(templateName, Vectors::zero, kIdentityRotation);
        // The enemy is only built, never stepped, so the values are the template's own. A template
        // without a mover gives 0.
        if (const MovingEnemy* mover = enemy.GetComponentInChildren<MovingEnemy>(true)) {
            setOff = mover->agroRange - OncomingApproach(mover->agroRange, mover->speed);
        }
    }
    ResetRegisteredStatics();
    return setOff;
}

int FramesPerDecision(int gear) {
    const float pace = RunTuning::kRunnerSpeed * FeelOf(gear).timeScale * kFrame;
    // At 0.25 units a frame, 2 units of track take 8 frames. At least 1 is returned, because
    // RunCourse divides by it.
    return std::max(1, static_cast<int>(std::lround(kDecisionTrack / pace)));
}

Rollout RunCourse(const Course& course, std::span<const PlannedMove> moves) {
    CourseWorld built(course);
    World& world = *built;
    Input& input = world.Server<Input>();
    Rollout rollout;
    // The gear is set after this step, so it replaces whatever the runner set for itself on
    // starting. This frame is not counted in the rollout.
    world.Step(kFrame);  // the runner starts
    Player* runner = built.runner();
    if (!runner) return rollout;
    ShiftTo(*runner, world, course.gear);

    const int interval = FramesPerDecision(course.gear);
    const long limit = FrameLimit(course);
    auto next = moves.begin();
    long rolledAt = -1;
    for (long frame = 0; frame < limit; ++frame) {
        bool pressed = false;
        // With an interval of 8, decisions fall on frames 0, 8, 16 and so on. The state is noted
        // before the key is pressed, as the search needs the situation the move was chosen in.
        if (frame % interval == 0) {
            const int decision = static_cast<int>(frame / interval);
            const CharacterController* mover = runner->characterController.Get();
            const bool grounded = mover && mover->isGrounded();
            // Age is counted in decisions since Down was pressed: pressed at frame 16 and read at
            // 32 with interval 8, it is 2. For a dive this includes the fall.
            const int rollAge = rolledAt < 0 ? 0 : static_cast<int>((frame - rolledAt) / interval);
            rollout.states.push_back(
                {StateKey(*runner, grounded, rollAge), runner->GetPosition().z, runner->desiredLane, grounded,
                 runner->isRolling});
            // Only the next move is compared, and only for equality. Each decision can take one
            // move, and a move whose decision has gone by would hold back all those after it.
            if (next != moves.end() && next->decision == decision) {
                input.QueueKeyDown(KeyOf(next->move));
                if (next->move == PassageMove::Down) rolledAt = frame;
                pressed = true;
            }
        }
        world.Step(kFrame);
        ++rollout.frames;
        // The key is down for one step and its release is queued for the next. The move is
        // advanced only now because the release still needs its key.
        if (pressed) {
            input.QueueKeyUp(KeyOf(next->move));
            ++next;
        }
        // Fetched again after each step, since the runner may have been destroyed in it. This test
        // comes before the goal test, so dying in the frame that reaches the goal is not a pass.
        runner = built.runner();
        if (!runner || runner->gameObject().IsDestroyPending()) return rollout;
        if (runner->GetPosition().z >= course.goalZ) {
            rollout.passed = true;
            return rollout;
        }
    }
    // Out of time: not passed, but the states noted so far are still returned.
    return rollout;
}
