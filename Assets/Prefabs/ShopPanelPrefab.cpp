/*
 * Builds the shop panel: a row of four items to buy, and below it two video rewards, the lucky
 * chest and the daily gift. BuildShopPanel puts a ShopManager on the panel's root first, because
 * the card builders bind buttons to it and store in its fields the notices that announce each
 * result. Cards go into the panel's body and notices under its root. The menu controller may be
 * null, and the cards are still bound to the shop then.
 */
#include <array>

#include "Assets/Looks/GameIcons.h"
#include "Assets/Prefabs/MenuPanelParts.h"
#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Prefabs/StorePanelPrefabs.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/ShopManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Render/Sprites.h"
#include "Platform/Services/RewardTimerButton.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

using namespace MenuColors;

namespace {
// Anchors as fractions of the body's width: the centres of four equal quarters, 0.125 + 0.25 per
// column.
constexpr std::array<float, 4> kColumns{0.125f, 0.375f, 0.625f, 0.875f};
constexpr float kItemsRow = 0.597f;
constexpr float kRewardsRow = 0.204f;
// Columns are a quarter of the body apart, so cards 340 wide need a body at least 1360 wide to
// stay clear of each other. The rows are 0.393 of its height apart, so 370 high needs about 942.
const Vector2 kCardSize{340.0f, 370.0f};
// The chest's outcomes in the shop's order: heart, ring multiplier, gem, score multiplier, magnet.
constexpr std::array<std::string_view, 5> kChestIcons{Sprites::kHeart, Sprites::kRingX2, Sprites::kGem,
                                                      Sprites::kDoubleScore, Sprites::kMagnet};

// A card of the shop: picture, name, and what it costs or pays, above its button.
GameObject& AddCard(GameObject& body, std::string name, int column, float row, std::string_view icon,
                    std::string nameTerm) {
    // The column indexes kColumns unchecked, so it must be 0 to 3.
    GameObject& card =
        AddCentred(body, std::move(name), {kColumns[static_cast<size_t>(column)], row}, {0.0f, 0.0f}, kCardSize);
    // The card's background takes no clicks; those are for the button on it.
    AddImage(card, Sprites::kPanel, kCard).raycastTarget = false;
    AddIcon(card, "Icon", {0.5f, 1.0f}, {0.0f, -80.0f}, {130.0f, 130.0f}, icon);
    // An empty term leaves the name out, as for the video cards, which add a taller caption of
    // their own.
    if (!nameTerm.empty()) {
        AddCaptionAt(card, "Name", {0.5f, 1.0f}, {0.0f, -180.0f}, {310.0f, 60.0f}, std::move(nameTerm), 38);
    }
    return card;
}

// "250" beside the currency's icon.
void AddPrice(GameObject& card, std::string_view currency, std::string amount) {
    AddIcon(card, "PriceIcon", {0.5f, 0.0f}, {-55.0f, 130.0f}, {50.0f, 50.0f}, currency);
    // Left-aligned, so amounts of any length start at the same distance from the icon.
    AddLabelAt(card, "Price", {0.5f, 0.0f}, {55.0f, 130.0f}, {150.0f, 56.0f}, std::move(amount), 44, kGold,
               TextAnchor::MiddleLeft);
}

// An empty caption term is for buttons that carry something else: the play icon on video cards,
// the timer text on chest and gift.
Button& AddCardButton(GameObject& card, std::string name, std::string captionTerm, Color color) {
    return AddCentredButton(card, std::move(name), {0.5f, 0.0f}, {0.0f, 50.0f}, {290.0f, 80.0f}, Sprites::kButton,
                            std::move(captionTerm), color);
}

// One item for sale as data: what the card shows, which ShopManager operation the button calls,
// and which field receives the notice. The pointer to member lets one loop fill a different field
// for each item.
struct ItemCard {
    const char* card;
    const char* button;
    std::string_view icon;
    const char* nameTerm;
    std::string_view currency;
    int price;
    const char* operation;
    const char* notice;
    Ref<GameObject> ShopManager::*noticeField;
};

// The position in this table is the column, so there can be no more entries than kColumns has.
// Prices come from ShopManager's constants, which keeps the labels in step with them.
const std::array<ItemCard, 4> kItemCards{{
    {"HeartCard", "BuyOneHeartButton", Sprites::kHeart, "UI.Inventory.HeartName", Sprites::kGem,
     ShopManager::kHeartPrice, "BuyOneHeart", "BuyOneHeartUI", &ShopManager::BuyOneHeartUI},
    {"RingMultiplierCard", "BuyOneDoubleRingButton", Sprites::kRingX2, "UI.Inventory.CoinMultiplierName",
     Sprites::kRing, ShopManager::kDoubleRingPrice, "BuyOneDoubleRing", "BuyOneDoubleRingUI",
     &ShopManager::BuyOneDoubleRingUI},
    {"MagnetCard", "BuyMagnetButton", Sprites::kMagnet, "UI.Inventory.MagnetName", Sprites::kRing,
     ShopManager::kMagnetPrice, "BuyMagnet", "BuyMagnetUI", &ShopManager::BuyMagnetUI},
    {"DoubleScoreCard", "BuyDoubleScoreButton", Sprites::kDoubleScore, "UI.Inventory.ScoreMultiplierName",
     Sprites::kGem, ShopManager::kDoubleScorePrice, "BuyDoubleScore", "BuyDoubleScoreUI",
     &ShopManager::BuyDoubleScoreUI},
}};

// Builds each item's card together with its notice. For i = 2 the magnet card lands at 0.625 of
// the width, its button calls BuyMagnet, and its notice goes into shop.BuyMagnetUI.
void BuildItemCards(GameObject& body, GameObject& root, ShopManager& shop, MainMenuManager* menu) {
    for (size_t i = 0; i < kItemCards.size(); ++i) {
        const ItemCard& item = kItemCards[i];
        GameObject& card = AddCard(body, item.card, static_cast<int>(i), kItemsRow, item.icon, item.nameTerm);
        AddPrice(card, item.currency, std::to_string(item.price));
        BindClick(AddCardButton(card, item.button, "UI.Shop.Buy", kGreen), menu, shop, item.operation);
        // The member access binds tighter than the pointer-to-member operator, so this picks the
        // field named by the item and assigns it on the shop.
        shop.*item.noticeField = AddNotice(root, item.notice, item.icon, "UI.Shop.ItemReceived", "+1");
    }
    // A refusal depends on the currency, not on the item, so these two are made once, outside the
    // loop.
    shop.NotEnoughRingsUI = AddNotice(root, "NotEnoughRingsUI", Sprites::kRing, "UI.Common.NotEnoughRings", "");
    shop.NotEnoughGemsUI = AddNotice(root, "NotEnoughGemsUI", Sprites::kGem, "UI.Common.NotEnoughGems", "");
}

// A video card: its caption says what the video pays.
void AddAdCard(GameObject& body, std::string name, int column, std::string captionTerm, std::string buttonName,
               ShopManager& shop, std::string operation, MainMenuManager* menu) {
    // No name term is passed, because the usual name line is too low for this caption; a box 120
    // high is added below instead.
    GameObject& card = AddCard(body, std::move(name), column, kRewardsRow, Sprites::kVideo, {});
    AddCaptionAt(card, "Name", {0.5f, 0.0f}, {0.0f, 160.0f}, {310.0f, 120.0f}, std::move(captionTerm), 36);
    Button& button = AddCardButton(card, std::move(buttonName), {}, kSky);
    AddIcon(button.gameObject(), "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f}, Sprites::kPlay);
    BindClick(button, menu, shop, std::move(operation));
}

// "+N" for a notice. Appended rather than `"+" + std::to_string(n)`, whose inlined insert GCC 12
// misreads as an overlapping copy (-Wrestrict) in release builds.
std::string Gained(int amount) {
    std::string text = "+";
    text += std::to_string(amount);
    return text;
}

// Takes columns 0 and 1 of the rewards row; BuildTimerCards takes 2 and 3.
void BuildAdCards(GameObject& body, GameObject& root, ShopManager& shop, MainMenuManager* menu) {
    AddAdCard(body, "WatchAdRingsCard", 0, "UI.Shop.WatchAdRings", "WatchAdRingsButton", shop, "WatchAdRings", menu);
    shop.WatchAdRingsUI = AddNotice(root, "WatchAdRingsUI", Sprites::kRing, "UI.Shop.RingsReceived",
                                    Gained(ShopManager::kAdRings));
    AddAdCard(body, "WatchAdGemCard", 1, "UI.Shop.WatchAdGems", "WatchAdGemButton", shop, "WatchAdGem", menu);
    shop.WatchAdGemUI = AddNotice(root, "WatchAdGemUI", Sprites::kGem, "UI.Shop.GemsReceived",
                                  Gained(ShopManager::kAdGems));
}

// A timer button of the reward timer service; its label shows the wait left or "Ready".
void AddTimerButton(GameObject& card, std::string name, TimerButtonID id, MainMenuManager* menu) {
    Button& button = AddCardButton(card, std::move(name), {}, kGold);
    GameObject& label = AddCentred(button.gameObject(), "TimerText", {0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 70.0f});
    RewardTimerButton& timer = button.gameObject().AddComponent<RewardTimerButton>();
    // The id ties the button to one timer of the service, so the chest and the gift need different
    // ones.
    timer.buttonID = id;
    timer.timerText = AddText(label, "", 44, TextAnchor::MiddleCenter, kDark);
    // The click sound needs the menu controller and is left out without one; the press is bound to
    // the timer either way.
    if (menu) button.onClick.AddListener(*menu, "ClickSFX");
    button.onClick.AddListener(timer, "Press");
}

void BuildTimerCards(GameObject& body, GameObject& root, ShopManager& shop, MainMenuManager* menu) {
    GameObject& chest = AddCard(body, "LuckyChestCard", 2, kRewardsRow, Sprites::kChest, "UI.Shop.LuckyChest");
    AddPrice(chest, Sprites::kRing, std::to_string(ShopManager::kLuckyChestPrice));
    AddTimerButton(chest, "LuckyChestButton", TimerButtonID::RewardButton, menu);
    // The notices are pushed in the order of kChestIcons, so an outcome's number is its index in
    // luckyChestItems: 2 is the gem.
    for (size_t i = 0; i < kChestIcons.size(); ++i) {
        shop.luckyChestItems.push_back(
            AddNotice(root, "LuckyChestItem" + std::to_string(i), kChestIcons[i], "UI.Shop.YouFound", "+1"));
    }

    GameObject& gift = AddCard(body, "EverydayRewardCard", 3, kRewardsRow, Sprites::kGift, "UI.Shop.EverydayReward");
    // The gift has no price, so its description takes the height at which the chest shows one.
    AddCaptionAt(gift, "Description", {0.5f, 0.0f}, {0.0f, 130.0f}, {310.0f, 56.0f},
                 "UI.Shop.EverydayRewardDescription", 30, kGrey);
    AddTimerButton(gift, "EverydayRewardButton", TimerButtonID::SurpriseButton, menu);
    // Notice i shows the amount of EverydayRings(i), for i from 0 to 5. If the number of daily
    // amounts changes, this bound has to change with it.
    for (int i = 0; i < 6; ++i) {
        shop.EverydayRewards.push_back(AddNotice(root, "EverydayReward" + std::to_string(i), Sprites::kRing,
                                                 "UI.Shop.RingsReceived",
                                                 Gained(ShopManager::EverydayRings(i))));
    }
}

// Asks the sound bank directly instead of going through RunSound, and stores whatever Get returns.
void WireSounds(ShopManager& shop, World& world) {
    SoundBank& sounds = world.Server<SoundBank>();
    shop.openLuckyChestSFX = sounds.Get("ChestOpen");
    shop.errorSFX = sounds.Get("Error");
    shop.buySFX = sounds.Get("Buy");
    shop.adRewardSFX = sounds.Get("Reward");
}
}  // namespace

ShopPanel BuildShopPanel(GameObject& canvas, MainMenuManager* menuController) {
    const MenuPanelFrame frame = AddMenuPanel(canvas, "ShopUI", "UI.Shop.Title", "CloseShopButton");
    GameObject& root = *frame.root;
    // Added ahead of ShopManager, so the sound source is already on the root when that component
    // arrives.
    AddSoundSource(root);
    ShopManager& shop = root.AddComponent<ShopManager>();
    shop.ShopUI = root;
    shop.shopUIAnim = *frame.animator;
    WireSounds(shop, canvas.world());
    BindClick(*frame.closeButton, menuController, shop, "DisableShopUI");

    // The result hands the caller references to the parts it works with later, such as the three
    // balance labels, so it needn't search the panel by name.
    ShopPanel panel;
    panel.root = root;
    panel.animator = *frame.animator;
    panel.shop = shop;
    panel.ringsText = AddBalance(*frame.body, "Rings", {0.5f, 1.0f}, {-170.0f, -175.0f}, Sprites::kRing, kGold);
    panel.gemsText = AddBalance(*frame.body, "Gems", {0.5f, 1.0f}, {170.0f, -175.0f}, Sprites::kGem, kSky);
    panel.heartsText = AddBalance(*frame.body, "Hearts", {0.5f, 1.0f}, {510.0f, -175.0f}, Sprites::kHeart, kWhite);
    // The three builders get both the body, for their cards, and the root, for their notices, and
    // need the shop created above.
    BuildItemCards(*frame.body, root, shop, menuController);
    BuildAdCards(*frame.body, root, shop, menuController);
    BuildTimerCards(*frame.body, root, shop, menuController);
    return panel;
}
