// The inventory: the counts it reads when it opens and the item tapped.
#include "Platform/Input/Input.h"
#include "Platform/Services/Localization.h"
#include "tests/Assets/Store/StoreTestWorld.h"

namespace {

// No heart count is stored beforehand, so the 1 comes from the key's fallback value, while the
// three other items fall back to 0.
TEST(InventoryTest, AFreshPlayerHasOneHeartAndNothingElse) {
    StoreTestWorld game;
    game.OpenMenu();
    game.OpenPanel("InventoryButton");
    const GameObject* heart = game.FindAny("ViewHeartItemButton");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->transform.Find("Count")->gameObject.GetComponent<Text>()->text, "1");
    for (const char* tile : {"ViewRingMultiplierItemButton", "ViewScoreMultiplierItemButton", "ViewMagnetItemButton"}) {
        EXPECT_EQ(game.FindAny(tile)->transform.Find("Count")->gameObject.GetComponent<Text>()->text, "0") << tile;
    }
}

TEST(InventoryTest, ATapNamesTheItemAndReopeningAfterACloseDescribesTheFirstItemWithFreshCounts) {
    StoreTestWorld game;
    // The language is set before the menu launches, so the panel's texts are made in Spanish from
    // the start.
    game.world.Server<Localization>().SetLanguage("es");
    game.OpenMenu();
    game.OpenPanel("InventoryButton");
    Localization& texts = game.world.Server<Localization>();
    EXPECT_EQ(game.TextOf("ItemName"), texts.Translate("UI.Inventory.HeartName")) << "never an empty box";
    EXPECT_EQ(game.TextOf("ItemDescription"), texts.Translate("UI.Inventory.HeartDescription"));
    ASSERT_TRUE(game.Click("ViewMagnetItemButton"));
    EXPECT_EQ(game.TextOf("ItemName"), texts.Translate("UI.Inventory.MagnetName"));
    EXPECT_EQ(game.TextOf("ItemDescription"), texts.Translate("UI.Inventory.MagnetDescription"));
    // The literal pins down the translation itself. Comparing with Translate alone would also pass
    // if both sides returned the same untranslated text.
    EXPECT_EQ(game.TextOf("ItemName"), "Imán");

    // The count changes while the panel is open, and the 3 is expected after the panel has been
    // closed and opened again.
    game.saved().Set(SavedKeys::Magnet, 3);
    ASSERT_TRUE(game.Click("CloseInventoryButton"));
    // The panel must still be there after 0.2 s and gone after 0.3 s, which brackets the length of
    // the close.
    game.RunSeconds(0.2f);
    EXPECT_TRUE(game.Shown("InventoryUI")) << "still closing";
    game.RunSeconds(0.1f);
    EXPECT_FALSE(game.Shown("InventoryUI"));

    // The magnet was the last item tapped, so finding the heart here shows that opening resets the
    // choice.
    game.OpenPanel("InventoryButton");
    EXPECT_EQ(game.TextOf("ItemName"), texts.Translate("UI.Inventory.HeartName"));
    EXPECT_EQ(game.FindAny("ViewMagnetItemButton")->transform.Find("Count")->gameObject.GetComponent<Text>()->text,
              "3");
}

// The hint names the way the player points: a tap on a touch screen, a click with a mouse.
TEST(InventoryTest, TheHintSaysTapOnlyOnATouchScreen) {
    StoreTestWorld game;
    game.OpenMenu();
    game.OpenPanel("InventoryButton");
    game.Step();
    EXPECT_EQ(game.TextOf("TapHint"), "Tap an item to learn more");
    // The device change is queued rather than applied at once, and two steps give the hint time to
    // follow it.
    game.world.Server<Input>().QueueDevice(InputDevice::Mouse);
    game.Step(2);
    EXPECT_EQ(game.TextOf("TapHint"), "Click an item to learn more");
}

}  // namespace
