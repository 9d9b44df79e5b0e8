/*
 * Labels records and passes them to the sink.
 */
#include "Platform/Core/Trace.h"

#include <nlohmann/json.hpp>

void Trace::Record(std::string_view event, nlohmann::json fields) const {
    if (!sink) return;
    // Replaces an "event" already among the fields.
    fields["event"] = event;
    sink(fields);
}

void Trace::Record(std::string_view event) const { Record(event, nlohmann::json::object()); }
