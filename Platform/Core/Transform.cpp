/*
 * Converts between local and world placement in a tree of transforms. Only the local position,
 * rotation and scale are stored as truth; world values are derived through the parents, and the
 * world setters undo the parent's part before writing the local fields. Each node caches its world
 * matrix and checks it on every read, so code that changes a local field has nothing to notify.
 */
#include "Platform/Core/Transform.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"

Vector3 Transform::Position() const {
    if (!parent) return localPosition;
    // Only the parent's matrix is needed, since a node's own rotation and scale do not move its
    // origin.
    return Vector3(parent->WorldMatrix().world * Vector4(localPosition, 1.0f));
}

void Transform::SetPosition(const Vector3& worldPosition) {
    localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

Quaternion Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quaternion& worldRotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation = parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation;
}

// Multiplies scales per axis and ignores rotation: 2 under 3 gives 6 on that axis.
Vector3 Transform::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Repeating the same angles, as a steady spin does, reuses the last quaternion and skips the
    // trigonometry.
    if (!lastTurn.valid || !SameBits(eulerDegrees, lastTurn.eulerDegrees)) {
        lastTurn = {eulerDegrees, EulerDegrees(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z), true};
    }
    // Multiplying on the right turns about the object's own axes, not the parent's.
    localRotation = localRotation * lastTurn.rotation;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 direction = worldTarget - Position();
    // A target at this position gives no direction to normalize, so the rotation is left alone.
    if (glm::length(direction) < 1e-6f) return;
    // glm's quatLookAt looks down -Z; our forward is +Z.
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

Matrix4 Transform::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved; another order would let scale or rotation
    // alter the offset.
    Matrix4 matrix = glm::translate(Matrix4(1.0f), localPosition);
    matrix *= glm::mat4_cast(localRotation);
    return glm::scale(matrix, localScale);
}

const Transform::WorldMatrixCache& Transform::WorldMatrix() const {
    // Asking the parent first brings the whole chain above up to date, so a change in any ancestor
    // reaches this node as a new parent make.
    const WorldMatrixCache* above = parent ? &parent->WorldMatrix() : nullptr;
    // 0 means no parent, as a parent's make is at least 1 once its matrix has been built.
    const uint64_t parentMake = above ? above->make : 0;
    const bool holds = worldCache.make != 0 && parentMake == worldCache.parentMake &&
                       SameBits(localPosition, worldCache.position) && SameBits(localRotation, worldCache.rotation) &&
                       SameBits(localScale, worldCache.scale);
    if (holds) return worldCache;
    worldCache.world = above ? above->world * LocalMatrix() : LocalMatrix();
    worldCache.position = localPosition;
    worldCache.rotation = localRotation;
    worldCache.scale = localScale;
    worldCache.parentMake = parentMake;
    // Tells the children their copy is stale: one that stored parentMake 4 rebuilds when it reads
    // 5.
    ++worldCache.make;
    return worldCache;
}

Matrix4 Transform::LocalToWorldMatrix() const { return WorldMatrix().world; }

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    return Vector3(LocalToWorldMatrix() * Vector4(localPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    return Vector3(glm::inverse(LocalToWorldMatrix()) * Vector4(worldPoint, 1.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose is read before the links change, because afterwards it would be computed
    // under the new parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    worldCache.parentMake = ~uint64_t{0};  // a make no parent has: made again under the new one
    if (parent) parent->children.push_back(this);
    // Only position and rotation are kept. The local scale stays as it was, so the world scale
    // follows the new parent.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    gameObject.OnHierarchyChanged();
}

Transform* Transform::Root() {
    Transform* root = this;
    while (root->parent) root = root->parent;
    return root;
}

// Walks a path such as "A/B" one name per level. Siblings may share a name: if the first "A" has
// no "B", the next "A" is tried.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->gameObject.name != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &ancestor) return true;
    }
    return false;
}
