#pragma once
// A bare track for the runner: a long flat ground on the ground layer, a runner made from its
// template, and helpers for keys, touches, sounds and achievement progress.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Prefabs/LaunchPrefabs.h"
#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Prefabs/RunnerPrefabs.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Player.h"
#include "Assets/Scripts/RunLayers.h"
#include "Assets/Scripts/UIManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Input/Input.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Text.h"
#include "tests/Support/GameTestWorld.h"

class RunTestWorld : public GameTestWorld {
public:
    RunTestWorld() {
        // Short silent stand-ins for clips the sound content does not define (yet).
        SoundBank& bank = world.Server<SoundBank>();
        for (std::string_view name : kRunSoundClips) {
            if (!bank.Has(name)) {
                bank.AddClip(std::make_shared<AudioClip>(std::string(name), SoundBank::kSampleRate, 1,
                                                         std::vector<float>(2400, 0.0f)));
            }
        }
        world.trace.SetSink([this](const nlohmann::json& record) {
            if (record.value("event", "") == "sound") sounds.push_back(record.value("clip", ""));
        });
    }

    // Ground from z = -50 to z = 950, wide enough for the three lanes, its top at y = 0.
    GameObject& AddGround() {
        GameObject& ground = world.CreateGameObject("Ground");
        ground.layer = kGroundLayer;
        AddSolidBox(ground, {12.0f, 1.0f, 1000.0f}, {0.0f, -0.5f, 450.0f});
        return ground;
    }

    // A HUD with just the labels and badge the runner writes to.
    UIManager& AddHud() {
        GameObject& hud = world.CreateGameObject("HUD");
        UIManager& ui = hud.AddComponent<UIManager>();
        ui.scoreText = world.CreateGameObject("Score", &hud.transform).AddComponent<Text>();
        ui.ringsText = world.CreateGameObject("Rings", &hud.transform).AddComponent<Text>();
        ui.scoreImg = world.CreateGameObject("Badge", &hud.transform).AddComponent<Image>();
        return ui;
    }

    int Alive(std::string_view name) const {
        int count = 0;
        for (const auto& object : world.Objects()) count += object->name == name && !object->IsDestroyPending() ? 1 : 0;
        return count;
    }

    // The registry, as a launch creates it, so progress reports land somewhere.
    AchievementManager& AddAchievements() {
        if (!world.templates.Has(kAchievementRegistryTemplate)) RegisterLaunchPrefabs(world.templates);
        GameObject& object = world.Instantiate(kAchievementRegistryTemplate, Vectors::zero, kIdentityRotation);
        return *object.GetComponent<AchievementManager>();
    }
    int Progress(const std::string& id) {
        AchievementManager* registry = AchievementManager::achievementManagerInstance.Target();
        const Achievement* record = registry ? registry->FindAchievement(id) : nullptr;
        return record ? record->current : -1;
    }

    // A runner of the given character on the ground, started and settled for a few frames.
    Player& SpawnRunner(const Vector3& at = Vectors::zero, int character = 0) {
        GameObject& runner = world.Instantiate(kRunnerTemplates[static_cast<size_t>(character)], at, kIdentityRotation);
        Player& player = *runner.GetComponent<Player>();
        Step(3);
        return player;
    }

    Input& input() { return world.Server<Input>(); }
    PhysicsWorld& physics() { return world.Server<PhysicsWorld>(); }
    float timeScale() const { return world.time.timeScale; }

    // The key is down for exactly one frame.
    void Press(Key key) {
        input().QueueKeyDown(key);
        Step();
        input().QueueKeyUp(key);
    }
    // Fraction of the screen width in pixels.
    float Width(float fraction) const { return fraction * static_cast<float>(Screen::width(world)); }
    void TouchBegin(int finger, Vector2 at) {
        input().QueueTouchBegin(finger, at);
        Step();
    }
    void TouchMove(int finger, Vector2 to) {
        input().QueueTouchMove(finger, to);
        Step();
    }
    void TouchEnd(int finger, Vector2 at) {
        input().QueueTouchEnd(finger, at);
        Step();
    }
    // Down, moved by `by` screen widths, up: three frames.
    void Swipe(Vector2 by) {
        const Vector2 from{800.0f, 500.0f};
        TouchBegin(0, from);
        TouchMove(0, from + Vector2{Width(by.x), Width(by.y)});
        TouchEnd(0, from + Vector2{Width(by.x), Width(by.y)});
    }

    // Frames until the runner has left the ground and stands on it again.
    bool Land(Player& player) {
        const CharacterController& mover = *player.characterController;
        return RunUntil([&] { return !mover.isGrounded(); }, 1.0f) &&
               RunUntil([&] { return mover.isGrounded(); }, 5.0f);
    }

    int SoundCount(const AudioClipPtr& clip) const {
        int count = 0;
        for (const std::string& name : sounds) count += clip && name == clip->name() ? 1 : 0;
        return count;
    }

    std::vector<std::string> sounds;
};
