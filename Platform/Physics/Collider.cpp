/*
 * Ties a collider's place in the physics world to its being enabled. Removal clears the physics
 * pointer, so disabling, destroying and destruction can follow one another and only the first does
 * the work.
 */
#include "Platform/Physics/Collider.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/ColliderBody.h"
#include "Platform/Physics/PhysicsWorld.h"

Collider::Collider() = default;

Collider::~Collider() {
    if (physics) physics->Remove(*this);
}

void Collider::OnEnable() { world().Server<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    if (physics) physics->Remove(*this);
}

void Collider::OnDestroy() {
    if (physics) physics->Remove(*this);
}

Bounds Collider::bounds() const {
    // Without a body the box shrinks to the object's position, leaving center out.
    if (!body) {
        const Vector3 position = gameObject().transform.Position();
        return {position, position};
    }
    return body->syncedBounds;
}
