/*
 * Answers the runner's first touch with an optional smoke effect and a call to the runner, then
 * ignores later touches through isCollided.
 */
#include "Assets/Scripts/TutorialObstacle.h"

#include "Assets/Scripts/Player.h"
#include "Platform/Physics/Collider.h"

void TutorialObstacle::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player") || isCollided) return;
    if (!smokePS.empty()) {
        Instantiate(smokePS, transform().Position() + Vector3{0.0f, 2.0f, -2.0f}, kIdentityRotation);
    }
    if (Player* runner = other.gameObject().GetComponent<Player>()) runner->HitTutorialObstacle();
    isCollided = true;
}
