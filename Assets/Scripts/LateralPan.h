#pragma once
#include <algorithm>

#include "Assets/Scripts/RunTuning.h"

// Where a sound of the run sits between the speakers, by how far left or right it happens: a side
// lane well off centre, never in one speaker alone.
inline constexpr float kSideLanePan = 0.75f;

inline float LateralPan(float x) { return std::clamp(x / RunTuning::kLaneDistance * kSideLanePan, -1.0f, 1.0f); }
