// The run's captions follow the player's language: the pause, revive and results screens and the
// tutorial hints speak it, while the numbers the game writes keep their own format; and every
// caption the game's scenes and templates carry names a term the table has in all six languages.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Assets/Prefabs/TutorialPrefabs.h"
#include "Assets/Prefabs/UiPrefabs.h"
#include "Platform/Input/Input.h"
#include "Platform/Services/Localization.h"
#include "Platform/Services/LocalizedText.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

// Parses the term table on the first call and keeps it in a function-local static, so later calls
// share one copy. The tests take their expected texts straight from the file, not from
// Localization, so the service is never checked against its own answers.
const nlohmann::json& Terms() {
    static const nlohmann::json terms = [] {
        const char* source = std::getenv("LANEDASH_SOURCE_DIR");
        // The environment variable wins over the compiled-in macro of the same name; unset or
        // empty, it falls back to the macro.
        const std::filesystem::path root = source && *source ? source : LANEDASH_SOURCE_DIR;
        std::ifstream file(root / "Assets/Content/localization/terms.json", std::ios::binary);
        std::ostringstream contents;
        contents << file.rdbuf();
        // If the file does not open, the contents stay empty and parse throws, so the test that
        // asked fails there instead of comparing against nothing.
        return nlohmann::json::parse(contents.str()).at("terms");
    }();
    return terms;
}

// Both at() calls throw on a missing key, so a misspelled term or language ends the test with an
// error and never passes as an empty text.
std::string TermText(const std::string& term, const std::string& language) {
    return Terms().at(term).at(language).get<std::string>();
}

// A caption and the term it shows: an object's name, or "Button/Label" for a button's caption.
struct Caption {
    // The part before the first slash is looked up in the whole game, the rest below that object.
    // Buttons all call their caption "Label", so the path has to start at the button.
    std::string path;
    std::string term;
};

const std::vector<Caption> kPauseCaptions{
    {"PauseTitle", "UI.Pause.Title"},
    {"ContinueButton/Label", "UI.Pause.Continue"},
    {"PauseHomeButton/Label", "UI.Pause.Menu"},
};
const std::vector<Caption> kReviveCaptions{
    {"ReviveTitle", "UI.Revive.Title"},
    {"ReviveHeartButton/Label", "UI.Revive.UseHeart"},
    {"ReviveAdButton/Label", "UI.Revive.WatchVideo"},
    {"EndRunButton/Label", "UI.Revive.NoThanks"},
};
const std::vector<Caption> kResultsCaptions{
    {"ResultsTitle", "UI.Results.Title"},    {"ScoreCaption", "UI.Results.Score"},
    {"HighScoreCaption", "UI.Results.Best"}, {"NewHighScoreCaption", "UI.Results.NewHighScore"},
    {"HomeButton/Label", "UI.Results.Menu"}, {"RestartButton/Label", "UI.Results.RunAgain"},
};

// The labels the game's code writes: numbers in their fixed format, never a caption.
const std::vector<std::string> kNumberLabels{"ScoreText",         "RingsText",     "HeartText",
                                             "GameOverScoreText", "HighScoreText", "NewHighScoreText"};

class RunCaptionsTest : public ::testing::Test {
protected:
    Localization& texts() { return game.world.Server<Localization>(); }

    // Splits at the first slash: "ContinueButton/Label" finds ContinueButton, then its child
    // Label. "PauseTitle" has no slash, so substr(0, npos) keeps the whole name and the child step
    // is skipped. Returns null when the object, the child or its Text is missing.
    const Text* TextAt(const std::string& path) const {
        const std::size_t slash = path.find('/');
        const GameObject* object = game.FindAny(path.substr(0, slash));
        if (object && slash != std::string::npos) {
            const Transform* child = object->transform.Find(path.substr(slash + 1));
            object = child ? &child->gameObject : nullptr;
        }
        return object ? object->GetComponent<Text>() : nullptr;
    }
    // A missing label ends only this helper, through ASSERT_NE; the calling test carries on with
    // its next line.
    void ExpectCaptions(const std::vector<Caption>& captions, const std::string& language) {
        for (const Caption& caption : captions) {
            const Text* text = TextAt(caption.path);
            ASSERT_NE(text, nullptr) << caption.path;
            EXPECT_EQ(text->text, TermText(caption.term, language)) << caption.path << " in " << language;
            // Matching the table is not enough in another language: a row that merely repeats the
            // English would pass the check above. Terms in the caption lists therefore need
            // translations that differ from the English.
            if (language != "en-US") {
                EXPECT_NE(text->text, TermText(caption.term, "en-US")) << caption.path << " is still English";
            }
        }
    }

    FlowTestWorld game;
};

TEST_F(RunCaptionsTest, AJapaneseRunShowsItsScreensInJapaneseAndItsNumbersAsTheyAre) {
    ASSERT_TRUE(texts().SetLanguage("ja"));
    game.StartRun(2);
    EXPECT_EQ(game.TextOf("RingsText"), "= 0");
    // The score may already have moved, so only its format is fixed; regex_match must cover the
    // whole label, which rules out any caption text around the number.
    EXPECT_TRUE(std::regex_match(game.TextOf("ScoreText"), std::regex("= [0-9]+"))) << game.TextOf("ScoreText");

    ASSERT_TRUE(game.Click("PauseButton"));
    ExpectCaptions(kPauseCaptions, "ja");
    ASSERT_TRUE(game.Click("ContinueButton"));

    // Waits out the countdown that follows Continue, with half a second to spare, before the
    // runner is killed.
    game.RunSeconds(GameManager::kResumeCountdownSeconds + 0.5f);
    game.KillRunner();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ReviveScreen"); }, 3.0f));
    ExpectCaptions(kReviveCaptions, "ja");
    EXPECT_EQ(game.TextOf("HeartText"), "= 1");

    ASSERT_TRUE(game.Click("EndRunButton"));
    ASSERT_TRUE(game.Shown("ResultsScreen"));
    ASSERT_TRUE(game.Shown("NewHighScoreCaption")) << "a fresh store's first run beats its high score";
    ExpectCaptions(kResultsCaptions, "ja");
    const int score = game.Stored(SavedKeys::Score);
    EXPECT_GT(score, 0);
    // The saved values are the expected ones, as the score depends on how far the run got. These
    // labels hold bare digits, without the "= " of the run's counters.
    EXPECT_EQ(game.TextOf("GameOverScoreText"), std::to_string(score));
    EXPECT_EQ(game.TextOf("HighScoreText"), std::to_string(game.Stored(SavedKeys::HighScore)));
    EXPECT_EQ(game.TextOf("NewHighScoreText"), std::to_string(game.Stored(SavedKeys::HighScore)));

    // The unlock notice names the achievement in Japanese too.
    game.registry()->AddAchievementProgress("ACH_GOTAGOFAST", 1);
    EXPECT_EQ(game.TextOf("AchievementName"), TermText("UI.ACH.MaxspeedText", "ja"));
    EXPECT_EQ(game.TextOf("AchievementDescription"), TermText("UI.ACH.MaxspeedDescription", "ja"));

    for (const std::string& name : kNumberLabels) {
        const GameObject* label = game.FindAny(name);
        ASSERT_NE(label, nullptr) << name;
        // A LocalizedText would make the label a caption with a term, competing with the code that
        // writes the number.
        EXPECT_EQ(label->GetComponent<LocalizedText>(), nullptr) << name << " is the game's to write";
    }
    // Comes last because it covers the log of the whole test, every screen above included.
    EXPECT_FALSE(game.world.log.Contains("Localization:")) << "every caption found its Japanese text";
}

TEST_F(RunCaptionsTest, AnotherLanguageChosenWhileAScreenIsUpRewritesItsCaptionsAtOnce) {
    ASSERT_TRUE(texts().SetLanguage("ja"));
    game.StartRun(2);
    game.RunSeconds(0.5f);  // a whole point or more, so the results celebrate a new high score
    game.KillRunner();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ReviveScreen"); }, 3.0f));
    ASSERT_TRUE(texts().SetLanguage("ru"));
    ExpectCaptions(kReviveCaptions, "ru");
    // Hidden screens take the new language when they are shown.
    ASSERT_TRUE(game.Click("EndRunButton"));
    // Read right after the click with no step between, so the captions must be Russian as soon as
    // the screen is up.
    ExpectCaptions(kResultsCaptions, "ru");
    ASSERT_TRUE(texts().SetLanguage("en-US"));
    ExpectCaptions(kResultsCaptions, "en-US");
    // The one caption compared with a literal, which pins the English itself: rewording this title
    // in the table means changing it here too.
    EXPECT_EQ(game.TextOf("ResultsTitle"), "Run over");
}

TEST_F(RunCaptionsTest, TheFirstRunSceneTeachesInJapanese) {
    ASSERT_TRUE(texts().SetLanguage("ja"));
    game.StartRun(3);
    // The run puts this hint up by itself, within 20 seconds; the two below are instantiated by
    // the test.
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(kLaneHint) != nullptr; }, 20.0f)) << "no lane hint shown";
    EXPECT_EQ(TextAt(std::string(kLaneHint) + "/Panel/HintText")->text, TermText("UI.Tutorial.Lanes", "ja"));

    // The other hints, as their triggers put them up.
    for (const auto& [hint, term] :
         {std::pair{kJumpHint, "UI.Tutorial.Jump"}, std::pair{kRollHint, "UI.Tutorial.Roll"}}) {
        GameObject& shown = game.world.Instantiate(hint, Vectors::zero, kIdentityRotation);
        game.Step();
        const Transform* words = shown.transform.Find("Panel/HintText");
        ASSERT_NE(words, nullptr) << hint;
        EXPECT_EQ(words->gameObject.GetComponent<Text>()->text, TermText(term, "ja")) << hint;
    }
    EXPECT_FALSE(game.world.log.Contains("Localization:"));
}

// Every caption of every scene, and of the templates that put text up, names a term the table has
// with a text in each of its six languages.
TEST_F(RunCaptionsTest, EveryCaptionOfTheGameNamesATermInAllSixLanguages) {
    const std::vector<std::string> languages = texts().Languages();
    // The loops below cover whatever the service lists, so the count is fixed first; a shorter
    // list would otherwise pass unnoticed.
    ASSERT_EQ(languages.size(), 6u);
    // A set, since several captions may share a term and each term needs checking only once.
    std::set<std::string> used;
    const auto collect = [&] {
        for (const auto& object : game.world.Objects()) {
            if (const LocalizedText* caption = object->GetComponent<LocalizedText>()) used.insert(caption->term);
        }
    };
    game.Launch(0);
    game.Step();
    // Each pass collects the scene already loaded before it loads the next: scene 0 on the first
    // pass, then 1, then 2. Scene 3 is loaded last and is picked up by the collect() after the
    // templates.
    for (int scene : {1, 2, 3}) {
        collect();
        game.world.LoadScene(scene);
        game.Step(2);
    }
    for (std::string_view hint : {kLaneHint, kJumpHint, kRollHint, kAchievementNoticeTemplate}) {
        game.world.Instantiate(hint, Vectors::zero, kIdentityRotation);
    }
    game.Step();
    collect();

    // Proves that the sweep really reached the screens and the hints: an empty set would sail
    // through the loop below.
    for (const char* expected : {"UI.Loading.Text", "UI.Menu.Play", "UI.Pause.Title", "UI.Revive.Title",
                                 "UI.Results.Title", "UI.Tutorial.Lanes", "UI.Tutorial.Jump", "UI.Tutorial.Roll"}) {
        EXPECT_TRUE(used.contains(expected)) << expected << " is not shown as a caption";
    }
    for (const std::string& term : used) {
        // Asserted before TermText is called, which would throw on a missing term or language
        // without naming it so plainly.
        ASSERT_TRUE(Terms().contains(term)) << term << " is not in the term table";
        for (const std::string& language : languages) {
            ASSERT_TRUE(Terms().at(term).contains(language)) << term << " has no " << language << " text";
            EXPECT_FALSE(TermText(term, language).empty()) << term << " in " << language;
        }
    }
}

}  // namespace

TEST_F(RunCaptionsTest, HintsNameTheControlOfTheDeviceLastUsed) {
    ASSERT_TRUE(texts().SetLanguage("es"));
    game.StartRun(3);
    GameObject& hint = game.world.Instantiate(kRollHint, Vectors::zero, kIdentityRotation);
    game.Step();
    // A reference to the live label, not a copy of its text: the same hint stays up through all
    // the cases and has to rewrite itself.
    const Text& words = *hint.transform.Find("Panel/HintText")->gameObject.GetComponent<Text>();
    EXPECT_EQ(words.text, TermText("UI.Tutorial.Roll", "es")) << "touch until the player does anything";

    Input& input = game.world.Server<Input>();
    struct Case {
        std::function<void()> act;
        const char* term;
    };
    // The order matters. Each case expects another term than the one before it, so a hint that
    // failed to change cannot pass, and the last case returns from the gamepad to the touch
    // wording the hint began with.
    const Case cases[] = {
        {[&] {
             input.QueueKeyDown(Key::Left);
             input.QueueKeyUp(Key::Left);
         },
         "UI.Tutorial.Roll.Keys"},
        {[&] {
             input.QueuePointerDown({10, 10});
             input.QueuePointerUp({10, 10});
         },
         "UI.Tutorial.Roll.Mouse"},
        {[&] {
             input.QueueKeyDown(Key::Down);
             // Queued after the key, so the gamepad is the device last used even though a key
             // press came with it.
             input.QueueDevice(InputDevice::Gamepad);
         },
         "UI.Tutorial.Roll.Gamepad"},
        {[&] {
             input.QueueTouchBegin(0, {10, 10});
             input.QueueTouchEnd(0, {10, 10});
         },
         "UI.Tutorial.Roll"},
    };
    for (const Case& c : cases) {
        c.act();
        // The cases only queue their input; the world has to step before the hint can answer to
        // it.
        game.Step(2);
        EXPECT_EQ(words.text, TermText(c.term, "es")) << c.term;
    }
}
