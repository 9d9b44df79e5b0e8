/*
 * Drives the main menu through its buttons and compares three things after each action: what the
 * screen shows, what the saved game holds and which sounds were played. A test first writes the
 * saved values it depends on, then calls OpenMenu, then clicks and lets time pass. Time matters
 * throughout, since panels outlive the press that closes them and balances count up to a stored
 * value. Looking up a language code is tested on its own, without a menu.
 */
#include <optional>
#include <string>

#include "Assets/Looks/RunnerFigures.h"
#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/MenuLanguages.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Services/AdService.h"
#include "Platform/Services/Localization.h"
#include "Platform/UI/Image.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

class MainMenuTest : public ::testing::Test {
protected:
    // Call this after setting the saved values the menu is to start from. The extra step gives the
    // new scene one frame before anything is read.
    void OpenMenu() {
        game.Launch(1);
        game.Step();
    }
    MainMenuManager& menu() { return *game.world.FindObjectOfType<MainMenuManager>(); }
    // Gives the name of the sprite, not the picture itself, so looks are compared as strings.
    std::string Picture(std::string_view name) { return game.FindAny(name)->GetComponent<Image>()->sprite; }
    // Moves the game clock on before it looks, so calls in a row add up: 0.45 and then 0.1 looks
    // at 0.55 seconds.
    bool ShownAfter(std::string_view panel, float seconds) {
        game.RunSeconds(seconds);
        return game.Shown(panel);
    }

    FlowTestWorld game;
};

TEST_F(MainMenuTest, TheFirstStartShowsTheSavedGameAndOffersTheWelcomeRewardHalfASecondLater) {
    game.saved().Set(SavedKeys::Username, "Ann");
    OpenMenu();
    EXPECT_EQ(game.TextOf("UserNameText"), "Ann");
    EXPECT_EQ(game.TextOf("Coins/Text"), "0");
    EXPECT_EQ(game.TextOf("Gems/Text"), "0");
    EXPECT_EQ(Picture("PlayerImage"), "Character0");
    const AudioSource* music = AudioManager::instance.Get()->audioSource.Get();
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name(), "MenuMusic");
    // The registry has to hold the notification object of the scene now loaded.
    EXPECT_EQ(game.registry()->achievementUnlockedNotif.Get(), game.Find("AchievementUnlocked"));

    // The two looks, at about 0.45 and 0.55 seconds, close in on the half second from both sides.
    EXPECT_FALSE(ShownAfter("WelcomeReward", 0.45f));
    EXPECT_TRUE(ShownAfter("WelcomeReward", 0.1f));
    ASSERT_TRUE(game.Click("ClaimWelcomRewardButton"));
    // The store has the whole gift at once; only the labels take time to reach it.
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 500);
    EXPECT_EQ(game.Stored(SavedKeys::Gems), 5);
    EXPECT_EQ(game.Stored(SavedKeys::Heart), 2);
    EXPECT_EQ(game.Stored(SavedKeys::WelcomReward), 1);
    EXPECT_EQ(game.CountSound("Reward"), 1);
    EXPECT_TRUE(ShownAfter("WelcomeReward", 0.2f));
    // The gift counts up on the balances.
    const int counting = std::stoi(game.TextOf("Coins/Text"));
    // About 0.2 seconds after the claim the label is on its way between 0 and 500, although 500 is
    // already stored.
    EXPECT_GT(counting, 0);
    EXPECT_LT(counting, 500);
    // The panel was still there at 0.2 seconds and is gone at 0.3, so it closes after its
    // animation and not with the click.
    EXPECT_FALSE(ShownAfter("WelcomeReward", 0.1f));
    game.RunSeconds(0.6f);
    EXPECT_EQ(game.TextOf("Coins/Text"), "500");
    EXPECT_EQ(game.TextOf("Gems/Text"), "5");

    // Loading the scene again gives the menu a fresh start with the reward marked as claimed; one
    // second is twice the delay of the offer.
    game.world.LoadScene(1);
    game.Step();
    EXPECT_FALSE(ShownAfter("WelcomeReward", 1.0f)) << "claimed once, offered never again";
}

TEST_F(MainMenuTest, TheSelectedCharacterShowsItsPicture) {
    game.saved().Set(SavedKeys::SelectedPlayer, 2);
    OpenMenu();
    EXPECT_EQ(Picture("PlayerImage"), "Character2");
}

// The free gem is paid by a rewarded video watched to the end, never by the press alone.
TEST_F(MainMenuTest, AFreeGemComesOnlyWithAVideoWatchedToTheEnd) {
    game.saved().Set(SavedKeys::Gems, 7);
    OpenMenu();
    AdService& ads = game.world.Server<AdService>();
    ASSERT_TRUE(game.Click("ClaimGemButton"));
    EXPECT_EQ(game.Stored(SavedKeys::Gems), 7) << "the press alone pays nothing";
    ASSERT_TRUE(ads.IsShowing());
    // False ends the video as skipped, true as watched to the end. The showing has to be ended
    // here before the button can be tried afresh.
    ASSERT_TRUE(ads.EndShowing(false));
    game.Step();
    EXPECT_EQ(game.Stored(SavedKeys::Gems), 7) << "a skipped video pays nothing";

    ASSERT_TRUE(game.Click("ClaimGemButton"));
    ASSERT_TRUE(ads.EndShowing(true));
    // The balance is read one frame after the video ends, in both the skipped and the watched
    // case.
    game.Step();
    EXPECT_EQ(game.Stored(SavedKeys::Gems), 8);
    game.RunSeconds(1.0f);
    EXPECT_EQ(game.TextOf("Gems/Text"), "8");
    // Two presses and one payment leave one Select, so the sound does not come with every press.
    EXPECT_EQ(game.CountSound("Select"), 1);
}

TEST_F(MainMenuTest, TheStrollWearsTheChosenCharacterAndStepsOutWhileTheCharacterPanelIsOpen) {
    game.saved().Set(SavedKeys::Girl, 1);
    OpenMenu();
    // The pointer is kept for the whole test, which holds because the scene is not loaded again in
    // between.
    const auto* walker = game.FindAny("StrollingCharacter")->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(walker->mesh, "Boy");
    EXPECT_TRUE(walker->visible);

    ASSERT_TRUE(game.Click("CharactersButton"));
    game.RunSeconds(0.2f);
    EXPECT_FALSE(walker->visible) << "it would walk behind the panel's models";
    ASSERT_TRUE(game.Click("ShowPlayer1Button"));
    ASSERT_TRUE(game.Click("SelectPlayer1Button"));
    game.Step();
    // The figure changes its mesh while it is still hidden, so it already wears the choice when it
    // comes back.
    EXPECT_EQ(walker->mesh, "Girl");
    EXPECT_EQ(walker->sharedMaterial.name, FigureMaterial(1, false).name);
    ASSERT_TRUE(game.Click("CloseCharactersButton"));
    // Half a second outlasts the closing of the panel, after which the walker may be seen again.
    game.RunSeconds(0.5f);
    EXPECT_TRUE(walker->visible);

    // The skin is written straight to the store with no click, so the walker has to pick it up
    // from there while the menu is running.
    game.saved().Set(PlayerSkinSelectedKey(1), 1);
    game.Step();
    EXPECT_EQ(walker->sharedMaterial.name, FigureMaterial(1, true).name);
}

// The second button is null for a panel that one press opens. With two, the first opens a panel
// that stays open beneath and is closed last.
struct PanelCase {
    const char* open;  // buttons pressed to open it, in order
    const char* open2;
    const char* close;
    const char* panel;
};

TEST_F(MainMenuTest, PanelsCloseWithTheirAnimationAndGoAQuarterSecondLater) {
    const PanelCase cases[] = {
        {"SettingsButton", nullptr, "CloseSettingsButton", "SettingsUI"},
        {"LeaderboardButton", nullptr, "CloseLeaderboardButton", "LeaderboardUI"},
        {"SettingsButton", "LanguagePanelButton", "CloseLanguageButton", "LanguageUI"},
    };
    // Marking the welcome reward as claimed keeps its offer from opening over the panels half a
    // second into the test.
    game.saved().Set(SavedKeys::WelcomReward, 1);
    OpenMenu();
    for (const PanelCase& panel : cases) {
        SCOPED_TRACE(panel.panel);
        ASSERT_TRUE(game.Click(panel.open));
        if (panel.open2) {
            ASSERT_TRUE(game.Click(panel.open2));
        }
        game.Step();
        EXPECT_TRUE(game.Shown(panel.panel));
        ASSERT_TRUE(game.Click(panel.close));
        // Read before any step: the click has only set the trigger, and the state changes in the
        // frame that follows.
        EXPECT_EQ(game.FindAny(panel.panel)->GetComponent<Animator>()->CurrentStateName(), "Open")
            << "the trigger is taken at the next animation step";
        game.Step();
        EXPECT_EQ(game.FindAny(panel.panel)->GetComponent<Animator>()->CurrentStateName(), "Closed");
        // Still there at 0.2 seconds and gone at 0.27, which puts the end at about a quarter
        // second.
        EXPECT_TRUE(ShownAfter(panel.panel, 0.2f));
        EXPECT_FALSE(ShownAfter(panel.panel, 0.07f));
        if (panel.open2) {
            // The language panel was opened from the settings, so these have to be closed too
            // before another case can start from the bare menu.
            ASSERT_TRUE(game.Click("CloseSettingsButton"));
        }
        game.RunSeconds(0.3f);
    }
}

// The index is the place in kMenuLanguages, from which the expected flag is taken; the code also
// ends the button's name.
struct LanguageCase {
    const char* code;
    int index;
};

TEST_F(MainMenuTest, TheLanguagePanelChecksTheCurrentLanguageAndClosingShowsItsFlagAndTexts) {
    const LanguageCase cases[] = {{"en-US", 0}, {"es", 1}, {"pt", 2}, {"ru", 3}, {"ja", 4}, {"ko", 5}};
    game.saved().Set(SavedKeys::WelcomReward, 1);
    OpenMenu();
    ASSERT_TRUE(game.Click("SettingsButton"));
    Localization& texts = game.world.Server<Localization>();
    for (const LanguageCase& language : cases) {
        SCOPED_TRACE(language.code);
        // The language is changed behind the menu's back before the panel opens, so the mark has
        // to be set from the current language and not from an earlier click.
        ASSERT_TRUE(texts.SetLanguage(language.code));
        ASSERT_TRUE(game.Click("LanguagePanelButton"));
        EXPECT_EQ(game.FindAny("LanguageUI/Panel")->GetComponent<Image>()->color.a, 1.0f)
            << "opaque over the settings beneath";
        // Every button is looked at, so a mark left on the previous language fails as surely as a
        // missing one.
        for (size_t i = 0; i < kMenuLanguages.size(); ++i) {
            const std::string button = "LanguageButton_" + std::string(kMenuLanguages[i].code) + "/Check";
            EXPECT_EQ(game.FindAny(button)->activeSelf(), static_cast<int>(i) == language.index) << button;
        }
        // The mark follows a choice made while the panel is open at once.
        ASSERT_TRUE(game.Click("LanguageButton_pt"));
        EXPECT_TRUE(game.FindAny("LanguageButton_pt/Check")->activeSelf());
        // Choosing pt takes the mark off the case's own language, except in the pt case, where
        // both are the same button and it stays.
        EXPECT_EQ(game.FindAny("LanguageButton_" + std::string(language.code) + "/Check")->activeSelf(),
                  std::string_view(language.code) == "pt");
        // Back to the case's language, as the flag and texts checked after closing are compared
        // with it.
        ASSERT_TRUE(game.Click(std::string("LanguageButton_") + language.code));
        EXPECT_TRUE(game.FindAny("LanguageButton_" + std::string(language.code) + "/Check")->activeSelf());
        ASSERT_TRUE(game.Click("CloseLanguageButton"));
        EXPECT_EQ(Picture("Flag"), kMenuLanguages[static_cast<size_t>(language.index)].flag);
        // The registry keeps translated texts, so they have to be renewed when the language
        // changes. The one at index 1 is a numbered title: the translated word followed by " 2".
        EXPECT_EQ(game.registry()->achievements[1].display, texts.Translate("UI.ACH.Master.text") + " 2");
        EXPECT_EQ(game.registry()->achievements[6].description, texts.Translate("UI.ACH.SpendthriftDescription"));
        // Lets the closing panel go before the next case presses the button that opens it.
        game.RunSeconds(0.3f);
    }
}

// There is no fallback from a region to its language: "pt-BR" does not find "pt", nor "en" the
// listed "en-US". Case counts too, and an unknown or empty code gives no index rather than 0.
TEST(MenuLanguageTest, CodesAreComparedExactly) {
    EXPECT_EQ(MenuLanguageIndex("pt"), 2);
    EXPECT_EQ(MenuLanguageIndex("ko"), 5);
    for (const char* other : {"fr", "PT", "pt-BR", "en", "en-us", ""})
        EXPECT_EQ(MenuLanguageIndex(other), std::nullopt) << other;
}

TEST_F(MainMenuTest, TheResetAsksFirstThenErasesTheStoreAndTheRegistryForgetsItsProgress) {
    game.saved().Set(SavedKeys::Rings, 900);
    game.saved().Set(SavedKeys::Gems, 12);
    game.saved().Set(SavedKeys::Username, "Ann");
    game.saved().Set(SavedKeys::SelectedPlayer, 2);
    game.saved().Set(SavedKeys::WelcomReward, 1);
    // Stored before the menu opens, so the registry can take the 40 into memory; the end of the
    // test checks that it lets go of it.
    game.saved().Set(AchievementCurrentKey("ACH_STUBBORN"), 40);
    OpenMenu();
    ASSERT_TRUE(game.Click("SettingsButton"));
    ASSERT_TRUE(game.Click("ResetGameButton"));
    EXPECT_TRUE(game.Shown("ResetConfirmation"));
    ASSERT_TRUE(game.Click("ResetCancelButton"));
    EXPECT_FALSE(game.Shown("ResetConfirmation"));
    // Cancelling must leave the store as it was; only the second round confirms.
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 900);

    ASSERT_TRUE(game.Click("ResetGameButton"));
    ASSERT_TRUE(game.Click("ResetConfirmButton"));
    EXPECT_FALSE(game.Shown("ResetConfirmation"));
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 0);
    EXPECT_EQ(game.Stored(SavedKeys::WelcomReward), 0);
    // The screen shows the empty saved game at once, and the settings close to show it.
    EXPECT_EQ(game.TextOf("Coins/Text"), "0");
    EXPECT_EQ(game.TextOf("Gems/Text"), "0");
    // With the name erased, the label falls back to "Username".
    EXPECT_EQ(game.TextOf("UserNameText"), "Username");
    EXPECT_EQ(Picture("PlayerImage"), "Character0");
    EXPECT_FALSE(ShownAfter("SettingsUI", 0.3f));

    // One step of progress after the reset must store 1. A registry that still remembered the old
    // 40 would write 41.
    game.registry()->AddAchievementProgress("ACH_STUBBORN", 1);
    EXPECT_EQ(game.saved().Get(AchievementCurrentKey("ACH_STUBBORN")), 1) << "no old progress written back";
}

}  // namespace
