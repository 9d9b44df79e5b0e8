/*
 * Puts single hazards in the way of a runner and checks who survives, what is stored at a death
 * and how moving enemies behave. Most tests place a hazard, let the world run until the runner is
 * past it or gone, then ask whether the runner still exists. Others call the contact or the death
 * directly, to test one rule without the approach. A runner that dies is removed only as the world
 * steps on, so checks on its absence follow a step.
 */
#include <gtest/gtest.h>

#include "Assets/Prefabs/HazardPrefabs.h"
#include "Assets/Scripts/MovingEnemy.h"
#include "Assets/Scripts/Obstacle.h"
#include "tests/Assets/Run/RunTestWorld.h"

namespace {

class HazardTest : public ::testing::Test {
protected:
    // Only the ground is laid here; tests spawn the runner themselves, since one of them needs a
    // hazard that finds none.
    void SetUp() override { game.AddGround(); }

    GameObject& Place(std::string_view hazard, const Vector3& at) {
        return game.world.Instantiate(hazard, at, kIdentityRotation);
    }
    // Stays true right after a death until the world has stepped and the runner is removed.
    bool RunnerAlive() const { return static_cast<bool>(Player::Instance.Get()); }
    // Until the runner is past z, or gone.
    void RunPast(float z) {
        // The result is dropped and the wait ends after 6 seconds at most, so callers have to
        // check RunnerAlive themselves. The test for a living runner comes first because the
        // position cannot be read without one.
        game.RunUntil([&] { return !RunnerAlive() || Player::Instance.Get()->GetPosition().z > z; }, 6.0f);
    }

    RunTestWorld game;
};

TEST_F(HazardTest, ScooterAbsorbsOneHitOfEachKind) {
    struct Case {
        std::string_view hazard;
        Vector3 at;
    };
    const Case cases[] = {
        {kLowBarrier, {0.0f, 0.0f, 12.0f}},  // a solid "Obstacle" collider
        {kBigObstacle, {-1.5f, 0.0f, 12.0f}},  // a "BigObstacle" child: the whole container goes
        {kOncomingCar, {0.0f, 0.0f, 30.0f}},  // an Obstacle trigger
    };
    for (const Case& c : cases) {
        // A world for each case, so that the sound count and the runner start afresh; the
        // fixture's own world is not used.
        RunTestWorld world;
        world.AddGround();
        Player& player = world.SpawnRunner();
        player.StartDriving();
        // A Ref turns empty when its object is destroyed, which a plain reference could not show.
        Ref<GameObject> first(world.world.Instantiate(c.hazard, c.at, kIdentityRotation));
        // Eight units beyond the hazard, such as z 20 for one at 12, leaves the contact well
        // behind. The runner is looked for first, so its position is not read after a death.
        world.RunUntil([&] { return !Player::Instance.Get() || player.GetPosition().z > c.at.z + 8.0f; }, 6.0f);
        ASSERT_TRUE(Player::Instance.Get()) << c.hazard << ": the scooter takes the hit";
        EXPECT_FALSE(player.isDriving) << c.hazard;
        EXPECT_FALSE(player.skooter->activeSelf()) << c.hazard;
        EXPECT_FALSE(first) << c.hazard << " is gone";
        EXPECT_EQ(world.SoundCount(player.notDrivingSFX), 1) << c.hazard;

        // The same hazard 30 units on, for example at z 42 after 12, meets a runner who has lost
        // the scooter.
        const Vector3 next = c.at + Vector3{0.0f, 0.0f, 30.0f};
        world.world.Instantiate(c.hazard, next, kIdentityRotation);
        world.RunUntil([&] { return !Player::Instance.Get() || player.GetPosition().z > next.z + 8.0f; }, 6.0f);
        EXPECT_FALSE(Player::Instance.Get()) << c.hazard << ": on foot the next one kills";
    }
}

TEST_F(HazardTest, ObstacleTriggerActsOnTheFirstContactOnly) {
    Player& player = game.SpawnRunner();
    // Three units aside and 80 ahead, the car is out of reach, so the two calls below are the only
    // contacts.
    Obstacle& obstacle = Place(kOncomingCar, {-3.0f, 0.0f, 80.0f}).AddComponent<Obstacle>();
    player.StartDriving();
    obstacle.OnTriggerEnter(*player.characterController);
    EXPECT_TRUE(obstacle.isCollided);
    EXPECT_FALSE(player.isDriving);
    // The runner is on foot by now, so this contact would be fatal if the obstacle had not marked
    // itself as collided.
    obstacle.OnTriggerEnter(*player.characterController);
    // A death would show only after a frame, hence the step before looking.
    game.Step();
    EXPECT_TRUE(RunnerAlive()) << "the second contact does nothing";
}

TEST_F(HazardTest, LowBarrierIsJumpedOrFatal) {
    Player& player = game.SpawnRunner();
    Place(kLowBarrier, {0.0f, 0.0f, 14.0f});
    // The jump starts just past z 8, six units before the barrier at 14.
    ASSERT_TRUE(game.RunUntil([&] { return player.GetPosition().z > 8.0f; }));
    game.Press(Key::Up);
    RunPast(20.0f);
    EXPECT_TRUE(RunnerAlive());
    // The same barrier again, this time with no key pressed, shows that it was the jump that saved
    // the runner.
    Place(kLowBarrier, {0.0f, 0.0f, 40.0f});
    RunPast(45.0f);
    EXPECT_FALSE(RunnerAlive());
}

TEST_F(HazardTest, LaneBlockIsPassedBesideIt) {
    Player& player = game.SpawnRunner();
    // Blocks at x 0 and 3 close two lanes and leave the one at -3 open.
    Place(kLaneBlock, {0.0f, 0.0f, 20.0f});
    Place(kLaneBlock, {3.0f, 0.0f, 20.0f});
    game.Press(Key::Left);
    RunPast(30.0f);
    ASSERT_TRUE(RunnerAlive());
    EXPECT_FLOAT_EQ(player.GetPosition().x, -3.0f);
}

// Score, stored high score (or none), then what the death leaves in the store.
// A runner past the end of every part (none could be built) falls; its run ends as at a crash,
// rather than going on in the void for ever.
TEST(RunEndTest, ARunnerBelowTheTrackDies) {
    // No ground is laid in this world, so the runner has nothing to stand on.
    RunTestWorld game;
    Player& runner = game.SpawnRunner({0.0f, 0.0f, 0.0f});
    runner.isGameStarted = true;
    float lowest = 0.0f;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // Keeps the last height seen while the runner exists, as it can no longer be asked
            // once it is gone.
            if (const Player* falling = Player::Instance.Target()) lowest = falling->GetPosition().y;
            return game.world.log.Contains("fell below the track");
        },
        10.0f));
    // Five units of slack allow for the distance fallen between passing the limit and being
    // stopped.
    EXPECT_GE(lowest, RunTuning::kFallenBelowTheTrack - 5.0f) << "it ends as it passes the limit";
    game.RunSeconds(1.0f);
    // A further second passes first, so an end that was reported again in later frames would be
    // counted.
    EXPECT_EQ(game.world.log.Count("fell below the track"), 1);
}

TEST_F(HazardTest, DeathStoresTheTruncatedScoreAndTheHighScoreBeatenInWholePoints) {
    struct Case {
        float score;
        int storedHighScore;  // below 0: no key
        bool newHighScore;
        int highScoreAfter;
        int scoreAfter;
    };
    // Scores are cut, not rounded: 57.99 is stored as 57. 99.5 against 99 becomes 99 and is a tie,
    // while 100.2 becomes 100 and wins. With no key stored the best counts as 0, so 0.4 is no
    // record and 1.0 is one.
    const Case cases[] = {
        // A record beats the best in whole points: a tie with a fraction on top is none.
        {99.5f, 99, false, 99, 99}, {99.0f, 99, false, 99, 99}, {100.2f, 99, true, 100, 100},
        {12.9f, 40, false, 40, 12}, {0.4f, -1, false, 0, 0},    {1.0f, -1, true, 1, 1},
        {57.99f, 0, true, 57, 57},
    };
    for (const Case& c : cases) {
        RunTestWorld world;
        world.AddGround();
        UIManager& hud = world.AddHud();
        GameManager& manager = world.world.CreateGameObject("GameManager").AddComponent<GameManager>();
        // A case below 0 writes nothing, which leaves the key missing instead of storing a 0.
        if (c.storedHighScore >= 0) world.saved().Set(SavedKeys::HighScore, c.storedHighScore);
        Player& player = world.SpawnRunner();
        // Taken before the death, to see afterwards that the object itself was removed.
        Ref<GameObject> runner(player.gameObject());
        player.rings = 7;
        player.score = c.score;
        player.PlayDeathEffects();
        EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
        EXPECT_TRUE(manager.isPlayerDead) << c.score;
        EXPECT_EQ(hud.isNewHighScore, c.newHighScore) << c.score;
        EXPECT_EQ(world.saved().Get(SavedKeys::HighScore), c.highScoreAfter) << c.score;
        EXPECT_EQ(world.saved().Get(SavedKeys::Score), c.scoreAfter) << c.score;
        EXPECT_EQ(world.saved().Get(SavedKeys::RingsCollected), 7);
        EXPECT_EQ(world.Alive(kDeathEffect), 1);
        // The removal waits for this step; until then the runner still exists and the results
        // above can be read.
        world.Step();
        EXPECT_FALSE(runner) << "the runner is removed";
        EXPECT_FALSE(Player::Instance.Get());
    }
}

TEST_F(HazardTest, DeathWhilePausedLeavesTheRunAlone) {
    GameManager& manager = game.world.CreateGameObject("GameManager").AddComponent<GameManager>();
    Player& player = game.SpawnRunner();
    player.score = 30.0f;
    // Both are set by hand to stand for a paused game: the flag and the stopped clock.
    GameManager::isGamePaused = true;
    game.world.time.timeScale = 0.0f;
    player.PlayDeathEffects();
    // The clock is set going and the effect appears even so, but nothing after that happens: no
    // score, no dead flag, no removal.
    EXPECT_FLOAT_EQ(game.timeScale(), 1.0f);
    EXPECT_EQ(game.Alive(kDeathEffect), 1);
    EXPECT_FALSE(manager.isPlayerDead);
    EXPECT_EQ(game.saved().Get(SavedKeys::Score), 0);
    EXPECT_EQ(game.saved().Get(SavedKeys::HighScore), 0);
    game.Step();
    EXPECT_TRUE(RunnerAlive());
}

TEST_F(HazardTest, TwoFatalContactsInOneFrameEndTheRunOnce) {
    GameManager& manager = game.world.CreateGameObject("GameManager").AddComponent<GameManager>();
    Player& player = game.SpawnRunner();
    player.PlayDeathEffects();
    // A marker put in between the two deaths: if the second one stored a score, it would overwrite
    // the 1234.
    game.saved().Set(SavedKeys::Score, 1234);
    player.PlayDeathEffects();
    EXPECT_EQ(game.saved().Get(SavedKeys::Score), 1234) << "nothing is stored twice";
    EXPECT_EQ(game.Alive(kDeathEffect), 1);
    EXPECT_TRUE(manager.isPlayerDead);
}

TEST_F(HazardTest, EnemyComesWithinRangeAndHornsOnce) {
    Player& player = game.SpawnRunner();
    // 110 ahead and 3 aside is a distance of about 110, well outside the 60 at which the car
    // starts to move.
    GameObject& car = Place(kOncomingCar, player.GetPosition() + Vector3{-3.0f, 0.0f, 110.0f});
    auto& enemy = *car.GetComponent<MovingEnemy>();
    // The enemy has found the runner by 0.6 seconds, so from here on it stands still for the
    // distance and not for want of a target.
    game.RunSeconds(0.6f);
    ASSERT_TRUE(enemy.playerTransform);
    EXPECT_GT(glm::distance(car.transform.Position(), player.GetPosition()), 60.0f);
    const float z = car.transform.Position().z;
    game.Step();
    EXPECT_FLOAT_EQ(car.transform.Position().z, z) << "still out of range";

    // The first drop in z marks the moment the runner came within range; the half unit allowed
    // below covers movement within a frame.
    ASSERT_TRUE(game.RunUntil([&] { return car.transform.Position().z < z; }, 5.0f));
    EXPECT_LE(glm::distance(car.transform.Position(), player.GetPosition()), 60.5f);
    EXPECT_FLOAT_EQ(car.transform.Position().x, -3.0f);
    ASSERT_TRUE(game.RunUntil([&] { return enemy.isHornPlayed; }, 5.0f));
    // The horn waits until 5 units. With the car 3 aside, that is at most 4 ahead along the track.
    EXPECT_LE(glm::distance(car.transform.Position(), player.GetPosition()), 5.0f);
    // A second more while the two pass each other, during which a repeated horn would be counted.
    game.RunSeconds(1.0f);
    EXPECT_EQ(game.SoundCount(enemy.hornSFX), 1);
}

TEST_F(HazardTest, EmojiAdvancesWithoutAHorn) {
    Player& player = game.SpawnRunner();
    GameObject& emoji = Place(kEmojiRoller, player.GetPosition() + Vector3{3.0f, 0.0f, 50.0f});
    const float z = emoji.transform.Position().z;
    // It has to go by the runner and 5 units beyond. At 3 aside it comes closer than the distance
    // at which the car sounds its horn, so the silence is not due to range.
    ASSERT_TRUE(game.RunUntil([&] { return emoji.transform.Position().z < player.GetPosition().z - 5.0f; }, 6.0f));
    EXPECT_LT(emoji.transform.Position().z, z);
    EXPECT_FALSE(emoji.GetComponent<MovingEnemy>()->isHornPlayed);
}

TEST_F(HazardTest, FiguresRunWhileAdvancingAndStopWhenTheRunnerIsGone) {
    Player& player = game.SpawnRunner();
    GameObject& group = Place(kFigureGroup, player.GetPosition() + Vector3{3.0f, 0.0f, 40.0f});
    const auto figures = group.GetComponentsInChildren<Animator>();
    ASSERT_EQ(figures.size(), 3u);
    game.Step();
    // At 40 units the group is in range from the start, yet in the first frame it has not begun to
    // advance.
    for (Animator* figure : figures) EXPECT_FALSE(figure->GetBool("IsRunning"));
    game.RunSeconds(0.7f);
    for (Animator* figure : figures) EXPECT_TRUE(figure->GetBool("IsRunning"));
    player.PlayDeathEffects();
    // The figures stop only once the runner is really removed, which takes the step after the
    // death.
    game.Step(2);
    for (Animator* figure : figures) EXPECT_FALSE(figure->GetBool("IsRunning"));
}

TEST_F(HazardTest, EnemyWithoutARunnerLogsAndStaysStill) {
    GameObject& car = Place(kOncomingCar, {0.0f, 0.0f, 30.0f});
    // Long enough for the one look for a runner to take place and fail.
    game.RunSeconds(0.6f);
    EXPECT_TRUE(game.world.log.Contains("Player Died"));
    // A runner arriving later is never looked for again.
    game.SpawnRunner();
    game.RunSeconds(1.0f);
    // The car stays where it was placed although a runner is now ahead of it: the failed look is
    // final.
    EXPECT_FLOAT_EQ(car.transform.Position().z, 30.0f);
}

}  // namespace
