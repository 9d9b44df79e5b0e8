/*
 * Moves a ring towards the runner under the magnet and credits it on contact. The runner is looked
 * up once, shortly after the start, and Update does nothing to a ring that has not moved until
 * that reference is set.
 */
#include "Assets/Scripts/Ring.h"

#include "Assets/Scripts/Player.h"
#include "Platform/Physics/Collider.h"

const OperationTable* Ring::GetOperations() const {
    static const Operations<Ring> operations{{"FindPlayer", &Ring::FindPlayer}};
    return &operations;
}

void Ring::Start() {
    if (!isTutorial) Invoke("FindPlayer", 0.25f);
}

void Ring::FindPlayer() { player = Player::Instance.Get(); }

void Ring::Update() {
    Player* runner = player.Get();
    if (!runner) {
        // The runner is gone while this ring chased it: it bursts where it is.
        if (isMoved) {
            if (!ringCollectPS.empty()) Instantiate(ringCollectPS, transform().Position(), kIdentityRotation);
            Destroy(gameObject());
        }
        return;
    }
    // A ring that has begun to move keeps homing after the magnet ends, though only while the
    // runner is within agroDistance.
    if (!runner->isMagnetActivated && !isMoved) return;

    const Vector3 here = transform().Position();
    const Vector3 target = runner->GetPosition();
    if (glm::distance(here, target) > agroDistance) return;
    isMoved = true;
    transform().SetPosition(MoveTowards(here, target, coinSpeed * time().deltaTime));
}

void Ring::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (Player* runner = other.gameObject().GetComponent<Player>()) runner->AddRing();
    gameObject().SetActive(false);
}
