/*
 * Exercises per-button reward timers against a clock that the tests move by hand. Pressing a ready
 * button stores a ready time one wait ahead and then tells the listener; pressing a waiting one
 * just tells the listener. The time left is worked out from the stored value and the clock, so
 * most tests press, shift the clock and read again. The rest cover waits taken from settings, the
 * on-screen timer button and the text format.
 */
#include "Platform/Services/RewardTimers.h"

#include <gtest/gtest.h>

#include "Platform/Services/RewardTimerButton.h"
#include "Platform/Settings/Settings.h"
#include "Platform/Store/Store.h"
#include "Platform/UI/Text.h"
#include "tests/Support/PlatformWorld.h"

namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kStart = 1'700'000'000;  // a fixed moment for the injected clock

class RewardTimersTest : public ::testing::Test {
protected:
    RewardTimersTest() {
        world.log.SetEcho(false);
        // The clock reads now through this, so adding to now moves time for the service at once,
        // without stepping the world.
        timers().SetClock([this] { return now; });
        timers().SetClickListener([this](TimerButtonID id, bool expired) {
            presses.push_back({id, expired});
            // The listener runs after the service has restarted a ready button.
            waitsSeenByListener.push_back(timers().RemainingSeconds(id));
        });
    }
    RewardTimers& timers() { return world.Server<RewardTimers>(); }

    PlatformWorld world;
    std::int64_t now = kStart;
    std::vector<std::pair<TimerButtonID, bool>> presses;
    // The wait left as read inside the listener, entry for entry with presses; it tells a restart
    // made before the call from one made after it.
    std::vector<std::int64_t> waitsSeenByListener;
};

TEST_F(RewardTimersTest, AButtonNeverPressedIsReadyAndAPressRestartsItsWaitBeforeTheListenerHears) {
    using enum TimerButtonID;
    EXPECT_TRUE(timers().IsReady(RewardButton));
    EXPECT_EQ(timers().RemainingText(SurpriseButton), "Ready");
    timers().Press(RewardButton);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], std::pair(RewardButton, true));
    EXPECT_EQ(waitsSeenByListener[0], 4 * kHour);
    EXPECT_EQ(timers().RemainingText(RewardButton), "04:00:00");
    // 4 hours are 14400 seconds; 48 less is 14352, or 3 hours, 59 minutes and 12 seconds.
    now += 48;
    EXPECT_EQ(timers().RemainingText(RewardButton), "03:59:12");
    EXPECT_TRUE(timers().IsReady(SurpriseButton)) << "each button has its own timer";

    timers().Press(SurpriseButton);
    EXPECT_EQ(timers().RemainingText(SurpriseButton), "24:00:00");
}

TEST_F(RewardTimersTest, APressWhileWaitingReachesTheListenerWithFalseAndChangesNothing) {
    using enum TimerButtonID;
    timers().Press(SurpriseButton);
    now += kHour;
    timers().Press(SurpriseButton);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[1], std::pair(SurpriseButton, false));
    EXPECT_EQ(timers().RemainingSeconds(SurpriseButton), 23 * kHour);
    // With the hour above this makes exactly 24, so a button is ready at the very second its wait
    // ends, and the press made while waiting did not push that back.
    now += 23 * kHour;
    EXPECT_EQ(timers().RemainingText(SurpriseButton), "Ready");
    timers().Press(SurpriseButton);
    EXPECT_EQ(presses[2], std::pair(SurpriseButton, true));
}

TEST_F(RewardTimersTest, RemovingTimeShortensTheWaitAndNeverBelowReady) {
    using enum TimerButtonID;
    timers().Press(RewardButton);
    timers().RemoveTime(RewardButton, kHour);  // the shop's refused chest
    EXPECT_EQ(timers().RemainingSeconds(RewardButton), 3 * kHour);
    EXPECT_EQ(timers().RemainingText(RewardButton), "03:00:00");
    // Ten hours off the three that are left: the wait stops at ready.
    timers().RemoveTime(RewardButton, 10 * kHour);
    EXPECT_TRUE(timers().IsReady(RewardButton));
    timers().RemoveTime(RewardButton, kHour);  // a ready button stays ready
    EXPECT_TRUE(timers().IsReady(RewardButton));
    // A negative amount would lengthen the wait, so it is turned down with a log line.
    timers().RemoveTime(RewardButton, -kHour);
    EXPECT_TRUE(world.log.Contains("cannot remove"));
}

TEST_F(RewardTimersTest, ReadyTimesLiveInTheStoreAndAClockTurnedBackLocksNoLongerThanAWait) {
    using enum TimerButtonID;
    timers().Press(RewardButton);
    Store& store = world.Server<Store>();
    // The store holds the moment of readiness as decimal text, 1700000000 + 14400 = 1700014400,
    // and not the seconds left.
    EXPECT_EQ(store.GetString(RewardTimers::ReadyKey(RewardButton), ""), std::to_string(kStart + 4 * kHour));
    // Plain subtraction would now give 104 hours; the answer is capped at the 4 hour wait.
    now -= 100 * kHour;
    EXPECT_EQ(timers().RemainingSeconds(RewardButton), 4 * kHour);
    // Text that is not a number counts as ready, so a damaged entry cannot lock the button.
    store.SetString(RewardTimers::ReadyKey(SurpriseButton), "garbage");
    EXPECT_TRUE(timers().IsReady(SurpriseButton));
}

// Whatever the clock did between a press and now, the wait left is at most a whole wait and counts
// down from there: a clock that ran ahead (a press in year 2300), one turned back after a press,
// and one at the end of time, where the ready time must not wrap around.
TEST_F(RewardTimersTest, AStoredReadyTimeNeverLiesMoreThanAWaitAheadAndCountsDown) {
    using enum TimerButtonID;
    struct Case {
        const char* name;
        std::int64_t pressedAt;
        std::int64_t thenAt;
    };
    constexpr std::int64_t kYear2300 = 10'413'792'000;
    // Just 807 seconds short of the largest signed 64-bit value, so adding the 86400 second wait
    // directly would overflow.
    constexpr std::int64_t kEndOfTime = 9'223'372'036'854'775'000;
    const Case cases[] = {
        {"a clock once ahead", kYear2300, kStart},
        {"a clock turned back ten days", kStart, kStart - 240 * kHour},
        {"a clock at the end of time", kEndOfTime, kEndOfTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps a ready time stored by one from reaching the next.
        PlatformWorld fresh;
        RewardTimers& timers = fresh.Server<RewardTimers>();
        std::int64_t clock = c.pressedAt;
        timers.SetClock([&clock] { return clock; });
        timers.Press(SurpriseButton);
        ASSERT_FALSE(timers.IsReady(SurpriseButton));
        clock = c.thenAt;
        const std::int64_t wait = timers.WaitSeconds(SurpriseButton);
        EXPECT_LE(timers.RemainingSeconds(SurpriseButton), wait);
        EXPECT_GT(timers.RemainingSeconds(SurpriseButton), 0);
        // The last case leaves its clock where it was and skips this part; moving it on by an hour
        // would overflow the clock itself.
        if (c.thenAt < c.pressedAt) {
            EXPECT_EQ(timers.RemainingSeconds(SurpriseButton), wait);
            // A cap applied afresh on each read would still give a whole wait here, as the year
            // 2300 is far ahead. For the hour to come off, the shortened ready time has to be kept
            // once it has been read.
            clock += kHour;
            EXPECT_EQ(timers.RemainingSeconds(SurpriseButton), wait - kHour) << "it counts down again";
            clock += wait;
            EXPECT_TRUE(timers.IsReady(SurpriseButton));
        }
    }
}

TEST_F(RewardTimersTest, WaitsComeFromTheSettings) {
    Settings settings = Settings::Defaults();
    // The chest setting feeds RewardButton and the everyday reward setting feeds SurpriseButton.
    // Two different values make a swap of the two show.
    settings.luckyChestWaitSeconds = 90;
    settings.everydayRewardWaitSeconds = 120;
    PlatformWorld other(settings);
    RewardTimers& configured = other.Server<RewardTimers>();
    EXPECT_EQ(configured.WaitSeconds(TimerButtonID::RewardButton), 90);
    EXPECT_EQ(configured.WaitSeconds(TimerButtonID::SurpriseButton), 120);
}

TEST_F(RewardTimersTest, ATimerButtonShowsItsWaitAndPressesThroughItsOperation) {
    GameObject& object = world.CreateGameObject("ChestButton");
    Text& label = world.CreateGameObject("ChestTimer", &object.transform).AddComponent<Text>();
    RewardTimerButton& button = object.AddComponent<RewardTimerButton>();
    button.buttonID = TimerButtonID::RewardButton;
    button.timerText = Ref<Text>(label);
    button.Refresh();
    EXPECT_EQ(label.text, "Ready");
    // Invoked by its operation name, and the label has to change without a step of the world.
    ASSERT_TRUE(button.Call("Press"));
    EXPECT_EQ(label.text, "04:00:00") << "refreshed by the press";
    timers().RemoveTime(TimerButtonID::RewardButton, kHour);
    EXPECT_EQ(label.text, "03:00:00") << "refreshed by the removal";
    // Moving the clock notifies nobody, so the label catches up on the next step: 3 hours less 1
    // second.
    now += 1;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(label.text, "02:59:59") << "and every frame";
}

TEST(RewardTimerFormatTest, HoursMinutesAndSecondsWithTwoDigitsEach) {
    EXPECT_EQ(RewardTimers::FormatWait(0), "00:00:00");
    EXPECT_EQ(RewardTimers::FormatWait(14352), "03:59:12");
    EXPECT_EQ(RewardTimers::FormatWait(86400), "24:00:00");
    // Hours are not folded into days: 360061 seconds give 100 hours, 1 minute and 1 second, so two
    // digits are a minimum width. A negative wait prints as zero.
    EXPECT_EQ(RewardTimers::FormatWait(100 * 3600 + 61), "100:01:01");
    EXPECT_EQ(RewardTimers::FormatWait(-5), "00:00:00");
}

}  // namespace
