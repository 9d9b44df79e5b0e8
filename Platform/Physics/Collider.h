#pragma once
#include <memory>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Physics/Bounds.h"

class PhysicsWorld;
struct ColliderBody;

// The collision shape of a collider once the object's scale is applied, in the collider's own axes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 halfExtents{0.5f};  // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    int axis = 1;  // capsule: 0 x, 1 y, 2 z
    bool operator==(const ColliderShape&) const = default;
};

// A collider's own size fields before any scale: its shape depends on nothing else but the scale.
// Compared bit for bit, so it has no padding.
struct ShapeSettings {
    Vector3 extent{0.0f};
    int axis = 0;
};
static_assert(sizeof(ShapeSettings) == sizeof(Vector3) + sizeof(int));

// A collision volume that follows its game object's transform. It is in the physics world while it
// is enabled on an active object, and takes its layer from the object.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    Vector3 center = Vectors::zero;  // offset in the object's local space
    // Reports overlaps through OnTriggerEnter instead of blocking movers.
    bool isTrigger = false;
    // Takes part in trigger contacts the way a character controller does, e.g. a trigger sphere
    // that follows the runner and collects what it overlaps.
    bool isKinematicBody = false;

    // The world-space box around the collider as of the last transform sync.
    Bounds bounds() const;
    bool IsInPhysicsWorld() const { return physics != nullptr; }
    // Character controllers and kinematic bodies look for the triggers they overlap.
    virtual bool IsMover() const { return isKinematicBody; }

    virtual ColliderShape ScaledShape(const Vector3& lossyScale) const = 0;
    // What ScaledShape reads besides the scale, for finding out cheaply that it has not changed.
    virtual ShapeSettings Settings() const = 0;
    // A character controller's capsule stays upright whatever the object's rotation.
    virtual bool FollowsRotation() const { return true; }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    PhysicsWorld* Physics() const { return physics; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics = nullptr;  // set while in the world
    std::unique_ptr<ColliderBody> body;
};
