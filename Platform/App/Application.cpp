#include "Platform/App/Application.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "Platform/App/Dump.h"
#include "Platform/App/ExitCode.h"
#include "Platform/App/Launch.h"
#include "Platform/App/PlatformServers.h"
#include "Platform/App/StorePath.h"
#include "Platform/App/TimelineHooks.h"
#include "Platform/App/TimelinePlayer.h"
#include "Platform/App/TraceFile.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/Core/World.h"
#include "Platform/Store/Store.h"

namespace {

constexpr float kLongestWindowedFrame = 1.0f / 3.0f;

struct Limits {
    std::optional<long> frames;
    std::optional<double> seconds;
    bool Reached(const World& world, long framesRun) const {
        if (frames && framesRun >= *frames) return true;
        if (seconds && world.time.unscaledTime >= *seconds - 1e-9) return true;
        return false;
    }
};

}  // namespace

int RunApplication(const std::vector<std::string>& arguments, const GameDescription& game,
                   const FaceFactory& windowed) {
    auto launch = PrepareLaunch(arguments, game);
    if (const int* exitCode = std::get_if<int>(&launch)) return *exitCode;
    const LaunchOptions options = std::get<Launch>(launch).options;
    std::vector<TimelineEvent> timeline = std::get<Launch>(std::move(launch)).timeline;

    auto world = std::make_unique<World>();
    world->random.Seed(options.seed);

    TraceFile trace;
    if (!options.tracePath.empty()) {
        if (!trace.Open(options.tracePath))
            return ReportFailure("cannot write trace file " + options.tracePath.string(), kExitBadArguments);
        World* w = world.get();
        world->trace.SetSink([&trace, w](const nlohmann::json& record) { trace.Write(*w, record); });
    }
    world->log.SetListener([w = world.get()](const LogLine& line) {
        w->trace.Record("log", {{"level", line.level == LogLevel::Error ? "error" : "info"}, {"text", line.text}});
    });

    const std::filesystem::path storePath = options.storePath.empty() ? DefaultStorePath() : options.storePath;
    Store& store =
        world->InstallServer<Store>(storePath, [w = world.get()](StoreLogLevel level, const std::string& line) {
            w->log.Write(level == StoreLogLevel::Error ? LogLevel::Error : LogLevel::Info, line);
        });
    // The build's settings come from its settings file and the environment.
    std::vector<std::string> problems;
    InstallPlatformServers(*world, Settings::Load(problems));
    for (const std::string& problem : problems) world->log.Error(problem);
    ConfigurePlatform(*world, options);
    if (!options.audioOutPath.empty()) {
        std::string error;
        if (!world->Server<AudioServer>().RecordTo(options.audioOutPath, error)) return ReportFailure(error, kExitBadArguments);
    }

    std::unique_ptr<Face> face;
    if (!options.headless) {
        if (!windowed) return ReportFailure("this build has no window; run with --headless", kExitFailure);
        std::string error;
        face = windowed(*world, options, error);
        if (!face) return ReportFailure(error.empty() ? "cannot open a window; run with --headless" : error, kExitFailure);
        // A window runs in real time: it never waits for a web request.
        world->SetJobsLandAtFixedFrames(false);
    }

    if (game.install) game.install(*world);
    world->Launch(options.scene.value_or(0));
    if (options.autoplay && game.startAutoplay) game.startAutoplay(*world);

    TimelinePlayer player(std::move(timeline), MakeTimelineHooks(),
                          Vector2(static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)));
    const Limits limits{options.frames, options.seconds};
    const float fixedStep = 1.0f / static_cast<float>(options.fps);
    long framesRun = 0;
    int exitCode = kExitOk;

    while (!limits.Reached(*world, framesRun)) {
        float delta = fixedStep;
        if (face) {
            if (!face->PollEvents(*world)) break;
            delta = std::min(face->MeasureFrame(), kLongestWindowedFrame);
        }
        player.BeforeFrame(*world, world->time.unscaledTime + delta);
        if (player.Failure()) {
            exitCode = ReportFailure(*player.Failure(), kExitInputTimedOut);
            break;
        }
        world->Step(delta);
        ++framesRun;
        if (face) {
            face->Render(*world);
            if (face->Finished()) break;
        }
        if (player.QuitRequested() || world->QuitRequested()) break;
    }
    if (exitCode == kExitOk && limits.Reached(*world, framesRun)) {
        if (const auto never = player.NeverHappened(world->time.unscaledTime))
            exitCode = ReportFailure(*never, kExitInputTimedOut);
    }

    store.Commit();
    if (!options.dumpPath.empty()) {
        std::string error;
        if (!WriteJsonFile(options.dumpPath, DescribeWorld(*world, framesRun, &store, game), error)) {
            ReportFailure(error, kExitFailure);
            if (exitCode == kExitOk) exitCode = kExitFailure;
        }
    }
    world->trace.SetSink({});
    return exitCode;
}
