#include "Platform/App/Dump.h"

#include <cmath>
#include <fstream>

#include "Platform/Core/World.h"
#include "Platform/Store/Store.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScreenLayout.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/TextLayout.h"

namespace {
nlohmann::json DescribeStore(const Store& store) {
    nlohmann::json entries = nlohmann::json::object();
    for (const StoreEntry& entry : store.Entries()) {
        nlohmann::json value;
        // The visitor assigns whichever type the entry holds, so a number is written as a JSON
        // number and not as text.
        std::visit([&](const auto& v) { value = v; }, entry.value);
        entries[entry.key] = {{"kind", StoreKindName(entry.value)}, {"value", value}};
    }
    return entries;
}

// Tenths of a pixel are as fine as a layout needs to be read.
double Tenths(float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; }

// Where each visible widget stands (pixels, origin top left) and whether a label's text fits.
nlohmann::json DescribeRects(World& world) {
    nlohmann::json rects = nlohmann::json::object();
    for (const WidgetBox& widget : DescribeScreenLayout(world, world.Server<UiFonts>().Measure())) {
        nlohmann::json entry = {{"rect", {Tenths(widget.rect.x), Tenths(widget.rect.y), Tenths(widget.rect.width),
                                          Tenths(widget.rect.height)}}};
        if (widget.text) entry["fits"] = widget.fits;
        rects[widget.path] = std::move(entry);
    }
    return rects;
}

// What the player sees of the UI: active labels, buttons and sliders, by their path from the root.
nlohmann::json DescribeUi(World& world) {
    nlohmann::json texts = nlohmann::json::object();
    nlohmann::json buttons = nlohmann::json::object();
    nlohmann::json sliders = nlohmann::json::object();
    for (const auto& object : world.Objects()) {
        if (!object->activeInHierarchy() || object->IsDestroyPending() || !object->GetComponent<RectTransform>())
            continue;
        if (const Text* text = object->GetComponent<Text>(); text && text->enabled()) {
            texts[object->PathFromRoot()] = text->text;
        }
        if (const Button* button = object->GetComponent<Button>())
            buttons[object->PathFromRoot()] = button->IsInteractable();
        if (const Slider* slider = object->GetComponent<Slider>()) sliders[object->PathFromRoot()] = slider->value();
    }
    return {{"texts", texts}, {"buttons", buttons}, {"sliders", sliders}, {"rects", DescribeRects(world)}};
}
}  // namespace

// A null store gives an empty object, and a game without describeRunner gives a null runner.
nlohmann::json DescribeWorld(World& world, long frames, const Store* store, const GameDescription& game) {
    nlohmann::json log = nlohmann::json::array();
    for (const LogLine& line : world.log.Lines()) log.push_back(line.text);
    return {
        {"scene", world.ActiveSceneIndex()},
        {"frames", frames},
        {"time", world.time.time},
        {"realTime", world.time.unscaledTime},
        {"store", store ? DescribeStore(*store) : nlohmann::json::object()},
        {"runner", game.describeRunner ? game.describeRunner(world) : nlohmann::json()},
        {"ui", DescribeUi(world)},
        {"log", log},
    };
}

std::string JsonFileText(const nlohmann::json& value) {
    // Names and texts may hold any bytes; replace what is not UTF-8 rather than fail.
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

bool WriteJsonFile(const std::filesystem::path& path, const nlohmann::json& value, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    file << JsonFileText(value);
    // A full disk shows only when the buffer reaches the file.
    file.close();
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}
