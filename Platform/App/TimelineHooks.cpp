#include "Platform/App/TimelineHooks.h"

#include "Platform/Core/World.h"
#include "Platform/Services/AdService.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"

namespace {
// A button of a scene that has just loaded waits for its scene's first Start phase, as a player
// cannot press it before the scene is on screen: what it calls may not be set up yet.
bool HasStartedButtonNamed(const World& world, const std::string& name) {
    for (const auto& object : world.Objects()) {
        if (object->name != name || !object->activeInHierarchy() || object->IsDestroyPending()) continue;
        for (const Button* button : object->GetComponents<Button>()) {
            if (button->HasStarted() && button->IsInteractable()) return true;
        }
    }
    return false;
}
}  // namespace

TimelineHooks MakeTimelineHooks() {
    TimelineHooks hooks;
    hooks.click = [](World& world, const std::string& name) {
        return HasStartedButtonNamed(world, name) && world.Server<EventSystem>().ClickButtonNamed(name);
    };
    hooks.typeText = [](World& world, const std::string& text) { return world.Server<EventSystem>().TypeText(text); };
    hooks.endAd = [](World& world, bool completed) { return world.Server<AdService>().EndShowing(completed); };
    return hooks;
}
