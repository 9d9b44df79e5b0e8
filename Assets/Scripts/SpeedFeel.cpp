#include "Assets/Scripts/SpeedFeel.h"

#include <algorithm>
#include <cmath>

#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/PlayerOptions.h"
#include "Assets/Scripts/RunTuning.h"
#include "Platform/Render/Camera.h"

void SpeedFeel::Start() { eye = GetComponent<Camera>(); }

void SpeedFeel::LateUpdate() {
    Camera* camera = eye.Get();
    if (!camera) return;
    using RunTuning::kFirstGearTimeScale, RunTuning::kTopGearTimeScale;
    const float gear = (GameManager::gameTimeScale - kFirstGearTimeScale) / (kTopGearTimeScale - kFirstGearTimeScale);
    // Reduced motion keeps the view as it is at every speed.
    const float widening = PlayerOptions::ReducedMotion(world()) ? 0.0f : extraAtTopGear;
    const float wanted = baseFieldOfView + widening * std::clamp(gear, 0.0f, 1.0f);
    // Real time, so the widening eases in the same at every gear.
    const float step = 1.0f - std::exp(-3.0f * time().unscaledDeltaTime / settleSeconds);
    camera->fieldOfView += (wanted - camera->fieldOfView) * step;
}
