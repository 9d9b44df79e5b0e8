/*
 * Gives the runner a timed magnet on touch, or removes the pickup at start when the saved magnet
 * item makes it pointless.
 */
#include "Assets/Scripts/Magnet.h"

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Scripts/Player.h"
#include "Platform/Physics/Collider.h"
#include "SavedState/SavedState.h"

void Magnet::Start() {
    if (world().Server<SavedState>().Get(SavedKeys::Magnet) >= 1) Destroy(gameObject());
}

void Magnet::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Player* runner = other.gameObject().GetComponent<Player>();
    if (!runner) return;
    // Sets the runner's timer to 20 s rather than adding to it, so a second magnet after 15 s
    // gives 20 s, not 25.
    runner->ActivateMagnet();
    AchievementManager::ReportProgress("ACH_POWERFUL", 1);
    gameObject().SetActive(false);
}
