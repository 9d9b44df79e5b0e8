#include "Platform/Services/AdService.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "Platform/Services/ConsentService.h"
#include "Platform/Services/Localization.h"
#include "Platform/Services/ServiceUi.h"
#include "Platform/Settings/Settings.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace {

// A frame's worth of slack, so a video closed on the frame its 5 s end counts as watched.
constexpr double kTimeSlack = 1e-6;
// Used for both the track and the bar's full width in Tick, so a finished bar fills its track.
constexpr float kProgressWidth = 760.0f;

const char* KindName(bool rewarded) { return rewarded ? "rewarded" : "interstitial"; }

}  // namespace

AdService::AdService(World& world) : world(world) {
    const std::string& setting = world.Server<Settings>().adFill;
    // An unrecognised setting leaves the member's default in place.
    if (const auto parsed = ParseFill(setting)) fill = *parsed;
}

std::optional<AdFill> AdService::ParseFill(std::string_view text) {
    if (text == "fill") return AdFill::Fill;
    if (text == "nofill") return AdFill::NoFill;
    if (text == "fail") return AdFill::Fail;
    return std::nullopt;
}

void AdService::Initialize() {
    initialized = true;
    world.trace.Record("ad", {{"kind", "initialize"}, {"result", "ok"}});
}

bool AdService::Personalized() const {
    const ConsentService* consent = world.FindServer<ConsentService>();
    // Without a consent service the answer is no, so personalisation needs an explicit yes.
    return consent && consent->PersonalizedAds();
}

void AdService::Report(const char* kind, const char* result) const {
    world.trace.Record("ad", {{"kind", kind}, {"result", result}, {"personalized", Personalized()}});
}

// Each refusal is logged and traced here, so callers must not report it again. Initialisation is
// checked first: an early request counts as "failed" whatever the fill setting is.
bool AdService::CanShow(const char* kind) {
    if (!initialized) {
        world.log.Error(std::string("Ads: a ") + kind + " ad was asked for before the ad service was initialised");
        Report(kind, "failed");
        return false;
    }
    if (fill == AdFill::NoFill) {
        world.log.Info(std::string("Ads: no ") + kind + " ad to show");
        Report(kind, "nofill");
        return false;
    }
    if (fill == AdFill::Fail) {
        world.log.Info(std::string("Ads: the ") + kind + " ad failed to show");
        Report(kind, "failed");
        return false;
    }
    return true;
}

// --- Banner --------------------------------------------------------------------------------------

void AdService::ShowBanner(BannerPosition position, BannerSize size) {
    // A banner already up is left as it is, even if another position is asked for, and nothing is
    // traced. The full-screen ads sort 10 higher and so cover it.
    if (IsBannerShowing() || !CanShow("banner")) return;
    using namespace ServiceUi;
    GameObject& root = Overlay(world, "AdBanner", kSortingOrder - 10, false);
    GameObject& strip = Panel(root, "AdBannerStrip", {0.0f, 0.0f}, {960.0f, 150.0f}, {0.16f, 0.18f, 0.28f, 1.0f});
    Pin(strip, {0.5f, position == BannerPosition::Top ? 1.0f : 0.0f});
    Label(strip, "AdBannerText", std::string(kAdvertiser), {0.0f, 0.0f}, {900.0f, 120.0f}, 48, kLight);
    banner = Ref<GameObject>(root);
    Report("banner", "shown");
    (void)size;  // one size: the standard banner
}

void AdService::HideBanner() {
    if (!banner) return;
    ServiceUi::Close(banner);
    Report("banner", "hidden");
}

bool AdService::IsBannerShowing() const { return ServiceUi::IsUp(banner); }

// --- Full-screen ads -------------------------------------------------------------------------------

void AdService::ShowInterstitial() {
    if (showing) {
        Report("interstitial", "busy");
        return;
    }
    if (!CanShow("interstitial")) return;
    Open(Kind::Interstitial, {});
}

void AdService::ShowRewarded(RewardedCallback onEnd) {
    if (showing) {
        // One video at a time: the second asker hears "not completed" and nothing else changes.
        Report("rewarded", "busy");
        PostEnd(std::move(onEnd), false);
        return;
    }
    if (!CanShow("rewarded")) {
        // A failure or an uninitialised service is answered with "not completed". When there is
        // simply no ad to show, onEnd is dropped and the asker hears nothing.
        if (fill == AdFill::Fail || !initialized) PostEnd(std::move(onEnd), false);
        return;
    }
    Open(Kind::Rewarded, std::move(onEnd));
}

void AdService::Open(Kind kind, RewardedCallback onEnd) {
    // Must be set before the overlay is built, because BuildOverlay ends in Tick, which reads it.
    // The start is taken from the unscaled clock, the same one SecondsShown subtracts from.
    showing = Showing{kind, world.time.unscaledTime, std::move(onEnd), {}, {}, {}, {}, false};
    BuildOverlay(*showing);
    world.log.Info(std::string("Ads: showing a ") + KindName(kind == Kind::Rewarded) + " ad from " +
                   std::string(kAdvertiser));
    world.trace.Record("ad", {{"kind", KindName(kind == Kind::Rewarded)},
                              {"result", "shown"},
                              {"advertiser", kAdvertiser},
                              {"personalized", Personalized()}});
}

void AdService::BuildOverlay(Showing& ad) {
    using namespace ServiceUi;
    Localization& texts = world.Server<Localization>();
    const bool rewarded = ad.kind == Kind::Rewarded;
    // Opaque, as an advertisement covers the game: nothing of the screen beneath shows through.
    GameObject& root = Overlay(world, "AdOverlay", kSortingOrder, true, {0.02f, 0.02f, 0.04f, 1.0f});
    // Laid out to fit a canvas 1080 units tall (landscape) as well as 1920 (portrait).
    Text& title = Label(root, "AdTitle", texts.Translate("Services.Ads.Title", "Advertisement"), {0.0f, -40.0f},
                        {700.0f, 90.0f}, 52, kLight);
    Pin(title.gameObject(), {0.5f, 1.0f});
    GameObject& screen = Panel(root, "AdVideo", {0.0f, 60.0f}, {820.0f, 520.0f}, {0.22f, 0.26f, 0.42f, 1.0f});
    Panel(screen, "AdPicture", {0.0f, 50.0f}, {240.0f, 240.0f}, kLight, rewarded ? "Video" : "Star");
    Label(screen, "AdAdvertiser", std::string(kAdvertiser), {0.0f, -170.0f}, {760.0f, 80.0f}, 52, kLight);
    Text& hint = Label(root, "AdHint",
                       rewarded ? texts.Translate("Services.Ads.RewardedHint", "Watch to the end to earn your reward")
                                : texts.Translate("Services.Ads.InterstitialWait", "Your game continues in a moment"),
                       {0.0f, -290.0f}, {900.0f, 100.0f}, 40, kLight);
    ad.hint = Ref<Text>(hint);
    if (rewarded) {
        GameObject& track =
            Panel(root, "AdProgressTrack", {0.0f, -380.0f}, {kProgressWidth, 24.0f}, {1.0f, 1.0f, 1.0f, 0.25f}, "Pill");
        GameObject& bar = Panel(track, "AdProgress", {0.0f, 0.0f}, {0.0f, 24.0f}, kAccept, "Pill");
        // Held at the left middle of the track with no width yet; Tick widens it as the video
        // plays.
        Pin(bar, {0.0f, 0.5f});
        ad.progress = Ref<RectTransform>(*bar.GetComponent<RectTransform>());
        Text& countdown = Label(root, "AdCountdown", "5", {-170.0f, -40.0f}, {120.0f, 100.0f}, 52, kLight);
        Pin(countdown.gameObject(), {1.0f, 1.0f});
        ad.countdown = Ref<Text>(countdown);
    }
    Button& close = ButtonWithCaption(root, "AdCloseButton", "", {-40.0f, -40.0f}, {110.0f, 110.0f}, kLight, "Close");
    Pin(close.gameObject(), {1.0f, 1.0f});
    // The listener keeps a plain pointer to the service, so the button must not be clicked once
    // the service is gone. It works from the first frame on, for both kinds of ad.
    close.onClick.AddListener([this] { CloseAsItsButton(); });
    ad.overlay = Ref<GameObject>(root);
    // Brings the countdown, hint and bar to their proper state at once instead of waiting for the
    // next Input phase.
    Tick();
}

double AdService::SecondsShown() const { return showing ? world.time.unscaledTime - showing->shownAt : 0.0; }

double AdService::RewardedSecondsLeft() const {
    if (!showing || showing->kind != Kind::Rewarded) return 0.0;
    return std::max(0.0, kRewardedSeconds - SecondsShown());
}

bool AdService::CloseAsItsButton() {
    if (!showing) return false;
    // The reward depends on the time at the moment of closing, not on the earned flag, which only
    // tracks the hint. With a 5 s video, closing at 4.9 s is a skip and at 5 s a completion.
    return EndShowing(showing->kind == Kind::Rewarded && RewardedSecondsLeft() <= kTimeSlack);
}

bool AdService::EndShowing(bool completed) {
    if (!showing) return false;
    // The state is moved out and cleared before anything else happens, so a repeated close finds
    // nothing to end, and the callback stays alive in the local copy until it is posted.
    Showing ended = std::move(*showing);
    showing.reset();
    ServiceUi::Close(ended.overlay);
    if (ended.kind == Kind::Interstitial) {
        Report("interstitial", "closed");
        return true;
    }
    Report("rewarded", completed ? "completed" : "skipped");
    world.log.Info(completed ? "Ads: the rewarded video was watched to the end"
                             : "Ads: the rewarded video was closed early");
    PostEnd(std::move(ended.onEnd), completed);
    return true;
}

void AdService::PostEnd(RewardedCallback onEnd, bool completed) {
    // An empty callback queues nothing. The others run from the queue, after `showing` has been
    // cleared, so they can ask for the next ad straight away.
    if (onEnd) reports.Post([onEnd = std::move(onEnd), completed] { onEnd(completed, std::string(kAdvertiser)); });
}

// An interstitial is over once played: no player should have to hunt for its close button.
void AdService::TickInterstitial() {
    const double shown = SecondsShown();
    // For an interstitial the earned flag means only that the hint has been swapped, which keeps
    // the text from being translated and set again on later ticks.
    if (Text* hint = showing->hint.Get(); hint && !showing->earned && shown >= kInterstitialSeconds - kTimeSlack) {
        hint->text = world.Server<Localization>().Translate("Services.Ads.InterstitialHint", "Thanks for watching");
        showing->earned = true;
    }
    // Tested apart from the hint, so the ad closes on time even if the hint is gone. This clears
    // `showing`, so nothing may read it afterwards.
    if (shown >= kInterstitialSeconds + kThanksSeconds - kTimeSlack) EndShowing(true);
}

void AdService::Tick() {
    if (!showing) return;
    if (showing->kind == Kind::Interstitial) {
        TickInterstitial();
        return;
    }
    const double left = RewardedSecondsLeft();
    const bool watched = left <= kTimeSlack;
    if (Text* countdown = showing->countdown.Get()) {
        // Rounded up, so 3.8 s left reads 4 and the last second reads 1 rather than 0. The slack
        // stops a hair over 3 s from showing as 4.
        countdown->text = watched ? "" : std::to_string(static_cast<int>(std::ceil(left - kTimeSlack)));
    }
    if (Text* hint = showing->hint.Get(); hint && watched && !showing->earned) {
        hint->text = world.Server<Localization>().Translate("Services.Ads.RewardEarned",
                                                            "Reward earned! Close the video to collect it");
        showing->earned = true;
    }
    if (RectTransform* bar = showing->progress.Get()) {
        // With 3.8 s of 5 left, the share played is 1 - 0.76 = 0.24, a bar of 182.4 units. The
        // time left never drops below 0, so the bar cannot outgrow its track.
        bar->sizeDelta.x = kProgressWidth * static_cast<float>(1.0 - left / kRewardedSeconds);
    }
}

void AdService::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Waiting results go out first; an ad opened by one of those callbacks is then ticked in this
    // same phase.
    reports.Run();
    Tick();
}
