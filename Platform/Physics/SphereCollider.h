#pragma once
#include "Platform/Physics/Collider.h"

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    // The largest scale axis scales the radius, so the sphere stays round.
    ColliderShape ScaledShape(const Vector3& lossyScale) const override;
    ShapeSettings Settings() const override { return {{radius, 0.0f, 0.0f}, 0}; }
};
