/*
 * Gives service tests a world to step by hand and a list of what its trace reported. The
 * constructor turns off the log echo and routes trace records into the list; Step and RunSeconds
 * advance the world, and Recorded picks values out of the list.
 */
#pragma once
// A bare world for the services: trace records kept, clicks by button name, frames of 1/60 s.
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Core/Core.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "tests/Support/PlatformWorld.h"

struct ServiceRig {
    static constexpr float kFrame = 1.0f / 60.0f;

    PlatformWorld world;
    std::vector<nlohmann::json> records;

    ServiceRig() {
        world.log.SetEcho(false);
        // The sink holds this rig's address, so the rig must stay where it was built.
        world.trace.SetSink([this](const nlohmann::json& record) { records.push_back(record); });
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // The float kFrame is slightly above 1/60, so 1.5 / kFrame falls just under 90; rounding gives
    // 90 frames where truncation would give 89.
    void RunSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
    bool Click(std::string_view name) { return world.Server<EventSystem>().ClickButtonNamed(name); }
    bool Shown(std::string_view name) const { return world.Find(name) != nullptr; }
    std::string TextOf(std::string_view name) const {
        const GameObject* object = world.Find(name);
        const Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // The values of one field of the records of one event, in order.
    std::vector<std::string> Recorded(std::string_view event, std::string_view field) const {
        std::vector<std::string> values;
        for (const auto& record : records) {
            if (record.value("event", "") != event || !record.contains(std::string(field))) continue;
            const auto& value = record.at(std::string(field));
            // Strings come back without quotes and other values as JSON text, so the number 2
            // reads as "2".
            values.push_back(value.is_string() ? value.get<std::string>() : value.dump());
        }
        return values;
    }
};
