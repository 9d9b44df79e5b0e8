/*
 * Runs the shop: purchases, timed rewards, rewarded ads and the panel itself. The Buy operations
 * each fill in a Purchase row and share one path, Buy; presses of the timed buttons arrive through
 * the listener set in Start; ads are split between WatchAd, which notes the kind of reward, and
 * RewardAd, which pays it out. Whatever changes the saved counts also has the main menu refresh
 * its totals.
 */
#include "Assets/Scripts/ShopManager.h"

#include <array>

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Scripts/ADManager.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/MenuCalls.h"
#include "Platform/Animation/Animator.h"
#include "SavedState/SavedState.h"

namespace {
// How long the panel stays active after "Close" is triggered, which leaves the animation time to
// be seen.
constexpr float kCloseDelay = 0.25f;
// Matched by index with EverydayRewards: index 5 shows the sixth notice and pays 500 rings.
// Reordering one list alone would pair notices with the wrong amounts.
constexpr std::array<int, 6> kEverydayRings{200, 200, 200, 300, 300, 500};
// Matched by index with luckyChestItems: index 2 shows the third notice and adds one gem.
constexpr std::array<IntKey, 5> kLuckyChestItems{SavedKeys::Heart, SavedKeys::RingMultiplier, SavedKeys::Gems,
                                                 SavedKeys::ScoreMultiplier, SavedKeys::Magnet};
}  // namespace

// One row of the price list: what pays, how much, what is added and which notice says so.
struct ShopManager::Purchase {
    IntKey currency;
    int price;
    IntKey item;
    // A pointer to a member, resolved on the shop inside Buy, so a row can name its notice without
    // holding the object.
    Ref<GameObject> ShopManager::*notice;
    // 0 for what is paid in gems; Buy then reports nothing.
    int spendthrift;  // rings spent count towards the spendthrift achievement
};

void ShopManager::Start() {
    myAudioSource = GetComponent<AudioSource>();
    mainMenuManager = FindObjectOfType<MainMenuManager>();
    UpdateCoinsAndGemsText();
    // The listener holds a Ref and looks it up on each click, so a press that comes when the shop
    // is gone does nothing.
    world().Server<RewardTimers>().SetClickListener([shop = Ref<ShopManager>(this)](TimerButtonID id, bool expired) {
        if (ShopManager* self = shop.Get()) self->RewardButtonClicked(id, expired);
    });
}

void ShopManager::Buy(const Purchase& purchase) {
    SavedState& saved = world().Server<SavedState>();
    const int balance = saved.Get(purchase.currency);
    // Tested before anything is written, so a refused purchase changes no count. A balance equal
    // to the price is enough and leaves 0.
    if (balance < purchase.price) {
        RefuseFor(purchase.currency);
        return;
    }
    saved.Set(purchase.currency, balance - purchase.price);
    saved.Add(purchase.item, 1);
    UpdateCoinsAndGemsText();
    SetShown(this->*purchase.notice, true);
    PlayOneShot(myAudioSource, buySFX);
    if (purchase.spendthrift > 0) AchievementManager::ReportProgress("ACH_SPENDTHRIFT", purchase.spendthrift);
}

// A refusal is heard and seen: the notice names what is missing.
void ShopManager::RefuseFor(const IntKey& currency) {
    PlayOneShot(myAudioSource, errorSFX);
    // Keys are told apart by name; a currency other than gems gets the rings notice.
    SetShown(currency.name == SavedKeys::Gems.name ? NotEnoughGemsUI : NotEnoughRingsUI, true);
}

void ShopManager::BuyOneHeart() {
    Buy({SavedKeys::Gems, kHeartPrice, SavedKeys::Heart, &ShopManager::BuyOneHeartUI, 0});
}

void ShopManager::BuyOneDoubleRing() {
    Buy({SavedKeys::Rings, kDoubleRingPrice, SavedKeys::RingMultiplier, &ShopManager::BuyOneDoubleRingUI,
         kDoubleRingPrice});
}

void ShopManager::BuyMagnet() {
    Buy({SavedKeys::Rings, kMagnetPrice, SavedKeys::Magnet, &ShopManager::BuyMagnetUI, kMagnetPrice});
}

void ShopManager::BuyDoubleScore() {
    Buy({SavedKeys::Gems, kDoubleScorePrice, SavedKeys::ScoreMultiplier, &ShopManager::BuyDoubleScoreUI, 0});
}

// A press before the wait is over does nothing, whichever button it was, so the chest branches can
// count on an expired timer. The rings are compared with the price here because OpenLuckyChest
// takes it without looking again.
void ShopManager::RewardButtonClicked(TimerButtonID buttonID, bool timeExpired) {
    if (buttonID == TimerButtonID::SurpriseButton && timeExpired) {
        GiveEverydayReward();
    } else if (!timeExpired) {
        return;
    } else if (buttonID == TimerButtonID::RewardButton &&
               world().Server<SavedState>().Get(SavedKeys::Rings) >= kLuckyChestPrice) {
        OpenLuckyChest();
    } else if (buttonID == TimerButtonID::RewardButton) {
        RefuseFor(SavedKeys::Rings);
        // The press has just restarted the chest's wait; a refused chest comes back sooner.
        world().Server<RewardTimers>().RemoveTime(TimerButtonID::RewardButton, kRefusedChestWaitCut);
    }
}

int ShopManager::EverydayRings(int index) {
    // Pays 0 outside the table, so a longer EverydayRewards list cannot read past its end.
    if (index < 0 || index >= static_cast<int>(kEverydayRings.size())) return 0;
    return kEverydayRings[static_cast<size_t>(index)];
}

const IntKey* ShopManager::LuckyChestItem(int index) {
    if (index < 0 || index >= static_cast<int>(kLuckyChestItems.size())) return nullptr;
    return &kLuckyChestItems[static_cast<size_t>(index)];
}

void ShopManager::GiveEverydayReward() {
    const int index = random().Range(0, static_cast<int>(EverydayRewards.size()));
    if (index < static_cast<int>(EverydayRewards.size())) SetShown(EverydayRewards[static_cast<size_t>(index)], true);
    world().Server<SavedState>().Add(SavedKeys::Rings, EverydayRings(index));
    UpdateCoinsAndGemsText();
    PlayOneShot(myAudioSource, adRewardSFX);
}

void ShopManager::OpenLuckyChest() {
    SavedState& saved = world().Server<SavedState>();
    const int index = random().Range(0, static_cast<int>(luckyChestItems.size()));
    // Taken before the item is added and whatever the draw gives; the caller has already checked
    // the balance.
    saved.Add(SavedKeys::Rings, -kLuckyChestPrice);
    if (index < static_cast<int>(luckyChestItems.size())) SetShown(luckyChestItems[static_cast<size_t>(index)], true);
    if (const IntKey* item = LuckyChestItem(index)) saved.Add(*item, 1);
    UpdateCoinsAndGemsText();
    PlayOneShot(myAudioSource, openLuckyChestSFX);
    AchievementManager::ReportProgress("ACH_SPENDTHRIFT", kLuckyChestSpendthrift);
}

void ShopManager::WatchAdRings() { WatchAd(true); }

void ShopManager::WatchAdGem() { WatchAd(false); }

// isRewardRings is set before the ad is shown, because RewardAd reads it to choose the payout. The
// two gift flags on the shared ADManager are cleared so that an earlier revive or menu gem request
// is not carried into this ad. Without an ADManager nothing changes.
void ShopManager::WatchAd(bool rings) {
    ADManager* ads = ADManager::Instance.Target();
    if (!ads) return;
    ads->isReviveGift = false;
    ads->isMenuGemGift = false;
    isRewardRings = rings;
    ads->ShowRewarded();
}

void ShopManager::RewardAd() {
    SavedState& saved = world().Server<SavedState>();
    // Still holds the choice of the last WatchAd call that found an ADManager.
    if (isRewardRings) {
        saved.Add(SavedKeys::Rings, kAdRings);
        UpdateCoinsAndGemsText();
        SetShown(WatchAdRingsUI, true);
    } else {
        saved.Add(SavedKeys::Gems, kAdGems);
        UpdateCoinsAndGemsText();
        SetShown(WatchAdGemUI, true);
    }
    PlayOneShot(myAudioSource, adRewardSFX);
}

void ShopManager::EnableShopUI() { SetShown(ShopUI, true); }

void ShopManager::DisableShopUI() {
    if (Animator* animator = shopUIAnim.Get()) animator->SetTrigger("Close");
    // The delayed call goes by name, so renaming the method means changing this string as well.
    Invoke("DesactivateShopUI", kCloseDelay);
}

void ShopManager::DesactivateShopUI() { SetShown(ShopUI, false); }

void ShopManager::UpdateCoinsAndGemsText() {
    // Looked up once in Start; without a menu the counts are still saved and only this refresh is
    // skipped.
    if (MainMenuManager* menu = mainMenuManager.Get()) menu->UpdateCoinsAndGemsText();
}

const OperationTable* ShopManager::GetOperations() const {
    static const Operations<ShopManager> operations{
        {"EnableShopUI", &ShopManager::EnableShopUI},
        {"DisableShopUI", &ShopManager::DisableShopUI},
        {"DesactivateShopUI", &ShopManager::DesactivateShopUI},
        {"BuyOneHeart", &ShopManager::BuyOneHeart},
        {"BuyOneDoubleRing", &ShopManager::BuyOneDoubleRing},
        {"BuyMagnet", &ShopManager::BuyMagnet},
        {"BuyDoubleScore", &ShopManager::BuyDoubleScore},
        {"WatchAdRings", &ShopManager::WatchAdRings},
        {"WatchAdGem", &ShopManager::WatchAdGem},
        {"RewardAd", &ShopManager::RewardAd},
    };
    return &operations;
}
