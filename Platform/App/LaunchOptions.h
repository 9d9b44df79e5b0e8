#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Everything the command line can say about one launch.
struct LaunchOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<int> scene;
    std::filesystem::path storePath;  // empty: the default under XDG_DATA_HOME
    uint64_t seed = 1;
    bool seedGiven = false;
    int fps = 60;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::filesystem::path inputPath;
    std::filesystem::path dumpPath;
    std::filesystem::path tracePath;
    std::filesystem::path recordPath;  // where the run's recording goes at exit
    std::filesystem::path replayPath;  // a recording to play instead of taking input
    std::filesystem::path audioOutPath;  // a WAV file of what the mixer plays
    bool autoplay = false;
    std::optional<std::int64_t> clock;  // the game's wall clock at launch, Unix seconds
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool screenGiven = false;
    // Windowed face only.
    std::filesystem::path screenshotPath;
    std::optional<long> benchFrames;
    bool benchStartup = false;
    bool fixedStep = false;  // every frame one step of 1/fps, as headless: a replay plays out alike
    // When the program began, for start-up figures; set by the application, not the command line.
    std::chrono::steady_clock::time_point launchedAt{};
    std::optional<std::array<float, 4>> safeArea;  // x, y, w, h in pixels
    // --check-levels: the folder of level parts to check; empty: the shipped ones.
    std::optional<std::filesystem::path> checkLevels;
};
