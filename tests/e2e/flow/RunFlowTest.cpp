// A player's session through the built lanedash executable, headless: the play button, the
// first-run scene, deaths, revives, the results screen and back to the menu, judged by the dump's
// store and the trace's scene loads and sounds.
//
// Where an input must wait for a moment of the run (a death), a first launch with the same seed and
// the same input up to that moment finds it: headless play is deterministic.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/flow/HeadlessSession.h"

namespace {

using namespace e2e;

// Timed events land on the first frame at or after their time; allow a frame either side.
constexpr double kSlack = 2.5 * kFrame;

constexpr double kReviveScreenDelay = 1.5;  // after the death
constexpr double kReviveWindow = 4.0;  // then the results
constexpr double kFade = 0.5;  // a fader's fade-out before its scene loads

// The time scale of each speed gear.
double GearTimeScale(int gear) {
    static const std::map<int, double> scales{{1, 1.4}, {2, 1.8}, {3, 1.9},   {4, 2.0},  {5, 2.2},  {6, 2.4}, {7, 2.6},
                                              {8, 2.8}, {9, 3.0}, {10, 3.35}, {11, 3.6}, {12, 3.8}, {13, 4.0}};
    return scales.at(gear);
}

class RunFlow : public HeadlessSession {
protected:
    // When a run scene played without input first kills its runner.
    double FirstDeathOfAnUnplayedRun() const {
        const Launch probe = Play("probe", "--scene 2 --seconds 20", "", "probe.db");
        EXPECT_EQ(probe.exitCode, 0) << probe.stderrText;
        const std::vector<double> deaths = probe.Deaths();
        if (deaths.empty()) {
            ADD_FAILURE() << "a runner left alone in scene 2 should meet an obstacle within 20 s";
            return 0.0;
        }
        return deaths.front();
    }
};

// Scene 1's play button, the first-run scene 3 (first play), a death and a heart revive that
// continues in scene 2, a second death with no heart left (its button greyed), the results 5.5 s
// after it, the menu,
// and the play button again, which now goes straight to scene 2.
TEST_F(RunFlow, AFirstSessionRunsFromThePlayButtonThroughARevivalToTheResultsAndBack) {
    const std::string untilTheSecondDeath = At(0.5, "click PlayButton") + At(1.0, "click ReviveHeartButton");
    const Launch probe = Play("probe", "--scene 1 --seconds 40", untilTheSecondDeath, "probe.db");
    ASSERT_EQ(probe.exitCode, 0) << probe.stderrText;
    ASSERT_GE(probe.Deaths().size(), 2u) << "the runner should die in scene 3 and again in scene 2 after its revive";
    const double firstDeath = probe.Deaths()[0];
    const double secondDeath = probe.Deaths()[1];

    const double resultsOpen = secondDeath + kReviveScreenDelay + kReviveWindow;
    // The play button is pressed a little after the menu is back, not on its first frame: the
    // menu's fader finds its animation when the scene starts, after that frame's input.
    const std::string input = untilTheSecondDeath + At(secondDeath + 0.2, "click HomeButton") +
                              At(resultsOpen + kFade + 0.1, "click PlayButton");
    const Launch session = Play("session", "--scene 1 --seconds " + Seconds(resultsOpen + 2 * kFade + 1.5), input);
    ASSERT_EQ(session.exitCode, 0) << session.stderrText;

    EXPECT_EQ(session.SceneLoads(), (std::vector<int>{1, 3, 2, 1, 2}));
    ASSERT_EQ(session.Deaths(), (std::vector<double>{firstDeath, secondDeath}));

    // The heart revive: taken as soon as the revive screen opens, 1.5 s after the death; the run
    // scene reloads behind the heart fade.
    const std::vector<double> revives = session.Sounds("Revive", "GameManager");
    ASSERT_EQ(revives.size(), 1u);
    EXPECT_NEAR(revives[0], firstDeath + kReviveScreenDelay, kSlack);
    double reload = 0.0;
    for (const Json& record : session.trace) {
        if (record["event"] == "scene" && record["index"] == 2) {
            reload = record["t"].get<double>();
            break;
        }
    }
    EXPECT_GE(reload, revives[0] + 0.75 - kSlack) << "the reload follows 0.75 s after the grant, through the fade";
    EXPECT_LT(reload, revives[0] + 2.0);

    // No heart left for the second death: its button cannot be pressed, and the results open 5.5 s
    // after it.
    EXPECT_TRUE(session.Sounds("Error", "GameManager").empty());
    const std::vector<double> celebrations = session.Sounds("NewHighScore");
    ASSERT_EQ(celebrations.size(), 1u) << "the revived run beat its own first score";
    EXPECT_NEAR(celebrations[0], resultsOpen, kSlack);
    EXPECT_EQ(session.Records("request", "kind", "leaderboard add"), 1);

    EXPECT_EQ(session.StoreInt("Heart", 1), 0);
    EXPECT_EQ(session.StoreInt("PlayCount", 0), 3);  // scene 3, the revive's reload, the new run
    EXPECT_EQ(session.StoreInt("HighScore", -1), session.StoreInt("Score", -2));
    EXPECT_GT(session.StoreInt("Score", 0), 0);
    // The run's rings, from before and after the revive, reach the saved total once.
    EXPECT_EQ(session.StoreInt("Rings", 0), session.StoreInt("RingsCollected", -1));
    EXPECT_GT(session.StoreInt("Rings", 0), 0);
    EXPECT_EQ(session.StoreInt("ACH_RELENTLESS_CURRENT", 0), 1);
    EXPECT_EQ(session.StoreInt("ACH_STUBBORN_CURRENT", 0), 1);

    // The new run starts from nothing: it is not a revive.
    ASSERT_FALSE(session.Runner().is_null()) << "the new run's runner should be running";
    EXPECT_LT(session.Runner()["score"].get<double>(), session.StoreInt("Score", 0));
    EXPECT_EQ(session.UnexpectedErrors(), std::vector<std::string>{});
}

// Without a revive the results open 5.5 s after the death and settle the run.
TEST_F(RunFlow, WithoutARevivalTheResultsOpenFiveAndAHalfSecondsAfterTheDeath) {
    const Launch run = Play("run", "--scene 2 --seconds 14", "");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.Deaths().size(), 1u);
    const std::vector<double> results = run.Sounds("NewHighScore");
    ASSERT_EQ(results.size(), 1u) << "a first run's score is a new high score";
    EXPECT_NEAR(results[0], run.Deaths()[0] + kReviveScreenDelay + kReviveWindow, kSlack);
    const std::vector<double> gameOverMusic = run.Sounds("GameOverMusic");
    ASSERT_EQ(gameOverMusic.size(), 1u);
    EXPECT_NEAR(gameOverMusic[0], results[0] + 0.75, 2 * kSlack);

    EXPECT_TRUE(run.Runner().is_null());
    EXPECT_EQ(run.StoreInt("PlayCount", 0), 1);
    EXPECT_EQ(run.StoreInt("Heart", 1), 1) << "no heart is used without a revive";
    EXPECT_EQ(run.StoreInt("HighScore", -1), run.StoreInt("Score", -2));
    EXPECT_EQ(run.StoreInt("Rings", 0), run.StoreInt("RingsCollected", -1));
    EXPECT_EQ(run.StoreInt("ACH_STUBBORN_CURRENT", 0), 1);
    EXPECT_EQ(run.UnexpectedErrors(), std::vector<std::string>{});
}

// The revived runner starts with the score and rings its death stored, and its gears climb again.
TEST_F(RunFlow, TheRevivedRunCarriesTheScoreAndRingsOfTheDeath) {
    const double death = FirstDeathOfAnUnplayedRun();
    // The reload comes 0.75 s after the grant plus the heart fade; look a second into the new run.
    const double intoTheRevivedRun = death + kReviveScreenDelay + 0.75 + 0.75 + 1.0;
    const Launch run =
        Play("run", "--scene 2 --seconds " + Seconds(intoTheRevivedRun), At(1.0, "click ReviveHeartButton"));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.SceneLoads(), (std::vector<int>{2, 2}));
    const std::vector<double> clicks = run.Sounds("Click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(clicks[0], death + kReviveScreenDelay, kSlack) << "the revive screen opens 1.5 s after the death";

    ASSERT_FALSE(run.Runner().is_null()) << "the revived runner should be running";
    const Json& runner = run.Runner();
    const int storedScore = run.StoreInt("Score", -1);
    ASSERT_GT(storedScore, 0);
    EXPECT_GE(runner["score"].get<double>(), storedScore);
    EXPECT_LT(runner["score"].get<double>(), storedScore + 30.0) << "a second of running adds little";
    EXPECT_GE(runner["rings"].get<int>(), run.StoreInt("RingsCollected", -1));
    EXPECT_GT(runner["speedGear"].get<int>(), 1) << "past the start trigger the gears climb to the score";
    EXPECT_NEAR(runner["timeScale"].get<double>(), GearTimeScale(runner["speedGear"].get<int>()), 1e-4);
    EXPECT_EQ(run.StoreInt("Heart", 1), 0);
    EXPECT_EQ(run.StoreInt("PlayCount", 0), 2);
    EXPECT_FALSE(run.dump["store"].contains("Rings")) << "nothing is credited before the run is over";
}

// Pause freezes the run where it is: no step, no footfall, no ring. A lane chosen meanwhile is
// taken once it continues, at the time scale of the gear it was in.
TEST_F(RunFlow, PauseFreezesTheRunAndContinueTakesItUpAtItsGear) {
    const double pauseAt = 1.0;
    const double continueAt = 2.5;
    // Continue counts the player back in for 3 s before the run moves.
    const double movesAt = continueAt + 3.0;
    const std::string pause = At(pauseAt, "click PauseButton") + At(1.2, "key press Left");
    const Launch paused = Play("paused", "--scene 2 --seconds " + Seconds(movesAt - 0.2),
                               pause + At(continueAt, "click ContinueButton"), "paused.db");
    const Launch resumed = Play("resumed", "--scene 2 --seconds " + Seconds(movesAt + 0.7), pause + At(continueAt, "click ContinueButton"));
    for (const Launch* launch : {&paused, &resumed}) {
        ASSERT_EQ(launch->exitCode, 0) << launch->stderrText;
        ASSERT_FALSE(launch->Runner().is_null()) << "the start stretch has no obstacle";
    }
    EXPECT_EQ(paused.Runner()["timeScale"].get<double>(), 0.0);
    EXPECT_EQ(paused.Runner()["desiredLane"].get<int>(), 0);
    EXPECT_EQ(paused.Runner()["position"][0].get<double>(), 0.0) << "no sideways step while paused";

    for (const std::string clip : {"Footstep1", "Footstep2", "Footstep3", "Footstep4", "Ring"}) {
        for (const double at : resumed.Sounds(clip)) {
            EXPECT_FALSE(at > pauseAt + kSlack && at < movesAt - kSlack) << clip << " at " << at << " while paused";
        }
    }
    const Json& runner = resumed.Runner();
    EXPECT_NEAR(runner["timeScale"].get<double>(), GearTimeScale(runner["speedGear"].get<int>()), 1e-4);
    EXPECT_NEAR(runner["position"][0].get<double>(), -3.0, 1e-3);
    EXPECT_GT(runner["position"][2].get<double>(), paused.Runner()["position"][2].get<double>());
    EXPECT_GT(runner["score"].get<double>(), paused.Runner()["score"].get<double>());
    EXPECT_EQ(resumed.Sounds("Click").size(), 2u);
    EXPECT_EQ(resumed.StoreInt("PlayCount", 0), 1);
}

// The touch screen steers the runner and works the HUD: a swipe changes lane, a swipe up jumps,
// a tap on the pause button pauses.
TEST_F(RunFlow, SwipesSteerTheRunnerAndATapPressesThePauseButton) {
    const std::string input = At(0.5, "swipe left") + At(1.0, "swipe up") + At(1.8, "tap 105 975");
    const Launch run = Play("run", "--scene 2 --screen 1920x1080 --seconds 2.2", input);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_FALSE(run.Runner().is_null());
    EXPECT_EQ(run.Runner()["desiredLane"].get<int>(), 0);
    EXPECT_NEAR(run.Runner()["position"][0].get<double>(), -3.0, 1e-3);
    const std::vector<double> jumps = run.Sounds("Jump");
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_NEAR(jumps[0], 1.0 + kFrame, kSlack) << "recognised while the finger still moves";
    EXPECT_EQ(run.Sounds("Click").size(), 1u);
    EXPECT_EQ(run.Runner()["timeScale"].get<double>(), 0.0) << "the tap at the top left corner pauses";
}

// "No thanks" on the revive screen opens the results at once; the revive window's own end then
// settles nothing a second time. The results' "Run again" starts a new run, not a revive.
TEST_F(RunFlow, TheEndRunButtonSettlesTheRunOnceAndRestartStartsAFreshRun) {
    const double death = FirstDeathOfAnUnplayedRun();
    const double screenOpens = death + kReviveScreenDelay;
    const Launch ended = Play("ended", "--scene 2 --seconds " + Seconds(screenOpens + kReviveWindow + 1.5),
                              At(1.0, "click EndRunButton"), "ended.db");
    ASSERT_EQ(ended.exitCode, 0) << ended.stderrText;
    const std::vector<double> results = ended.Sounds("NewHighScore");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0], screenOpens, kSlack);
    EXPECT_EQ(ended.Sounds("GameOverMusic").size(), 1u);
    EXPECT_EQ(ended.Records("request", "kind", "leaderboard add"), 1);
    EXPECT_EQ(ended.StoreInt("Rings", 0), ended.StoreInt("RingsCollected", -1));
    EXPECT_GT(ended.StoreInt("Rings", 0), 0);
    EXPECT_EQ(ended.StoreInt("ACH_STUBBORN_CURRENT", 0), 1);
    EXPECT_EQ(ended.StoreInt("Heart", 1), 1);

    const Launch again = Play("again", "--scene 2 --seconds " + Seconds(screenOpens + kFade + 1.5),
                              At(1.0, "click EndRunButton") + At(1.0, "click RestartButton"));
    ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    EXPECT_EQ(again.SceneLoads(), (std::vector<int>{2, 2}));
    EXPECT_EQ(again.StoreInt("PlayCount", 0), 2);
    ASSERT_FALSE(again.Runner().is_null());
    EXPECT_LT(again.Runner()["score"].get<double>(), again.StoreInt("Score", 0)) << "a fresh run starts at 0";
}

// A rewarded video watched to the end revives for free; one that ends after the revive window's
// time holds the window, so the results open only at the revived run's own game over.
TEST_F(RunFlow, AnAdvertisementRevivesTheRunAlsoWhenItEndsAfterTheWindowsTime) {
    const double death = FirstDeathOfAnUnplayedRun();
    const double screenOpens = death + kReviveScreenDelay;
    const std::string watch = At(1.0, "click ReviveAdButton");
    const Launch watched = Play("watched", "--scene 2 --seconds " + Seconds(screenOpens + 3.0),
                                watch + At(1.0, "ad complete"), "watched.db");
    if (watched.exitCode == 3 && watched.stderrText.find("no advertisement showing") != std::string::npos) {
        GTEST_SKIP() << "the revive screen's video button shows no advertisement: the ads bridge is not wired";
    }
    ASSERT_EQ(watched.exitCode, 0) << watched.stderrText;
    EXPECT_EQ(watched.Records("ad", "result", "completed"), 1);
    EXPECT_EQ(watched.SceneLoads(), (std::vector<int>{2, 2}));
    ASSERT_EQ(watched.Sounds("Revive", "GameManager").size(), 1u);
    EXPECT_EQ(watched.StoreInt("Heart", 1), 1) << "a video revive costs no heart";
    EXPECT_EQ(watched.StoreInt("ACH_RELENTLESS_CURRENT", 0), 1);
    ASSERT_FALSE(watched.Runner().is_null());
    EXPECT_GE(watched.Runner()["score"].get<double>(), watched.StoreInt("Score", 1));

    const double windowEnds = screenOpens + kReviveWindow;
    const Launch late = Play("late", "--scene 2 --seconds " + Seconds(windowEnds + 40.0),
                             watch + At(windowEnds + 0.5, "ad complete"), "late.db");
    ASSERT_EQ(late.exitCode, 0) << late.stderrText;
    ASSERT_EQ(late.Sounds("Revive", "GameManager").size(), 1u);
    EXPECT_LT(late.Sounds("Revive", "GameManager")[0], late.Sounds("NewHighScore").at(0))
        << "the results waited for the video";
    ASSERT_EQ(late.Deaths().size(), 2u) << "the revived runner, left alone, should die again";
    ASSERT_EQ(late.Records("request", "kind", "leaderboard add"), 1) << "only the final game over reached the results";
    EXPECT_EQ(late.StoreInt("Rings", 0), late.StoreInt("RingsCollected", -1));
    EXPECT_GT(late.StoreInt("Rings", 0), 0);
    EXPECT_EQ(late.StoreInt("Heart", 1), 1);
    EXPECT_EQ(late.UnexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
