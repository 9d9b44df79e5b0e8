#include "Assets/Scripts/AutoPilot.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "Assets/Scripts/MovingEnemy.h"
#include "Assets/Scripts/Obstacle.h"
#include "Assets/Scripts/Player.h"
#include "Assets/Scripts/Ring.h"
#include "Assets/Scripts/RunLayers.h"
#include "Platform/Input/Input.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/StartedWidget.h"
#include "SavedState/SavedState.h"

namespace {

constexpr float kRunnerRadius = 0.45f;  // the runner's capsule and a little room
constexpr float kJumpableTop = 1.3f;
constexpr float kRingReach = 16.0f;
// Frames between a key press and the runner acting on it (queued input, then the next move).
constexpr float kLatencyFrames = 2.0f;
// Frames a button is on screen before it is pressed: a player's glance.
constexpr long kReactionFrames = 30;

bool IsDangerous(const Collider& collider) {
    const GameObject& object = collider.gameObject();
    if (collider.isTrigger) return object.GetComponent<Obstacle>() != nullptr;
    return object.CompareTag("Obstacle") || object.CompareTag("BigObstacle");
}

const MovingEnemy* EnemyOf(const GameObject& object) {
    for (const Transform* t = &object.transform; t; t = t->Parent()) {
        if (const auto* enemy = t->gameObject.GetComponent<MovingEnemy>()) return enemy;
    }
    return nullptr;
}

}  // namespace

void AutoPilot::Press(int key) {
    Input& input = world().Server<Input>();
    input.QueueKeyDown(static_cast<Key>(key));
    input.QueueKeyUp(static_cast<Key>(key));
}

void AutoPilot::GatherHazards(const Player& runner) {
    hazards.clear();
    const Vector3 at = runner.GetPosition();
    for (const Collider* collider : world().Server<PhysicsWorld>().Colliders()) {
        // Nearness first: a box is at hand, what the collider is takes looking through its object.
        const Bounds box = collider->bounds();
        if (box.max.z < at.z - 1.0f || box.min.z > at.z + lookAhead) continue;
        if (!collider->isActiveAndEnabled() || !IsDangerous(*collider)) continue;
        Hazard hazard;
        hazard.front = box.min.z;
        hazard.back = box.max.z;
        hazard.minX = box.min.x;
        hazard.maxX = box.max.x;
        hazard.jump = box.max.y <= kJumpableTop;  // the track is at height 0
        hazard.roll = collider->gameObject().layer == kOverheadLayer;
        hazard.closing = runner.moveSpeed;
        if (const MovingEnemy* enemy = EnemyOf(collider->gameObject()); enemy && enemy->playerTransform) {
            hazard.closing += enemy->speed;
            hazard.jump = false;
        }
        hazards.push_back(hazard);
    }
}

void AutoPilot::GatherRings(const Player& runner) {
    ringsAhead.clear();
    const Vector3 at = runner.GetPosition();
    for (const Ring* ring : FindObjectsOfType<Ring>()) {
        const Vector3 p = ring->transform().Position();
        if (p.z > at.z && p.z < at.z + kRingReach) ringsAhead.push_back(p);
    }
}

AutoPilot::LaneView AutoPilot::Look(const Player& runner, float laneX) const {
    LaneView view;
    const Vector3 at = runner.GetPosition();
    const float runnerFront = at.z + kRunnerRadius;
    const float runnerBack = at.z - kRunnerRadius;
    float actionTime = 1e9f;
    for (const Hazard& hazard : hazards) {
        if (hazard.maxX <= laneX - kRunnerRadius || hazard.minX >= laneX + kRunnerRadius) continue;
        if (hazard.back < runnerBack) continue;  // passed
        const float time = std::max(0.0f, hazard.front - runnerFront) / hazard.closing;
        if (hazard.jump || hazard.roll) {
            if (time < actionTime) {
                actionTime = time;
                view.action = &hazard;
                view.actionGap = time * runner.moveSpeed;
            }
        } else {
            view.blockTime = std::min(view.blockTime, time);
        }
    }
    if (view.action && actionTime > view.blockTime) view.action = nullptr;
    for (const Vector3& p : ringsAhead) {
        if (std::abs(p.x - laneX) < 1.0f) ++view.rings;
    }
    return view;
}

int AutoPilot::ChooseLane(const std::array<LaneView, 3>& views, int lane) const {
    // A lane two over is only reached through the middle, which must stay open for the crossing.
    auto reachable = [&](int target) {
        if (std::abs(target - lane) <= 1) return true;
        return views[1].blockTime > 0.35f;
    };
    auto value = [&](int target) {
        float worth = std::min(views[static_cast<size_t>(target)].blockTime, 6.0f);
        worth += 0.02f * static_cast<float>(views[static_cast<size_t>(target)].rings);
        worth -= 0.05f * static_cast<float>(std::abs(target - lane));  // the fewest moves
        return worth;
    };
    int best = lane;
    for (int target = 0; target < 3; ++target) {
        if (target != lane && reachable(target) && value(target) > value(best) + 0.1f) best = target;
    }
    return best;
}

// The button of the after-death screens a player would press next, or none while none shows. An
// advertisement covers the screen, so it is closed first.
std::string_view AutoPilot::NextButton() const {
    const bool hasHeart = world().Server<SavedState>().Get(SavedKeys::Heart) >= 1;
    for (const std::string_view name : {std::string_view("AdCloseButton"),
                                        std::string_view(hasHeart ? "ReviveHeartButton" : "EndRunButton"),
                                        std::string_view("RestartButton")}) {
        if (StartedWidgetAt<Button>(world(), name)) return name;
    }
    return {};
}

void AutoPilot::CarryOn() {
    // A pressed button's screen may stay a while (a revive's fade, a scene load): it is answered.
    if (const Button* answered = pressed.Get(); answered && answered->IsInteractable()) return;
    const long frame = time().frameCount;
    const std::string_view next = NextButton();
    if (next != awaitedButton) {
        awaitedButton = next;
        awaitedSince = frame;
        return;
    }
    if (next.empty() || frame - awaitedSince < kReactionFrames) return;
    Button* button = StartedWidgetAt<Button>(world(), next);
    world().trace.Record("autoplay", {{"press", next}});
    pressed = Ref<Button>(*button);
    awaitedButton = {};
    button->Click();
}

void AutoPilot::Update() {
    Player* runner = Player::Instance.Target();
    if (!runner || !runner->isGameStarted || !runner->isActiveAndEnabled()) {
        playingSince = -1.0;
        CarryOn();
        return;
    }
    // Long runs are measured gear by gear (a frame at the top gear costs more than one at the first).
    if (runner->speedGear != tracedGear) {
        tracedGear = runner->speedGear;
        world().trace.Record("autoplay", {{"gear", tracedGear}});
    }
    if (playingSince < 0.0) playingSince = time().unscaledTime;
    if (time().unscaledTime - playingSince > longestRunSeconds) return;
    const long frame = time().frameCount;
    GatherHazards(*runner);
    GatherRings(*runner);

    std::array<LaneView, 3> views;
    for (int lane = 0; lane < 3; ++lane) {
        views[static_cast<size_t>(lane)] = Look(*runner, static_cast<float>(lane - 1) * runner->laneDistance);
    }
    const int lane = runner->desiredLane;
    const LaneView& here = views[static_cast<size_t>(lane)];

    // Leave a lane that a block closes soon, or drift to rings while nothing presses.
    if (frame - lastLanePress >= 3) {
        int target = lane;
        if (here.blockTime < dangerTime) {
            target = ChooseLane(views, lane);
        } else if (!here.action && here.rings == 0) {
            for (const int side : {lane - 1, lane + 1}) {
                if (side < 0 || side > 2) continue;
                const LaneView& other = views[static_cast<size_t>(side)];
                if (other.rings > 0 && other.blockTime > 2.5f && !other.action) target = side;
            }
        }
        if (target != lane) {
            Press(static_cast<int>(target < lane ? Key::Left : Key::Right));
            lastLanePress = frame;
            return;
        }
    }

    // Jump or roll the first thing in the lane that an action passes.
    if (!here.action || frame - lastActionPress < 3) return;
    const CharacterController* mover = runner->characterController.Get();
    const bool grounded = mover && mover->isGrounded();
    const float latency = kLatencyFrames * time().deltaTime * runner->moveSpeed;
    if (here.action->jump && grounded) {
        // Take off so the top of the arc is over the barrier.
        const float apex = runner->moveSpeed * runner->jumpForce / std::max(1.0f, -runner->gravity);
        if (here.actionGap <= apex - latency - 0.5f) {
            Press(static_cast<int>(Key::Up));
            lastActionPress = frame;
        }
    } else if (here.action->roll && !runner->isRolling && here.actionGap <= 1.0f + latency) {
        Press(static_cast<int>(Key::Down));
        lastActionPress = frame;
    }
}
