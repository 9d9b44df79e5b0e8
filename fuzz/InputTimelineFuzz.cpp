/*
 * Parses arbitrary text as an input timeline and checks both outcomes: events come out in time
 * order with finite, non-negative times and finite positions, and a refusal carries a message.
 */
#include "Platform/App/InputTimeline.h"
#include "fuzz/FuzzInput.h"

#include <algorithm>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = ParseTimeline(std::string(FuzzText(data, size)));
    if (const auto* events = std::get_if<std::vector<TimelineEvent>>(&parsed)) {
        // Events may share a time, since only a later one before an earlier one breaks the order.
        FUZZ_REQUIRE(std::is_sorted(events->begin(), events->end(), [](const TimelineEvent& a, const TimelineEvent& b) {
            return a.seconds < b.seconds;
        }));
        for (const TimelineEvent& event : *events) {
            FUZZ_REQUIRE(std::isfinite(event.seconds) && event.seconds >= 0.0);
            FUZZ_REQUIRE(std::isfinite(event.position.x) && std::isfinite(event.position.y));
        }
    } else {
        FUZZ_REQUIRE(!std::get<TimelineError>(parsed).message.empty());
    }
    return 0;
}
