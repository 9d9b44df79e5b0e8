#pragma once
#include "Platform/Physics/Layers.h"

// Physics layers of the run. A roll switches off runner-versus-overhead, so the runner passes
// under high barriers; the ground is what the blob shadow's ray looks for.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kRunnerLayer = 6;
inline constexpr int kOverheadLayer = 7;
inline constexpr int kGroundLayer = 8;
inline constexpr int kGroundMask = LayerBit(kDefaultLayer) | LayerBit(kGroundLayer);
