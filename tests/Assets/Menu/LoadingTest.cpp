/*
 * Runs the loading scene from launch to the name popup or the menu and checks what is shown, heard
 * and stored on the way. A saved IsUsernameSet of 1 makes a later launch, which moves on to scene
 * 1 by itself; without it the scene stays at index 0 until a name is accepted. The first-launch
 * tests start with RunLoading, reach the field through NameField and then type, click or submit.
 */
#include <string>

#include "Assets/Scripts/LevelFader.h"
#include "Assets/Scripts/Loading.h"
#include "Platform/Services/ConsentService.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/RectTransform.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

// Runs the loading scene until the name popup opens (first launch) or the menu loads.
void RunLoading(FlowTestWorld& game) {
    // An ASSERT that fails in here ends only this helper, not the test that called it, so the
    // caller's own checks still run afterwards.
    game.Launch(0);
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("NamePopup") || game.world.ActiveSceneIndex() == 1; }, 10.0f));
}

// Needs the scene that holds the field to be loaded, so it is called after RunLoading: the lookup
// is dereferenced at once.
InputField& NameField(FlowTestWorld& game) { return *game.FindAny("NameInputField")->GetComponent<InputField>(); }

TEST(LoadingTest, ALaterLaunchMovesOnWhenTheBarIsFullAndNeverBefore2Point5Seconds) {
    FlowTestWorld game;
    game.saved().Set(SavedKeys::IsUsernameSet, 1);
    game.Launch(0);
    game.Step();
    EXPECT_EQ(game.CountSound("MenuMusic"), 1) << "the menu's music starts under the bar";
    bool fadeAsked = false;
    double fadeAskedAt = 0.0;
    // The 10 second limit only keeps a stuck load from hanging the test; the scene check after the
    // loop then fails.
    while (game.world.ActiveSceneIndex() == 0 && game.world.time.unscaledTime < 10.0) {
        game.Step();
        // The step may just have loaded the menu, and the caption and fader read below belong to
        // the loading scene.
        if (game.world.ActiveSceneIndex() != 0) break;
        // "Loading... 42%": the caption and the number on one centred line.
        const std::string shown = game.TextOf("PercentageText");
        ASSERT_EQ(shown.rfind("Loading... ", 0), 0u) << shown;
        // In "Loading... 42%" the last space stands before "42%", and stoi stops at the percent
        // sign, giving 42.
        EXPECT_LE(std::stoi(shown.substr(shown.rfind(' ') + 1)), 100) << shown;
        // Only the first frame that asks for level 1 is timed, and the caption has to read 100% in
        // that very frame.
        if (!fadeAsked && game.world.FindObjectOfType<LevelFader>()->levelToLoad == 1) {
            fadeAsked = true;
            fadeAskedAt = game.world.time.unscaledTime;
            EXPECT_EQ(shown, "Loading... 100%");
        }
    }
    EXPECT_EQ(game.world.ActiveSceneIndex(), 1);
    // If no fade was seen the time is still 0, so this fails then as well.
    EXPECT_GE(fadeAskedAt, 2.5);
    EXPECT_FALSE(game.Shown("NamePopup"));
    // The count runs from the launch, so a restart by the menu would make it 2.
    game.Step(2);
    EXPECT_EQ(game.CountSound("MenuMusic"), 1) << "and plays on into the menu without a restart";
}

TEST(LoadingTest, TheFirstLaunchAsksForTheNameWithTheFieldFocusedAndTheLanguagesBeside) {
    FlowTestWorld game;
    RunLoading(game);
    EXPECT_EQ(game.world.ActiveSceneIndex(), 0);
    EXPECT_TRUE(game.Shown("LanguagePanel"));
    EXPECT_TRUE(NameField(game).isFocused());
    EXPECT_TRUE(game.Shown("LanguageButton_ja"));

    // Typing goes straight into the field.
    game.world.Server<EventSystem>().TypeText("Ann");
    EXPECT_EQ(NameField(game).text, "Ann");
}

// A real press on the consent dialog moves the focus off the name field: once the dialog is
// answered the field has it again, and Return confirms the name as the button does.
TEST(LoadingTest, AfterTheConsentDialogTheNameFieldHasTheFocusAndReturnConfirms) {
    FlowTestWorld game;
    RunLoading(game);
    ASSERT_TRUE(game.world.Server<ConsentService>().IsFormShowing());
    EventSystem& events = game.world.Server<EventSystem>();
    const Rect agree = game.FindAny("ConsentAgreeButton")->GetComponent<RectTransform>()->ScreenRect();
    // Half the size added to the corner: a button at x 100 and 40 wide is pressed at x 120.
    const Vector2 centre{agree.x + agree.width * 0.5f, agree.y + agree.height * 0.5f};
    events.PointerDown(centre);
    events.PointerUp(centre);
    game.Step();
    ASSERT_FALSE(game.world.Server<ConsentService>().IsFormShowing());
    EXPECT_TRUE(NameField(game).isFocused());

    NameField(game).Type("Ann");
    // Submit is given no target, so the name can be confirmed only if the focus really came back.
    ASSERT_TRUE(events.Submit());
    EXPECT_EQ(game.saved().Get(SavedKeys::Username), "Ann");
    EXPECT_EQ(game.Stored(SavedKeys::IsUsernameSet), 1);
}

// The stored name is read for accepted names only; refused ones leave it empty.
struct NameCase {
    std::string typed;
    bool accepted;
    std::string stored;
};

TEST(LoadingTest, NamesOnTheForbiddenListAreRefusedInAnyCaseAndOthersStored) {
    // The whole name is compared, not a part of it: "ADMIN" is refused but "xadminx" and "admin2"
    // pass. An empty name is stored as "Username", while three spaces are kept as they are.
    const NameCase cases[] = {
        {"Admin", false, ""},   {"ADMIN", false, ""},     {"xadminx", true, "xadminx"}, {"admin2", true, "admin2"},
        {"", true, "Username"}, {"   ", true, "   "},     {"БЛЯДЬ", false, ""},         {"Cabrón", false, ""},
        {"死ね", false, ""},    {"Ann B", true, "Ann B"},
    };
    // Each name gets its own world, because sound counts and the saved flag would carry over from
    // the name before.
    for (const NameCase& name : cases) {
        SCOPED_TRACE("name \"" + name.typed + "\"");
        FlowTestWorld game;
        RunLoading(game);
        // Assigned rather than typed, so that the button's check decides and not the field's
        // filter on typing.
        NameField(game).text = name.typed;
        ASSERT_TRUE(game.Click("SetUserNameButton"));
        game.Step();
        EXPECT_EQ(game.Stored(SavedKeys::IsUsernameSet), name.accepted ? 1 : 0);
        EXPECT_EQ(game.CountSound("Error"), name.accepted ? 0 : 1);
        EXPECT_EQ(game.CountSound("Select"), name.accepted ? 1 : 0);
        if (name.accepted) {
            EXPECT_EQ(game.saved().Get(SavedKeys::Username), name.stored);
            EXPECT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 1; }, 2.0f));
        } else {
            EXPECT_TRUE(game.Shown("NamePopup"));
        }
    }
}

TEST(LoadingTest, TheNameFieldTypesOnlyWhatTheLeaderboardKeepsAndSoundsTheErrorForTheRest) {
    FlowTestWorld game;
    RunLoading(game);
    EventSystem& events = game.world.Server<EventSystem>();
    // The refused character is dropped alone; the letters after it still go in.
    events.TypeText("Ann|Bo");
    EXPECT_EQ(NameField(game).text, "AnnBo");
    EXPECT_EQ(game.CountSound("Error"), 1);

    // One error sound a frame: refusals typed in the same frame sound once.
    game.Step();
    events.TypeText("\x01");
    EXPECT_EQ(NameField(game).text, "AnnBo");
    game.Step();
    // AnnBo is 5 characters, the next seven make 12 and abcd fills the field to 16, so efgh is
    // refused. Four refusals in one frame add one error, the third after those for the bar and the
    // control character.
    events.TypeText("ÅßЖ日本한국abcdefgh");  // four characters past the limit of 16
    EXPECT_EQ(NameField(game).text, "AnnBoÅßЖ日本한국abcd");
    EXPECT_EQ(game.CountSound("Error"), 3);

    game.Step();
    // The field is full, so both letters are refused, again with one sound between them.
    events.TypeText("éé");
    EXPECT_EQ(game.CountSound("Error"), 4);
    game.Step();
    ASSERT_TRUE(game.Click("SetUserNameButton"));
    // The limit counts characters, not bytes: this name has 16 characters but takes more bytes in
    // UTF-8, and it is stored uncut.
    EXPECT_EQ(game.saved().Get(SavedKeys::Username), "AnnBoÅßЖ日本한국abcd");
}

}  // namespace
