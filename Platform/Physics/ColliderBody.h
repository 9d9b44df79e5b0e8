#pragma once
// Bullet's side of a collider; only the physics library includes this.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "Platform/Physics/Collider.h"

struct ColliderBody {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    // What the Bullet object was last synced from, to skip colliders that have not moved.
    ColliderShape syncedShape;
    Vector3 syncedCenter{0.0f};
    Quaternion syncedRotation = kIdentityRotation;
    uint64_t movedInFrame = 0;
    bool listedMoving = false;  // among the world's moving colliders
};
