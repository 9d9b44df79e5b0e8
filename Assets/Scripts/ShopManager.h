#pragma once
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Core.h"
#include "Platform/Services/RewardTimers.h"
#include "SavedState/SavedKeys.h"

class Animator;
class AudioSource;
class MainMenuManager;

// The menu's shop: run items for rings and gems, the lucky chest and the everyday reward on the
// reward timers, and rings or gems for a rewarded advertisement.
class ShopManager : public Component {
public:
    Ref<GameObject> ShopUI;
    Ref<Animator> shopUIAnim;
    Ref<GameObject> WatchAdGemUI;
    Ref<GameObject> WatchAdRingsUI;
    Ref<GameObject> BuyOneHeartUI;
    Ref<GameObject> BuyOneDoubleRingUI;
    Ref<GameObject> BuyDoubleScoreUI;
    Ref<GameObject> BuyMagnetUI;
    // What a refused purchase shows: the currency it is short of.
    Ref<GameObject> NotEnoughRingsUI;
    Ref<GameObject> NotEnoughGemsUI;
    std::vector<Ref<GameObject>> luckyChestItems;  // one prize panel per chest outcome
    std::vector<Ref<GameObject>> EverydayRewards;  // one panel per everyday ring amount
    AudioClipPtr openLuckyChestSFX;
    AudioClipPtr errorSFX;
    AudioClipPtr buySFX;
    AudioClipPtr adRewardSFX;
    Ref<AudioSource> myAudioSource;
    bool isRewardRings = false;
    Ref<MainMenuManager> mainMenuManager;  // absent outside the menu

    // The price list: gems for a heart and a score multiplier, rings for the rest.
    static constexpr int kHeartPrice = 2;
    static constexpr int kDoubleScorePrice = 4;
    static constexpr int kDoubleRingPrice = 250;
    static constexpr int kMagnetPrice = 250;
    // What a ready lucky chest costs, and what its refusal takes off the chest's new wait.
    static constexpr int kLuckyChestPrice = 250;
    static constexpr int kLuckyChestSpendthrift = 200;
    static constexpr std::int64_t kRefusedChestWaitCut = 3600;
    static constexpr int kAdRings = 250;
    static constexpr int kAdGems = 2;

    void Start() override;

    void EnableShopUI();
    void DisableShopUI();
    void DesactivateShopUI();
    void BuyOneHeart();
    void BuyOneDoubleRing();
    void BuyMagnet();
    void BuyDoubleScore();
    void WatchAdRings();
    void WatchAdGem();
    void RewardAd();
    void RewardButtonClicked(TimerButtonID buttonID, bool timeExpired);

    // Everyday ring amounts by panel index; a panel past the table pays nothing.
    static int EverydayRings(int index);
    // The count a chest outcome adds one to; nullptr past the table (only the panel shows).
    static const IntKey* LuckyChestItem(int index);

    const OperationTable* GetOperations() const override;

private:
    struct Purchase;
    void Buy(const Purchase& purchase);
    void GiveEverydayReward();
    void OpenLuckyChest();
    void WatchAd(bool rings);
    void UpdateCoinsAndGemsText();
    void RefuseFor(const IntKey& currency);
};
