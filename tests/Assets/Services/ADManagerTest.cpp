// The ads bridge in the game: revive gifts and shop rewards through the simulated ad service.
#include "Assets/Scripts/ADManager.h"

#include "Assets/Scripts/ShopManager.h"

#include "Platform/Services/AdService.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

// Seconds between the death and the check for the revive screen. It must be long enough for the
// screen to appear and short enough that its window is still open.
constexpr float kReviveScreenDelay = 1.5f;

class ADManagerTest : public ::testing::Test {
protected:
    AdService& ads() { return game.world.Server<AdService>(); }
    // A failed ASSERT leaves only this helper, not the test that called it, and needs the helper
    // to return void.
    void DieAndWaitForReviveScreen() {
        game.StartRun();
        game.KillRunner();
        game.RunSeconds(kReviveScreenDelay);
        ASSERT_TRUE(game.Shown("ReviveScreen"));
    }
    // A shop wherever the test needs one; its rewards show in the gem balance.
    void AddShop() {
        game.world.CreateGameObject("Shop").AddComponent<ShopManager>();
        game.Step();
    }
    // Integer division turns the gem balance into whole rewards, so a balance smaller than one
    // reward counts as none.
    int ShopRewards() { return game.Stored(SavedKeys::Gems) / ShopManager::kAdGems; }
    void RequestShopVideo() {
        ADManager* bridge = game.ads();
        ASSERT_NE(bridge, nullptr);
        // The flag decides who gets the reward and stays on the bridge between videos, so it is
        // set before each request.
        bridge->isReviveGift = false;
        bridge->ShowRewarded();
    }

    FlowTestWorld game;
};

TEST_F(ADManagerTest, TheBridgeComesWithTheLaunchInitialisesAdsAndOutlivesSceneLoads) {
    game.StartRun();
    ADManager* bridge = game.ads();
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(ads().IsInitialized());
    game.world.LoadScene(1);
    game.Step(2);
    // Comparing the pointers shows that the same bridge survived the load, not that a new one took
    // its place.
    EXPECT_EQ(game.ads(), bridge);
}

TEST_F(ADManagerTest, AVideoWatchedToTheEndRevivesOnceWithoutAHeart) {
    DieAndWaitForReviveScreen();
    // Read before the click, so that a heart spent anywhere on the way to the revive would show as
    // a difference.
    const int hearts = game.Stored(SavedKeys::Heart);
    ASSERT_TRUE(game.Click("ReviveAdButton"));
    EXPECT_TRUE(game.ads()->isReviveGift);
    EXPECT_TRUE(game.Shown("AdOverlay"));
    game.RunSeconds(static_cast<float>(AdService::kRewardedSeconds));
    EXPECT_FALSE(GameManager::isRevived) << "not before the video is closed";
    ASSERT_TRUE(game.Click("AdCloseButton"));
    game.Step();
    EXPECT_TRUE(GameManager::isRevived);
    EXPECT_EQ(game.Stored(SavedKeys::Heart), hearts);
    EXPECT_EQ(game.registry()->FindAchievement("ACH_RELENTLESS")->current, 1);
    ASSERT_TRUE(game.RunUntil([&] { return game.ScenesLoaded().size() >= 2; }, 5.0f));
    EXPECT_EQ(game.ScenesLoaded().back(), "2");
}

TEST_F(ADManagerTest, AVideoClosedEarlyLeavesTheReviveScreenAsItWas) {
    DieAndWaitForReviveScreen();
    ASSERT_TRUE(game.Click("ReviveAdButton"));
    // Has to stay below kRewardedSeconds, or closing the video would count as watching it to the
    // end.
    game.RunSeconds(2.0f);
    ASSERT_TRUE(game.Click("AdCloseButton"));
    game.Step();
    EXPECT_FALSE(GameManager::isRevived);
    EXPECT_TRUE(game.Shown("ReviveScreen"));
    // Closing early does not use up the revive screen: its window simply runs on until the results
    // replace it.
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ResultsScreen"); }, 3.0f));
    EXPECT_FALSE(GameManager::isRevived);
}

TEST_F(ADManagerTest, TheScriptedAdEventsEndTheVideo) {
    DieAndWaitForReviveScreen();
    ASSERT_TRUE(game.Click("ReviveAdButton"));
    // Ends the video from code as fully watched, without waiting out its length or clicking the
    // close button.
    ASSERT_TRUE(ads().EndShowing(true));  // "ad complete"
    game.Step();
    EXPECT_TRUE(GameManager::isRevived);
    EXPECT_FALSE(game.Shown("ResultsScreen"));
}

TEST_F(ADManagerTest, WithNoVideoToShowTheReviveWindowRunsOut) {
    // Set before the button is clicked, because the request made by that click is the one that
    // must find no video.
    ads().SetFill(AdFill::NoFill);
    DieAndWaitForReviveScreen();
    ASSERT_TRUE(game.Click("ReviveAdButton"));
    EXPECT_FALSE(game.Shown("AdOverlay"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ResultsScreen"); }, 5.0f));
    EXPECT_FALSE(GameManager::isRevived);
}

TEST_F(ADManagerTest, AShopVideoPaysTheShopOnlyWhenWatchedToTheEnd) {
    game.StartRun();
    AddShop();
    RequestShopVideo();
    // False stands for a video closed early. The single reward counted at the end therefore comes
    // from the second video alone.
    ads().EndShowing(false);
    game.Step();
    EXPECT_EQ(ShopRewards(), 0);
    RequestShopVideo();
    game.RunSeconds(static_cast<float>(AdService::kRewardedSeconds));
    game.Click("AdCloseButton");
    game.Step();
    EXPECT_EQ(ShopRewards(), 1);
    EXPECT_FALSE(GameManager::isRevived) << "a shop video is no revive";
}

TEST_F(ADManagerTest, AMissingReceiverGetsNothingAndNothingBreaks) {
    game.StartRun();
    RequestShopVideo();  // no shop in the run scene
    ads().EndShowing(true);
    game.Step();
    EXPECT_FALSE(GameManager::isRevived);

    game.world.LoadScene(1);  // the menu: no run to revive
    game.Step(2);
    // A shop is present this time, so a gift sent to the wrong receiver would show up in the gem
    // balance.
    AddShop();
    game.ads()->isReviveGift = true;
    game.ads()->ShowRewarded();
    ads().EndShowing(true);
    game.Step();
    EXPECT_EQ(ShopRewards(), 0) << "a revive gift never pays the shop";
    EXPECT_FALSE(GameManager::isRevived);
}

TEST_F(ADManagerTest, TheInterstitialAfterAPlainGameOverShowsAndCloses) {
    // A stored record of 1000 keeps this very short run from setting a new one, which makes the
    // game over a plain one.
    game.saved().Set(SavedKeys::HighScore, 1000);
    game.StartRun();
    game.KillRunner();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ResultsScreen"); }, 6.0f));
    ASSERT_TRUE(game.RunUntil([&] { return ads().IsShowing(); }, 1.0f));
    EXPECT_TRUE(game.Shown("AdOverlay"));
    EXPECT_FALSE(game.Shown("AdCountdown"));
    // No waiting is needed before this click, unlike with a rewarded video, whose early closing
    // costs the reward.
    ASSERT_TRUE(game.Click("AdCloseButton"));
    game.Step();
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_TRUE(game.Shown("ResultsScreen"));
}

}  // namespace
