/*
 * Connects the timeline's UI and advertisement steps to the world's servers. The hooks that return
 * a bool say whether the step found its target; TimelinePlayer keeps an event that got false and
 * tries it again next frame.
 */
#include "Platform/App/TimelineHooks.h"

#include "Platform/App/BackPress.h"
#include "Platform/Core/World.h"
#include "Platform/Services/AdService.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/StartedWidget.h"

TimelineHooks MakeTimelineHooks() {
    TimelineHooks hooks;
    hooks.click = [](World& world, const std::string& name) {
        // The click goes out only once StartedWidgetAt has found the button; false from either
        // call leaves the event waiting.
        return StartedWidgetAt<Button>(world, name) && world.Server<EventSystem>().ClickButtonNamed(name);
    };
    // As a drag would: the slider's value changes and its listeners hear of it.
    hooks.setSlider = [](World& world, const std::string& name, float value) {
        Slider* slider = StartedWidgetAt<Slider>(world, name);
        if (slider) slider->SetValue(value);
        return slider != nullptr;
    };
    hooks.typeText = [](World& world, const std::string& text) { return world.Server<EventSystem>().TypeText(text); };
    hooks.endAd = [](World& world, bool completed) { return world.Server<AdService>().EndShowing(completed); };
    hooks.back = PressBack;
    return hooks;
}
