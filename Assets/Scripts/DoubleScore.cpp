/*
 * Gives the runner that touches the pickup its double score, reports one step of an achievement,
 * then switches the pickup's object off.
 */
#include "Assets/Scripts/DoubleScore.h"

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Scripts/Player.h"
#include "Platform/Physics/Collider.h"

void DoubleScore::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Player* runner = other.gameObject().GetComponent<Player>();
    if (!runner) return;
    runner->ActivateDoubleScore();
    AchievementManager::ReportProgress("ACH_POWERFUL", 1);
    gameObject().SetActive(false);
}
