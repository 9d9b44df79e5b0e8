#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/App/RunRecording.h"

class Store;
class World;
struct LaunchOptions;

// Writes down a run as it goes, so that it can be played again: where it started, then every
// frame's step and the events the window queued for it. Scripted input and the bot are not
// events of the window: they play again from the timeline and the autoplay flag.
class RunRecorder {
public:
    void Begin(const LaunchOptions& options, std::int64_t clock, const Store& store, const std::string& timeline);
    // The screen as the game starts on it (a window has its own size by then).
    void StartsOn(const World& world);
    // One frame: the events queued from index `from` on came from the window.
    void Frame(World& world, std::size_t from, float delta);
    const RunRecording& Recording() const { return recording; }

private:
    RunRecording recording;
    int width = 0;
    int height = 0;
};
