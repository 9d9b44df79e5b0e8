/*
 * Ends the run on contact, or costs a driving runner the scooter instead.
 */
#include "Assets/Scripts/Obstacle.h"

#include "Assets/Scripts/Player.h"
#include "Platform/Physics/Collider.h"

void Obstacle::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player") || isCollided) return;
    // Set before the outcome, so a second contact cannot also kill the runner who just lost the
    // scooter.
    isCollided = true;
    Player* runner = other.gameObject().GetComponent<Player>();
    if (!runner) return;
    if (runner->isDriving) {
        runner->StopDriving();
        Destroy(gameObject());
    } else {
        runner->PlayDeathEffects();
    }
}
