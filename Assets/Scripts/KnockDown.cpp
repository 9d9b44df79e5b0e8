#include "Assets/Scripts/KnockDown.h"

#include <algorithm>
#include <cmath>

#include "Assets/Scripts/HitWobble.h"
#include "Assets/Scripts/Obstacle.h"
#include "Assets/Scripts/Player.h"
#include "Assets/Scripts/PlayerOptions.h"
#include "Platform/Render/FollowCamera.h"
#include "Platform/Render/MeshRenderer.h"

namespace {
constexpr float kHitReach = 5.0f;  // how far ahead of the runner's middle a hit obstacle can stand

bool IsObstacle(const GameObject& object) {
    return object.CompareTag("Obstacle") || object.CompareTag("BigObstacle") || object.GetComponent<Obstacle>();
}

// The obstacle as its level part placed it: the child of the part's root (or the root itself).
GameObject& PlacedObstacle(GameObject& object) {
    Transform* placed = &object.transform;
    while (placed->Parent() && placed->Parent()->Parent()) placed = placed->Parent();
    return placed->gameObject;
}
}  // namespace

// Awake runs while the runner still stands: the death effect is made before it goes.
void KnockDown::Awake() {
    if (GameObject* body = figure.Get()) {
        body->transform.localPosition = figureOffset;
        TakeTheRunnersLook(*body);
    }
    JoltTheCamera();
    RockWhatWasHit();
}

void KnockDown::TakeTheRunnersLook(GameObject& body) const {
    const Player* runner = Player::Instance.Target();
    const SkinnedMeshRenderer* look = runner ? runner->GetComponentInChildren<SkinnedMeshRenderer>() : nullptr;
    SkinnedMeshRenderer* copy = body.GetComponent<SkinnedMeshRenderer>();
    if (!copy) return;
    if (!look) {
        copy->visible = false;
        return;
    }
    copy->mesh = look->mesh;
    copy->sharedMaterial = look->sharedMaterial;
}

void KnockDown::JoltTheCamera() const {
    if (PlayerOptions::ReducedMotion(world())) return;
    if (FollowCamera* camera = FindObjectOfType<FollowCamera>()) camera->Shake(shakeAmplitude, shakeSeconds);
}

void KnockDown::RockWhatWasHit() const {
    const Vector3 runnerMiddle = transform().Position() + Vector3{0.0f, 0.0f, 1.0f};
    GameObject* nearest = nullptr;
    float nearestDistance = kHitReach;
    for (const auto& object : world().Objects()) {
        if (!object->activeInHierarchy() || object->IsDestroyPending() || !IsObstacle(*object)) continue;
        const float distance = glm::length(object->transform.Position() - runnerMiddle);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = object.get();
        }
    }
    if (!nearest) return;
    GameObject& placed = PlacedObstacle(*nearest);
    if (!placed.GetComponent<HitWobble>()) placed.AddComponent<HitWobble>();
}

void KnockDown::Update() {
    GameObject* body = figure.Get();
    if (!body || elapsed >= fallSeconds) return;
    elapsed = std::min(fallSeconds, elapsed + time().unscaledDeltaTime);
    // Eased: quick off the feet, slowing as it meets the ground.
    const float u = elapsed / fallSeconds;
    const float eased = 1.0f - (1.0f - u) * (1.0f - u);
    body->transform.localRotation = EulerDegrees(-84.0f * eased, 0.0f, 0.0f);
    body->transform.localPosition = figureOffset + Vector3{0.0f, 0.25f * std::sin(u * 3.14159265f), -slideBack * eased};
}
