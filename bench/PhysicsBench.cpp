#include <benchmark/benchmark.h>

#include "Assets/Scripts/RunLayers.h"
#include "Assets/Scripts/RunTuning.h"
#include "Platform/App/PlatformServers.h"
#include "Platform/Core/Core.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/SphereCollider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

GameObject& AddBox(World& world, const Vector3& position, const Vector3& size, int layer = 0) {
    GameObject& object = world.CreateGameObject("Box");
    object.transform.localPosition = position;
    object.layer = layer;
    object.AddComponent<BoxCollider>().size = size;
    return object;
}

CharacterController& AddRunner(World& world, const Vector3& feet) {
    GameObject& object = world.CreateGameObject("Runner");
    object.tag = "Player";
    object.layer = kRunnerLayer;
    object.transform.localPosition = feet;
    CharacterController& controller = object.AddComponent<CharacterController>();
    controller.center = {0.0f, 1.0f, 0.0f};
    return controller;
}

// A stretch of track as level parts lay it: ground tiles, obstacles in the side lanes, barriers
// the rolling runner passes under, and side walls; 500 box colliders in all.
void BuildTrack(World& world) {
    constexpr int kTiles = 50;
    constexpr float kTileLength = 20.0f;
    for (int i = 0; i < kTiles; ++i) AddBox(world, {0.0f, -0.5f, i * kTileLength}, {9.0f, 1.0f, kTileLength});
    for (int i = 0; i < 200; ++i) {
        const float lane = (i % 2 == 0) ? -RunTuning::kLaneDistance : RunTuning::kLaneDistance;
        AddBox(world, {lane, 1.0f, 2.5f + i * 5.0f}, {2.0f, 2.0f, 1.0f});
    }
    for (int i = 0; i < 150; ++i) AddBox(world, {0.0f, 2.5f, 4.0f + i * 6.6f}, {9.0f, 1.0f, 0.5f}, kOverheadLayer);
    for (int i = 0; i < 100; ++i) {
        const float side = (i % 2 == 0) ? -5.5f : 5.5f;
        AddBox(world, {side, 2.0f, (i / 2) * kTileLength}, {1.0f, 4.0f, kTileLength});
    }
}

// One frame's move of the runner in the middle lane, rolling under barriers, at the time scale of
// the first gear (14: 1.4) or the last (40: 4.0); a faster frame's move is cut into more steps.
void BM_CharacterMove(benchmark::State& state) {
    World world;
    InstallPlatformServers(world);
    BuildTrack(world);
    PhysicsWorld& physics = world.Server<PhysicsWorld>();
    physics.IgnoreLayerCollision(kRunnerLayer, kOverheadLayer, true);
    CharacterController& runner = AddRunner(world, {0.0f, 0.0f, 10.0f});
    // Two frames in, the track has settled; only the runner moves.
    world.Step(kFrame);
    world.Step(kFrame);
    const float timeScale = static_cast<float>(state.range(0)) / 10.0f;
    const Vector3 motion = Vector3{0.0f, -2.0f, RunTuning::kRunnerSpeed * timeScale} * kFrame;
    for (auto _ : state) {
        runner.Move(motion);
        if (runner.transform().localPosition.z > 950.0f) runner.transform().localPosition.z = 10.0f;
    }
    if (!runner.isGrounded()) state.SkipWithError("the runner lost the ground");
}
BENCHMARK(BM_CharacterMove)->Arg(14)->Arg(40);

// What a frame begins with: every collider's transform read, 500 of them resting.
void BM_FrameSync(benchmark::State& state) {
    World world;
    InstallPlatformServers(world);
    BuildTrack(world);
    PhysicsWorld& physics = world.Server<PhysicsWorld>();
    for (auto _ : state) physics.OnFramePhase(FramePhase::Input);
    state.counters["colliders"] = static_cast<double>(physics.Colliders().size());
}
BENCHMARK(BM_FrameSync);

// One frame's trigger contact phase with rings laid along the three lanes around the runner, which
// runs on through them.
void BM_TriggerContacts(benchmark::State& state) {
    World world;
    InstallPlatformServers(world);
    AddBox(world, {0.0f, -0.5f, 0.0f}, {9.0f, 1.0f, 200.0f});
    const int triggers = static_cast<int>(state.range(0));
    for (int i = 0; i < triggers; ++i) {
        GameObject& ring = world.CreateGameObject("Ring");
        ring.transform.localPosition = {RunTuning::kLaneDistance * static_cast<float>(i % 3 - 1), 1.0f, -30.0f + 0.9f * (i / 3)};
        SphereCollider& sphere = ring.AddComponent<SphereCollider>();
        sphere.radius = 0.4f;
        sphere.isTrigger = true;
    }
    PhysicsWorld& physics = world.Server<PhysicsWorld>();
    CharacterController& runner = AddRunner(world, {0.0f, 0.0f, -20.0f});
    float z = -20.0f;
    for (auto _ : state) {
        z = z > 20.0f ? -20.0f : z + RunTuning::kRunnerSpeed * RunTuning::kFirstGearTimeScale * kFrame;
        runner.transform().localPosition.z = z;
        physics.OnFramePhase(FramePhase::TriggerContacts);
    }
}
BENCHMARK(BM_TriggerContacts)->Arg(200);

}  // namespace
