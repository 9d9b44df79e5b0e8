/*
 * Removes itself at the start if the runner is already driving; otherwise it waits for the
 * runner's touch, starts the ride and switches itself off.
 */
#include "Assets/Scripts/Skooter.h"

#include "Assets/Scripts/Player.h"
#include "Platform/Physics/Collider.h"

void Skooter::Start() {
    // No second scooter appears while the runner already rides one.
    const Player* runner = Player::Instance.Target();
    if (runner && runner->isDriving) Destroy(gameObject());
}

void Skooter::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Player* runner = other.gameObject().GetComponent<Player>();
    if (!runner) return;
    runner->StartDriving();
    // Reached only when a Player was found, so a tagged object without that component does not use
    // up the pickup.
    gameObject().SetActive(false);
}
