#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/App/InputTimeline.h"

class World;

// What the timeline asks of layers above the input model: the UI's buttons and focused field, and
// the advertisement being shown. Each returns false while its target does not exist yet.
struct TimelineHooks {
    std::function<bool(World&, const std::string& buttonName)> click;
    std::function<bool(World&, const std::string& text)> typeText;
    std::function<bool(World&, const std::string& sliderName, float value)> setSlider;
    std::function<bool(World&, bool completed)> endAd;
};

// Plays the scripted input timeline into the world's input, frame by frame.
class TimelinePlayer {
public:
    static constexpr double kWaitLimitSeconds = 30.0;

    TimelinePlayer(std::vector<TimelineEvent> events, TimelineHooks hooks, Vector2 screenSize);

    // Feeds everything due by the end of the coming frame (realTimeAtFrameEnd seconds since launch).
    void BeforeFrame(World& world, double realTimeAtFrameEnd);
    // Set when an event waited too long for its target: the run ends with exit code 3.
    const std::optional<std::string>& Failure() const { return failure; }
    bool QuitRequested() const { return quit; }
    bool Finished() const { return next >= events.size() && waiting.empty() && later.empty(); }

private:
    using Step = std::function<void(World&)>;
    bool TryWaiting(World& world, const TimelineEvent& event);
    void Start(World& world, const TimelineEvent& event);

    std::vector<TimelineEvent> events;
    size_t next = 0;
    TimelineHooks hooks;
    Vector2 screenSize;
    std::deque<TimelineEvent> waiting;     // clicks, text, sliders and ads whose target is not there yet
    std::deque<std::vector<Step>> later;   // steps of multi-frame gestures, one entry per coming frame
    std::optional<std::string> failure;
    bool quit = false;
};
