// A player's way through the loading screen and the main menu with the built lanedash executable,
// headless: the name asked for at the first launch, the welcome reward, the volume kept across a
// restart, a reset and the first launch it leads to, the leaderboard panel against the real
// service, and the settings in another language.
#include <fstream>

#include "tests/Support/LeaderboardTestSupport.h"
#include "tests/e2e/flow/HeadlessSession.h"

namespace {

using e2e::At;
using e2e::Json;
using e2e::Launch;

// Path prefix of the menu's labels, sliders and buttons as the dump keys them. It is a plain char
// pointer, so it has to be wrapped in std::string before another literal can be added to it.
constexpr const char* kCanvas = "MenuCanvas/";

// Launches the game one or more times per test in the test's own directory. Play falls back to the
// same store.db when no store is named, so a later launch finds what an earlier one saved and
// their order matters. Launch names must differ within a test, because the input, dump and trace
// files are named after them.
class MenuFlowTest : public e2e::HeadlessSession {
protected:
    // The consent form stays away, so the loading screen shows the name popup only.
    void WriteSettings(Json settings = Json::object()) const {
        // Set last, so it also replaces a consent value the caller passed in.
        settings["consent"] = "notrequired";
        // Play points XDG_CONFIG_HOME at dir. An ofstream does not create missing folders, and
        // without this the write would fail silently.
        std::filesystem::create_directories(dir / "lanedash");
        std::ofstream(dir / "lanedash" / "settings.json") << settings.dump();
    }
    // A missing label comes back as a marker naming its path, so the comparison fails with a
    // readable message. Indexing a const Json with an absent key is not allowed, hence the
    // contains check.
    static std::string Text(const Launch& launch, const std::string& path) {
        const Json& texts = launch.dump["ui"]["texts"];
        return texts.contains(path) ? texts[path].get<std::string>() : "<no label " + path + ">";
    }
    // For string entries only: get throws on a number, which StoreInt reads instead.
    static std::string StoredText(const Launch& launch, const std::string& key) {
        const Json& store = launch.dump["store"];
        return store.contains(key) ? store[key]["value"].get<std::string>() : "<absent>";
    }
};

TEST_F(MenuFlowTest, AFirstLaunchAsksTheNameRefusesAForbiddenOneAndTheMenuWelcomesThePlayer) {
    WriteSettings();
    // Five backspaces clear the five letters of ADMIN before the second name is typed. The claim
    // waits until 5.0 because its button belongs to the menu, which loads only after the name is
    // accepted at 4.5.
    const std::string input = At(3.5, "text ADMIN") + At(3.6, "click SetUserNameButton") +
                              At(3.8, "key press Backspace") + At(3.9, "key press Backspace") +
                              At(4.0, "key press Backspace") + At(4.1, "key press Backspace") +
                              At(4.2, "key press Backspace") + At(4.3, "text Ann|Lee") +
                              At(4.5, "click SetUserNameButton") + At(5.0, "click ClaimWelcomRewardButton");
    const Launch first = Play("first", "--seconds 8", input);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    EXPECT_EQ(first.SceneLoads(), (std::vector<int>{0, 1}));
    EXPECT_EQ(StoredText(first, "Username"), "AnnLee") << "the | never reaches the name";
    EXPECT_EQ(first.StoreInt("IsUsernameSet", 0), 1);
    // Refused twice: the forbidden name, then the "|".
    EXPECT_EQ(first.Sounds("Error", "Loading").size(), 2u);
    // The button is clicked twice but only one Select is expected, for the accepted name.
    EXPECT_EQ(first.Sounds("Select", "Loading").size(), 1u);
    // Each fallback differs from the expected value, so a key that was never stored fails the
    // check instead of passing by default.
    EXPECT_EQ(first.StoreInt("Rings", 0), 500);
    EXPECT_EQ(first.StoreInt("Gems", 0), 5);
    EXPECT_EQ(first.StoreInt("Heart", 1), 2);
    EXPECT_EQ(Text(first, std::string(kCanvas) + "PlayerCard/UserNameText"), "AnnLee");
    EXPECT_EQ(Text(first, std::string(kCanvas) + "Coins/Text"), "500");
    EXPECT_EQ(Text(first, std::string(kCanvas) + "Gems/Text"), "5");
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(first.UnexpectedErrors().empty()) << first.UnexpectedErrors().front();

    // The next launch goes straight on to the menu, without the popup and without a second reward.
    const Launch second = Play("second", "--seconds 5", "");
    EXPECT_EQ(second.SceneLoads(), (std::vector<int>{0, 1}));
    EXPECT_EQ(second.StoreInt("Rings", 0), 500);
}

TEST_F(MenuFlowTest, TheVolumeSetInTheSettingsIsRestoredAfterARestart) {
    WriteSettings();
    // Starting at scene 1 skips the loading screen, so no name has to be entered first.
    const Launch first =
        Play("first", "--scene 1 --seconds 3",
             At(1.0, "click SettingsButton") + At(1.5, "set MusicSlider 0.25") + At(1.6, "set SoundSlider 0.0001"));
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    EXPECT_FLOAT_EQ(first.dump["store"]["MusicSlider"]["value"].get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(first.dump["store"]["SoundSlider"]["value"].get<float>(), 0.0001f);

    const Launch second = Play("second", "--scene 1 --seconds 2", At(1.0, "click SettingsButton"));
    // The store was checked above; this reads the sliders themselves, to show that the saved
    // values reach the screen.
    const Json& sliders = second.dump["ui"]["sliders"];
    EXPECT_FLOAT_EQ(sliders[std::string(kCanvas) + "SettingsUI/Panel/MusicSlider"].get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(sliders[std::string(kCanvas) + "SettingsUI/Panel/SoundSlider"].get<float>(), 0.0001f);
}

TEST_F(MenuFlowTest, AConfirmedResetErasesTheGameAndTheNextLaunchIsAFirstLaunch) {
    WriteSettings();
    const std::string claim = At(1.0, "click ClaimWelcomRewardButton");
    // Also the setup for the reset below: it leaves 500 rings in the store, without which the
    // checks for erased keys would prove nothing.
    const Launch cancelled = Play("cancelled", "--scene 1 --seconds 3",
                                  claim + At(1.5, "click SettingsButton") + At(1.7, "click ResetGameButton") +
                                      At(1.9, "click ResetCancelButton"));
    EXPECT_EQ(cancelled.StoreInt("Rings", 0), 500);

    const Launch reset =
        Play("reset", "--scene 1 --seconds 3",
             At(1.0, "click SettingsButton") + At(1.2, "click ResetGameButton") + At(1.4, "click ResetConfirmButton"));
    ASSERT_EQ(reset.exitCode, 0) << reset.stderrText;
    // The key must be gone, not zero; StoreInt with a fallback of 0 could not tell the two apart.
    EXPECT_FALSE(reset.dump["store"].contains("Rings"));
    EXPECT_FALSE(reset.dump["store"].contains("WelcomReward"));
    EXPECT_EQ(Text(reset, std::string(kCanvas) + "Coins/Text"), "0") << "the screen shows the erased game at once";
    EXPECT_FALSE(reset.dump["ui"]["buttons"].contains(std::string(kCanvas) + "SettingsUI/Panel/ResetGameButton"))
        << "and the settings have closed";

    const Launch next = Play("next", "--seconds 5", "");
    EXPECT_EQ(next.SceneLoads(), (std::vector<int>{0})) << "the name is asked for again";
    EXPECT_EQ(next.dump["ui"]["buttons"]["LoadingCanvas/NamePopup/SetUserNameButton"], true);
    // The launch before entered no name, so the popup is still waiting in this one.
    const Launch named = Play("named", "--seconds 7", At(3.5, "text Bo") + At(3.6, "click SetUserNameButton"));
    EXPECT_EQ(named.SceneLoads(), (std::vector<int>{0, 1}));
    EXPECT_EQ(named.dump["ui"]["buttons"][std::string(kCanvas) + "WelcomeReward/Card/ClaimWelcomRewardButton"], true)
        << "and the welcome reward is offered again";
}

TEST_F(MenuFlowTest, TheLeaderboardPanelShowsTheServicesTopTen) {
    // A local of the test body, so it is destroyed before TearDown removes the directory holding
    // its database.
    RunningLeaderboard board((dir / "board.db").string());
    ASSERT_EQ(board.Add("Ann", "120").first, 200);
    ASSERT_EQ(board.Add("Bob+Lee", "95").first, 200);
    ASSERT_EQ(board.Add("Cy", "40").first, 200);
    // Written only now because the address needs the port of the running board.
    WriteSettings({{"leaderboardUrl", "http://127.0.0.1:" + std::to_string(board.Port()) + "/lb/"},
                   {"leaderboardWriteCode", kTestPrivateCode},
                   {"leaderboardReadCode", kTestPublicCode}});
    const Launch menu = Play("menu", "--scene 1 --seconds 3", At(1.0, "click LeaderboardButton"));
    ASSERT_EQ(menu.exitCode, 0) << menu.stderrText;
    const std::string rows = std::string(kCanvas) + "LeaderboardUI/Panel/Row";
    EXPECT_EQ(Text(menu, rows + "1/Name"), "Ann");
    EXPECT_EQ(Text(menu, rows + "1/Score"), "120");
    // Added as "Bob+Lee": the plus sign comes back as a space.
    EXPECT_EQ(Text(menu, rows + "2/Name"), "Bob Lee");
    EXPECT_EQ(Text(menu, rows + "3/Score"), "40");
    // Three entries were added, so rows 4 to 10 are empty; the first and last of them are checked.
    EXPECT_EQ(Text(menu, rows + "4/Name"), "—") << "a row without an entry reads as empty";
    EXPECT_EQ(Text(menu, rows + "10/Name"), "—");
    EXPECT_TRUE(menu.UnexpectedErrors().empty());
    // Stricter than the check above, which lets failed uploads pass: here no error line at all may
    // appear.
    EXPECT_EQ(menu.Records("log", "level", "error"), 0) << "the board answered";
}

TEST_F(MenuFlowTest, TheLanguageChosenInTheSettingsTranslatesTheMenuAndStaysChosen) {
    WriteSettings();
    const Launch korean = Play("korean", "--scene 1 --seconds 3",
                               At(1.0, "click SettingsButton") + At(1.2, "click LanguagePanelButton") +
                                   At(1.4, "click LanguageButton_ko") + At(1.6, "click CloseLanguageButton"));
    ASSERT_EQ(korean.exitCode, 0) << korean.stderrText;
    EXPECT_EQ(StoredText(korean, "Localization.Language"), "ko");
    EXPECT_EQ(Text(korean, std::string(kCanvas) + "SettingsUI/Panel/Title"), "설정");
    EXPECT_FALSE(korean.dump["ui"]["buttons"].contains(std::string(kCanvas) + "LanguageUI/Panel/CloseLanguageButton"))
        << "the language panel has closed";

    // No input this time, so the Korean label can come only from the language the first launch
    // stored.
    const Launch again = Play("again", "--scene 1 --seconds 1", "");
    EXPECT_EQ(Text(again, std::string(kCanvas) + "PlayButton/Label"), "플레이");
}

}  // namespace
