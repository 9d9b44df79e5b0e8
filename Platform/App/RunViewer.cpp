/*
 * Runs this program a second time as a child process to show a recording, one showing at a time.
 * ShowInWindows has to supply the program first; Watch then starts the child, and Watching notices
 * when it has ended.
 */
#include "Platform/App/RunViewer.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

RunViewer::~RunViewer() {
    // Essential before kill, where a pid of -1 would signal every process it may reach.
    if (child <= 0) return;
    // The game is leaving: so does the showing.
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}

void RunViewer::ShowInWindows(std::filesystem::path executable, int width, int height) {
    program = std::move(executable);
    screen = std::to_string(width) + "x" + std::to_string(height);
}

bool RunViewer::Watch(const std::filesystem::path& recording) {
    world.trace.Record("watch", {{"recording", recording.string()}});
#ifdef __EMSCRIPTEN__
    return false;  // a page has no second window to show it in
#endif
    if (program.empty() || Watching()) return false;
    std::vector<std::string> arguments{"lanedash", "--replay", recording.string(), "--screen", screen};
    std::vector<char*> argv;
    // These pointers lead into `arguments`, which must stay unchanged until the spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t started = -1;
    if (posix_spawn(&started, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        world.log.Error("cannot show the run " + recording.string() + ": " + program.string() + " did not start");
        return false;
    }
    child = started;
    return true;
}

bool RunViewer::Watching() {
    if (child <= 0) return false;
    // Zero means still running. Otherwise the child is reaped and its pid forgotten, since the
    // system may reuse it.
    if (waitpid(child, nullptr, WNOHANG) == 0) return true;
    child = -1;
    return false;
}
