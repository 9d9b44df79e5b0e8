/*
 * Builds the menu's front screen, the welcome gift card and the achievement prize notice from the
 * shared UI helpers. BuildMainScreen runs the player card, the balances and the button row in turn
 * on one canvas. Along the way the pictures, texts and panel roots are stored in MainMenuManager,
 * which is how the menu reaches them later. Clicks are bound as operation names in strings, so the
 * compiler cannot catch a misspelt one. The welcome card and the prize notice start inactive.
 */
#include "Assets/Looks/GameIcons.h"
#include "Assets/Prefabs/MenuPanelParts.h"
#include "Assets/Prefabs/MenuScreenPrefabs.h"
#include "Assets/Scripts/LevelFader.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

using namespace UiLook;

namespace {
constexpr Vector2 kMenuButtonSize{230.0f, 200.0f};
// Measured centre to centre: with buttons 230 wide, neighbours stand 20 apart.
constexpr float kMenuButtonPitch = 250.0f;

// A square button of the bottom row: its icon over its caption.
Button& AddMenuButton(GameObject& row, std::string name, float x, std::string_view icon, std::string captionTerm) {
    Button& button =
        AddButton(row, std::move(name), {kBottom, {x, 40.0f}, kMenuButtonSize}, Sprites::kButton, {}, kSky);
    GameObject& object = button.gameObject();
    // The icon hangs from the top and the caption sits on the bottom. At a height of 200 the icon
    // covers 80 to 180 above the lower edge and the caption 14 to 70, so a lower button would push
    // them into each other.
    AddIcon(object, "Icon", kTop, {0.0f, -70.0f}, {100.0f, 100.0f}, icon);
    AddCaptionAt(object, "Label", kBottom, {0.0f, 42.0f}, {210.0f, 56.0f}, std::move(captionTerm), 34, kInk);
    return button;
}

void BuildPlayerCard(GameObject& canvas, MainMenuManager& menu) {
    GameObject& card = AddWidget(canvas, "PlayerCard", {kTopLeft, {30.0f, -30.0f}, {560.0f, 170.0f}});
    AddImage(card, Sprites::kPill, {0.0f, 0.0f, 0.0f, 0.3f}).raycastTarget = false;
    GameObject& picture = AddIcon(card, "PlayerImage", kLeft, {85.0f, 0.0f}, {140.0f, 140.0f}, Sprites::kCharacter0);
    menu.playerImg = picture.GetComponent<Image>();
    // The box spans 160 to 540 of the card's 560, starting just right of the picture, which ends
    // at 155.
    menu.userNameText = AddLabelAt(card, "UserNameText", kLeft, {350.0f, 0.0f}, {380.0f, 100.0f}, "", 52, kWhite,
                                   TextAnchor::MiddleLeft);
    menu.playersSprites = {std::string(Sprites::kCharacter0), std::string(Sprites::kCharacter1),
                           std::string(Sprites::kCharacter2)};
}

void BuildBalances(GameObject& canvas, MainMenuManager& menu) {
    // At the default width of 300, Coins spans 340 to 40 in from the right edge and Hearts 660 to
    // 360, which leaves 20 between them. A wider pill needs new offsets.
    menu.coinText = AddBalance(canvas, "Coins", kTopRight, {-190.0f, -80.0f}, Sprites::kRing, kGold);
    menu.GemText = AddBalance(canvas, "Gems", kTopRight, {-190.0f, -185.0f}, Sprites::kGem, kSky);
    // The hearts a run can be revived with, beside the rings.
    menu.heartText = AddBalance(canvas, "Hearts", kTopRight, {-510.0f, -80.0f}, Sprites::kHeart, kWhite);
    Button& freeGem = AddCentredButton(canvas, "ClaimGemButton", kTopRight, {-190.0f, -285.0f}, {300.0f, 80.0f},
                                       Sprites::kButton, "UI.Menu.FreeGem", kGreen);
    // The gem is the reward of a video watched to the end, never of the press itself.
    freeGem.onClick.AddListener(menu, "WatchAdForGem");
}
}  // namespace

MainScreenButtons BuildMainScreen(GameObject& canvas, MainMenuManager& menu, LevelFader& fader) {
    BuildPlayerCard(canvas, menu);
    BuildBalances(canvas, menu);
    AddLabelAt(canvas, "Title", kTop, {0.0f, -300.0f}, {900.0f, 170.0f}, "Lanedash", 140);

    Button& play = AddCentredButton(canvas, "PlayButton", kCentre, {0.0f, -20.0f}, {520.0f, 170.0f}, Sprites::kButton,
                                    "UI.Menu.Play", kGreen);
    // The click runs on the fader; the menu is passed only for the click sound that comes first.
    BindClick(play, &menu, fader, "StartGame");

    GameObject& row = AddFullScreen(canvas, "MenuButtons");
    // Centres six columns on the screen: column 0 gives -2.5 * 250 = -625 and column 5 gives 625.
    // Another button changes the 2.5, which is half of the last column's index.
    const auto x = [](int column) { return (static_cast<float>(column) - 2.5f) * kMenuButtonPitch; };
    MainScreenButtons buttons;
    buttons.shop = &AddMenuButton(row, "ShopButton", x(0), Sprites::kShop, "UI.Menu.Shop").gameObject();
    buttons.inventory = &AddMenuButton(row, "InventoryButton", x(1), Sprites::kBag, "UI.Menu.Inventory").gameObject();
    buttons.characters =
        &AddMenuButton(row, "CharactersButton", x(2), Sprites::kPerson, "UI.Menu.Characters").gameObject();
    // The one button of the row bound here, since its operation belongs to the menu itself. The
    // other five do nothing until a listener is added through the returned pointers.
    Button& settings = AddMenuButton(row, "SettingsButton", x(3), Sprites::kSettings, "UI.Menu.Settings");
    BindClick(settings, &menu, menu, "EnableSettingsUI");
    buttons.leaderboard =
        &AddMenuButton(row, "LeaderboardButton", x(4), Sprites::kLeaderboard, "UI.Menu.Leaderboard").gameObject();
    buttons.achievements =
        &AddMenuButton(row, "AchievementsButton", x(5), Sprites::kTrophy, "UI.Menu.Achievements").gameObject();
    return buttons;
}

void BuildWelcomeReward(GameObject& canvas, MainMenuManager& menu) {
    GameObject& root = AddFullScreen(canvas, "WelcomeReward");
    AddImage(root, "", kBackdrop);
    root.AddComponent<Animator>(MenuPanelAnimatorController());
    GameObject& card = AddCentred(root, "Card", kCentre, {0.0f, 0.0f}, {900.0f, 660.0f});
    AddImage(card, Sprites::kPanel, kPanel);
    AddCaptionAt(card, "Title", kTop, {0.0f, -80.0f}, {820.0f, 110.0f}, "UI.Welcome.Title", 80, kGold);
    // Measured from the card's centre, the gift covers -25 to 165, the description -155 to -25 and
    // the button's top edge lies at -165, so a taller text box would run into one of them.
    AddIcon(card, "Gift", kCentre, {0.0f, 70.0f}, {190.0f, 190.0f}, Sprites::kGift);
    // Between the gift and the button, clear of both.
    AddCaptionAt(card, "Description", kCentre, {0.0f, -90.0f}, {800.0f, 130.0f}, "UI.Welcome.Description", 44);
    Button& claim = AddCentredButton(card, "ClaimWelcomRewardButton", kBottom, {0.0f, 100.0f}, {420.0f, 130.0f},
                                     Sprites::kButton, "UI.Welcome.Claim", kGreen);
    claim.onClick.AddListener(menu, "ClaimWelcomReward");
    root.SetActive(false);
    menu.welcomReward = root;
}

void BuildPrizeNotice(GameObject& canvas, MainMenuManager& menu) {
    // The amount is fixed text, so it does not follow a change to the prize that is paid out.
    GameObject& notice = AddNotice(canvas, "AchievementPrizeUI", Sprites::kGem, "UI.ACH.PrizeTitle", "+2");
    menu.achievementPrizeUI = notice;
}
