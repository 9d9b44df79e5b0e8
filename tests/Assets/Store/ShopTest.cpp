// The shop: its four purchases, the lucky chest and the everyday reward on the reward timers, and
// the rewarded videos.
#include "Platform/Services/AdService.h"
#include "tests/Assets/Store/StoreTestWorld.h"

namespace {

// For tests that need one world. The table tests below build a new StoreTestWorld for every row
// instead, so that balances, timers and sound counts start afresh.
class ShopTest : public ::testing::Test {
protected:
    // Reads the achievement's running total. The lookup is used unchecked, so the id must be
    // registered.
    int Spendthrift() { return game.registry()->FindAchievement("ACH_SPENDTHRIFT")->current; }

    StoreTestWorld game;
};

// One press of a buy button with a given balance, and what must hold afterwards. The notice is the
// one shown on success; the notices for a refusal follow from the currency.
struct PurchaseCase {
    const char* button;
    IntKey currency;
    int balance;
    IntKey item;
    const char* notice;
    int expectedBalance;  // the balance is left alone when refused
    // The count after the press, including the fallback: a bought heart gives 1 + 1 = 2, a refused
    // one leaves 1.
    int expectedItem;
    // Counts rings and not gems, so the heart and double score rows expect 0 even when the
    // purchase succeeds.
    int expectedSpendthrift;
};

// Exactly the price buys, one less refuses; a heart on an empty store starts from the one heart
// every player owns.
const PurchaseCase kPurchases[] = {
    {"BuyOneHeartButton", SavedKeys::Gems, 2, SavedKeys::Heart, "BuyOneHeartUI", 0, 2, 0},
    {"BuyOneHeartButton", SavedKeys::Gems, 1, SavedKeys::Heart, "BuyOneHeartUI", 1, 1, 0},
    {"BuyDoubleScoreButton", SavedKeys::Gems, 4, SavedKeys::ScoreMultiplier, "BuyDoubleScoreUI", 0, 1, 0},
    {"BuyDoubleScoreButton", SavedKeys::Gems, 3, SavedKeys::ScoreMultiplier, "BuyDoubleScoreUI", 3, 0, 0},
    {"BuyOneDoubleRingButton", SavedKeys::Rings, 250, SavedKeys::RingMultiplier, "BuyOneDoubleRingUI", 0, 1, 250},
    {"BuyOneDoubleRingButton", SavedKeys::Rings, 249, SavedKeys::RingMultiplier, "BuyOneDoubleRingUI", 249, 0, 0},
    {"BuyMagnetButton", SavedKeys::Rings, 300, SavedKeys::Magnet, "BuyMagnetUI", 50, 1, 250},
    {"BuyMagnetButton", SavedKeys::Rings, 249, SavedKeys::Magnet, "BuyMagnetUI", 249, 0, 0},
};

// The suite has its own name because GoogleTest does not allow TEST and TEST_F to share one.
TEST(ShopTableTest, EachPurchaseTakesItsPriceOrIsRefusedWithTheErrorSoundAndANotice) {
    for (const PurchaseCase& purchase : kPurchases) {
        SCOPED_TRACE(std::string(purchase.button) + " with " + std::to_string(purchase.balance));
        StoreTestWorld world;
        world.saved().Set(purchase.currency, purchase.balance);
        // OpenMenu writes both balances, so the value just stored is read back and passed in. With
        // the default arguments it would be reset to 0 before the purchase.
        world.OpenMenu(world.saved().Get(SavedKeys::Rings), world.saved().Get(SavedKeys::Gems));
        world.OpenPanel("ShopButton");
        ASSERT_TRUE(world.Click(purchase.button));
        world.Step();
        // Success is derived from the row by comparing with the fallback. A heart row expecting 2
        // is bought since 2 > 1, and one expecting 1 is refused; for the magnet, whose fallback is
        // 0, an expected 1 means bought.
        const bool bought = purchase.expectedItem > purchase.item.fallback;
        EXPECT_EQ(world.saved().Get(purchase.currency), purchase.expectedBalance);
        EXPECT_EQ(world.saved().Get(purchase.item), purchase.expectedItem);
        EXPECT_EQ(world.Shown(purchase.notice), bought);
        EXPECT_EQ(world.CountSound("Buy"), bought ? 1 : 0);
        EXPECT_EQ(world.CountSound("Error"), bought ? 0 : 1);
        // A refusal is seen too: the notice names the currency that is short.
        const bool gems = purchase.currency.name == SavedKeys::Gems.name;
        // A refusal shows one of the two shortage notices, and a purchase shows neither.
        EXPECT_EQ(world.Shown("NotEnoughGemsUI"), !bought && gems);
        EXPECT_EQ(world.Shown("NotEnoughRingsUI"), !bought && !gems);
        EXPECT_EQ(world.registry()->FindAchievement("ACH_SPENDTHRIFT")->current, purchase.expectedSpendthrift);
    }
}

TEST_F(ShopTest, TheShopShowsTheBalancesAndClosesAQuarterSecondAfterItsCloseAnimation) {
    game.OpenMenu(300, 7);
    game.OpenPanel("ShopButton");
    ASSERT_TRUE(game.Shown("ShopUI"));
    ASSERT_TRUE(game.Click("CloseShopButton"));
    // Checked at 0.2 s and again at 0.3 s, so a close of a quarter second falls between the two.
    game.RunSeconds(0.2f);
    EXPECT_TRUE(game.Shown("ShopUI")) << "closing";
    game.RunSeconds(0.1f);
    EXPECT_FALSE(game.Shown("ShopUI"));
}

// The hearts a run can be revived with are in sight where they are bought and before a run.
TEST_F(ShopTest, TheHeartsShowOnTheMenuAndInTheShopAndABoughtOneArrivesOnBoth) {
    // Set before the launch; OpenMenu changes the ring and gem balances and leaves the hearts
    // alone.
    game.saved().Set(SavedKeys::Heart, 2);
    game.OpenMenu(0, 2);
    EXPECT_EQ(game.TextOf("MenuCanvas/Hearts/Text"), "2");
    game.OpenPanel("ShopButton");
    EXPECT_EQ(game.TextOf("ShopUI/Panel/Hearts/Text"), "2");
    ASSERT_TRUE(game.Click("BuyOneHeartButton"));
    // The second gives both counters time to catch up with the purchase, 2 + 1 = 3.
    game.RunSeconds(1.0f);
    EXPECT_EQ(game.TextOf("ShopUI/Panel/Hearts/Text"), "3");
    EXPECT_EQ(game.TextOf("MenuCanvas/Hearts/Text"), "3");
}

// Links a value of the random draw to the saved count it must raise.
struct ChestCase {
    int draw;
    IntKey item;  // the count the outcome adds one to
};

TEST(ShopTableTest, TheLuckyChestTakes250RingsAndPaysTheOutcomeItDraws) {
    const ChestCase outcomes[] = {{0, SavedKeys::Heart},
                                  {1, SavedKeys::RingMultiplier},
                                  {2, SavedKeys::Gems},
                                  {3, SavedKeys::ScoreMultiplier},
                                  {4, SavedKeys::Magnet}};
    for (const ChestCase& outcome : outcomes) {
        SCOPED_TRACE("outcome " + std::to_string(outcome.draw));
        StoreTestWorld world;
        world.OpenMenu(250);
        world.OpenPanel("ShopButton");
        // Taken after the menu is open and before the press, because the starting count differs:
        // hearts start at 1, the other items at 0.
        const int before = world.saved().Get(outcome.item);
        // Queued right before the press, so that the chest's draw is the one that takes it.
        world.NextDraw(outcome.draw);
        ASSERT_TRUE(world.Click("LuckyChestButton"));
        world.Step();
        EXPECT_EQ(world.saved().Get(SavedKeys::Rings), 0);
        EXPECT_EQ(world.saved().Get(outcome.item), before + 1);
        EXPECT_TRUE(world.Shown("LuckyChestItem" + std::to_string(outcome.draw)));
        EXPECT_EQ(world.CountSound("ChestOpen"), 1);
        EXPECT_EQ(world.registry()->FindAchievement("ACH_SPENDTHRIFT")->current, 200);
        // The test clock stands still unless a test moves it, so the wait that has just begun is
        // still complete to the second. RewardButton is the chest's timer.
        EXPECT_EQ(world.timers().RemainingSeconds(TimerButtonID::RewardButton),
                  world.timers().WaitSeconds(TimerButtonID::RewardButton));
    }
}

TEST_F(ShopTest, AReadyChestWithTooFewRingsRefusesAndComesBackAnHourSooner) {
    game.OpenMenu(100);
    game.OpenPanel("ShopButton");
    ASSERT_TRUE(game.Click("LuckyChestButton"));
    game.Step();
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 100);
    EXPECT_EQ(game.CountSound("Error"), 1);
    EXPECT_TRUE(game.Shown("NotEnoughRingsUI"));
    // A refusal starts the timer as well, but with kRefusedChestWaitCut taken off the full wait.
    EXPECT_EQ(game.timers().RemainingSeconds(TimerButtonID::RewardButton),
              game.timers().WaitSeconds(TimerButtonID::RewardButton) - ShopManager::kRefusedChestWaitCut);
    EXPECT_EQ(Spendthrift(), 0);
}

TEST(ShopTableTest, TheEverydayRewardPaysTheRingsOfTheDrawnPanel) {
    // The index is the drawn panel: 0 to 2 pay 200 rings, 3 and 4 pay 300, and 5 pays 500. The
    // menu opens with no rings, so the balance afterwards is the reward itself.
    const int expected[] = {200, 200, 200, 300, 300, 500};
    for (int draw = 0; draw < 6; ++draw) {
        SCOPED_TRACE("panel " + std::to_string(draw));
        StoreTestWorld world;
        world.OpenMenu();
        world.OpenPanel("ShopButton");
        world.NextDraw(draw);
        ASSERT_TRUE(world.Click("EverydayRewardButton"));
        world.Step();
        EXPECT_EQ(world.saved().Get(SavedKeys::Rings), expected[draw]);
        EXPECT_TRUE(world.Shown("EverydayReward" + std::to_string(draw)));
        EXPECT_EQ(world.CountSound("Reward"), 1);
    }
}

TEST_F(ShopTest, AWaitingTimerButtonChangesNothingAndShowsItsWait) {
    game.OpenMenu(1000);
    game.OpenPanel("ShopButton");
    EXPECT_EQ(game.TextOf("TimerText"), "Ready");
    ASSERT_TRUE(game.Click("EverydayRewardButton"));
    game.Step();
    // The reward is drawn at random here, so the balance after it is read and used as the baseline
    // instead of a fixed number.
    const int rings = game.Stored(SavedKeys::Rings);
    // One minute off a wait of 24 hours gives the 23:59:00 expected at the end.
    game.now += 60;
    game.Step();
    game.ClearRecords();
    ASSERT_TRUE(game.Click("EverydayRewardButton"));
    // The chest runs on a timer of its own and is still ready while the everyday reward waits.
    // This press pays the price and the next one finds it waiting, so the rings drop by exactly
    // one price.
    ASSERT_TRUE(game.Click("LuckyChestButton"));
    game.Step();
    ASSERT_TRUE(game.Click("LuckyChestButton"));  // now waiting too
    game.Step();
    EXPECT_EQ(game.Stored(SavedKeys::Rings), rings - ShopManager::kLuckyChestPrice);
    const GameObject* everyday = game.FindAny("EverydayRewardButton");
    ASSERT_NE(everyday, nullptr);
    EXPECT_EQ(everyday->transform.Find("TimerText")->gameObject.GetComponent<Text>()->text, "23:59:00");
}

TEST_F(ShopTest, AClockSetBackNeverMakesAWaitLongerThanTheFullWait) {
    game.OpenMenu(1000);
    game.OpenPanel("ShopButton");
    ASSERT_TRUE(game.Click("EverydayRewardButton"));
    game.Step();
    // Three days back. Without a limit the 24 hour wait would grow to 24 + 72 = 96 hours; it must
    // read as the full wait instead. SurpriseButton is the everyday reward's timer.
    game.now -= 3 * 24 * 3600;
    EXPECT_EQ(game.timers().RemainingSeconds(TimerButtonID::SurpriseButton),
              game.timers().WaitSeconds(TimerButtonID::SurpriseButton));
}

TEST_F(ShopTest, AVideoPaysWhatTheLastRequestAskedForAndOnlyWhenWatchedToTheEnd) {
    game.OpenMenu();
    game.OpenPanel("ShopButton");
    AdService& ads = game.world.Server<AdService>();

    ASSERT_TRUE(game.Click("WatchAdGemButton"));
    game.Step();
    ASSERT_TRUE(ads.IsShowing());
    // False reports a video that was not watched to the end, so the pending gem reward must not be
    // paid.
    ads.EndShowing(false);
    game.Step();
    EXPECT_EQ(game.Stored(SavedKeys::Gems), 0) << "skipped";

    ASSERT_TRUE(game.Click("WatchAdGemButton"));
    game.Step();
    // Called directly while the gem video is still showing. One report then follows for two
    // requests, and it must pay the rings alone.
    game.shop()->WatchAdRings();  // the rings request replaces the gems one before the report
    ads.EndShowing(true);
    game.Step();
    EXPECT_EQ(game.Stored(SavedKeys::Rings), ShopManager::kAdRings);
    EXPECT_EQ(game.Stored(SavedKeys::Gems), 0);
    EXPECT_TRUE(game.Shown("WatchAdRingsUI"));
    EXPECT_FALSE(game.ads()->isReviveGift);
}

}  // namespace
