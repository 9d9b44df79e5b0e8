/*
 * Creates the hint at the world origin when the player enters the trigger; an empty name disables
 * it.
 */
#include "Assets/Scripts/TutorialManager.h"

#include "Platform/Physics/Collider.h"

void TutorialManager::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player") || jumpTutorialUI.empty()) return;
    GameObject& hint = Instantiate(jumpTutorialUI, Vectors::zero, kIdentityRotation);
    Destroy(hint, 5.0f);
}
