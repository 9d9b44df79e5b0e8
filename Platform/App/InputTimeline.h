#pragma once
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Input/Input.h"

// One scripted event of the headless input timeline.
struct TimelineEvent {
    enum class Kind {
        KeyPress,
        KeyDown,
        KeyUp,
        Tap,
        TouchBegin,
        TouchMove,
        TouchEnd,
        Swipe,
        Click,
        Text,
        Set,
        Ad,
        Quit
    };
    double seconds = 0.0;  // real time since launch
    Kind kind = Kind::Quit;
    Key key = Key::None;
    int fingerId = 0;
    Vector2 position{0.0f, 0.0f};
    Vector2 direction{0.0f, 0.0f};  // swipe
    std::string text;  // click target, typed text, slider name, "complete"/"skip"
    float value = 0.0f;  // the slider's new value
    int line = 0;
};

struct TimelineError {
    std::string message;
};

// Beyond this a time is a typing slip, not a moment a run reaches (about four months).
inline constexpr double kLatestTimelineSeconds = 1e7;

// Parses "<seconds> <event>" lines; '#' starts a comment. Events come back sorted by time, in file
// order among equal times.
std::variant<std::vector<TimelineEvent>, TimelineError> ParseTimeline(const std::string& text);
std::variant<std::vector<TimelineEvent>, TimelineError> LoadTimeline(const std::filesystem::path& path);
