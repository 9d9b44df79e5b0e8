// The achievements list: its fourteen rows, their overlays and tints, and the prize buttons.
#include "Assets/Scripts/AchPrizeButton.h"
#include "Platform/Services/Localization.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "tests/Assets/Store/StoreTestWorld.h"

namespace {

// Opens the menu's achievements panel and reads the rows by name. Rows are filled from the
// registry when the list is built, so a test changes the registry first and then calls OpenList to
// see the effect.
class AchievementListTest : public ::testing::Test {
protected:
    // Calling it again rebuilds the rows; pointers to earlier rows should not be kept across
    // calls.
    void OpenList() {
        game.OpenPanel("AchievementsButton");
        game.Step();
    }
    GameObject& Row(int number) {
        GameObject* row = game.world.Find("AchievementRow" + std::to_string(number));
        // A fatal ASSERT cannot be used here, as googletest allows it only in functions that
        // return void.
        EXPECT_NE(row, nullptr) << number;
        return *row;
    }
    template <class T>
    T* In(int row, std::string_view child) {
        // Gives null both when the child is missing and when it lacks the component.
        Transform* found = Row(row).transform.Find(child);
        return found ? found->gameObject.GetComponent<T>() : nullptr;
    }
    AchPrizeButton* Prize(int row) { return In<AchPrizeButton>(row, "Prize_Button"); }

    StoreTestWorld game;
};

TEST_F(AchievementListTest, TheListHasARowPerAchievementFilledFromTheRegistry) {
    game.OpenMenu();
    game.registry()->AddAchievementProgress("ACH_SPENDTHRIFT", 250);
    OpenList();
    const GameObject* list = game.FindAny("AchievementList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->transform.ChildCount(), 14);
    EXPECT_EQ(In<Text>(7, "AchievementName")->text, "Spendthrift");
    EXPECT_EQ(In<Text>(7, "AchievementProgress")->text, "250/5000");
    EXPECT_FLOAT_EQ(In<Slider>(7, "AchievementProgressBar")->maxValue, 5000.0f);
    EXPECT_FLOAT_EQ(In<Slider>(7, "AchievementProgressBar")->value(), 250.0f);
    // Drawn in its full colour, as only a slider that is not interactable is greyed, yet a press
    // on it moves nothing.
    Slider& bar = *In<Slider>(7, "AchievementProgressBar");
    EXPECT_TRUE(bar.IsInteractable());
    const Rect area = bar.gameObject().GetComponent<RectTransform>()->ScreenRect();
    // Far to the right in spite of the name: at 90% of the width a press that worked would move
    // the bar to roughly 4500 of 5000, clearly away from 250.
    const Vector2 middle{area.x + area.width * 0.9f, area.y + area.height * 0.5f};
    EventSystem& events = game.world.Server<EventSystem>();
    events.PointerDown(middle);
    events.PointerUp(middle);
    EXPECT_FLOAT_EQ(bar.value(), 250.0f);
    // Rows count from 1 and the registry from 0, so row 7 is achievements[6].
    EXPECT_EQ(In<Image>(7, "AchievementIcon")->sprite, game.registry()->achievements[6].icon);
    EXPECT_EQ(In<Text>(2, "AchievementName")->text, "Master 2");
}

TEST_F(AchievementListTest, RebuildingNumbersThePrizesOneToFourteenAgain) {
    game.OpenMenu();
    OpenList();
    OpenList();
    const GameObject* list = game.FindAny("AchievementList");
    ASSERT_EQ(list->transform.ChildCount(), 14) << "the old rows left the list";
    // Numbering that went on from the first build would give 15 to 28 here.
    for (int row = 1; row <= 14; ++row) EXPECT_EQ(Prize(row)->AchIndex, row);
}

TEST_F(AchievementListTest, AHiddenAchievementIsCoveredUntilUnlockedAndThenTinted) {
    game.OpenMenu();
    OpenList();
    EXPECT_TRUE(Row(12).transform.Find("Hidden/HiddenUI")->gameObject.activeSelf()) << "ACH_GOTAGOFAST is hidden";
    EXPECT_FALSE(Row(11).transform.Find("Hidden/HiddenUI")->gameObject.activeSelf());

    game.registry()->AddAchievementProgress("ACH_GOTAGOFAST", 1);
    // The cover and the tint are set while the rows are built, so the unlock shows after this
    // rebuild.
    OpenList();
    EXPECT_FALSE(Row(12).transform.Find("Hidden/HiddenUI")->gameObject.activeSelf());
    const Color tint = game.registry()->unlockedColor;
    EXPECT_EQ(In<Text>(12, "AchievementName")->color.r, tint.r);
    EXPECT_EQ(In<Image>(12, "Outline")->color.g, tint.g);
    EXPECT_TRUE(Prize(12)->isUnlocked);
}

TEST_F(AchievementListTest, APrizeIsClaimedOnceForTwoGemsAndStaysInert) {
    game.OpenMenu();
    game.registry()->AddAchievementProgress("ACH_COMPLETIST", 2);
    OpenList();
    // The click itself succeeds, because an unearned prize can still be pressed; it plays the
    // error sound and gives no gems.
    ASSERT_TRUE(In<Button>(1, "Prize_Button")->Click());
    EXPECT_EQ(game.Stored(SavedKeys::Gems), 0) << "not earned";
    EXPECT_EQ(game.CountSound("Error"), 1);

    ASSERT_TRUE(In<Button>(10, "Prize_Button")->Click());
    EXPECT_EQ(game.Stored(SavedKeys::Gems), 2);
    // The claim is saved under the prize's own number, which is how the rebuilt row below knows of
    // it.
    EXPECT_EQ(game.saved().Get(AchPrizeKey(10)), 1);
    EXPECT_EQ(game.CountSound("Prize"), 1);
    EXPECT_FALSE(In<Button>(10, "Prize_Button")->IsInteractable());

    OpenList();
    EXPECT_FALSE(In<Button>(10, "Prize_Button")->IsInteractable()) << "claimed before";
    // A claimed prize no longer reads as unlocked, even though its achievement is complete.
    EXPECT_FALSE(Prize(10)->isUnlocked);
    // The button is not interactable any more, so the click is refused and the gems stay at 2.
    EXPECT_FALSE(In<Button>(10, "Prize_Button")->Click());
    EXPECT_EQ(game.Stored(SavedKeys::Gems), 2);
}

TEST_F(AchievementListTest, AfterALanguageChangeTheNextRebuildShowsTheNewTexts) {
    game.OpenMenu();
    OpenList();
    game.world.Server<Localization>().SetLanguage("ja");
    // Changes the texts in the registry only; rows hold copies made when they were built.
    game.registry()->TranslateAchievements();
    EXPECT_EQ(In<Text>(1, "AchievementName")->text, "Master 1") << "rows keep their texts until rebuilt";
    OpenList();
    EXPECT_EQ(In<Text>(1, "AchievementName")->text, "マスター 1");
    // Row 6 is the third collector level: the translated name is followed by a space and the level
    // number.
    EXPECT_EQ(In<Text>(6, "AchievementName")->text,
              game.world.Server<Localization>().Translate("UI.ACH.CollectorText") + " 3");
}

}  // namespace
