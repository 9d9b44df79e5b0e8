/*
 * Collects a run into one RunRecording as it is played. Begin stores the launch conditions,
 * StartsOn replaces the requested screen size with the real one, and Frame appends one entry per
 * step. StartsOn has to follow Begin, which would overwrite it, and precede the first Frame, which
 * would otherwise note a resize.
 */
#include "Platform/App/RunRecorder.h"

#include "Platform/App/LaunchOptions.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Platform/Store/Store.h"
#include "Platform/UI/Screen.h"

void RunRecorder::Begin(const LaunchOptions& options, std::int64_t clock, const Store& store,
                        const std::string& timeline) {
    recording.seed = options.seed;
    recording.clock = clock;
    recording.scene = options.scene;
    recording.screenWidth = width = options.screenWidth;
    recording.screenHeight = height = options.screenHeight;
    recording.autoplay = options.autoplay;
    recording.store = store.Entries();
    // Splits at newlines: "a\r\n\nb\n" gives "a", "" and "b". Blank lines inside are kept; a final
    // newline adds none.
    for (size_t start = 0; start < timeline.size();) {
        const size_t newline = timeline.find('\n', start);
        const size_t end = newline == std::string::npos ? timeline.size() : newline;
        std::string line = timeline.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        recording.timeline.push_back(std::move(line));
        start = end + 1;
    }
}

void RunRecorder::StartsOn(const World& world) {
    recording.screenWidth = width = Screen::width(world);
    recording.screenHeight = height = Screen::height(world);
}

void RunRecorder::Frame(World& world, std::size_t from, float delta) {
    RunRecording::Frame frame{delta};
    const auto& queued = world.Server<Input>().Queued();
    for (std::size_t i = from; i < queued.size(); ++i) frame.events.push_back(queued[i]);
    // Compared with the last size noted, so a resize is stored once, on the first frame that has
    // it.
    if (Screen::width(world) != width || Screen::height(world) != height) {
        width = Screen::width(world);
        height = Screen::height(world);
        frame.resize = {width, height};
    }
    recording.frames.push_back(std::move(frame));
}
