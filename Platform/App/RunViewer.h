#pragma once
#include <filesystem>
#include <string>
#include <sys/types.h>

#include "Platform/Core/World.h"

// Shows a recorded run again in a window of its own (this executable with --replay, its saved
// values in memory, so the viewing changes no saved game), while the game waits behind it.
// Escape or closing that window ends the showing at any moment. Only a windowed game shows one;
// headless, a request is only traced.
class RunViewer : public WorldServer {
public:
    explicit RunViewer(World& world) : world(world) {}
    ~RunViewer() override;
    RunViewer(const RunViewer&) = delete;
    RunViewer& operator=(const RunViewer&) = delete;

    // The window face lets it open windows: the program to run and the screen to run it at.
    void ShowInWindows(std::filesystem::path program, int width, int height);
    // Starts showing the recording; false when it cannot (headless, already showing, no program).
    bool Watch(const std::filesystem::path& recording);
    // Whether a showing is still on.
    bool Watching();

private:
    World& world;
    std::filesystem::path program;
    std::string screen;
    pid_t child = -1;
};
