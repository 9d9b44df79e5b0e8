/*
 * Turns the command line into a Launch that is ready to open, or into an exit code when the launch
 * ends here. PrepareLaunch goes from the cheapest answer to the costliest: options, help and
 * version, game content, level check, then the input file and the recording. StartFrom lays a
 * recorded run over the options and timeline gathered so far.
 */
#include "Platform/App/Launch.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Platform/App/CommandLine.h"
#include "Platform/App/ExitCode.h"
#include "Platform/Services/RewardTimers.h"

namespace {

// Gives the bytes as they stand, and an empty string when the file cannot be read; the caller has
// already loaded the same path through LoadTimeline, which reports that case.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The launch the recorded run had: its seed, clock, scene, screen, bot and timeline.
std::string StartFrom(RunRecording recording, Launch& launch) {
    LaunchOptions& options = launch.options;
    // The recorded values replace those from the command line, and the seed and screen are marked
    // as given, as if they had been typed.
    options.seed = recording.seed;
    options.seedGiven = true;
    options.clock = recording.clock;
    options.scene = recording.scene;
    options.screenWidth = recording.screenWidth;
    options.screenHeight = recording.screenHeight;
    options.screenGiven = true;
    options.autoplay = recording.autoplay;
    std::string timeline;
    for (const std::string& line : recording.timeline) timeline += line + "\n";
    auto parsed = ParseTimeline(timeline);
    if (const auto* error = std::get_if<TimelineError>(&parsed))
        return options.replayPath.string() + ": its timeline: " + error->message;
    launch.timeline = std::get<std::vector<TimelineEvent>>(std::move(parsed));
    launch.timelineText = std::move(timeline);
    // Moved last, because the lines above still read its fields.
    launch.replay = std::move(recording);
    return {};
}

}  // namespace

std::variant<Launch, int> PrepareLaunch(const std::vector<std::string>& arguments, const GameDescription& game) {
    // Taken before parsing so that start-up figures include it; the options it belongs in do not
    // exist yet.
    const auto launchedAt = std::chrono::steady_clock::now();
    auto parsed = ParseCommandLine(arguments);
    if (const auto* error = std::get_if<CommandLineError>(&parsed)) return ReportFailure(error->message, kExitBadArguments);
    Launch launch{std::get<LaunchOptions>(std::move(parsed)), {}};
    launch.options.launchedAt = launchedAt;
    // Answered before the content check, so help and version work even when the game's data is
    // missing.
    if (launch.options.help) {
        std::fputs(CommandLineHelp().c_str(), stdout);
        return kExitOk;
    }
    if (launch.options.version) {
        std::printf("%s\n", CommandLineVersion().c_str());
        return kExitOk;
    }

    if (game.findMissingContent) {
        if (const std::string missing = game.findMissingContent(); !missing.empty())
            return ReportFailure(missing, kExitFailure);
    }

    // Tests whether the option was given, not whether its path is empty: an empty path means the
    // game's own levels.
    if (launch.options.checkLevels) {
        if (!game.checkLevels) return ReportFailure("this build cannot check levels", kExitFailure);
        return game.checkLevels(*launch.options.checkLevels);
    }

    if (!launch.options.inputPath.empty()) {
        auto loaded = LoadTimeline(launch.options.inputPath);
        if (const auto* error = std::get_if<TimelineError>(&loaded)) return ReportFailure(error->message, kExitBadArguments);
        launch.timeline = std::get<std::vector<TimelineEvent>>(std::move(loaded));
        launch.timelineText = ReadText(launch.options.inputPath);
    }
    // Runs after the input file, so a recording's timeline replaces one loaded above, and before
    // the clock default below, which leaves a clock set by the recording alone.
    if (!launch.options.replayPath.empty()) {
        auto loaded = LoadRecording(launch.options.replayPath);
        if (const auto* error = std::get_if<std::string>(&loaded)) return ReportFailure(*error, kExitBadArguments);
        if (const std::string error = StartFrom(std::get<RunRecording>(std::move(loaded)), launch); !error.empty())
            return ReportFailure(error, kExitBadArguments);
    }
    // The clock a headless run counts from is fixed here, so its recording knows it.
    if (launch.options.headless && !launch.options.clock) launch.options.clock = RewardTimers::SystemClock();
    return launch;
}
