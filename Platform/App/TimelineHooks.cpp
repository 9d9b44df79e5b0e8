#include "Platform/App/TimelineHooks.h"

#include "Platform/Core/World.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Screen.h"

TimelineHooks MakeTimelineHooks() {
    TimelineHooks hooks;
    hooks.click = [](World& world, const std::string& name) {
        return world.Server<EventSystem>().ClickButtonNamed(name);
    };
    hooks.typeText = [](World& world, const std::string& text) { return world.Server<EventSystem>().TypeText(text); };
    // Filled in when the advertisement service lands.
    return hooks;
}

void ConfigurePlatform(World& world, const LaunchOptions& options) {
    Screen::SetResolution(world, options.screenWidth, options.screenHeight);
    if (options.safeArea) {
        const auto& area = *options.safeArea;
        Screen::SetSafeArea(world, Rect{area[0], area[1], area[2], area[3]});
    }
}
