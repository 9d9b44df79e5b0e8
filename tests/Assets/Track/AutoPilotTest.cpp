#include <gtest/gtest.h>

#include "Assets/Scripts/AutoPilot.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/LevelGenerator.h"
#include "Assets/Scripts/LootSpawner.h"
#include "Assets/Scripts/Player.h"
#include "tests/Support/GameTestWorld.h"

namespace {

Player* Runner() { return Player::Instance.Target(); }

// The run scene played by the bot, the way --autoplay plays it. No scooters drop, so no hit is
// forgiven: surviving means every row was passed.
class AutoPilotTest : public ::testing::Test {
protected:
    void Start(int seed) {
        game.world.random.Seed(static_cast<uint64_t>(seed));
        game.Launch(2);
        LootSpawner* loot = game.world.FindObjectOfType<LootSpawner>();
        ASSERT_NE(loot, nullptr);
        loot->Items[2].clear();
        GameObject& pilot = game.world.CreateGameObject("AutoPilot");
        pilot.AddComponent<AutoPilot>();
        game.world.DontDestroyOnLoad(pilot);
        game.Step();
        ASSERT_NE(Runner(), nullptr);
    }
    // Real seconds the runner stays alive, up to the limit. On the way it watches the track: how
    // far it reaches ahead of the runner and how many parts exist at once.
    int SecondsAlive(int limit) {
        const LevelGenerator* streamer = game.world.FindObjectOfType<LevelGenerator>();
        for (int frame = 0; frame < limit * 60; ++frame) {
            game.Step();
            if (!Runner()) return frame / 60;
            shortestLead = std::min(shortestLead, streamer->lastEndPosition.z - Runner()->GetPosition().z);
            int parts = 0;
            for (const auto& object : game.world.Objects()) {
                if (!object->transform.Parent() && object->name.starts_with("LevelPart_") &&
                    !object->IsDestroyPending())
                    ++parts;
            }
            mostParts = std::max(mostParts, parts);
        }
        return limit;
    }

    float shortestLead = 1e9f;
    int mostParts = 0;

    GameTestWorld game;
};

TEST_F(AutoPilotTest, SurvivesAMinuteOfTheRunSceneAndCollectsRings) {
    Start(3);
    EXPECT_EQ(SecondsAlive(60), 60);
    ASSERT_NE(Runner(), nullptr);
    EXPECT_GT(Runner()->rings, 100);
    EXPECT_GE(Runner()->speedGear, 8) << "the gears climbed on the way";
    // One part a tick keeps about 100 units of track ahead; passed parts go 3 s after their collector.
    EXPECT_GE(shortestLead, 99.0f);
    EXPECT_LE(mostParts, 4);
}

// A revived run restored far above the last threshold: past the start trigger it climbs to the
// top gear at once, so every part is met at time scale 4.
TEST_F(AutoPilotTest, PassesEveryPartAtTheTopGear) {
    game.saved().Set(SavedKeys::Score, 6000);
    GameManager::isRevived = true;
    Start(5);
    EXPECT_EQ(SecondsAlive(30), 30);
    ASSERT_NE(Runner(), nullptr);
    EXPECT_EQ(Runner()->speedGear, 13);
    EXPECT_GT(Runner()->GetPosition().z, 1000.0f) << "well over a dozen parts";
}

}  // namespace
