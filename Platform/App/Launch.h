#pragma once
#include <string>
#include <variant>
#include <vector>

#include "Platform/App/GameDescription.h"
#include "Platform/App/InputTimeline.h"
#include "Platform/App/LaunchOptions.h"
#include "Platform/App/RunRecording.h"

// A launch that is ready to open: its checked options and its loaded input timeline.
struct Launch {
    LaunchOptions options;
    std::vector<TimelineEvent> timeline;
    std::string timelineText;  // as written, for the run's recording
    std::optional<RunRecording> replay;  // --replay: the run to play instead of taking input
};

// Parses the command line, answers --help and --version, and checks the game's content and the
// timeline before anything opens. The exit code instead when the launch ends here (0 after help
// or version; otherwise one line on stderr names the problem).
std::variant<Launch, int> PrepareLaunch(const std::vector<std::string>& arguments, const GameDescription& game);
