// What the windowed face spends on the CPU side of a frame before any GL call: reading the world
// into a draw list (with figures posed) and building the meshes it caches. The GPU side is measured
// by `lanedash --bench-frames N`.
#include <benchmark/benchmark.h>

#include "Assets/Looks/GameLooks.h"
#include "Assets/Looks/RunnerFigures.h"
#include "Platform/Animation/Animator.h"
#include "Platform/App/PlatformServers.h"
#include "Platform/Core/World.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Primitives.h"
#include "Platform/Render/SceneGather.h"
#include "Platform/Render/ShaderGlobals.h"

namespace {

// About what a run scene holds: track pieces, scenery, rings and a few figures.
void BuildRunLikeWorld(World& world, int objects) {
    world.log.SetEcho(false);
    InstallGameLooks(world);
    world.Server<ShaderGlobals>().SetGlobalFloat("_CurveStrength", 0.0022f);
    GameObject& eye = world.CreateGameObject("Camera");
    eye.AddComponent<Camera>();
    eye.transform.SetPosition({0.0f, 3.6f, -6.0f});
    const char* meshes[] = {"Box", "Coin", "Tree", "Rock", "Barrier", "Lamp", "RoundedBox", "Cone"};
    for (int i = 0; i < objects; ++i) {
        GameObject& object = world.CreateGameObject("Thing");
        object.transform.SetPosition({static_cast<float>(i % 7) - 3.0f, 0.0f, static_cast<float>(i % 150)});
        object.AddComponent<MeshRenderer>(meshes[i % 8], Color{0.8f, 0.6f, 0.4f, 1.0f});
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Run", 0.6f, true);
    for (int i = 0; i < 3; ++i) {
        GameObject& figure = world.CreateGameObject("Runner");
        figure.transform.SetPosition({static_cast<float>(i) * 3.0f - 3.0f, 0.0f, 5.0f});
        figure.AddComponent<Animator>(std::shared_ptr<const AnimatorController>(controller));
        figure.AddComponent<SkinnedMeshRenderer>(std::string(FigureName(i)), FigureMaterial(i, false));
    }
}

void BM_GatherRunLikeScene(benchmark::State& state) {
    World world;
    InstallPlatformServers(world);
    BuildRunLikeWorld(world, static_cast<int>(state.range(0)));
    SceneGather gather;
    DrawList list;
    for (auto _ : state) {
        gather.Gather(world, {1280, 720}, list);
        benchmark::DoNotOptimize(list.opaque.data());
    }
    state.counters["items"] = static_cast<double>(list.opaque.size() + list.transparent.size());
}
BENCHMARK(BM_GatherRunLikeScene)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PoseFigure(benchmark::State& state) {
    std::vector<FigurePart> parts;
    FigureMotion motion;
    motion.kind = FigurePoseKind::Run;
    const Material material = FigureMaterial(2, false);
    for (auto _ : state) {
        parts.clear();
        motion.time += 0.01f;
        PoseFigure("Hero", material, motion, parts);
        benchmark::DoNotOptimize(parts.data());
    }
}
BENCHMARK(BM_PoseFigure);

void BM_BuildSplitTrackBox(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BuildPrimitive("Box", {1, 1, 16}));
}
BENCHMARK(BM_BuildSplitTrackBox)->Unit(benchmark::kMicrosecond);

}  // namespace
