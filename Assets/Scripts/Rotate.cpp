#include "Assets/Scripts/Rotate.h"

#include "Assets/Scripts/Player.h"

void Rotate::Start() { StartCoroutine(FindPlayerRoutine()); }

Routine Rotate::FindPlayerRoutine() {
    co_await WaitForSeconds(0.5f);
    // One look only: a decoration that starts without a runner never turns.
    if (Player* runner = Player::Instance.Target()) {
        playerTransform = runner->gameObject();
    } else {
        log().Info("Player Died");
    }
}

void Rotate::Update() {
    if (!playerTransform) return;
    transform().Rotate(Vector3(-rotateSpeed * time().deltaTime, 0.0f, 0.0f));
}
