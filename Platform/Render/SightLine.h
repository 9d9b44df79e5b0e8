#pragma once
#include "Platform/Core/Math.h"

class World;
struct ViewPoint;

// The line from the eye to what the camera follows. Meshes across it would hide the target or, with
// the eye inside them, cover the whole view, so they are drawn see-through.
class SightLine {
public:
    // From the camera's eye to its follow target, when the camera has one (a FollowCamera).
    void Aim(World& world, const ViewPoint& camera);
    // Whether a unit mesh (-0.5 to 0.5 on each axis) under this matrix, reaching about `reach` from
    // its origin, stands across the line.
    bool Crosses(const Matrix4& model, float reach) const;
    // Whether the object belongs to what is followed (its own parts never fade).
    bool Follows(const class GameObject& object) const;
    float fadedAlpha = 0.3f;

private:
    bool active = false;
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    const class Transform* target = nullptr;
};
