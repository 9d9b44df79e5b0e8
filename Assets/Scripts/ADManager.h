#pragma once
#include <string>

#include "Platform/Core/Core.h"

// The ads bridge: initialises the ad service, forwards show and hide requests, and routes the end
// of a rewarded video to a revive gift in the run, to the menu's free gem or to a currency reward
// in the shop.
class ADManager : public Component {
public:
    // The bridge every requester uses; each creation replaces it.
    static inline StaticField<Ref<ADManager>> Instance;

    // Set by the requester just before ShowRewarded: true for a revive gift, false for a shop reward.
    bool isReviveGift = false;
    // Set with it: true for the menu's free gem.
    bool isMenuGemGift = false;

    void Awake() override;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    // A delayed call of this bridge's own, so it outlives the scene of whoever asked for it.
    void ShowInterstitialAfter(float seconds);
    void ShowRewarded();
    void CompleteMethod(bool completed, const std::string& advertiser);

    const OperationTable* GetOperations() const override;
};
