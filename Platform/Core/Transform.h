#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject;
    Vector3 localPosition = Vectors::zero;
    Quaternion localRotation = kIdentityRotation;
    Vector3 localScale = Vectors::one;

    Vector3 Position() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vectors::forward; }
    Vector3 Up() const { return Rotation() * Vectors::up; }

    void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }
    // Turns about the local axes by Euler angles in degrees.
    void Rotate(const Vector3& eulerDegrees);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vectors::up);

    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;

    Transform* Parent() const { return parent; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform& GetChild(int index) const { return *children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children; }
    // A direct child by object name, or a path "a/b/c" of names; nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class World;
    // The last world matrix and what it was made from: its own local values and which make of its
    // parent's matrix. Made again only when one of them has changed: the same bits in give the same
    // bits out, and most objects stand still.
    struct WorldMatrixCache {
        Vector3 position{0.0f};
        Quaternion rotation = kIdentityRotation;
        Vector3 scale{1.0f};
        uint64_t parentMake = 0;
        uint64_t make = 0;  // counts the times it was made; 0: never
        Matrix4 world;
    };
    // Brings the cache up to date up the chain and returns it.
    const WorldMatrixCache& WorldMatrix() const;
    // The last turn Rotate was asked for, as a rotation: a spinning object asks for the same one
    // every frame.
    struct TurnCache {
        Vector3 eulerDegrees{0.0f};
        Quaternion rotation = kIdentityRotation;
        bool valid = false;
    };

    Transform* parent = nullptr;
    std::vector<Transform*> children;  // owned by the world, like every object
    mutable WorldMatrixCache worldCache;
    TurnCache lastTurn;
};
