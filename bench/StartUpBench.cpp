// Start-up: a headless launch that runs one frame, as `lanedash --headless --frames 1` does, in
// process (the executable adds only its own loading). Nothing is synthesised that this frame does
// not play, so the figure holds however much sound and music the content defines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Assets/GameContent.h"
#include "Platform/App/Application.h"
#include "Platform/Core/Core.h"
#include "Platform/Store/Store.h"
#include "SavedState/SavedState.h"
#include "tests/Support/TemporaryDirectory.h"

namespace {

void BM_StartUp(benchmark::State& state) {
    const TemporaryDirectory directory("lanedash-startup-bench");
    GameDescription game;
    game.install = [](World& world) {
        world.log.SetEcho(false);
        world.InstallServer<SavedState>(world.Server<Store>());
        InstallGame(world);
    };
    const std::vector<std::string> arguments{"--headless", "--frames", "1", "--store",
                                             (directory / "store.db").string()};
    for (auto _ : state) {
        ResetRegisteredStatics();
        benchmark::DoNotOptimize(RunApplication(arguments, game, nullptr));
    }
    ResetRegisteredStatics();
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
