#pragma once
// A bare world with the physics the track needs and a few small level part templates, so the
// streaming, collector and loot tests see only what they set up.

#include <string>
#include <vector>

#include "Assets/Scripts/GarbageCollector.h"
#include "Assets/Scripts/LevelGenerator.h"
#include "Assets/Scripts/Player.h"
#include "Platform/Core/Core.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CharacterController.h"
#include "tests/Support/PlatformWorld.h"

class TrackTestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    TrackTestWorld() {
        ResetRegisteredStatics();
        world.log.SetEcho(false);
    }
    ~TrackTestWorld() { ResetRegisteredStatics(); }

    // A part of the given length: its end marker, and a collector trigger near its end.
    void RegisterPart(const std::string& name, float length, bool withCollector = true) {
        world.templates.Register(name, [name, length, withCollector](World& w) -> GameObject& {
            GameObject& root = w.CreateGameObject(name);
            GameObject& end = w.CreateGameObject("EndPosition", &root.transform);
            end.transform.localPosition = {0.0f, 0.0f, length};
            if (withCollector) {
                GameObject& collector = w.CreateGameObject("Collector", &root.transform);
                collector.transform.localPosition = {0.0f, 1.0f, length - 1.0f};
                auto& box = collector.AddComponent<BoxCollider>();
                box.isTrigger = true;
                box.size = {10.0f, 4.0f, 1.0f};
                collector.AddComponent<GarbageCollector>();
            }
            return root;
        });
    }

    // The scene's start part and its streamer, built as a scene load builds them.
    LevelGenerator& BuildGenerator(std::vector<std::string> templates, float startLength = 20.0f) {
        World::ConstructionScope scope(world);
        GameObject& start = world.CreateGameObject("StartPart");
        GameObject& end = world.CreateGameObject("EndPosition", &start.transform);
        end.transform.localPosition = {0.0f, 0.0f, startLength};
        GameObject& holder = world.CreateGameObject("LevelGenerator");
        LevelGenerator& generator = holder.AddComponent<LevelGenerator>();
        generator.levelPart_Start = start;
        generator.levelPartList = std::move(templates);
        return generator;
    }

    // A stand-in runner: tagged "Player", with the mover that enters triggers. Its Player never
    // starts, so it only answers GetPosition.
    Player& MakeRunner(const Vector3& position) {
        GameObject& runner = world.CreateGameObject("Runner");
        runner.tag = "Player";
        runner.transform.SetPosition(position);
        runner.AddComponent<CharacterController>();
        Player& player = runner.AddComponent<Player>();
        player.SetEnabled(false);
        return player;
    }

    std::vector<GameObject*> Roots(std::string_view name) const {
        std::vector<GameObject*> found;
        for (const auto& object : world.Objects()) {
            if (object->name == name && !object->transform.Parent() && !object->IsDestroyPending()) {
                found.push_back(object.get());
            }
        }
        return found;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Frames until `scaledSeconds` of scaled time have passed at the current time scale.
    void StepScaled(double scaledSeconds) {
        const double until = world.time.time + scaledSeconds;
        while (world.time.time < until - 1e-9) world.Step(kFrame);
    }

    PlatformWorld world;
};
