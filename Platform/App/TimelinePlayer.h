#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/App/InputTimeline.h"

class World;

// What the timeline asks of layers above the input model: the UI's buttons and focused field, and
// the advertisement being shown. Each returns false while its target does not exist yet. `back`
// is what Escape does besides reaching the input, as in the window.
struct TimelineHooks {
    std::function<bool(World&, const std::string& buttonName)> click;
    std::function<bool(World&, const std::string& text)> typeText;
    std::function<bool(World&, const std::string& sliderName, float value)> setSlider;
    std::function<bool(World&, bool completed)> endAd;
    std::function<void(World&)> back;
};

// Plays the scripted input timeline into the world's input, frame by frame.
class TimelinePlayer {
public:
    static constexpr double kWaitLimitSeconds = 30.0;

    TimelinePlayer(std::vector<TimelineEvent> events, TimelineHooks hooks, Vector2 screenSize);

    // Adds events while the run goes on, each in its place by time (one already due plays in the
    // coming frame).
    void Add(std::vector<TimelineEvent> added);
    // Feeds everything due by the end of the coming frame (realTimeAtFrameEnd seconds since launch).
    void BeforeFrame(World& world, double realTimeAtFrameEnd);
    // Set when an event waited too long for its target: the run ends with exit code 3.
    const std::optional<std::string>& Failure() const { return failure; }
    bool QuitRequested() const { return quit; }
    // When the run ends by its frame or time limit at endTime: the first event that can now never
    // happen (still waiting for its target, or due after the end), as one line; nothing when all did.
    std::optional<std::string> NeverHappened(double endTime) const;

private:
    using Step = std::function<void(World&)>;
    bool TryWaiting(World& world, const TimelineEvent& event);
    static std::string WhatIsMissing(const TimelineEvent& event);
    void Start(World& world, const TimelineEvent& event);

    std::vector<TimelineEvent> events;
    size_t next = 0;
    TimelineHooks hooks;
    Vector2 screenSize;
    std::deque<TimelineEvent> waiting;  // clicks, text, sliders and ads whose target is not there yet
    std::deque<std::vector<Step>> later;  // steps of multi-frame gestures, one entry per coming frame
    std::optional<std::string> failure;
    bool quit = false;
};
