/*
 * Walks a model back and forth between two points, hiding it for a pause at each end. Update
 * notices an arrival, hides the model, turns it round and picks the other point, while WaitRoutine
 * shows it again after the pause. The two share canRun, which blocks movement until the pause is
 * over.
 */
#include "Assets/Scripts/PlayerMenu.h"

#include <glm/gtx/norm.hpp>

namespace {
// Positions closer than this (squared distance) are the same place.
constexpr float kSamePlace = 1e-10f;

bool SamePlace(const Vector3& a, const Vector3& b) { return glm::length2(a - b) < kSamePlace; }

Vector3 PositionOf(const Ref<GameObject>& point) {
    const GameObject* object = point.Get();
    return object ? object->transform.Position() : Vector3(0.0f);
}
}  // namespace

void PlayerMenu::Start() {
    GameObject* model = playerModel.Get();
    if (!model) return;
    startingScale = model->transform.localScale;
    target = PositionOf(pointA);
    model->transform.SetPosition(target);
    canRun = true;
}

void PlayerMenu::Update() {
    GameObject* model = playerModel.Get();
    if (!model) return;
    // Start puts the model on its own target, so the first tick already counts as an arrival at A.
    // Switching target here also keeps the next ticks of the pause from starting another
    // WaitRoutine.
    if (SamePlace(model->transform.Position(), target)) {
        model->SetActive(false);
        canRun = false;
        StartCoroutine(WaitRoutine());
        if (SamePlace(target, PositionOf(pointA))) {
            model->transform.localScale = startingScale;
            target = PositionOf(pointB);
        } else {
            model->transform.localScale = {startingScale.x, startingScale.y, -startingScale.z};
            target = PositionOf(pointA);
        }
    }
    if (!canRun) return;
    model->transform.SetPosition(MoveTowards(model->transform.Position(), target, speed * time().deltaTime));
}

Routine PlayerMenu::WaitRoutine() {
    float pause = 0.0f;
    if (firstRun && !isHero) {
        pause = static_cast<float>(world().random.Range(1, 3));
    } else {
        pause = world().random.Range(minTime, maxTime);
    }
    firstRun = false;
    co_await WaitForSeconds(pause);
    if (GameObject* model = playerModel.Get()) model->SetActive(true);
    canRun = true;
}
