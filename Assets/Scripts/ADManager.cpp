/*
 * Forwards advertisement requests to the AdService and routes the outcome of a rewarded video. The
 * component survives scene loads and is reached through Instance. A requester sets the two gift
 * flags and calls ShowRewarded; CompleteMethod reads those flags only when the report arrives, and
 * then looks up the receiver.
 */
#include "Assets/Scripts/ADManager.h"

#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/ShopManager.h"
#include "Platform/Services/AdService.h"

void ADManager::Awake() {
    Instance = Ref<ADManager>(this);
    world().DontDestroyOnLoad(gameObject());
    world().Server<AdService>().Initialize();
}

void ADManager::ShowBanner() { world().Server<AdService>().ShowBanner(BannerPosition::Top, BannerSize::Standard); }

void ADManager::HideBanner() { world().Server<AdService>().HideBanner(); }

void ADManager::ShowInterstitial() { world().Server<AdService>().ShowInterstitial(); }

// The delayed call is made by name, so the string must follow any renaming of the method.
void ADManager::ShowInterstitialAfter(float seconds) { Invoke("ShowInterstitial", seconds); }

void ADManager::ShowRewarded() {
    // The report comes later, on the frame loop; a bridge destroyed in between hears nothing.
    world().Server<AdService>().ShowRewarded(
        [bridge = Ref<ADManager>(this)](bool completed, const std::string& advertiser) {
            if (ADManager* self = bridge.Get()) self->CompleteMethod(completed, advertiser);
        });
}

void ADManager::CompleteMethod(bool completed, const std::string& advertiser) {
    // Tested first, so it wins if both flags are set. The run is told of an unfinished video too,
    // whereas the other two gifts need a completed one.
    if (isReviveGift) {
        if (GameManager* run = FindObjectOfType<GameManager>()) run->ReviveVideoEnded(completed);
        return;
    }
    if (!completed) return;
    if (isMenuGemGift) {
        if (MainMenuManager* menu = FindObjectOfType<MainMenuManager>()) menu->ClaimGem();
        return;
    }
    if (ShopManager* shop = FindObjectOfType<ShopManager>()) shop->RewardAd();
}

const OperationTable* ADManager::GetOperations() const {
    static const Operations<ADManager> operations{
        {"ShowBanner", &ADManager::ShowBanner},
        {"HideBanner", &ADManager::HideBanner},
        {"ShowInterstitial", &ADManager::ShowInterstitial},
        {"ShowRewarded", &ADManager::ShowRewarded},
    };
    return &operations;
}
