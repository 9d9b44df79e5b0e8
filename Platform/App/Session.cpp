#include "Platform/App/Session.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "Platform/App/Dump.h"
#include "Platform/App/PlatformServers.h"
#include "Platform/App/RunViewer.h"
#include "Platform/App/StorePath.h"
#include "Platform/App/TimelineHooks.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Platform/Services/RewardTimers.h"
#include "Platform/Store/Store.h"

namespace {

constexpr float kLongestWindowedFrame = 1.0f / 3.0f;

// Exactly, so an event added "now" is not due a rounding before the frame it was meant for.
std::string FormatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", seconds);
    return text;
}

Vector2 ScreenSize(const LaunchOptions& options) {
    return {static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)};
}

}  // namespace

std::variant<std::unique_ptr<Session>, int> Session::Open(Launch launch, GameDescription game,
                                                          const FaceFactory& windowed) {
    auto session = std::make_unique<Session>(OpenKey{}, std::move(launch), std::move(game));
    if (!session->OpenTrace()) return session->exitCode;
    session->OpenStore();
    if (!session->InstallServers() || !session->OpenFace(windowed)) return session->exitCode;
    session->StartGame();
    return session;
}

Session::Session(OpenKey, Launch launch, GameDescription description)
    : options(std::move(launch.options)),
      game(std::move(description)),
      world(std::make_unique<World>()),
      player(std::move(launch.timeline), MakeTimelineHooks(), ScreenSize(options)),
      timelineText(std::move(launch.timelineText)) {
    if (launch.replay) replay.emplace(std::move(*launch.replay));
    world->random.Seed(options.seed);
}

Session::~Session() = default;

bool Session::OpenTrace() {
    if (!options.tracePath.empty()) {
        if (!trace.Open(options.tracePath))
            return EndWith("cannot write trace file " + options.tracePath.string(), kExitBadArguments);
        world->trace.SetSink([this](const nlohmann::json& record) { trace.Write(*world, record); });
    }
    world->log.SetListener([w = world.get()](const LogLine& line) {
        w->trace.Record("log", {{"level", line.level == LogLevel::Error ? "error" : "info"}, {"text", line.text}});
    });
    return true;
}

void Session::OpenStore() {
    // A recording plays over the saved values it started from, in memory: no saved game is touched.
    const std::filesystem::path storePath =
        replay ? std::filesystem::path{} : options.storePath.empty() ? DefaultStorePath() : options.storePath;
    Store& store = world->InstallServer<Store>(storePath, [w = world.get()](StoreLogLevel level, const std::string& line) {
        w->log.Write(level == StoreLogLevel::Error ? LogLevel::Error : LogLevel::Info, line);
    });
    if (replay) replay->RestoreStore(store);
    recorder.Begin(options, options.clock.value_or(RewardTimers::SystemClock()), store, timelineText);
}

bool Session::InstallServers() {
    // The build's settings come from its settings file and the environment.
    std::vector<std::string> problems;
    InstallPlatformServers(*world, Settings::Load(problems));
    for (const std::string& problem : problems) world->log.Error(problem);
    ConfigurePlatform(*world, options);
    if (!options.audioOutPath.empty()) {
        std::string error;
        if (!world->Server<AudioServer>().RecordTo(options.audioOutPath, error))
            return EndWith(error, kExitBadArguments);
    }
    return true;
}

bool Session::OpenFace(const FaceFactory& windowed) {
    if (options.headless) return true;
    if (!windowed) return EndWith("this build has no window; run with --headless", kExitFailure);
    std::string error;
    face = windowed(*world, options, error);
    if (!face) return EndWith(error.empty() ? "cannot open a window; run with --headless" : error, kExitFailure);
    // A window runs in real time: it never waits for a web request. A replay is played as recorded
    // instead, its requests answered at fixed frames as headless, so it ends alike in both.
    if (!replay) world->SetJobsLandAtFixedFrames(false);
    // A recorded run is shown again by this same program, in a window of its own.
    std::error_code unknown;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
    if (!replay && !unknown) world->Server<RunViewer>().ShowInWindows(program, options.screenWidth, options.screenHeight);
    return true;
}

void Session::StartGame() {
    if (replay) replay->StartOn(*world);
    recorder.StartsOn(*world);
    if (game.install) game.install(*world);
    world->Launch(options.scene.value_or(0));
    if (options.autoplay && game.startAutoplay) game.startAutoplay(*world);
    if (game.bestScore) bestSoFar = game.bestScore(*world);
}

bool Session::StepFrame() {
    if (!running) return false;
    // The limit is looked at before the frame too: a run of no frames runs none.
    running = !LimitReached() && RunFrame() && !LimitReached();
    if (!running) CheckTimelineAtLimit();
    return running;
}

bool Session::RunFrame() {
    float delta = 1.0f / static_cast<float>(options.fps);
    // What the window queues from here on is this frame's input: recorded, or dropped for a replay's.
    const size_t windowEvents = world->Server<Input>().Queued().size();
    if (face) {
        if (!face->PollEvents(*world)) return false;
        delta = std::min(face->MeasureFrame(), kLongestWindowedFrame);
    }
    if (replay && !replay->NextFrame(*world, windowEvents, delta)) return false;
    recorder.Frame(*world, windowEvents, delta);  // a replay recorded again is the same run
    player.BeforeFrame(*world, world->time.unscaledTime + delta);
    if (player.Failure()) return EndWith(*player.Failure(), kExitInputTimedOut);
    world->Step(delta);
    ++framesRun;
    if (!replay) KeepBestRun();
    if (face) {
        face->Render(*world);
        if (face->Finished()) return false;
    }
    return !player.QuitRequested() && !world->QuitRequested();
}

bool Session::LimitReached() const {
    if (options.frames && framesRun >= *options.frames) return true;
    if (options.seconds && world->time.unscaledTime >= *options.seconds - 1e-9) return true;
    return false;
}

void Session::CheckTimelineAtLimit() {
    // Input still waiting or due after the end can never happen: the script and the run disagree.
    if (exitCode != kExitOk || !LimitReached()) return;
    if (const auto never = player.NeverHappened(world->time.unscaledTime)) EndWith(*never, kExitInputTimedOut);
}

int Session::Finish() {
    running = false;
    world->Server<Store>().Commit();
    if (!options.dumpPath.empty()) WriteDump();
    WriteRunRecording();
    world->trace.SetSink({});
    if (trace.Failed()) FailAtFinish("cannot write trace file " + options.tracePath.string() + ": it is incomplete");
    return exitCode;
}

nlohmann::json Session::Describe() const {
    return DescribeWorld(*world, framesRun, &world->Server<Store>(), game);
}

std::string Session::AddInput(const std::string& lines) {
    // A line without a time of its own happens now.
    std::string timed;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find_first_not_of(" \t");
        const bool hasTime = first != std::string::npos && (std::isdigit(static_cast<unsigned char>(line[first])) || line[first] == '.');
        timed += (hasTime || first == std::string::npos || line[first] == '#' ? "" : FormatSeconds(world->time.unscaledTime) + " ") + line + "\n";
    }
    auto parsed = ParseTimeline(timed);
    if (const auto* error = std::get_if<TimelineError>(&parsed)) return error->message;
    player.Add(std::get<std::vector<TimelineEvent>>(std::move(parsed)));
    return {};
}

void Session::WriteDump() {
    std::string error;
    if (WriteJsonFile(options.dumpPath, Describe(), error)) return;
    FailAtFinish(error);
}

void Session::FailAtFinish(const std::string& line) {
    ReportFailure(line, kExitFailure);
    // A run that had already failed keeps its own code.
    if (exitCode == kExitOk) exitCode = kExitFailure;
}

void Session::WriteRunRecording() {
    std::string error;
    if (!options.recordPath.empty() && !WriteRecording(options.recordPath, recorder.Recording(), error)) {
        ReportFailure(error, kExitFailure);
        if (exitCode == kExitOk) exitCode = kExitFailure;
    }
}

void Session::KeepBestRun() {
    // The frame that bettered the player's best ends the recording kept beside the saved game, so
    // the results screen can already show it.
    if (!game.bestScore) return;
    const std::int64_t best = game.bestScore(*world);
    if (best <= bestSoFar) return;
    bestSoFar = best;
    const std::filesystem::path& storePath = world->Server<Store>().Path();
    std::string error;
    if (!storePath.empty() && !WriteRecording(BestRunPath(storePath), recorder.Recording(), error))
        world->log.Error(error);
}

bool Session::EndWith(const std::string& line, int code) {
    exitCode = ReportFailure(line, code);
    return false;
}
