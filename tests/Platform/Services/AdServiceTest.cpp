/*
 * Exercises the ad service by showing rewarded videos, interstitials and banners, stepping the
 * rig's world, then reading back the overlay's texts, the recorded ad events and the delivered
 * reports. A rewarded show goes from request to overlay to close, and its report lands in the
 * fixture's list on a later step, so tests step before they look for it. The fixture initialises
 * the service first, which is why the recorded results open with "ok".
 */
#include "Platform/Services/AdService.h"

#include <gtest/gtest.h>

#include <optional>

#include "Platform/Settings/Settings.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "tests/Support/PlatformWorld.h"
#include "tests/Support/ServiceRig.h"

namespace {

// One run of the rewarded callback; counting these shows whether a report was lost or delivered
// twice.
struct Report {
    bool completed;
    std::string advertiser;
};

class AdServiceTest : public ::testing::Test {
protected:
    // The reference comes out of the rig's world, so rig has to stay declared above ads: members
    // are built in declaration order.
    AdServiceTest() : ads(rig.world.Server<AdService>()) { ads.Initialize(); }

    // Requests share one list, so a test that makes two of them tells their reports apart by order
    // of arrival.
    void ShowRewarded() {
        ads.ShowRewarded([this](bool completed, const std::string& advertiser) {
            reports.push_back({completed, advertiser});
        });
    }

    ServiceRig rig;
    AdService& ads;
    std::vector<Report> reports;
};

TEST_F(AdServiceTest, AVideoWatchedToTheEndReportsCompletedOnALaterFrame) {
    ShowRewarded();
    ASSERT_TRUE(rig.Shown("AdOverlay"));
    EXPECT_TRUE(ads.IsShowing());
    // It covers the game: nothing beneath shows through its backdrop.
    const Transform* backdrop = rig.world.Find("AdOverlay")->transform.Find("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FLOAT_EQ(backdrop->gameObject.GetComponent<Image>()->color.a, 1.0f);
    EXPECT_EQ(rig.TextOf("AdAdvertiser"), "Lanedash Ads");
    EXPECT_EQ(rig.TextOf("AdCountdown"), "5");
    // Half of the 5 seconds leaves 2.5, shown rounded up as 3. At zero the text goes empty, yet
    // nothing is reported until the close button is pressed.
    rig.RunSeconds(2.5);
    EXPECT_EQ(rig.TextOf("AdCountdown"), "3");
    rig.RunSeconds(2.5);
    EXPECT_EQ(rig.TextOf("AdCountdown"), "");
    EXPECT_TRUE(reports.empty());

    ASSERT_TRUE(rig.Click("AdCloseButton"));
    EXPECT_TRUE(reports.empty()) << "the report waits for the frame loop";
    EXPECT_FALSE(ads.IsShowing());
    rig.Step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].completed);
    EXPECT_EQ(reports[0].advertiser, "Lanedash Ads");
    EXPECT_FALSE(rig.Shown("AdOverlay"));
    EXPECT_EQ(rig.Recorded("ad", "result"), (std::vector<std::string>{"ok", "shown", "completed"}));
}

TEST_F(AdServiceTest, AVideoClosedEarlyReportsNotCompletedOnce) {
    ShowRewarded();
    // 0.1 seconds short of the full 5, so closing now counts as a skip.
    rig.RunSeconds(4.9);
    ASSERT_TRUE(rig.Click("AdCloseButton"));
    // The second click has to fail, and the three steps after it give a doubled report time to
    // show up.
    EXPECT_FALSE(rig.Click("AdCloseButton"));
    rig.Step(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].completed);
    EXPECT_EQ(rig.Recorded("ad", "result").back(), "skipped");
}

TEST_F(AdServiceTest, TheCountdownRunsInRealTimeWhileTheGameIsPaused) {
    // A time scale of zero stops game time, so the countdown reaches zero here only if it runs on
    // unscaled time.
    rig.world.time.timeScale = 0.0f;
    ShowRewarded();
    rig.RunSeconds(5.0);
    EXPECT_EQ(ads.RewardedSecondsLeft(), 0.0);
    rig.Click("AdCloseButton");
    rig.Step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].completed);
}

TEST_F(AdServiceTest, EndShowingIsTheScriptedWatchOrSkip) {
    EXPECT_FALSE(ads.EndShowing(true)) << "nothing is showing";
    ShowRewarded();
    EXPECT_TRUE(ads.EndShowing(true));  // "ad complete": watched, whatever the countdown says
    // Requested before a step has run: the first video has ended but its report is still pending,
    // and must neither be lost nor block the new video.
    ShowRewarded();
    rig.Step();
    EXPECT_TRUE(ads.EndShowing(false));  // "ad skip"
    rig.Step();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].completed);
    EXPECT_FALSE(reports[1].completed);
    EXPECT_FALSE(ads.EndShowing(false));
}

TEST_F(AdServiceTest, ASecondVideoWhileOneShowsIsRefusedAndTheFirstGoesOn) {
    ShowRewarded();
    ShowRewarded();
    // The refusal is itself reported on the next step, so the first entry belongs to the second
    // request. The video still playing reports later, as the second entry.
    rig.Step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].completed);
    EXPECT_TRUE(ads.IsShowing());
    rig.RunSeconds(5.0);
    rig.Click("AdCloseButton");
    rig.Step();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[1].completed);
}

TEST_F(AdServiceTest, NoFillShowsNothingAndNeverReportsAndFailReportsNotCompleted) {
    ads.SetFill(AdFill::NoFill);
    ShowRewarded();
    ads.ShowInterstitial();
    ads.ShowBanner();
    // Ten steps give a late callback time to turn up. With no fill it never comes, so a caller
    // cannot wait for it.
    rig.Step(10);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_FALSE(ads.IsBannerShowing());
    EXPECT_TRUE(reports.empty());

    // A failure, unlike no fill, does call back, but a step later and not from inside the request.
    ads.SetFill(AdFill::Fail);
    ShowRewarded();
    EXPECT_TRUE(reports.empty());
    rig.Step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].completed);
    EXPECT_FALSE(rig.Shown("AdOverlay"));
    EXPECT_EQ(rig.Recorded("ad", "result"), (std::vector<std::string>{"ok", "nofill", "nofill", "nofill", "failed"}));
}

TEST_F(AdServiceTest, TheFillComesFromTheSettings) {
    for (const auto& [setting, fill] :
         {std::pair{"fill", AdFill::Fill}, {"nofill", AdFill::NoFill}, {"fail", AdFill::Fail}}) {
        Settings settings = Settings::Defaults();
        settings.adFill = setting;
        // The fill is read from the world's settings, and is already known before the service is
        // initialised.
        PlatformWorld world(settings);
        EXPECT_EQ(world.Server<AdService>().Fill(), fill) << setting;
    }
}

TEST_F(AdServiceTest, AnAdBeforeInitialisingFails) {
    PlatformWorld world;
    world.log.SetEcho(false);
    AdService& fresh = world.Server<AdService>();
    // Starts as true, so the check below proves that the callback ran and passed false.
    bool completed = true;
    fresh.ShowRewarded([&](bool done, const std::string&) { completed = done; });
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(fresh.IsShowing());
    EXPECT_TRUE(world.log.Contains("before the ad service was initialised"));
}

TEST_F(AdServiceTest, AnInterstitialClosesWithItsButtonAndReportsNothing) {
    ads.ShowInterstitial();
    ASSERT_TRUE(rig.Shown("AdOverlay"));
    EXPECT_FALSE(rig.Shown("AdCountdown"));
    ads.ShowInterstitial();  // one at a time
    ASSERT_TRUE(rig.Click("AdCloseButton"));
    rig.Step();
    EXPECT_FALSE(ads.IsShowing());
    // "busy" is the second request being turned away; the first ad stays up and closes normally.
    EXPECT_EQ(rig.Recorded("ad", "result"), (std::vector<std::string>{"ok", "shown", "busy", "closed"}));
}

TEST_F(AdServiceTest, AnInterstitialThanksThePlayerOnlyOnceItHasPlayedAndThenClosesItself) {
    ads.ShowInterstitial();
    EXPECT_EQ(rig.TextOf("AdHint"), "Your game continues in a moment");
    // Stops 0.1 seconds before the end, then steps 0.1 past it, which pins the change of hint to
    // kInterstitialSeconds. The same 0.1 carries the last wait past kThanksSeconds.
    rig.RunSeconds(AdService::kInterstitialSeconds - 0.1);
    EXPECT_EQ(rig.TextOf("AdHint"), "Your game continues in a moment");
    rig.RunSeconds(0.2);
    EXPECT_EQ(rig.TextOf("AdHint"), "Thanks for watching");
    EXPECT_TRUE(ads.IsShowing());
    rig.RunSeconds(AdService::kThanksSeconds);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_FALSE(rig.Shown("AdOverlay"));
    EXPECT_EQ(rig.Recorded("ad", "result"), (std::vector<std::string>{"ok", "shown", "closed"}));
}

TEST_F(AdServiceTest, TheBannerSitsAtTheTopUntilHidden) {
    ads.ShowBanner(BannerPosition::Top, BannerSize::Standard);
    ads.ShowBanner();  // already up: still one banner
    rig.Step();
    ASSERT_TRUE(ads.IsBannerShowing());
    const RectTransform* strip = rig.world.Find("AdBannerStrip")->GetComponent<RectTransform>();
    const Rect screen = strip->ScreenRect();
    // Screen y grows upward, so y plus height is the strip's top edge, expected within half a
    // pixel of 1080.
    EXPECT_NEAR(screen.y + screen.height, 1080.0f, 0.5f);
    EXPECT_FALSE(ads.IsShowing()) << "a banner is not a full-screen ad";
    ads.HideBanner();
    rig.Step();
    EXPECT_FALSE(ads.IsBannerShowing());
    EXPECT_FALSE(rig.Shown("AdBanner"));
}

TEST_F(AdServiceTest, TheOverlayTakesEveryPressAndOutlivesASceneLoad) {
    rig.world.scenes.Register(0, "A", [](World& w) {
        GameObject& canvas = w.CreateGameObject("GameCanvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& button = w.CreateGameObject("GameButton", &canvas.transform);
        // Anchors from corner to corner make the button fill its canvas, so the point probed below
        // lands on it.
        button.AddComponent<RectTransform>().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
        button.AddComponent<Image>();
        button.AddComponent<Button>();
    });
    rig.world.Launch(0);
    rig.Step();
    EventSystem& events = rig.world.Server<EventSystem>();
    // Without this check, the null expected under the ad could just mean that the button was never
    // there.
    ASSERT_NE(events.SelectableAt({100.0f, 100.0f}), nullptr);
    ShowRewarded();
    EXPECT_EQ(events.SelectableAt({100.0f, 100.0f}), nullptr) << "the backdrop covers the game's button";
    // The scene is loaded again beneath the running ad, which has to keep both its overlay and its
    // showing state.
    rig.world.LoadScene(0);
    rig.Step(2);
    EXPECT_TRUE(rig.Shown("AdOverlay"));
    EXPECT_TRUE(ads.IsShowing());
}

}  // namespace
