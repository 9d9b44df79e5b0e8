#include "Platform/App/Launch.h"

#include <chrono>
#include <cstdio>

#include "Platform/App/CommandLine.h"
#include "Platform/App/ExitCode.h"

std::variant<Launch, int> PrepareLaunch(const std::vector<std::string>& arguments, const GameDescription& game) {
    const auto launchedAt = std::chrono::steady_clock::now();
    auto parsed = ParseCommandLine(arguments);
    if (const auto* error = std::get_if<CommandLineError>(&parsed)) return ReportFailure(error->message, kExitBadArguments);
    Launch launch{std::get<LaunchOptions>(std::move(parsed)), {}};
    launch.options.launchedAt = launchedAt;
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

    if (launch.options.checkLevels) {
        if (!game.checkLevels) return ReportFailure("this build cannot check levels", kExitFailure);
        return game.checkLevels(*launch.options.checkLevels);
    }

    if (!launch.options.inputPath.empty()) {
        auto loaded = LoadTimeline(launch.options.inputPath);
        if (const auto* error = std::get_if<TimelineError>(&loaded)) return ReportFailure(error->message, kExitBadArguments);
        launch.timeline = std::get<std::vector<TimelineEvent>>(std::move(loaded));
    }
    return launch;
}
