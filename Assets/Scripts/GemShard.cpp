/*
 * Hands the runner a heart or a gem on touch, leaves a burst effect at the spot and switches the
 * pickup off.
 */
#include "Assets/Scripts/GemShard.h"

#include "Assets/Scripts/Player.h"
#include "Platform/Physics/Collider.h"

void GemShard::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Player* runner = other.gameObject().GetComponent<Player>();
    if (!runner) return;
    const std::string& burst = isHeart ? heartVFX : gemVFX;
    // An empty effect name means no burst.
    if (!burst.empty()) Instantiate(burst, transform().Position(), kIdentityRotation);
    if (isHeart)
        runner->CollectHeart();
    else
        runner->CollectGemShard();
    gameObject().SetActive(false);
}
