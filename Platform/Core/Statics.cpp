/*
 * Collects reset callbacks and runs them in order of registration.
 */
#include "Platform/Core/Statics.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first use, so static fields in other files can register before main.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void RegisterStaticReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetRegisteredStatics() {
    for (const auto& reset : Resets()) reset();
}
