/*
 * Picks at most one pickup for a spawn point by a single roll against the table, then creates its
 * template there. Start fills the table and publishes the instance; InstantiateLoot draws through
 * GetDroppedItem and turns the drawn name into a template through TemplateFor.
 */
#include "Assets/Scripts/LootSpawner.h"

void LootSpawner::Start() {
    Instance = Ref<LootSpawner>(this);
    lootList.emplace_back("Magnet", 80);
    lootList.emplace_back("DoubleScore", 80);
    lootList.emplace_back("Skooter", 60);
    lootList.emplace_back("GemShard", 20);
    lootList.emplace_back("Heart", 10);
}

// Returns a pointer into lootList, valid until that list changes, or nullptr. A roll of 50 leaves
// Magnet, DoubleScore and Skooter to pick from evenly; a roll above 80 leaves nothing.
const Loot* LootSpawner::GetDroppedItem() {
    // A threshold, not a weight: every kind whose chance reaches the roll takes part.
    const int roll = random().Range(0, 101);
    std::array<const Loot*, 5> candidates{};
    int count = 0;
    for (const Loot& loot : lootList) {
        if (loot.DropChance >= roll && count < static_cast<int>(candidates.size())) candidates[count++] = &loot;
    }
    isLootAvailable = count > 0;
    if (!isLootAvailable) return nullptr;
    const int pick = random().Range(0, count);
    return candidates[static_cast<size_t>(glm::clamp(pick, 0, count - 1))];
}

void LootSpawner::InstantiateLoot(const Vector3& spawnPosition, Transform* parent) {
    const Loot* drawn = GetDroppedItem();
    // GetDroppedItem has just set the flag, and a true flag means drawn is not null.
    if (!isLootAvailable) return;
    const std::string* item = TemplateFor(drawn->Name);
    if (!item || item->empty()) return;
    Instantiate(*item, spawnPosition, kIdentityRotation, parent);
}

const std::string* LootSpawner::TemplateFor(const std::string& name) const {
    // Must stay in the order of Items and spelled as in Start, since the position found here is
    // the index into Items.
    static constexpr std::array<const char*, 5> kNames{"Magnet", "DoubleScore", "Skooter", "GemShard", "Heart"};
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return &Items[i];
    }
    return nullptr;
}
