// TODO(services): stand-in, see ADManager.h.
#include "Assets/Scripts/ADManager.h"

#include "Assets/Scripts/GameManager.h"

void ADManager::Awake() {
    Instance = Ref<ADManager>(this);
    world().DontDestroyOnLoad(gameObject());
}

void ADManager::ShowBanner() { world().trace.Record("ad", {{"kind", "banner"}}); }

void ADManager::HideBanner() {}

void ADManager::ShowInterstitial() { world().trace.Record("ad", {{"kind", "interstitial"}}); }

void ADManager::ShowRewarded() { world().trace.Record("ad", {{"kind", "rewarded"}}); }

void ADManager::CompleteMethod(bool completed, const std::string& advertiser) {
    if (!completed) return;
    if (isReviveGift) {
        if (GameManager* run = FindObjectOfType<GameManager>()) run->GiftRevive();
    }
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
