// The inventory: the counts it reads when it opens and the item tapped.
#include "Platform/Services/Localization.h"
#include "tests/Assets/Store/StoreTestWorld.h"

namespace {

// Nothing is stored for any item here, so the counts come from the defaults, and the heart's
// default is 1.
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

TEST(InventoryTest, ATapNamesTheItemAndReopeningAfterACloseStartsBlankWithFreshCounts) {
    StoreTestWorld game;
    // Set before the menu opens, so the flow runs in Spanish from the start.
    game.world.Server<Localization>().SetLanguage("es");
    game.OpenMenu();
    game.OpenPanel("InventoryButton");
    ASSERT_TRUE(game.Click("ViewMagnetItemButton"));
    Localization& texts = game.world.Server<Localization>();
    EXPECT_EQ(game.TextOf("ItemName"), texts.Translate("UI.Inventory.MagnetName"));
    EXPECT_EQ(game.TextOf("ItemDescription"), texts.Translate("UI.Inventory.MagnetDescription"));
    // The literal backs up the two comparisons above, which would also pass if both sides returned
    // the same untranslated text.
    EXPECT_EQ(game.TextOf("ItemName"), "Imán");

    // Written while the panel is open, so it can only be seen once the panel reads its counts
    // again.
    game.saved().Set(SavedKeys::Magnet, 3);
    ASSERT_TRUE(game.Click("CloseInventoryButton"));
    game.RunSeconds(0.2f);
    EXPECT_TRUE(game.Shown("InventoryUI")) << "still closing";
    // Together with the wait before it this makes 0.3 s, so the panel must disappear between 0.2 s
    // and 0.3 s after the press.
    game.RunSeconds(0.1f);
    EXPECT_FALSE(game.Shown("InventoryUI"));

    game.OpenPanel("InventoryButton");
    EXPECT_EQ(game.TextOf("ItemName"), "");
    EXPECT_EQ(game.TextOf("ItemDescription"), "");
    EXPECT_EQ(game.FindAny("ViewMagnetItemButton")->transform.Find("Count")->gameObject.GetComponent<Text>()->text,
              "3");
}

}  // namespace
