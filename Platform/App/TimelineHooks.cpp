#include "Platform/App/TimelineHooks.h"

#include "Platform/Core/World.h"
#include "Platform/Services/AdService.h"
#include "Platform/Services/Localization.h"
#include "Platform/Services/Settings.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Screen.h"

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

void ConfigurePlatform(World& world, const LaunchOptions& options) {
    // The build's settings (file and environment) and the system's language, for the services.
    std::vector<std::string> problems;
    world.InstallServer<Settings>(Settings::Load(problems));
    for (const std::string& problem : problems) world.log.Error(problem);
    world.Server<Localization>().SetSystemLocale(Localization::ProcessLocale());
    Screen::SetResolution(world, options.screenWidth, options.screenHeight);
    if (options.safeArea) {
        const auto& area = *options.safeArea;
        Screen::SetSafeArea(world, Rect{area[0], area[1], area[2], area[3]});
    }
}
