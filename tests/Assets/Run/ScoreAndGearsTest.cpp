/*
 * Checks how a runner earns points and rings and how the score moves it through the speed gears. A
 * world with ground and a HUD is built first, then saved values are written, then the runner is
 * spawned, because it takes those values up as it starts. Frames are stepped by hand at a sixtieth
 * of a second, so an expected score follows from the frame count, the time scale and the
 * multipliers. Score decides the gear, and the gear sets the time scale, which in turn changes how
 * fast the score grows.
 */
#include <gtest/gtest.h>

#include "Assets/Prefabs/TutorialPrefabs.h"
#include "tests/Assets/Run/RunTestWorld.h"

namespace {

// googletest makes a new fixture object for each test, so no score, sound or saved value carries
// over through `game`. `hud` points to an object of that world and is filled in by SetUp.
class RunScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.AddGround();
        hud = &game.AddHud();
    }
    // Scaled seconds at time scale 1, with no start trigger passed (no gear changes).
    float ScoreAfter(Player& player, int frames) {
        // A spawned runner plays at 1.4, so the scale is set back to 1 here; 60 frames are then
        // one scaled second.
        game.world.time.timeScale = 1.0f;
        const float before = player.score;
        game.Step(frames);
        return player.score - before;
    }
    std::string Badge() const { return hud->scoreImg->sprite; }

    RunTestWorld game;
    UIManager* hud = nullptr;
};

TEST_F(RunScoreTest, ScoreFactorsAndBadges) {
    struct Case {
        int scoreMultipliers;
        bool doubleScore;
        float perTenSeconds;
        int badge;
    };
    // The base rate is 4 points a scaled second, so 40 in ten. An owned multiplier and an active
    // double score each double it: 4 * 2 * 2 * 10 = 160. Owning three multipliers counts the same
    // as owning one, and the badge index is the number of doublings in force.
    const Case cases[] = {
        {0, false, 40.0f, 0},
        {1, false, 80.0f, 1},
        {0, true, 80.0f, 1},
        {3, true, 160.0f, 2},
    };
    for (const Case& c : cases) {
        // A world of its own for each case, since the saved multiplier has to be in place before
        // the runner spawns.
        RunTestWorld world;
        world.AddGround();
        UIManager& ui = world.AddHud();
        world.saved().Set(SavedKeys::ScoreMultiplier, c.scoreMultipliers);
        Player& player = world.SpawnRunner();
        EXPECT_EQ(player.haveScoreMultiplier, c.scoreMultipliers >= 1);
        if (c.doubleScore) player.ActivateDoubleScore();
        world.world.time.timeScale = 1.0f;
        const float before = player.score;
        // 600 frames at a sixtieth of a second make the ten seconds of the table.
        world.Step(600);
        EXPECT_NEAR(player.score - before, c.perTenSeconds, 0.1f) << c.scoreMultipliers << " " << c.doubleScore;
        EXPECT_EQ(ui.scoreImg->sprite, player.multiplierSprites[static_cast<size_t>(c.badge)])
            << c.scoreMultipliers << " " << c.doubleScore;
    }
}

TEST_F(RunScoreTest, HudShowsTheRoundedScore) {
    Player& player = game.SpawnRunner();
    player.score = 12.4f;
    // With time stopped the score cannot grow between frames, while the HUD still refreshes, so
    // the text depends only on the value set by hand.
    game.world.time.timeScale = 0.0f;
    game.Step();
    EXPECT_EQ(hud->scoreText->text, "= 12");
    player.score = 12.6f;
    game.Step();
    EXPECT_EQ(hud->scoreText->text, "= 13");
}

TEST_F(RunScoreTest, DoubleScoreRunsOutAndRestoresTheBadge) {
    game.saved().Set(SavedKeys::ScoreMultiplier, 1);
    Player& player = game.SpawnRunner();
    EXPECT_EQ(Badge(), player.multiplierSprites[1]);
    player.ActivateDoubleScore();
    EXPECT_EQ(Badge(), player.multiplierSprites[2]);
    EXPECT_EQ(game.SoundCount(player.doubleScoreSFX), 1);
    // Part of the first pickup is used up by hand: adding up would give 25, starting over gives
    // 20.
    player.doubleScoreTimer = 5.0f;
    player.ActivateDoubleScore();
    EXPECT_FLOAT_EQ(player.doubleScoreTimer, 20.0f) << "a second pickup starts over, time does not add up";

    game.world.time.timeScale = 1.0f;
    // 1199 frames are 19.98 s, just short of the 20 s duration, so the effect must still be on;
    // the wait below then covers its end.
    game.Step(1199);
    EXPECT_TRUE(player.isDoubleScoreActive);
    ASSERT_TRUE(game.RunUntil([&] { return !player.isDoubleScoreActive; }, 1.0f));
    EXPECT_EQ(Badge(), player.multiplierSprites[1]);
    // The owned multiplier stays after the pickup ends: 4 * 2 = 8 points in one second.
    EXPECT_NEAR(ScoreAfter(player, 60), 8.0f, 0.05f);
}

TEST_F(RunScoreTest, RingsCountWithTheRingMultiplier) {
    game.AddAchievements();
    // Two owned multipliers are worth no more than one: a ring counts 1, 2 and 2 in the three
    // rounds.
    for (int multipliers : {0, 1, 2}) {
        game.saved().Set(SavedKeys::RingMultiplier, multipliers);
        Player& player = game.SpawnRunner({0.0f, 0.0f, 0.0f});
        // Achievement progress adds up over the rounds, so only the difference made by this ring
        // is compared.
        const int collectorBefore = game.Progress("ACH_COLLECTOR_II");
        player.AddRing();
        const int worth = multipliers ? 2 : 1;
        EXPECT_EQ(player.rings, worth);
        EXPECT_EQ(hud->ringsText->text, "= " + std::to_string(worth));
        EXPECT_EQ(game.Progress("ACH_COLLECTOR_II") - collectorBefore, worth);
        EXPECT_EQ(game.SoundCount(player.ringSFX), 1);
        // The old runner and its sounds go before the next round, otherwise the ring sound would
        // be counted twice.
        game.world.Destroy(player.gameObject());
        game.sounds.clear();
        game.Step();
    }
}

TEST_F(RunScoreTest, OwnedRingMultiplierCountsTowardTheHustlerOnlyOnAFreshRun) {
    game.AddAchievements();
    game.saved().Set(SavedKeys::RingMultiplier, 1);
    game.SpawnRunner();
    EXPECT_EQ(game.Progress("ACH_HUSTLER"), 1);
    // Must be set before the spawn, as the runner reads it while starting. The progress stays at 1
    // although the multiplier is still owned.
    GameManager::isRevived = true;
    game.SpawnRunner({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(game.Progress("ACH_HUSTLER"), 1);
}

TEST_F(RunScoreTest, RingBurstTravelsWithTheRunner) {
    Player& player = game.SpawnRunner();
    player.AddRing();
    Transform* burst = player.transform().Find(std::string(kRingCollectEffect));
    ASSERT_NE(burst, nullptr);
    // The effect is a child of the runner and sits one unit ahead of it; the second check shows
    // that the offset holds while the runner moves.
    EXPECT_NEAR(burst->Position().z, player.GetPosition().z + 1.0f, 1e-4f);
    game.Step(5);
    EXPECT_NEAR(burst->Position().z, player.GetPosition().z + 1.0f, 1e-4f);
}

// Gear, threshold, time scale, gravity divisor, playback speed (0: left as it was), achievement.
struct GearRow {
    int gear;
    float threshold;
    float timeScale;
    float divisor;
    float playback;
    const char* achievement;
    // Progress gained on entering the gear. It need not equal the threshold: gear 13 needs 5000
    // points but adds 1.
    int progress;
};
// Ordered by gear without gaps, as the test puts the runner in `gear - 1` before each row.
// Entering gear 5, for example, takes 100 points, sets the time scale to 2.2, divides the starting
// gravity by 1.2 and plays the animation at 1.2.
constexpr GearRow kGearTable[] = {
    {2, 0.0f, 1.8f, 1.075f, 0.0f, nullptr, 0},
    {3, 20.0f, 1.9f, 1.125f, 0.0f, nullptr, 0},
    {4, 50.0f, 2.0f, 1.175f, 0.0f, nullptr, 0},
    {5, 100.0f, 2.2f, 1.2f, 1.2f, nullptr, 0},
    {6, 200.0f, 2.4f, 1.25f, 0.0f, nullptr, 0},
    {7, 350.0f, 2.6f, 1.255f, 0.0f, nullptr, 0},
    {8, 500.0f, 2.8f, 1.3f, 1.25f, nullptr, 0},
    {9, 750.0f, 3.0f, 1.35f, 1.275f, nullptr, 0},
    {10, 1000.0f, 3.35f, 1.4f, 1.3f, "ACH_MASTER_I", 1000},
    {11, 2000.0f, 3.6f, 1.45f, 1.325f, "ACH_MASTER_II", 2000},
    {12, 3000.0f, 3.8f, 1.475f, 1.35f, "ACH_MASTER_III", 3000},
    {13, 5000.0f, 4.0f, 1.5f, 1.375f, "ACH_GOTAGOFAST", 1},
};

TEST_F(RunScoreTest, EachGearEntersAtItsThresholdFromTheGearBefore) {
    game.AddAchievements();
    Player& player = game.SpawnRunner();
    for (const GearRow& row : kGearTable) {
        // Sets the previous gear directly instead of climbing to it, and resets the playback speed
        // so that a row with playback 0 can be seen to leave it at 1.
        player.speedGear = row.gear - 1;
        player.anim->speed = 1.0f;
        // Just under the threshold (gear 2: exactly 0) nothing changes.
        player.score = row.gear == 2 ? 0.0f : row.threshold - 0.01f;
        // Called directly, this changes gear even though no start trigger was passed; the wait for
        // the trigger applies to the frame updates.
        player.SetDifficulty();
        EXPECT_EQ(player.speedGear, row.gear - 1) << "gear " << row.gear;

        // Gear 2 needs a score above 0, while the later gears enter at exactly their threshold.
        player.score = row.gear == 2 ? 0.01f : row.threshold;
        const int progressBefore = row.achievement ? game.Progress(row.achievement) : 0;
        player.SetDifficulty();
        EXPECT_EQ(player.speedGear, row.gear);
        EXPECT_FLOAT_EQ(game.timeScale(), row.timeScale) << "gear " << row.gear;
        EXPECT_FLOAT_EQ(GameManager::gameTimeScale, row.timeScale) << "gear " << row.gear;
        EXPECT_FLOAT_EQ(player.gravity, player.startGravity / row.divisor) << "gear " << row.gear;
        EXPECT_FLOAT_EQ(player.anim->speed, row.playback > 0.0f ? row.playback : 1.0f) << "gear " << row.gear;
        if (row.achievement) {
            EXPECT_EQ(game.Progress(row.achievement) - progressBefore, row.progress) << row.achievement;
        }
    }
    player.score = 1e6f;
    player.SetDifficulty();
    EXPECT_EQ(player.speedGear, 13) << "gear 13 is the last";
}

TEST_F(RunScoreTest, GearsWaitForTheRunStartTrigger) {
    Player& player = game.SpawnRunner();
    // Four seconds at scale 1.4 and 4 points a second give about 22.4, enough for gear 3, yet the
    // gear stays at 1.
    game.RunSeconds(4.0f);
    EXPECT_GT(player.score, 20.0f);
    EXPECT_EQ(player.speedGear, 1);
    EXPECT_FLOAT_EQ(game.timeScale(), 1.4f);

    game.world.Instantiate(kRunStartTrigger, player.GetPosition() + Vector3{0.0f, 0.0f, 4.0f}, kIdentityRotation);
    ASSERT_TRUE(game.RunUntil([&] { return player.gameStartTrigger; }, 2.0f));
    game.Step(2);
    EXPECT_EQ(player.speedGear, 3) << "one gear per tick";
    // Gear 4 needs 50 points, so a further tick changes nothing.
    game.Step();
    EXPECT_EQ(player.speedGear, 3);
}

TEST_F(RunScoreTest, RevivedRunRestoresScoreAndRingsThenClimbsOneGearPerTick) {
    game.saved().Set(SavedKeys::Score, 600);
    game.saved().Set(SavedKeys::RingsCollected, 7);
    GameManager::isRevived = true;
    Player& player = game.SpawnRunner();
    // The spawn uses the flag up, so the run after this one starts as a fresh one.
    EXPECT_FALSE(GameManager::isRevived);
    EXPECT_NEAR(player.score, 600.0f, 1.0f);
    EXPECT_EQ(player.rings, 7);
    EXPECT_TRUE(hud->isPlayerRevived);
    EXPECT_EQ(hud->ringsText->text, "= 7");
    // 600 points belong to gear 8, but the gear itself is not restored; it has to be climbed again
    // from 1.
    EXPECT_EQ(player.speedGear, 1);

    player.gameStartTrigger = true;
    for (int gear = 2; gear <= 8; ++gear) {
        game.Step();
        EXPECT_EQ(player.speedGear, gear);
    }
    // Gear 9 needs 750 points, so the climb ends at 8 with that row's time scale and playback
    // speed.
    game.Step(3);
    EXPECT_EQ(player.speedGear, 8);
    EXPECT_FLOAT_EQ(game.timeScale(), 2.8f);
    EXPECT_FLOAT_EQ(player.anim->speed, 1.25f);
}

}  // namespace
