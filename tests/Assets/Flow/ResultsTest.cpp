// The HUD's texts and the results screen, which settles a finished run.
#include "Assets/Scripts/PlayerSpawner.h"
#include "Platform/App/BackPress.h"
#include "Platform/Services/AdService.h"
#include "Platform/UI/Image.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

constexpr float kToResults = 5.5f;  // death to results: 1.5 s, then the 4 s revive window

// The object must exist and carry an Image, as neither is checked.
std::string Sprite(FlowTestWorld& game, std::string_view name) {
    return game.FindAny(name)->GetComponent<Image>()->sprite;
}

TEST(HudTextTest, TextsFollowTheirFormats) {
    FlowTestWorld game;
    game.Launch(2);
    // Without a runner nothing writes over the scene-start texts.
    game.world.FindObjectOfType<PlayerSpawner>()->SetEnabled(false);
    // The first frame lets the scene write its starting texts. "0m" is only the opening text: the
    // first UpdateScoreText turns it into the "= 0" form.
    game.Step();
    EXPECT_EQ(game.TextOf("ScoreText"), "0m");
    EXPECT_EQ(game.TextOf("RingsText"), "= 0");

    UIManager& ui = *game.ui();
    // 12.5 is the telling case: halves go up to 13, where rounding half to even would give 12.
    // 99.5 checks the carry into a new digit and 123456 that no thousands separator appears.
    const std::pair<float, std::string> scores[] = {
        {0.0f, "= 0"}, {12.4f, "= 12"}, {12.5f, "= 13"}, {12.6f, "= 13"}, {99.5f, "= 100"}, {123456.0f, "= 123456"},
    };
    for (const auto& [score, text] : scores) {
        ui.UpdateScoreText(score);
        EXPECT_EQ(game.TextOf("ScoreText"), text) << score;
    }
    for (const auto& [rings, text] : {std::pair{0, "= 0"}, {7, "= 7"}, {15000, "= 15000"}}) {
        ui.UpdateRingsText(rings);
        EXPECT_EQ(game.TextOf("RingsText"), text) << rings;
    }
    ui.SetReviveUI();
    EXPECT_EQ(game.TextOf("HeartText"), "= 1");  // a fresh game holds one heart
    // A changed save reaches the text only through the next SetReviveUI, which reads the heart
    // count anew.
    game.saved().Set(SavedKeys::Heart, 3);
    ui.SetReviveUI();
    EXPECT_EQ(game.TextOf("HeartText"), "= 3");
}

TEST(ResultsTest, AFractionalScoreShowsRoundedInTheHudAndCutInTheResults) {
    FlowTestWorld game;
    // Above the run's score, so the run sets no record and the stored 50 must still be shown.
    game.saved().Set(SavedKeys::HighScore, 50);
    game.StartRun();
    game.runner()->score = 12.6f;
    // Called by hand with no frame in between, so the score cannot grow before the text is read:
    // 12.6 rounds to 13 here, while the results drop the fraction and show 12.
    game.ui()->UpdateScoreText(game.runner()->score);
    EXPECT_EQ(game.TextOf("ScoreText"), "= 13");
    game.KillRunner();
    game.RunSeconds(kToResults);
    ASSERT_TRUE(game.Shown("ResultsScreen"));
    EXPECT_EQ(game.TextOf("GameOverScoreText"), "12");
    EXPECT_EQ(game.TextOf("HighScoreText"), "50");
}

TEST(ResultsTest, ANewHighScoreIsCelebratedAndShowsNoInterstitial) {
    FlowTestWorld game;
    game.saved().Set(SavedKeys::HighScore, 5);
    game.StartRun();
    // Cut to 40 for both texts and for the record. Rounding would show 41.
    game.runner()->score = 40.7f;
    game.KillRunner();
    game.RunSeconds(kToResults);
    ASSERT_TRUE(game.Shown("ResultsScreen"));
    EXPECT_EQ(game.CountSound("NewHighScore"), 1);
    EXPECT_TRUE(game.Shown("NewHighScore"));
    EXPECT_TRUE(game.Shown("NewHighscoreBg"));
    EXPECT_EQ(game.TextOf("NewHighScoreText"), "40");
    EXPECT_EQ(game.TextOf("HighScoreText"), "40");
    // Well past the half second after which a run without a record gets its interstitial, so a
    // late one would be caught too.
    game.RunSeconds(2.0f);
    EXPECT_EQ(game.Interstitials(), 0);
}

TEST(ResultsTest, WithoutANewHighScoreAnInterstitialFollowsHalfASecondLater) {
    FlowTestWorld game;
    game.saved().Set(SavedKeys::HighScore, 33);
    game.StartRun();
    // A tie in whole points is no record, however the fraction stands.
    game.runner()->score = 33.4f;
    game.KillRunner();
    // Waits for the very frame that opens the results instead of a fixed time, because the next
    // checks bracket the half second closely: nothing at 0.45 s, one interstitial by 0.55 s.
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ResultsScreen"); }, 6.0f));
    EXPECT_FALSE(game.Shown("NewHighScore"));
    EXPECT_FALSE(game.Shown("NewHighscoreBg"));
    EXPECT_EQ(game.CountSound("NewHighScore"), 0);
    game.RunSeconds(0.45f);
    EXPECT_EQ(game.Interstitials(), 0);
    // Leaving the results at once does not cancel it: the call belongs to the ads bridge.
    ASSERT_TRUE(game.Click("HomeButton"));
    game.RunSeconds(0.1f);
    EXPECT_EQ(game.Interstitials(), 1);
}

// The interstitial over the results is no dead end: the back key closes it, as its X does, and
// the results beneath answer again.
TEST(ResultsTest, TheBackKeyClosesTheInterstitialOverTheResults) {
    FlowTestWorld game;
    // Far out of the run's reach: a new record would bring no interstitial to close.
    game.saved().Set(SavedKeys::HighScore, 1000);
    game.StartRun();
    game.KillRunner();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ResultsScreen"); }, 6.0f));
    AdService& ads = game.world.Server<AdService>();
    ASSERT_TRUE(game.RunUntil([&] { return ads.IsShowing(); }, 1.0f));
    PressBack(game.world);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(game.Shown("ResultsScreen"));
    // The back key must also be reported as a closed advertisement, not merely hide it.
    EXPECT_EQ(game.Recorded("ad", "result").back(), "closed");
}

// One game over settles everything: a stock of 3 goes to 2, 1 goes to 0, and an item not owned
// stays at 0 instead of going negative. The 9 rings are credited as counted, even with a ring
// multiplier owned: 40 + 9 = 49.
TEST(ResultsTest, AFinishedRunUsesUpOneOfEachOwnedRunItemAndCreditsItsRings) {
    FlowTestWorld game;
    game.saved().Set(SavedKeys::RingMultiplier, 3);
    game.saved().Set(SavedKeys::Magnet, 1);
    game.saved().Set(SavedKeys::Rings, 40);
    game.StartRun();
    game.runner()->rings = 9;
    game.KillRunner();
    game.RunSeconds(kToResults);
    ASSERT_TRUE(game.Shown("ResultsScreen"));
    EXPECT_EQ(game.Stored(SavedKeys::RingMultiplier), 2);
    EXPECT_EQ(game.Stored(SavedKeys::ScoreMultiplier), 0);
    EXPECT_EQ(game.Stored(SavedKeys::Magnet), 0);
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 49);
    EXPECT_EQ(game.Stored(SavedKeys::Heart), 1);  // hearts only pay for revives
    EXPECT_EQ(game.registry()->FindAchievement("ACH_STUBBORN")->current, 1);
}

TEST(ResultsTest, TheRingIconShowsTheMultiplierOnlyWhileOneIsOwned) {
    FlowTestWorld game;
    game.saved().Set(SavedKeys::RingMultiplier, 1);
    // The icon is chosen from the saved stock, so the item has to be stored before the run starts.
    game.StartRun();
    EXPECT_EQ(Sprite(game, "RingIcon"), "RingX2");
    game.KillRunner();
    game.RunSeconds(kToResults);
    EXPECT_EQ(game.Stored(SavedKeys::RingMultiplier), 0);
    ASSERT_TRUE(game.Click("RestartButton"));
    // The first load is the one StartRun made, so two loads mean the restart has happened. The
    // step after it lets the new scene choose its icon from the emptied stock.
    ASSERT_TRUE(game.RunUntil([&] { return game.ScenesLoaded().size() == 2; }, 2.0f));
    game.Step();
    EXPECT_EQ(Sprite(game, "RingIcon"), "Ring");
}

TEST(ResultsTest, ARevivedRunCreditsAllItsRingsAtItsFinalGameOverOnly) {
    FlowTestWorld game;
    game.StartRun();
    game.runner()->rings = 10;
    game.KillRunner();
    game.RunSeconds(1.5f);
    ASSERT_TRUE(game.Click("ReviveHeartButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.ScenesLoaded().size() == 2; }, 3.0f));
    // The new scene needs its first frames to spawn a runner and hand it the 10 rings carried
    // over. The saved total stays at 0, as the run is not over.
    game.Step(2);
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 0);
    EXPECT_EQ(game.runner()->rings, 10);
    EXPECT_EQ(game.TextOf("RingsText"), "= 10");
    // Added on top of the carried 10, so the final credit must be 15. Crediting at the first death
    // as well would leave 25.
    game.runner()->rings += 5;
    game.KillRunner();
    game.RunSeconds(kToResults);
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 15);
}

TEST(ResultsTest, TheStoredHighScoreIsUploadedUnderTheStoredName) {
    FlowTestWorld game;
    // The run ends at once with a far lower score, so 321 in the upload shows that the stored
    // record is sent and not the score of this run.
    game.saved().Set(SavedKeys::HighScore, 321);
    game.StartRun();
    game.KillRunner();
    game.RunSeconds(kToResults);
    // The upload does not come with the results screen at once, so it is waited for. The count is
    // asserted before the first entry is read.
    ASSERT_TRUE(game.RunUntil([&] { return !game.Uploads().empty(); }, 10.0f));
    ASSERT_EQ(game.Uploads().size(), 1u);
    EXPECT_TRUE(game.Uploads()[0].ends_with("/add/Username/321")) << game.Uploads()[0];
}

}  // namespace
