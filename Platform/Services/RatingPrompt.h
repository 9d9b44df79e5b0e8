#pragma once
#include <string_view>

#include "Platform/Core/World.h"

// The rating prompt: counts launches and custom events (finished runs) and, once both reach the
// thresholds of the settings (5 events and 3 launches), shows a popup asking for a rating - at
// most once per launch. "Rate" opens the store page and "never" stop it for good; "later" starts
// both counts again.
class RatingPrompt {
public:
    static constexpr std::string_view kEventsKey = "RatingPrompt.Events";
    static constexpr std::string_view kLaunchesKey = "RatingPrompt.Launches";
    // 0 still asking, 1 rated, 2 asked never to be asked again.
    static constexpr std::string_view kStateKey = "RatingPrompt.State";
    static constexpr int kSortingOrder = 1050;

    explicit RatingPrompt(World& world);

    void CountLaunch();
    void CountEvent();
    // Shows the popup when its rules allow; true when it did.
    bool ShowIfConditionsMet();
    bool ConditionsMet() const;
    bool IsShowing() const;

    // The popup's three answers, as its buttons give them.
    void Rate();
    void Later();
    void Never();

private:
    void Close(const char* answer);
    void BuildPopup();

    World& world;
    bool shownThisLaunch = false;
    Ref<GameObject> popup;
};
