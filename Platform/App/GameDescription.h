#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class World;

// What the App needs to know of the game it runs, without knowing the game.
struct GameDescription {
    // What the game cannot start without (its data files), checked before anything opens: one line
    // naming what is missing, or empty when all is there.
    std::function<std::string()> findMissingContent;
    // Registers scenes, templates and the game's own services (called once, before launch).
    std::function<void(World&)> install;
    // The dump's "runner" object, or null when there is no runner.
    std::function<nlohmann::json(World&)> describeRunner;
    // Starts the bot that plays the run (--autoplay).
    std::function<void(World&)> startAutoplay;
    // The player's best score in the saved game: a run that raises it keeps its recording beside it.
    std::function<std::int64_t(World&)> bestScore;
    // --check-levels: checks the level parts in the folder (empty: the game's own) and returns the
    // exit code; nothing else opens.
    std::function<int(const std::filesystem::path& folder)> checkLevels;
};
