#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "Assets/GameContent.h"
#include "Assets/Prefabs/LevelPartPrefabs.h"
#include "Assets/Prefabs/PickupPrefabs.h"
#include "Assets/Scripts/LootSpawner.h"
#include "Platform/Core/Core.h"
#include "Platform/Store/Store.h"
#include "SavedState/SavedState.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game registered over a throwaway store, with a started loot table and nothing else: what a
// part costs to build and to start (its loot spawn points roll and drop), without a scene around it.
class LevelPartBench {
public:
    LevelPartBench()
        : directory(std::filesystem::temp_directory_path() / ("lanedash-bench-" + std::to_string(::getpid()))),
          store((std::filesystem::create_directories(directory), directory / "store.db")) {
        ResetRegisteredStatics();
        world.log.SetEcho(false);
        world.InstallServer<SavedState>(store);
        InstallGame(world);
        LootSpawner& loot = world.CreateGameObject("LootSpawner").AddComponent<LootSpawner>();
        loot.Items = {std::string(kMagnetTemplate), std::string(kDoubleScoreTemplate), std::string(kSkooterTemplate),
                      std::string(kGemShardTemplate), std::string(kHeartTemplate)};
        world.Step(kFrame);
    }
    ~LevelPartBench() {
        ResetRegisteredStatics();
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    std::filesystem::path directory;
    Store store;
    World world;
};

// One level part instantiated and started, its loot rolled: the streamer's work on a spawning tick.
// The frame's own cost with an empty scene is part of the figure; removing the part is not.
void BM_SpawnLevelPart(benchmark::State& state) {
    LevelPartBench bench;
    const std::vector<std::string> parts = LevelPartNames(bench.world.templates);
    if (parts.empty()) {
        state.SkipWithError("no level parts registered");
        return;
    }
    const std::string& part = parts[static_cast<size_t>(state.range(0)) % parts.size()];
    state.SetLabel(part);
    size_t objects = 0;
    for (auto _ : state) {
        GameObject& spawned = bench.world.Instantiate(part, {0.0f, 0.0f, 100.0f}, kIdentityRotation);
        bench.world.Step(kFrame);
        state.PauseTiming();
        objects = bench.world.Objects().size();
        bench.world.Destroy(spawned);
        // Loose drops (spawn points without a parent) stay in the scene; clear them too.
        for (const auto& object : bench.world.Objects()) {
            if (!object->transform.Parent() && object->name != "LootSpawner") bench.world.Destroy(*object);
        }
        bench.world.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_SpawnLevelPart)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

}  // namespace
