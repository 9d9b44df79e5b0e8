#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/World.h"
#include "Platform/Services/FrameCallbacks.h"

class Text;
class RectTransform;

// How the simulated ad network answers, from the settings' "adFill".
enum class AdFill { Fill, NoFill, Fail };
enum class BannerPosition { Top, Bottom };
enum class BannerSize { Standard };  // 320 x 50

// The ad service, simulated on this machine: a banner, interstitials and rewarded videos drawn by
// the platform's UI. A rewarded video counts down 5 s of real time; closing it after that reports
// completed, closing it earlier reports not completed. An interstitial plays 5 s of real time,
// thanks the player and closes itself a second later; its close button ends it at any time. Every report reaches its callback on the
// frame loop at a later frame phase, never inside the call that asked for the ad. With "nofill"
// nothing shows and no report comes; with "fail" nothing shows and a rewarded video reports not
// completed.
class AdService : public WorldServer {
public:
    using RewardedCallback = std::function<void(bool completed, const std::string& advertiser)>;

    static constexpr double kRewardedSeconds = 5.0;
    static constexpr double kInterstitialSeconds = 5.0;
    static constexpr double kThanksSeconds = 1.0;
    static constexpr std::string_view kAdvertiser = "Lanedash Ads";
    static constexpr int kSortingOrder = 1000;

    explicit AdService(World& world);

    void Initialize();
    bool IsInitialized() const { return initialized; }
    AdFill Fill() const { return fill; }
    void SetFill(AdFill newFill) { fill = newFill; }
    static std::optional<AdFill> ParseFill(std::string_view text);

    void ShowBanner(BannerPosition position = BannerPosition::Top, BannerSize size = BannerSize::Standard);
    void HideBanner();
    bool IsBannerShowing() const;

    void ShowInterstitial();
    void ShowRewarded(RewardedCallback onEnd);
    // A full-screen advertisement (interstitial or rewarded video) is up.
    bool IsShowing() const { return showing.has_value(); }
    // Ends the full-screen advertisement that is up, as watched to the end (completed) or closed
    // early; the headless "ad complete|skip" events come here. False when none is up.
    bool EndShowing(bool completed);
    // Seconds of the rewarded video still to watch; 0 when none is up or it has been watched.
    double RewardedSecondsLeft() const;
    // Closes the full-screen advertisement as its close button does (the back key comes here);
    // false when none is up.
    bool CloseAsItsButton();

    void OnFramePhase(FramePhase phase) override;

private:
    enum class Kind { Interstitial, Rewarded };
    struct Showing {
        Kind kind;
        double shownAt;  // unscaled time
        RewardedCallback onEnd;
        Ref<GameObject> overlay;
        Ref<Text> countdown;
        Ref<Text> hint;
        Ref<RectTransform> progress;
        bool earned = false;  // the hint says so (a reward earned, an interstitial played)
    };

    bool CanShow(const char* kind);
    void Open(Kind kind, RewardedCallback onEnd);
    void BuildOverlay(Showing& ad);
    void Tick();
    void TickInterstitial();
    double SecondsShown() const;
    void Report(const char* kind, const char* result) const;
    // The rewarded video's end reaches its asker at the next frame phase.
    void PostEnd(RewardedCallback onEnd, bool completed);
    bool Personalized() const;

    World& world;
    AdFill fill = AdFill::Fill;
    bool initialized = false;
    std::optional<Showing> showing;
    Ref<GameObject> banner;
    FrameCallbacks reports;
};
