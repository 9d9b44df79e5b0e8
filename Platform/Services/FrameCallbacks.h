#pragma once
#include <functional>
#include <utility>
#include <vector>

// Completions a service owes its callers, handed over at the service's next frame phase rather than
// inside the call that caused them, so callers always hear back on the frame loop, later.
class FrameCallbacks {
public:
    void Post(std::function<void()> callback) { pending.push_back(std::move(callback)); }
    // Runs what was posted before this call; what those callbacks post waits for the next one.
    void Run() {
        std::vector<std::function<void()>> due;
        due.swap(pending);
        for (auto& callback : due) callback();
    }

private:
    std::vector<std::function<void()>> pending;
};
