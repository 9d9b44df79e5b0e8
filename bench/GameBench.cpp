#include <benchmark/benchmark.h>

#include <time.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "Assets/GameContent.h"
#include "Assets/Prefabs/LevelPartPrefabs.h"
#include "Assets/Prefabs/PickupPrefabs.h"
#include "Assets/Scripts/AutoPilot.h"
#include "Assets/Scripts/LevelGenerator.h"
#include "Assets/Scripts/LootSpawner.h"
#include "Assets/Scripts/Player.h"
#include "Platform/App/PlatformServers.h"
#include "Platform/Core/Core.h"
#include "Platform/Store/Store.h"
#include "SavedState/SavedState.h"
#include "tests/Support/TemporaryDirectory.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game registered over a throwaway store, with a started loot table and nothing else: what a
// part costs to build and to start (its loot spawn points roll and drop), without a scene around it.
class LevelPartBench {
public:
    LevelPartBench()
        : directory("lanedash-level-part-bench"), store(directory / "store.db") {
        ResetRegisteredStatics();
        world.log.SetEcho(false);
        InstallPlatformServers(world);
        world.InstallServer<SavedState>(store);
        InstallGame(world);
        LootSpawner& loot = world.CreateGameObject("LootSpawner").AddComponent<LootSpawner>();
        loot.Items = {std::string(kMagnetTemplate), std::string(kDoubleScoreTemplate), std::string(kSkooterTemplate),
                      std::string(kGemShardTemplate), std::string(kHeartTemplate)};
        world.Step(kFrame);
    }
    ~LevelPartBench() { ResetRegisteredStatics(); }

    TemporaryDirectory directory;  // first: it outlives the store's last write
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

// The run scene as a launch opens it, over a throwaway store: scene 2 with the launch objects.
class RunSceneBench {
public:
    RunSceneBench() : directory("lanedash-run-bench"), store(directory / "store.db") {
        ResetRegisteredStatics();
        world.log.SetEcho(false);
        InstallPlatformServers(world);
        world.InstallServer<SavedState>(store);
        InstallGame(world);
        world.Launch(2);
        SettleRunner();
    }
    ~RunSceneBench() { ResetRegisteredStatics(); }

    bool RunnerAlive() const { return Player::Instance.Target() != nullptr; }
    // How far the streamed track reaches ahead of the runner.
    float TrackAhead() const {
        const LevelGenerator* generator = world.FindObjectOfType<LevelGenerator>();
        const Player* runner = Player::Instance.Target();
        return generator && runner ? generator->lastEndPosition.z - runner->GetPosition().z : 0.0f;
    }
    // A fresh run once the runner has died, streamed out to its look-ahead before timing goes on.
    void Restart() {
        world.LoadScene(2);
        world.Step(kFrame);
        SettleRunner();
    }

    TemporaryDirectory directory;  // first: it outlives the store's last write
    Store store;
    World world;

private:
    void SettleRunner() {
        for (int i = 0; i < 30 || !RunnerAlive(); ++i) world.Step(kFrame);
    }
};

// One frame of the run scene without drawing while the runner is alive, the track streamed about
// 100 units ahead of it. A death ends the frame that dealt it and the run starts over untimed. The
// time per iteration is the mean; "median_us" is the median frame.
void BM_RunSceneTick(benchmark::State& state) {
    RunSceneBench bench;
    std::vector<double> frames;
    frames.reserve(1 << 16);
    size_t objects = 0;
    int restarts = 0;
    double ahead = 0.0;
    long alive = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        bench.world.Step(kFrame);
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        if (!bench.RunnerAlive()) {
            state.PauseTiming();
            bench.Restart();
            state.ResumeTiming();
            ++restarts;
        } else {
            objects = bench.world.Objects().size();
            ahead += bench.TrackAhead();
            ++alive;
        }
    }
    std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
    state.counters["median_us"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["track_ahead"] = alive > 0 ? ahead / static_cast<double>(alive) : 0.0;
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_RunSceneTick)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One frame of a bot-played run held at a speed gear: the score is held at nothing for the first
// gear, and high above the last shift for a higher one, which the runner then reaches one gear a
// frame as a run does. A death starts over untimed. "median_us" is the median frame.
void BM_RunSceneTickAtGear(benchmark::State& state) {
    const int gear = static_cast<int>(state.range(0));
    const float heldScore = gear <= 1 ? 0.0f : 1e6f;
    RunSceneBench bench;
    GameObject& pilot = bench.world.CreateGameObject("AutoPilot");
    pilot.AddComponent<AutoPilot>();
    bench.world.DontDestroyOnLoad(pilot);
    const auto holdScore = [&] {
        if (Player* runner = Player::Instance.Target()) runner->score = heldScore;
    };
    const auto reachGear = [&] {
        for (Player* runner = Player::Instance.Target(); runner && runner->speedGear < gear;
             runner = Player::Instance.Target()) {
            holdScore();
            bench.world.Step(kFrame);
        }
    };
    reachGear();
    std::vector<double> frames;
    frames.reserve(1 << 16);
    for (auto _ : state) {
        holdScore();
        const auto begin = std::chrono::steady_clock::now();
        bench.world.Step(kFrame);
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        if (!bench.RunnerAlive() || Player::Instance.Target()->speedGear < gear) {
            state.PauseTiming();
            if (!bench.RunnerAlive()) bench.Restart();
            reachGear();
            state.ResumeTiming();
        }
    }
    std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
    state.counters["median_us"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
}
BENCHMARK(BM_RunSceneTickAtGear)->Arg(1)->Arg(13)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// A run of the given seconds played by the bot, as --autoplay plays it headless; the launch is not
// timed. "speed" is simulated seconds per wall second, "speed_cpu" per second of this thread's
// processor time, which a loaded machine leaves steadier. A long run reaches the top gears and has
// streamed thousands of parts: its speed against a short one's shows what grows with a run.
void BM_HeadlessAutoplay(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0)) * 60;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<RunSceneBench>();
        GameObject& pilot = bench->world.CreateGameObject("AutoPilot");
        pilot.AddComponent<AutoPilot>();
        bench->world.DontDestroyOnLoad(pilot);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        const double cpuBegin = ThreadCpuSeconds();
        for (int frame = 0; frame < frames; ++frame) bench->world.Step(kFrame);
        cpuSeconds += ThreadCpuSeconds() - cpuBegin;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
    const double simulated = static_cast<double>(state.iterations()) * frames * kFrame;
    state.counters["speed"] = wallSeconds > 0.0 ? simulated / wallSeconds : 0.0;
    state.counters["speed_cpu"] = cpuSeconds > 0.0 ? simulated / cpuSeconds : 0.0;
}
BENCHMARK(BM_HeadlessAutoplay)->Arg(60)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
