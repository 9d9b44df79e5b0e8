#pragma once
#include "Platform/Physics/Collider.h"

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;  // the long axis: 0 x, 1 y, 2 z

    ColliderShape ScaledShape(const Vector3& lossyScale) const override;
    ShapeSettings Settings() const override { return {{radius, height, 0.0f}, direction}; }
};
