#pragma once
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

// What happened, as JSON records: scene loads, sounds, log lines, unlocks, requests, ads.
// Nothing is recorded until a sink is set (the headless --trace option sets one).
class Trace {
public:
    using Sink = std::function<void(const nlohmann::json& record)>;

    void SetSink(Sink newSink) { sink = std::move(newSink); }
    // Adds "event": name to the fields and hands the record to the sink.
    void Record(std::string_view event, nlohmann::json fields = nlohmann::json::object()) const {
        if (!sink) return;
        fields["event"] = event;
        sink(fields);
    }

private:
    Sink sink;
};
