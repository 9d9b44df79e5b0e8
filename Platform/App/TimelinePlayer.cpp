/*
 * Turns timed events into queued input and hook calls, a frame at a time. BeforeFrame first runs
 * the steps that earlier gestures left in `later`, then retries the events in `waiting`, then
 * starts whatever has come due. Start queues input at once, puts the rest of a gesture in `later`,
 * and moves an event whose target is missing to `waiting`.
 */
#include "Platform/App/TimelinePlayer.h"

#include <algorithm>

#include "Platform/Core/World.h"

#include <sstream>

// The timeline must come sorted by time: BeforeFrame stops at the first event that is not due yet,
// and Add searches by halves.
TimelinePlayer::TimelinePlayer(std::vector<TimelineEvent> timeline, TimelineHooks timelineHooks, Vector2 size)
    : events(std::move(timeline)), hooks(std::move(timelineHooks)), screenSize(size) {}

void TimelinePlayer::Add(std::vector<TimelineEvent> added) {
    for (TimelineEvent& event : added) {
        // After every event of the same time or earlier that is still to come, as a file would order them.
        const auto place = std::upper_bound(events.begin() + static_cast<std::ptrdiff_t>(next), events.end(), event,
                                            [](const TimelineEvent& a, const TimelineEvent& b) { return a.seconds < b.seconds; });
        // The place is looked up anew for each event because an insert can move the vector's
        // storage. Played events lie before `next` and are not searched. With times 1, 2, 5, 8 and
        // next at 2, an added 5 goes between 5 and 8, and an added 0.5 goes to index 2, where it
        // is due at once.
        events.insert(place, std::move(event));
    }
}

void TimelinePlayer::BeforeFrame(World& world, double realTimeAtFrameEnd) {
    // This runs before Start can add steps, so a step put at index 0 during this call runs in the
    // next one.
    if (!later.empty()) {
        for (const Step& step : later.front()) step(world);
        later.pop_front();
    }
    // Waiting events keep their order; each tries again every frame.
    for (auto it = waiting.begin(); it != waiting.end();) {
        // An event that is not ready does not hold back the ones behind it. The try comes before
        // the time check, so a target that turns up in the last frame still counts.
        if (TryWaiting(world, *it)) {
            // The wait is measured from the event's own time: one set for 12.5 s fails in the
            // first frame that ends after 42.5 s.
            it = waiting.erase(it);
        } else if (realTimeAtFrameEnd - it->seconds > kWaitLimitSeconds) {
            failure = WhatIsMissing(*it) + " within " + std::to_string(static_cast<int>(kWaitLimitSeconds)) + " s";
            return;
        } else {
            ++it;
        }
    }
    while (next < events.size() && events[next].seconds <= realTimeAtFrameEnd + 1e-9) Start(world, events[next++]);
}

std::string TimelinePlayer::WhatIsMissing(const TimelineEvent& event) {
    // Only clicks, text, sliders and ads are ever put in `waiting`, so the last branch means an
    // ad.
    const char* what = event.kind == TimelineEvent::Kind::Click  ? "no active, interactable button named \""
                       : event.kind == TimelineEvent::Kind::Text ? "no focused input field for \""
                       : event.kind == TimelineEvent::Kind::Set  ? "no active, interactable slider named \""
                                                                 : "no advertisement showing for \"";
    return "input line " + std::to_string(event.line) + ": " + what + event.text + "\"";
}

std::optional<std::string> TimelinePlayer::NeverHappened(double endTime) const {
    // Waiting events were taken from the list before the one at `next`, so the front one is
    // reported first.
    if (!waiting.empty()) return WhatIsMissing(waiting.front()) + " by the end of the run";
    if (next < events.size()) {
        std::ostringstream line;
        line << "input line " << events[next].line << ": at " << events[next].seconds << " s, after the run ended at "
             << endTime << " s";
        return line.str();
    }
    return std::nullopt;
}

// A hook that is not set counts as a missing target, so its event waits until the limit. For an
// ad, any text but "complete" ends it as not completed.
bool TimelinePlayer::TryWaiting(World& world, const TimelineEvent& event) {
    switch (event.kind) {
        case TimelineEvent::Kind::Click: return hooks.click && hooks.click(world, event.text);
        case TimelineEvent::Kind::Text: return hooks.typeText && hooks.typeText(world, event.text);
        case TimelineEvent::Kind::Set: return hooks.setSlider && hooks.setSlider(world, event.text, event.value);
        case TimelineEvent::Kind::Ad: return hooks.endAd && hooks.endAd(world, event.text == "complete");
        default: return true;
    }
}

void TimelinePlayer::Start(World& world, const TimelineEvent& event) {
    Input& input = world.Server<Input>();
    // Index 0 is the next frame. Missing entries are filled in, and gestures that overlap share
    // them.
    const auto at = [this](size_t frame, Step step) {
        while (later.size() <= frame) later.emplace_back();
        later[frame].push_back(std::move(step));
    };
    switch (event.kind) {
        case TimelineEvent::Kind::KeyPress: {
            input.QueueKeyDown(event.key);
            if (event.key == Key::Escape && hooks.back) hooks.back(world);
            // Copied because the step runs a frame later, when Add may have moved the events that
            // `event` refers to.
            const Key key = event.key;
            at(0, [key](World& w) { w.Server<Input>().QueueKeyUp(key); });
            break;
        }
        case TimelineEvent::Kind::KeyDown:
            input.QueueKeyDown(event.key);
            if (event.key == Key::Escape && hooks.back) hooks.back(world);
            break;
        case TimelineEvent::Kind::KeyUp: input.QueueKeyUp(event.key); break;
        case TimelineEvent::Kind::Tap: {
            // A tap is a touch and a primary-pointer click at the same spot.
            const Vector2 p = event.position;
            const int finger = event.fingerId;
            input.QueueTouchBegin(finger, p);
            input.QueuePointerDown(p);
            at(0, [finger, p](World& w) {
                w.Server<Input>().QueueTouchEnd(finger, p);
                w.Server<Input>().QueuePointerUp(p);
            });
            break;
        }
        case TimelineEvent::Kind::TouchBegin: input.QueueTouchBegin(event.fingerId, event.position); break;
        case TimelineEvent::Kind::TouchMove: input.QueueTouchMove(event.fingerId, event.position); break;
        case TimelineEvent::Kind::TouchEnd: input.QueueTouchEnd(event.fingerId, event.position); break;
        case TimelineEvent::Kind::Swipe: {
            // One finger over three frames: down in the middle, a tenth of the width along, up.
            const Vector2 start = screenSize * 0.5f;
            // The distance comes from the width in every direction: on a screen 1000 wide, a swipe
            // left goes from x 500 to x 400.
            const Vector2 end = start + event.direction * (screenSize.x * 0.1f);
            constexpr int kSwipeFinger = 7;
            input.QueueTouchBegin(kSwipeFinger, start);
            at(0, [end](World& w) { w.Server<Input>().QueueTouchMove(kSwipeFinger, end); });
            at(1, [end](World& w) { w.Server<Input>().QueueTouchEnd(kSwipeFinger, end); });
            break;
        }
        case TimelineEvent::Kind::Click:
        case TimelineEvent::Kind::Text:
        case TimelineEvent::Kind::Set:
        case TimelineEvent::Kind::Ad:
            if (!TryWaiting(world, event)) waiting.push_back(event);
            break;
        // Only sets the flag; other events due in this frame still start.
        case TimelineEvent::Kind::Quit: quit = true; break;
    }
}
