/*
 * Passes its position to the scene's LootSpawner, along with its parent if hasParent is set and
 * null otherwise.
 */
#include "Assets/Scripts/ItemSpawner.h"

#include "Assets/Scripts/LootSpawner.h"

void ItemSpawner::Start() {
    LootSpawner* spawner = LootSpawner::Instance.Target();
    if (!spawner) {
        log().Error("Loot spawn point \"" + gameObject().name + "\" in a scene without a LootSpawner");
        return;
    }
    spawner->InstantiateLoot(transform().Position(), hasParent ? transform().Parent() : nullptr);
}
