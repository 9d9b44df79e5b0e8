/*
 * Runs a program for a test and collects what it prints. The constructor builds the argument and
 * environment arrays, spawns the child and keeps the read end of a pipe; OutputUntil reads from
 * that end through ReadSome into a text that grows over calls. Signal, Wait and the destructor
 * share the pid, which is positive until the child has been reaped and -1 afterwards.
 */
#pragma once
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

// A program run as a child process with its stdout on a pipe, killed when the object goes.
// `environment` entries ("NAME=value") replace the variables of the same name, and every variable
// whose name starts with one of `dropped` is left out.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 const std::vector<std::string>& dropped = {}) {
        std::vector<std::string> argumentStore = arguments;
        std::vector<std::string> environmentStore = environment;
        // Given entries are already in the store and skip this filter, so dropping LANEDASH_ still
        // lets a given LANEDASH_LEADERBOARD_URL through.
        for (char** variable = environ; *variable; ++variable) {
            const std::string entry = *variable;
            if (!StartsWithAny(entry, dropped) && !StartsWithAny(entry, Names(environment))) {
                environmentStore.push_back(entry);
            }
        }
        // Pointers are taken once both stores are complete, because a later push_back could move
        // the strings they point into.
        std::vector<char*> argv = Pointers(argumentStore);
        std::vector<char*> envp = Pointers(environmentStore);

        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its write end; while that stayed open, read would not report the end
        // of the output.
        close(pipeEnds[1]);
        output = pipeEnds[0];
        if (failed != 0) {
            pid = -1;
            throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(failed));
        }
    }
    ~ChildProcess() {
        // After Wait the pid is -1, and kill with -1 would signal every process this one may
        // signal.
        if (pid > 0) Signal(SIGKILL);
        close(output);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The output so far and whatever comes until `marker` shows or `seconds` pass.
    const std::string& OutputUntil(const std::string& marker, int seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // The text is searched before reading, so a marker already collected returns at once. On a
        // timeout or the end of the output the text comes back without it, and no error is raised.
        while (text.find(marker) == std::string::npos && ReadSome(deadline)) {}
        return text;
    }

    int Signal(int signal) {
        kill(pid, signal);
        return Wait();
    }

    // The exit status, or 128 + the signal that ended it; a child still running after 20 s is killed.
    int Wait() {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            usleep(10'000);
        }
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    static std::vector<char*> Pointers(std::vector<std::string>& strings) {
        std::vector<char*> pointers;
        for (std::string& string : strings) pointers.push_back(string.data());
        pointers.push_back(nullptr);
        return pointers;
    }
    static std::vector<std::string> Names(const std::vector<std::string>& entries) {
        std::vector<std::string> names;
        // The equals sign stays in the prefix, so HOME=/tmp replaces HOME but leaves HOMEPAGE
        // alone. An entry needs that sign: without it the prefix is empty and matches every
        // inherited variable.
        for (const std::string& entry : entries) names.push_back(entry.substr(0, entry.find('=') + 1));
        return names;
    }
    static bool StartsWithAny(const std::string& entry, const std::vector<std::string>& prefixes) {
        for (const std::string& prefix : prefixes) {
            if (entry.starts_with(prefix)) return true;
        }
        return false;
    }

    bool ReadSome(std::chrono::steady_clock::time_point deadline) {
        pollfd ready{output, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A negative timeout would make poll wait without limit, so time past the deadline counts
        // as 0, which still picks up output that is ready.
        if (poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) return false;
        char buffer[512];
        const ssize_t count = read(output, buffer, sizeof buffer);
        if (count <= 0) return false;
        text.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    pid_t pid = -1;
    int output = -1;
    std::string text;
};
