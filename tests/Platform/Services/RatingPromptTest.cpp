/*
 * Checks when the rating popup appears and what each of its three buttons does to later launches.
 * Launches and events are counted in the store, while the memory of having asked in this launch
 * lives in the prompt object; replacing that object over the same store therefore plays the part
 * of a restart. The last test covers the address opener that the rate button relies on.
 */
#include "Platform/Services/RatingPrompt.h"

#include <gtest/gtest.h>

#include "Platform/Services/OpenUrl.h"
#include "Platform/Settings/Settings.h"
#include "Platform/Store/Store.h"
#include "tests/Support/PlatformWorld.h"
#include "tests/Support/ServiceRig.h"

namespace {

class RatingPromptTest : public ::testing::Test {
protected:
    RatingPromptTest() {
        // Records the address in place of opening it, and returns true to report success.
        rig.world.Server<OpenUrl>().SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Looked up on each call because NextLaunch puts a new prompt into the world, which would
    // leave a kept reference pointing at the old one.
    RatingPrompt& prompt() { return rig.world.Server<RatingPrompt>(); }
    void Count(int launches, int events) {
        for (int i = 0; i < launches; ++i) prompt().CountLaunch();
        for (int i = 0; i < events; ++i) prompt().CountEvent();
    }
    // A later launch over the same store: the prompt's memory of this launch starts afresh.
    RatingPrompt& NextLaunch() { return rig.world.InstallServer<RatingPrompt>(rig.world); }

    ServiceRig rig;
    std::vector<std::string> opened;
};

TEST_F(RatingPromptTest, ThePopupWaitsForFiveEventsAndThreeLaunches) {
    // The first pair is one launch short and the second one event short, so both limits have to be
    // met.
    const std::vector<std::pair<int, int>> tooFew{{2, 5}, {3, 4}, {0, 0}};
    for (const auto& [launches, events] : tooFew) {
        // The counts live in the store and would otherwise add up from one case to the next.
        rig.world.Server<Store>().DeleteAll();
        Count(launches, events);
        EXPECT_FALSE(NextLaunch().ShowIfConditionsMet()) << launches << " launches, " << events << " events";
        EXPECT_FALSE(rig.Shown("RatingPopup"));
    }
    rig.world.Server<Store>().DeleteAll();
    Count(3, 5);
    EXPECT_TRUE(NextLaunch().ShowIfConditionsMet());
    EXPECT_TRUE(rig.Shown("RatingPopup"));
    EXPECT_TRUE(rig.Shown("RateButton") && rig.Shown("RateLaterButton") && rig.Shown("RateNeverButton"));
}

TEST_F(RatingPromptTest, RateOpensTheStorePageAndNeverAsksAgain) {
    Count(3, 5);
    ASSERT_TRUE(prompt().ShowIfConditionsMet());
    ASSERT_TRUE(rig.Click("RateButton"));
    rig.Step();
    EXPECT_FALSE(rig.Shown("RatingPopup"));
    EXPECT_EQ(opened, std::vector<std::string>{Settings::Defaults().storePageUrl});
    // Counts well past both limits on a new prompt show that the refusal comes from the store and
    // not from this launch's memory.
    Count(10, 10);
    EXPECT_FALSE(NextLaunch().ShowIfConditionsMet());
}

TEST_F(RatingPromptTest, NeverStopsItAndLaterStartsBothCountsAgain) {
    Count(3, 5);
    ASSERT_TRUE(prompt().ShowIfConditionsMet());
    ASSERT_TRUE(rig.Click("RateLaterButton"));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(prompt().ShowIfConditionsMet()) << "not twice in one launch";
    // Later set both counts to zero, so four events are one short. Had the first five been kept,
    // nine would have brought the popup up. The single event below completes the five.
    Count(3, 4);
    EXPECT_FALSE(NextLaunch().ShowIfConditionsMet());
    prompt().CountEvent();
    ASSERT_TRUE(prompt().ShowIfConditionsMet());
    ASSERT_TRUE(rig.Click("RateNeverButton"));
    Count(30, 30);
    EXPECT_FALSE(NextLaunch().ShowIfConditionsMet());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(rig.Recorded("rating", "step"), (std::vector<std::string>{"shown", "later", "shown", "never"}));
}

TEST_F(RatingPromptTest, TheThresholdsAreSettings) {
    Settings& settings = rig.world.Server<Settings>();
    settings.ratingEventsUntilPrompt = 1;
    settings.ratingLaunchesUntilPrompt = 1;
    // One of each is below the usual three launches and five events, so only the changed settings
    // let the popup through.
    Count(1, 1);
    EXPECT_TRUE(prompt().ShowIfConditionsMet());
}

TEST(OpenUrlTest, HeadlessLogsTheAddressAndOnlyWebAndStoreAddressesOpen) {
    PlatformWorld world;
    world.log.SetEcho(false);
    OpenUrl& open = world.Server<OpenUrl>();
    // With no handler set, Open logs the address and still reports success.
    EXPECT_TRUE(open.Open("https://store.example/lanedash"));
    EXPECT_TRUE(world.log.Contains("Would open https://store.example/lanedash"));
    EXPECT_TRUE(OpenUrl::IsOpenable("market://details?id=lanedash"));
    // Refused are other schemes, addresses with a space or line break, one with nothing after the
    // scheme, and an empty one.
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://a\nb", "https://", ""}) {
        EXPECT_FALSE(open.Open(refused)) << refused;
    }
    int handed = 0;
    // Counts the call and returns false, which Open has to pass on to its caller.
    open.SetHandler([&](const std::string&) { return ++handed, false; });
    EXPECT_FALSE(open.Open("https://store.example/x")) << "the system refused";
    EXPECT_EQ(handed, 1);
}

}  // namespace
