#include "Assets/Scripts/ADManager.h"

#include "Assets/Scripts/GameManager.h"
#include "Platform/Services/AdService.h"

namespace {

// TODO(shop): call ShopManager::RewardAd through FindObjectOfType<ShopManager>() once the shop lands;
// until then the shop is found as the active component that answers the "RewardAd" operation.
Component* FindShop(const World& world) {
    for (const auto& object : world.Objects()) {
        if (!object->activeInHierarchy() || object->IsDestroyPending()) continue;
        for (const auto& component : object->Components()) {
            const OperationTable* operations = component->GetOperations();
            if (component->enabled() && operations && operations->Has("RewardAd")) return component.get();
        }
    }
    return nullptr;
}

}  // namespace

void ADManager::Awake() {
    Instance = Ref<ADManager>(this);
    world().DontDestroyOnLoad(gameObject());
    world().Server<AdService>().Initialize();
}

void ADManager::ShowBanner() { world().Server<AdService>().ShowBanner(BannerPosition::Top, BannerSize::Standard); }

void ADManager::HideBanner() { world().Server<AdService>().HideBanner(); }

void ADManager::ShowInterstitial() { world().Server<AdService>().ShowInterstitial(); }

void ADManager::ShowRewarded() {
    // The report comes later, on the frame loop; a bridge destroyed in between hears nothing.
    world().Server<AdService>().ShowRewarded([bridge = Ref<ADManager>(this)](bool completed, const std::string& advertiser) {
        if (ADManager* self = bridge.Get()) self->CompleteMethod(completed, advertiser);
    });
}

void ADManager::CompleteMethod(bool completed, const std::string& advertiser) {
    if (!completed) return;
    if (isReviveGift) {
        if (GameManager* run = FindObjectOfType<GameManager>()) run->GiftRevive();
        return;
    }
    if (Component* shop = FindShop(world())) shop->Call("RewardAd");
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
