#pragma once
#include <array>
#include <string>
#include <vector>

#include "Assets/Scripts/Loot.h"
#include "Platform/Core/Core.h"

// The run scene's drop table. Loot spawn points ask it once each; a roll drops one pickup or none.
class LootSpawner : public Component {
public:
    static inline StaticField<Ref<LootSpawner>> Instance;

    // Pickup templates in table order: magnet, double score, scooter, gem shard, heart.
    std::array<std::string, 5> Items;
    std::vector<Loot> lootList;
    bool isLootAvailable = false;

    // The table is filled before any loot spawn point of the scene starts and asks.
    int ExecutionOrder() const override { return -100; }
    void Start() override;

    const Loot* GetDroppedItem();
    void InstantiateLoot(const Vector3& spawnPosition, Transform* parent);

private:
    const std::string* TemplateFor(const std::string& name) const;
};
