#pragma once
#include <functional>
#include <string_view>

// Only the declaration: most of the game includes this through World.h, and the whole JSON library
// is a large part of every file's compile time. What records or reads a record includes it.
#include <nlohmann/json_fwd.hpp>

// What happened, as JSON records: scene loads, sounds, log lines, unlocks, requests, ads.
// Nothing is recorded until a sink is set (the headless --trace option sets one).
class Trace {
public:
    using Sink = std::function<void(const nlohmann::json& record)>;

    void SetSink(Sink newSink) { sink = std::move(newSink); }
    // Adds "event": name to the fields and hands the record to the sink.
    void Record(std::string_view event, nlohmann::json fields) const;
    void Record(std::string_view event) const;

private:
    Sink sink;
};
