/*
 * Sets gameStartTrigger on the runner that enters; objects without the tag or without a Player are
 * ignored.
 */
#include "Assets/Scripts/GameStartTrigger.h"

#include "Assets/Scripts/Player.h"
#include "Platform/Physics/Collider.h"

void GameStartTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (Player* runner = other.gameObject().GetComponent<Player>()) runner->gameStartTrigger = true;
}
