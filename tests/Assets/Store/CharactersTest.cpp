// The character panel: showing, buying and selecting characters, and each one's dark skin.
#include <algorithm>

#include "Assets/Looks/RunnerFigures.h"
#include "Assets/Scripts/CharacterCustomizer.h"
#include "Assets/Scripts/SkinCustomizer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "tests/Assets/Store/StoreTestWorld.h"

namespace {

// The fixture owns one StoreTestWorld, and GoogleTest builds a new fixture for each test. Tests
// prepare saved keys first, then call Open, then press buttons by name and compare the scene with
// the saved game.
class CharactersTest : public ::testing::Test {
protected:
    // Writes the two balances, launches the menu and opens the panel. OpenMenu overwrites Rings
    // and Gems, so a test passes those as arguments. Other keys, such as an owned character, can
    // be set before this call and survive it.
    void Open(int rings = 0, int gems = 0) {
        game.OpenMenu(rings, gems);
        game.OpenPanel("CharactersButton");
        game.Step();  // the shown model's skin choice starts
    }
    CharacterCustomizer& customizer() { return *game.world.FindObjectOfType<CharacterCustomizer>(); }
    // An object that is not found, or that has no Button, counts as not pressable. A false answer
    // therefore does not prove that the button exists.
    bool Pressable(std::string_view name) {
        const GameObject* object = game.FindAny(name);
        const Button* button = object ? object->GetComponent<Button>() : nullptr;
        return button && button->IsInteractable();
    }
    // The true argument includes inactive children, so a model that is hidden can be read as well.
    // The pointers are used unchecked, so the index must belong to an existing model.
    const Material& Worn(int index) {
        GameObject* model = game.FindAny("PlayerModel" + std::to_string(index));
        return model->GetComponentInChildren<SkinnedMeshRenderer>(true)->sharedMaterial;
    }
    // Reads which skin is chosen (0 default, 1 dark). Whether the dark one is owned is a separate
    // value under PlayerSkinKey.
    int Skin(int index) { return game.saved().Get(PlayerSkinSelectedKey(index)); }
    std::string SelectCaption(int index) { return game.TextOf("SelectPlayer" + std::to_string(index) + "Button/Label"); }
    std::string Card(int index) {
        return game.FindAny("ShowPlayer" + std::to_string(index) + "Button/Portrait")->GetComponent<Image>()->sprite;
    }

    StoreTestWorld game;
};

TEST_F(CharactersTest, AtFirstLaunchCharacterZeroIsShownAndSavedAndNothingIsForSale) {
    Open();
    EXPECT_TRUE(game.Shown("PlayerModel0"));
    EXPECT_FALSE(game.Shown("PlayerModel1"));
    EXPECT_TRUE(game.FindAny("ShowPlayer0Button")->transform.Find("SavedMarker")->gameObject.activeSelf());
    // Both buttons are dead for different reasons: character 0 is already the saved one, and it is
    // also the one on show.
    EXPECT_FALSE(Pressable("SelectPlayer0Button"));
    EXPECT_FALSE(Pressable("ShowPlayer0Button"));
    EXPECT_FALSE(game.Shown("BuyGirlButton"));
    EXPECT_FALSE(game.Shown("BuyHeroButton"));
}

TEST_F(CharactersTest, ThePanelClearsTheMainScreenForTheModelsAndBringsBackOnlyWhatShowed) {
    Open();
    EXPECT_FALSE(game.Shown("PlayButton"));
    EXPECT_FALSE(game.Shown("Title"));
    ASSERT_TRUE(game.Click("CloseCharactersButton"));
    // Half a second outlasts the closing animation, after which the main screen is restored.
    game.RunSeconds(0.5f);
    EXPECT_FALSE(game.Shown("CharactersUI"));
    EXPECT_TRUE(game.Shown("PlayButton"));
    EXPECT_TRUE(game.Shown("Title"));
    EXPECT_FALSE(game.Shown("ShopUI")) << "a panel that was closed stays closed";
}

TEST_F(CharactersTest, ACharacterNotOwnedShowsItsBuyButtonAndCannotBeSelected) {
    Open();
    ASSERT_TRUE(game.Click("ShowPlayer1Button"));
    game.Step();
    EXPECT_TRUE(game.Shown("PlayerModel1"));
    EXPECT_FALSE(game.Shown("PlayerModel0"));
    EXPECT_TRUE(game.Shown("BuyGirlButton"));
    EXPECT_TRUE(game.Shown("SelectPlayer1Button"));
    EXPECT_FALSE(Pressable("SelectPlayer1Button")) << "not pressable while its buy button shows";

    // Calling the method directly goes around the disabled button, so SelectPlayer itself has to
    // refuse. The stored value and the customizer's own savedPlayer must both stay at 0, with one
    // Error and no Select sound.
    customizer().SelectPlayer();  // even when reached another way
    EXPECT_EQ(game.Stored(SavedKeys::SelectedPlayer), 0);
    EXPECT_EQ(customizer().savedPlayer, 0);
    EXPECT_EQ(game.CountSound("Error"), 1);
    EXPECT_EQ(game.CountSound("Select"), 0);
}

TEST_F(CharactersTest, BuyingACharacterTakes500RingsSelectsItAndCountsTowardsTwoAchievements) {
    // Exactly the price: 500 - 500 leaves the 0 rings checked below.
    Open(500);
    ASSERT_TRUE(game.Click("ShowPlayer2Button"));
    ASSERT_TRUE(game.Click("BuyHeroButton"));
    game.Step();
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 0);
    EXPECT_EQ(game.Stored(SavedKeys::Hero), 1);
    EXPECT_EQ(game.Stored(SavedKeys::SelectedPlayer), 2);
    EXPECT_FALSE(game.Shown("BuyHeroButton"));
    EXPECT_FALSE(Pressable("SelectPlayer2Button")) << "it is the saved one now";
    const std::vector<std::string> sounds = game.Recorded("sound", "clip");
    const auto select = std::find(sounds.begin(), sounds.end(), "Select");
    ASSERT_NE(select, sounds.end());
    // The search for Buy begins at the Select already found, so a Buy played before it would not
    // satisfy the check.
    EXPECT_NE(std::find(select, sounds.end(), "Buy"), sounds.end()) << "select first, then buy";
    EXPECT_EQ(game.registry()->FindAchievement("ACH_COMPLETIST")->current, 1);
    EXPECT_EQ(game.registry()->FindAchievement("ACH_SPENDTHRIFT")->current, 500);

    // Showing another character and coming back makes the panel decide again whether the buy
    // button is needed.
    ASSERT_TRUE(game.Click("ShowPlayer0Button"));
    ASSERT_TRUE(game.Click("ShowPlayer2Button"));
    EXPECT_FALSE(game.Shown("BuyHeroButton")) << "bought stays bought";
}

TEST_F(CharactersTest, TooFewRingsStillShowTheCharacterAndChangeNothing) {
    // One ring short of the price. BuyGirl is called while character 0 is on show, so the call has
    // to bring up model 1 itself before it refuses.
    Open(499);
    customizer().BuyGirl();
    EXPECT_TRUE(game.Shown("PlayerModel1"));
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 499);
    EXPECT_EQ(game.Stored(SavedKeys::Girl), 0);
    EXPECT_EQ(game.Stored(SavedKeys::SelectedPlayer), 0);
    EXPECT_EQ(game.CountSound("Error"), 1);
}

// A select button that cannot be pressed tells the player what is missing.
TEST_F(CharactersTest, ASelectButtonOfACharacterNotOwnedSaysWhyItCannotBePressed) {
    Open(499);
    EXPECT_EQ(SelectCaption(0), "Selected");
    ASSERT_TRUE(game.Click("ShowPlayer1Button"));
    // The caption already gives the reason on showing, before any purchase is tried. The single
    // Error sound counted below therefore belongs to the refused purchase.
    EXPECT_EQ(SelectCaption(1), "Not enough rings");
    ASSERT_TRUE(game.Click("BuyGirlButton"));
    EXPECT_EQ(SelectCaption(1), "Not enough rings") << "the refused purchase says why";
    EXPECT_EQ(game.CountSound("Error"), 1);

    // The balance changes behind the open panel. Showing character 2 next must read the new 500
    // and offer the purchase instead of repeating the shortage.
    game.saved().Set(SavedKeys::Rings, 500);
    ASSERT_TRUE(game.Click("ShowPlayer2Button"));
    EXPECT_EQ(SelectCaption(2), "Buy to select");
    EXPECT_FALSE(Pressable("SelectPlayer2Button"));
    ASSERT_TRUE(game.Click("BuyHeroButton"));
    EXPECT_EQ(SelectCaption(2), "Selected");
}

TEST_F(CharactersTest, TheSavedCharactersButtonStillReadsSelectedWhenThePanelOpensAgain) {
    game.saved().Set(SavedKeys::Girl, 1);
    Open();
    ASSERT_TRUE(game.Click("ShowPlayer1Button"));
    EXPECT_EQ(SelectCaption(1), "Select");
    ASSERT_TRUE(game.Click("SelectPlayer1Button"));
    EXPECT_EQ(SelectCaption(1), "Selected");
    ASSERT_TRUE(game.Click("CloseCharactersButton"));
    game.RunSeconds(0.5f);
    ASSERT_FALSE(game.Shown("CharactersUI"));

    // Reopens with OpenPanel, because Open would launch the menu again and the test is about a
    // second opening within the same scene.
    game.OpenPanel("CharactersButton");
    game.Step();
    EXPECT_TRUE(game.Shown("SelectPlayer1Button"));
    EXPECT_EQ(SelectCaption(1), "Selected");
}

TEST_F(CharactersTest, ACardShowsTheDarkPictureOnceItsCharacterWearsABoughtDarkSkin) {
    game.saved().Set(SavedKeys::Hero, 1);
    // Owning the skin and wearing it are stored apart, and the dark picture on the card is
    // expected with both set.
    game.saved().Set(PlayerSkinKey(2), 1);
    game.saved().Set(PlayerSkinSelectedKey(2), 1);
    Open(0, 4);
    // Character 0 is the model on show, so the card of character 2 has to get its picture from the
    // saved keys and not from a running model.
    EXPECT_EQ(Card(2), "Character2Dark") << "before its model has ever shown";
    EXPECT_EQ(Card(0), "Character0");
    ASSERT_TRUE(game.Click("DarkSkin0Button"));
    EXPECT_EQ(Card(0), "Character0") << "a preview is not the character's look yet";
    // The four gems passed to Open are exactly the price, so the purchase goes through and the
    // card changes with it.
    ASSERT_TRUE(game.Click("BuyDarkSkin0Button"));
    EXPECT_EQ(Card(0), "Character0Dark");
    ASSERT_TRUE(game.Click("DefaultSkin0Button"));
    EXPECT_EQ(Card(0), "Character0");
}

TEST_F(CharactersTest, AnOwnedCharacterIsSelectedAndTheMarkerMovesToIt) {
    game.saved().Set(SavedKeys::Girl, 1);
    Open();
    ASSERT_TRUE(game.Click("ShowPlayer1Button"));
    EXPECT_FALSE(game.Shown("BuyGirlButton"));
    ASSERT_TRUE(game.Click("SelectPlayer1Button"));
    game.Step();
    EXPECT_EQ(game.Stored(SavedKeys::SelectedPlayer), 1);
    EXPECT_EQ(game.CountSound("Select"), 1);
    const GameObject* show0 = game.FindAny("ShowPlayer0Button");
    const GameObject* show1 = game.FindAny("ShowPlayer1Button");
    // The marker is read by position here, as the first child of the button. A child placed ahead
    // of it would change what these two lines test.
    EXPECT_FALSE(show0->transform.GetChild(0).gameObject.activeSelf());
    EXPECT_TRUE(show1->transform.GetChild(0).gameObject.activeSelf());
}

TEST_F(CharactersTest, TheDarkSkinIsTriedOnFreeAndStoredOnlyOnceBought) {
    Open(0, 3);
    ASSERT_TRUE(game.Click("DarkSkin0Button"));
    // Materials are compared by name with the dark material that FigureMaterial gives for the same
    // character.
    EXPECT_EQ(Worn(0).name, FigureMaterial(0, true).name) << "the preview shows the dark look";
    EXPECT_TRUE(game.Shown("BuyDarkSkin0Button"));
    EXPECT_EQ(Skin(0), 0) << "a preview stores nothing, so the run keeps the default";
    // The pointer is kept for the rest of the test, and the hair picture is read again through it
    // after the default skin returns: HairYellow with the dark look, HairBlue with the default
    // one.
    const GameObject* hair = game.FindAny("Hair");
    EXPECT_EQ(hair->GetComponent<Image>()->sprite, "HairYellow");

    ASSERT_TRUE(game.Click("BuyDarkSkin0Button"));
    EXPECT_EQ(game.Stored(SavedKeys::Gems), 3) << "three gems are not enough";
    EXPECT_EQ(game.CountSound("Error"), 1);
    EXPECT_EQ(game.TextOf("BuyDarkSkin0Button/Label"), "Not enough gems") << "the press says why it did nothing";
    // Trying the skin on again resets the caption, which would otherwise keep showing the earlier
    // refusal.
    ASSERT_TRUE(game.Click("DarkSkin0Button"));
    EXPECT_EQ(game.TextOf("BuyDarkSkin0Button/Label"), "Buy") << "a new try offers the purchase again";

    // One more gem reaches the price: 4 - 4 leaves 0. The gem balance is then empty, so the later
    // choice of the dark skin cannot be a second purchase.
    game.saved().Set(SavedKeys::Gems, 4);
    ASSERT_TRUE(game.Click("BuyDarkSkin0Button"));
    EXPECT_EQ(game.Stored(SavedKeys::Gems), 0);
    EXPECT_EQ(game.saved().Get(PlayerSkinKey(0)), 1);
    EXPECT_EQ(Skin(0), 1);
    EXPECT_FALSE(game.Shown("BuyDarkSkin0Button"));
    EXPECT_EQ(game.CountSound("Buy"), 1);

    // Going back to the default clears the choice but not the ownership, which is why the next
    // press on the dark skin stores 1 at once.
    ASSERT_TRUE(game.Click("DefaultSkin0Button"));
    EXPECT_EQ(Skin(0), 0);
    EXPECT_EQ(hair->GetComponent<Image>()->sprite, "HairBlue");
    ASSERT_TRUE(game.Click("DarkSkin0Button"));
    EXPECT_EQ(Skin(0), 1) << "a bought skin is stored when chosen";
    EXPECT_FALSE(game.Shown("BuyDarkSkin0Button"));
}

TEST_F(CharactersTest, AStoredSkinIsRestoredWhenTheModelStarts) {
    // All four keys are written before Open, since the restored model and skin are read from them
    // as the scene starts.
    game.saved().Set(SavedKeys::Hero, 1);
    game.saved().Set(SavedKeys::SelectedPlayer, 2);
    game.saved().Set(PlayerSkinKey(2), 1);
    game.saved().Set(PlayerSkinSelectedKey(2), 1);
    Open();
    EXPECT_TRUE(game.Shown("PlayerModel2"));
    EXPECT_EQ(Worn(2).name, FigureMaterial(2, true).name);
    EXPECT_TRUE(game.FindAny("DarkSkin2Button")->transform.Find("Check")->gameObject.activeSelf());
    EXPECT_FALSE(game.Shown("BuyDarkSkin2Button"));
}

}  // namespace
