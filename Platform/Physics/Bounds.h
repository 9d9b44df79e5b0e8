#pragma once
#include "Platform/Core/Math.h"

// An axis-aligned box in world space.
struct Bounds {
    Vector3 min = Vectors::zero;
    Vector3 max = Vectors::zero;
};
