#pragma once
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Math.h"
#include "Platform/Physics/Collider.h"

class CharacterController;

// One collider that a character controller touched during a Move.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point = Vectors::zero;
    Vector3 normal = Vectors::zero;  // of the surface touched, facing the controller
    Vector3 moveDirection = Vectors::zero;  // of the whole Move, normalised
    float moveLength = 0.0f;  // how far the controller had moved when it touched

    GameObject& gameObject() const { return collider->gameObject(); }
    Transform& transform() const { return collider->gameObject().transform; }
};
