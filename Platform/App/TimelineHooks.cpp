#include "Platform/App/TimelineHooks.h"

#include "Platform/Core/World.h"
#include "Platform/Services/AdService.h"
#include "Platform/Services/Localization.h"
#include "Platform/Services/Settings.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Screen.h"

TimelineHooks MakeTimelineHooks() {
    TimelineHooks hooks;
    hooks.click = [](World& world, const std::string& name) {
        return world.Server<EventSystem>().ClickButtonNamed(name);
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
