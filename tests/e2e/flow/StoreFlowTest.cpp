// The store's side of a player's session through the built executable, headless: purchases in the
// shop paid with rewarded videos, a character bought and run with in its dark skin, and an
// achievement earned in a run whose prize is claimed back in the menu.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Store/Store.h"
#include "tests/e2e/flow/HeadlessSession.h"

namespace {

using namespace e2e;

class StoreFlow : public HeadlessSession {
protected:
    // A saved game from an earlier launch.
    void Seed(const std::vector<std::pair<std::string, int>>& values, const std::string& store = "store.db") const {
        Store saved(dir / store);
        for (const auto& [key, value] : values) saved.SetInt(key, value);
        saved.Commit();
    }
    // A rewarded video asked for from the shop and watched to the end.
    static std::string Video(double at, const std::string& button) {
        return At(at, "click " + button) + At(at + 0.1, "ad complete");
    }
    static int Count(const Launch& launch, const std::string& clip) {
        return static_cast<int>(launch.Sounds(clip, "ShopUI").size());
    }
};

// Every purchase refused for want of currency, then made once videos have paid for it.
TEST_F(StoreFlow, EachPurchaseIsRefusedWithoutTheCurrencyAndMadeOnceAVideoPaysForIt) {
    const std::string input = At(0.5, "click ShopButton") +  //
                              At(0.8, "click BuyOneHeartButton") + At(0.9, "click BuyDoubleScoreButton") +
                              At(1.0, "click BuyOneDoubleRingButton") + At(1.1, "click BuyMagnetButton") +
                              Video(1.5, "WatchAdGemButton") + At(2.0, "click BuyOneHeartButton") +
                              Video(2.3, "WatchAdGemButton") + Video(2.6, "WatchAdGemButton") +
                              At(3.0, "click BuyDoubleScoreButton") +  //
                              Video(3.3, "WatchAdRingsButton") + At(3.7, "click BuyOneDoubleRingButton") +
                              Video(4.0, "WatchAdRingsButton") + At(4.4, "click BuyMagnetButton");
    const Launch session = Play("shop", "--scene 1 --seconds 5", input);
    ASSERT_EQ(session.exitCode, 0) << session.stderrText;
    EXPECT_EQ(session.StoreInt("Gems", 0), 0);
    EXPECT_EQ(session.StoreInt("Rings", 0), 0);
    EXPECT_EQ(session.StoreInt("Heart", 1), 2);
    EXPECT_EQ(session.StoreInt("ScoreMultiplier", 0), 1);
    EXPECT_EQ(session.StoreInt("RingMultiplier", 0), 1);
    EXPECT_EQ(session.StoreInt("Magnet", 0), 1);
    EXPECT_EQ(session.StoreInt("ACH_SPENDTHRIFT_CURRENT", 0), 500);
    EXPECT_EQ(Count(session, "Error"), 4);
    EXPECT_EQ(Count(session, "Buy"), 4);
    EXPECT_EQ(Count(session, "Reward"), 5) << "one for each video";
    EXPECT_EQ(session.Records("ad", "result", "completed"), 5);
    EXPECT_TRUE(session.UnexpectedErrors().empty());
}

// A second copy of the game on a saved game that a first copy has open: it says so in one line,
// shows that it cannot save, and neither pays, rewards nor gives anything; the first copy's file
// is left as it was.
TEST_F(StoreFlow, ASecondCopyOfTheGameTellsThePlayerAndTakesNothing) {
    Seed({{"Rings", 1000}, {"Gems", 10}});
    auto firstCopy = std::make_unique<Store>(dir / "store.db");
    const std::string input = At(0.5, "click ShopButton") + At(0.8, "click BuyMagnetButton") +
                              At(0.9, "click BuyOneHeartButton") + At(1.0, "click WatchAdGemButton") +
                              At(1.5, "click LuckyChestButton");
    const Launch second = Play("second", "--scene 1 --seconds 2", input);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    int told = 0;
    for (const std::string& line : second.UnexpectedErrors()) told += line.find("another copy") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(second.UnexpectedErrors().size(), 1u);
    EXPECT_EQ(second.Sounds("Buy", "ShopUI").size(), 0u);
    EXPECT_EQ(second.Sounds("Reward", "ShopUI").size(), 0u);
    EXPECT_TRUE(second.dump["ui"]["buttons"].contains(std::string("MenuCanvas/UnsavedProgressUI/Card/OKButton")))
        << "the notice is up";

    firstCopy.reset();
    const Store saved(dir / "store.db");
    EXPECT_EQ(saved.GetInt("Rings", 0), 1000);
    EXPECT_EQ(saved.GetInt("Gems", 0), 10);
    EXPECT_EQ(saved.GetInt("Magnet", 0), 0);
    EXPECT_EQ(saved.GetInt("Heart", 1), 1);
}

// A ready lucky chest without the rings is refused and comes back an hour early; the everyday
// reward pays once and then waits its day.
TEST_F(StoreFlow, TheTimedRewardsPayOnceAndThenWait) {
    const std::string input = At(0.5, "click ShopButton") + At(0.8, "click LuckyChestButton") +
                              At(1.0, "click EverydayRewardButton") + At(1.2, "click EverydayRewardButton") +
                              At(1.4, "click LuckyChestButton");
    const Launch session = Play("timers", "--scene 1 --seconds 2", input);
    ASSERT_EQ(session.exitCode, 0) << session.stderrText;
    const int rings = session.StoreInt("Rings", 0);
    EXPECT_TRUE(rings == 200 || rings == 300 || rings == 500) << rings;
    EXPECT_EQ(Count(session, "Error"), 1) << "the refused chest; presses while waiting are silent";
    EXPECT_EQ(Count(session, "Reward"), 1);
    EXPECT_EQ(Count(session, "ChestOpen"), 0);
    const Json& store = session.dump["store"];
    ASSERT_TRUE(store.contains("RewardTimer.0.ReadyAt") && store.contains("RewardTimer.1.ReadyAt"));
    const long long chestReady = std::stoll(store["RewardTimer.0.ReadyAt"]["value"].get<std::string>());
    const long long everydayReady = std::stoll(store["RewardTimer.1.ReadyAt"]["value"].get<std::string>());
    // Pressed a fifth of a second apart: a day's wait against four hours less the hour taken off.
    EXPECT_NEAR(static_cast<double>(everydayReady - chestReady), 24 * 3600 - 3 * 3600, 1.0);
}

// Videos pay for the girl and her dark skin; the next run is hers, dark, and so is the next launch's.
TEST_F(StoreFlow, ACharacterBoughtInTheMenuRunsInTheSkinBoughtForIt) {
    const std::string input =
        At(0.5, "click ShopButton") + Video(0.6, "WatchAdRingsButton") + Video(0.9, "WatchAdRingsButton") +
        Video(1.2, "WatchAdGemButton") + Video(1.5, "WatchAdGemButton") + At(1.8, "click CloseShopButton") +
        At(2.2, "click CharactersButton") + At(2.4, "click ShowPlayer1Button") + At(2.6, "click BuyGirlButton") +
        At(2.8, "click DarkSkin1Button") + At(2.9, "click BuyDarkSkin1Button") +
        At(3.1, "click CloseCharactersButton") + At(3.3, "click PlayButton");
    const Launch session = Play("buy", "--scene 1 --seconds 5", input);
    ASSERT_EQ(session.exitCode, 0) << session.stderrText;
    EXPECT_EQ(session.StoreInt("Girl", 0), 1);
    EXPECT_EQ(session.StoreInt("SelectedPlayer", 0), 1);
    EXPECT_EQ(session.StoreInt("Player1Skin", 0), 1);
    EXPECT_EQ(session.StoreInt("Player1SkinSelected", 0), 1);
    EXPECT_EQ(session.StoreInt("Rings", 0), 0);
    EXPECT_EQ(session.StoreInt("Gems", 0), 0);
    EXPECT_EQ(session.SceneLoads(), (std::vector<int>{1, 3}));
    ASSERT_TRUE(session.Runner().is_object()) << session.dump.dump();
    EXPECT_EQ(session.Runner()["character"], 1);
    EXPECT_EQ(session.Runner()["darkSkin"], true);

    const Launch later = Play("later", "--scene 2 --seconds 1", "");
    ASSERT_EQ(later.exitCode, 0) << later.stderrText;
    EXPECT_EQ(later.Runner()["character"], 1);
    EXPECT_EQ(later.Runner()["darkSkin"], true);
}

// A player who has earned and claimed ten prizes finishes a run for the hundredth time: the
// veteran achievement unlocks at the results, and its prize is claimed in the menu.
TEST_F(StoreFlow, AnAchievementEarnedInARunHasItsPrizeClaimedInTheMenu) {
    std::vector<std::pair<std::string, int>> earlier{
        {"ACH_STUBBORN_CURRENT", 99}, {"PlayCount", 5}, {"GameCompletion", 10}};
    for (const char* id : {"ACH_MASTER_I", "ACH_MASTER_II", "ACH_MASTER_III", "ACH_COLLECTOR_I", "ACH_COLLECTOR_II",
                           "ACH_COLLECTOR_III", "ACH_SPENDTHRIFT", "ACH_POWERFUL", "ACH_HUSTLER", "ACH_COMPLETIST"}) {
        earlier.emplace_back(std::string(id) + "_UNLOCKED", 1);
    }
    for (int row = 1; row <= 10; ++row) earlier.emplace_back("AchPrize" + std::to_string(row), 1);
    Seed(earlier);

    const std::string input = At(0.5, "click PlayButton") + At(1.0, "click EndRunButton") +
                              At(1.1, "click HomeButton") + At(1.2, "click AchievementsButton") +
                              At(1.3, "click Prize_Button");
    const Launch session = Play("veteran", "--scene 1 --seconds 30", input);
    ASSERT_EQ(session.exitCode, 0) << session.stderrText;
    EXPECT_EQ(session.Records("achievement", "id", "ACH_STUBBORN"), 1);
    EXPECT_EQ(session.SceneLoads(), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(session.StoreInt("ACH_STUBBORN_UNLOCKED", 0), 1);
    EXPECT_EQ(session.StoreInt("AchPrize11", 0), 1);
    EXPECT_EQ(session.StoreInt("Gems", 0), 2);
    EXPECT_EQ(session.Sounds("Prize").size(), 1u);
}

}  // namespace
