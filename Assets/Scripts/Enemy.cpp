/*
 * Waits before reading Player::Instance, then stores the runner's object or, when there is none,
 * only logs.
 */
#include "Assets/Scripts/Enemy.h"

#include "Assets/Scripts/Player.h"

void Enemy::Start() { StartCoroutine(FindPlayerRoutine()); }

Routine Enemy::FindPlayerRoutine() {
    co_await WaitForSeconds{0.5f};
    if (Player* runner = Player::Instance.Target()) {
        playerTransform = Ref<GameObject>(runner->gameObject());
    } else {
        log().Info("Player Died");
    }
}
