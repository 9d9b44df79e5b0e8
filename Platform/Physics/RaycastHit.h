#pragma once
#include "Platform/Core/Math.h"

class Collider;

struct RaycastHit {
    Vector3 point = Vectors::zero;
    Vector3 normal = Vectors::zero;  // of the surface hit, facing the ray's origin
    float distance = 0.0f;  // from the ray's origin to point
    Collider* collider = nullptr;
};

// Whether a query sees trigger volumes; most queries look for solid things.
enum class QueryTriggers { Ignore, Collide };
