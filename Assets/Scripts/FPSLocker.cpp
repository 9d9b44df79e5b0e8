/*
 * Keeps its object across scene loads and, on fast enough screens, trades vertical sync for a
 * fixed frame-rate target.
 */
#include "Assets/Scripts/FPSLocker.h"

#include "Platform/UI/Screen.h"

namespace {
constexpr int kTargetFrameRate = 60;
}  // namespace

void FPSLocker::Awake() {
    world().DontDestroyOnLoad(gameObject());
    SetTargetFPS();
}

void FPSLocker::SetTargetFPS() {
    // Slower screens keep the platform's own pace.
    if (Screen::refreshRate(world()) < kTargetFrameRate) return;
    // A 59 Hz screen has already returned above; a 60 Hz one gets here.
    Screen::SetVSyncCount(world(), 0);
    Screen::SetTargetFrameRate(world(), kTargetFrameRate);
}

const OperationTable* FPSLocker::GetOperations() const {
    static const Operations<FPSLocker> operations{{"SetTargetFPS", &FPSLocker::SetTargetFPS}};
    return &operations;
}
