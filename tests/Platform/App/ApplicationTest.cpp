/*
 * Runs the application in this process through RunApplication, with a small probe game in place of
 * a real one, and checks what comes out: the exit code, stderr, the JSON dump and the trace. Probe
 * components count the input that reaches a scene, and the game's describeRunner puts those counts
 * under "runner" in the dump, where the tests read them. The headless tests use a fresh temporary
 * directory for their files, so no store carries over from one run to the next. Two further tests
 * call the help text and the timeline parser directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "Platform/App/Application.h"
#include "Platform/App/CommandLine.h"
#include "Platform/App/InputTimeline.h"
#include "Platform/Core/Core.h"
#include "Platform/Input/Input.h"
#include "Platform/Services/RewardTimers.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "tests/Support/Pausable.h"
#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

namespace {

namespace fs = std::filesystem;

// An absent or malformed file makes parse throw, which ends the test as a failure, so callers need
// no check of their own.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file);
}

void WriteText(const fs::path& path, const std::string& text) { WriteTestFile(path, text); }

// Counts the arrow presses it sees and records the lane it would take.
class LaneProbe : public Component {
public:
    // The lane is not clamped, so each press shows in the result. The touch count is tested before
    // GetTouch(0), since there must be a touch to read; a frame with two touches is not counted at
    // all.
    void Update() override {
        Input& input = world().Server<Input>();
        if (input.GetKeyDown(Key::Left)) --lane;
        if (input.GetKeyDown(Key::Right)) ++lane;
        if (input.touchCount() == 1 && input.GetTouch(0).phase == TouchPhase::Ended) ++touchesEnded;
    }
    int lane = 1;
    int touchesEnded = 0;
};

// Puts up a full-screen button named "LateButton" one second into the scene.
class LateButtonMaker : public Component {
public:
    void Update() override {
        // The flag keeps later frames from building a second canvas, which would leave two buttons
        // with the same name for a click to find.
        if (made || time().time < 1.0) return;
        made = true;
        GameObject& canvas = world().CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& button = world().CreateGameObject("LateButton", &canvas.transform);
        RectTransform& rect = button.AddComponent<RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        button.AddComponent<Image>();
        // The listeners capture this component, so it has to live as long as the widgets that call
        // them; here both belong to the same scene.
        button.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        GameObject& label = world().CreateGameObject("Label", &button.transform);
        // The label keeps the default rectangle, unlike the stretched button around it. The test
        // of the dumped rectangles relies on that size and place.
        label.AddComponent<RectTransform>();
        label.AddComponent<Text>().text = "Late";
        // The slider gets no Image on purpose: it can be set and is dumped with its value, but it
        // has nothing drawn and so must be absent from the dumped rectangles.
        GameObject& volume = world().CreateGameObject("Volume", &canvas.transform);
        volume.AddComponent<RectTransform>();
        volume.AddComponent<Slider>().onValueChanged.AddListener([this] { ++moves; });
    }
    bool made = false;
    int moves = 0;
    int clicks = 0;
};

// A button built with the scene whose click notes whether the scene had started by then.
class StartedProbe : public Component {
public:
    // The button's listener reads this flag at the moment of the click to choose which of the two
    // counters goes up.
    void Start() override { started = true; }
    bool started = false;
    int clicksBeforeStart = 0;
    int clicksAfterStart = 0;
};

// Builds the button while the scene itself is being built, so it exists before any Start has run.
// The listener holds a reference to the probe, which must therefore outlive the button.
void AddReadyButton(World& world, StartedProbe& probe) {
    GameObject& canvas = world.CreateGameObject("ReadyCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& button = world.CreateGameObject("ReadyButton", &canvas.transform);
    button.AddComponent<RectTransform>();
    button.AddComponent<Image>();
    button.AddComponent<Button>().onClick.AddListener(
        [&probe] { ++(probe.started ? probe.clicksAfterStart : probe.clicksBeforeStart); });
}

// In scene 3, presses the lucky chest button at its start.
class RewardProbe : public Component {
public:
    void Start() override {
        // Limited to scene 3 because a press writes a ready time to the store, and the seeded
        // store test, which runs scene 2, expects to find exactly its own three entries.
        if (world().ActiveSceneIndex() == 3) world().Server<RewardTimers>().Press(TimerButtonID::RewardButton);
    }
};

// Registers four scenes with the same content, so a test can choose any index from 0 to 3; the
// index matters only to RewardProbe. The probes share one object, which lets describeRunner find
// LaneProbe and reach the others through GetComponent.
GameDescription ProbeGame() {
    GameDescription game;
    game.install = [](World& world) {
        for (int index = 0; index < 4; ++index) {
            world.scenes.Register(index, "scene" + std::to_string(index), [](World& w) {
                GameObject& probe = w.CreateGameObject("Probe");
                probe.AddComponent<LaneProbe>();
                probe.AddComponent<LateButtonMaker>();
                // The StartedProbe is added first, since the button's listener needs a reference
                // to it.
                AddReadyButton(w, probe.AddComponent<StartedProbe>());
                probe.AddComponent<Pausable>();
                probe.AddComponent<RewardProbe>();
            });
        }
    };
    game.describeRunner = [](World& world) -> nlohmann::json {
        const LaneProbe* probe = world.FindObjectOfType<LaneProbe>();
        // With no probe in the world the runner part is JSON null, and nothing below may be
        // dereferenced.
        if (!probe) return nullptr;
        return {{"desiredLane", probe->lane},
                {"touchesEnded", probe->touchesEnded},
                {"clicks", probe->GetComponent<LateButtonMaker>()->clicks},
                {"moves", probe->GetComponent<LateButtonMaker>()->moves},
                {"readyClicksBeforeStart", probe->GetComponent<StartedProbe>()->clicksBeforeStart},
                {"readyClicksAfterStart", probe->GetComponent<StartedProbe>()->clicksAfterStart},
                {"pauses", probe->GetComponent<Pausable>()->pauses},
                {"continues", probe->GetComponent<Pausable>()->continues},
                {"luckyChestRemaining", world.Server<RewardTimers>().RemainingSeconds(TimerButtonID::RewardButton)}};
    };
    return game;
}

// Builds a new game description for each run and passes an empty face factory, as these runs are
// headless.
int RunGame(std::vector<std::string> arguments) { return RunApplication(arguments, ProbeGame(), FaceFactory{}); }

TEST(CommandLine, BadArgumentsExitWithTwo) {
    // The cases cover a missing value, values that are not numbers or are out of range, an unknown
    // option, two limits given together, and an input file that does not exist.
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--frames"},
        {"--headless", "--frames", "ten"},
        {"--headless", "--fps", "0"},
        {"--headless", "--screen", "100"},
        {"--headless", "--bogus"},
        {"--headless", "--scene", "-1"},
        {"--headless", "--seconds", "nan"},
        {"--headless", "--frames", "1", "--seconds", "1"},
        {"--headless", "--clock", "-5"},
        {"--headless", "--input", "/nonexistent/lanedash-input.txt", "--frames", "1"},
    };
    for (const auto& arguments : cases) {
        // Capturing anew for each case makes the newline count below belong to one run: the
        // complaint must be exactly one line long.
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(arguments), kExitBadArguments) << arguments.back();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("lanedash: "), std::string::npos);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    const std::string help = CommandLineHelp();
    // The list is kept by hand, so a new option is checked here only once its name is added.
    for (const char* option : {"--headless", "--scene", "--store", "--seed", "--fps", "--frames", "--seconds",
                               "--input", "--dump", "--trace", "--autoplay", "--screen", "--clock", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// A "#" after a key line starts a comment, while in a text line it is part of what is typed, so
// "Ann # Lee" must come back whole.
TEST(Timeline, ParsesEveryEventKindAndNamesTheBadLine) {
    auto parsed = ParseTimeline(
        "# warm-up\n"
        "0.5 key press Left\n1 key down Space # held\n1.2 key up Space\n0.1 tap 10 20\n"
        "2 touch begin 1 5 5\n2 touch move 1 6 6\n2 touch end 1 6 6\n3 swipe up\n"
        "4 click PlayButton\n5 text Ann # Lee\n6 ad complete\n7 quit\n8 set MusicSlider 0.25\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<TimelineEvent>>(parsed));
    const auto& events = std::get<std::vector<TimelineEvent>>(parsed);
    // Thirteen events, as the leading comment line makes none. The size is asserted first because
    // the checks below index up to 12.
    ASSERT_EQ(events.size(), 13u);
    EXPECT_EQ(events[12].kind, TimelineEvent::Kind::Set);
    EXPECT_EQ(events[12].text, "MusicSlider");
    EXPECT_FLOAT_EQ(events[12].value, 0.25f);
    // The tap at 0.1 s is written fourth but comes first, which moves the key press at 0.5 s to
    // index 1 and the click at 4 s to index 8.
    EXPECT_EQ(events[0].kind, TimelineEvent::Kind::Tap);  // sorted by time
    EXPECT_EQ(events[1].key, Key::Left);
    EXPECT_EQ(events[8].text, "PlayButton");
    EXPECT_EQ(events[9].text, "Ann # Lee");
    for (const char* bad : {"x key press Left", "1 key press Nowhere", "1 swipe sideways", "1 jump",
                            "1 touch begin a 1 2", "1 set MusicSlider loud", "1 set 0.5", "inf quit", "nan quit",
                            "1e308 quit", "1 tap nan nan", "1 touch move 1 inf 2"}) {
        auto result = ParseTimeline(std::string("0 quit\n") + bad + "\n");
        ASSERT_TRUE(std::holds_alternative<TimelineError>(result)) << bad;
        EXPECT_NE(std::get<TimelineError>(result).message.find("line 2"), std::string::npos) << bad;
    }
}

TEST(Headless, RunsFramesAndDumpsTheSeededStoreUnchanged) {
    const TemporaryDirectory dir("lanedash-app");
    const fs::path store = dir / "store.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        // One row of each kind the table allows, so the dump has to give back an integer, a float
        // and a string with their types intact.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
                               "('int','float','string')), value NOT NULL);"
                               "INSERT INTO entries VALUES('Rings','int',250),('MusicSlider','float',0.25),"
                               "('Username','string','Ann');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const fs::path dump = dir / "dump.json";
    ASSERT_EQ(
        RunGame({"--headless", "--frames", "30", "--store", store.string(), "--dump", dump.string(), "--scene", "2"}),
        0);
    const nlohmann::json state = ReadJson(dump);
    EXPECT_EQ(state["frames"], 30);
    EXPECT_EQ(state["scene"], 2);
    // Without --fps a second has 60 frames, so 30 frames make 30 / 60 = 0.5 s.
    EXPECT_NEAR(state["realTime"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(state["store"]["Rings"], (nlohmann::json{{"kind", "int"}, {"value", 250}}));
    EXPECT_EQ(state["store"]["MusicSlider"]["value"], 0.25);
    EXPECT_EQ(state["store"]["Username"], (nlohmann::json{{"kind", "string"}, {"value", "Ann"}}));
    // Exactly the three seeded entries: opening the store and running a scene must add none.
    EXPECT_EQ(state["store"].size(), 3u);
}

TEST(Headless, TimelineDrivesInputAndQuitEndsTheRun) {
    const TemporaryDirectory dir("lanedash-app");
    // There is no --frames or --seconds here, so the quit line is what ends the run.
    WriteText(dir / "input.txt",
              "0.1 key press Left\n0.2 key press Right\n0.3 key press Right\n0.4 swipe left\n1.0 quit\n");
    const fs::path dump = dir / "dump.json";
    ASSERT_EQ(RunGame({"--headless", "--store", (dir / "s.db").string(), "--input", (dir / "input.txt").string(),
                       "--dump", dump.string(), "--scene", "1"}),
              0);
    const nlohmann::json state = ReadJson(dump);
    // The lane starts at 1; Left makes it 0 and the two Rights make it 2. The swipe arrives as a
    // touch, so it leaves the lane alone and adds one ended touch.
    EXPECT_EQ(state["runner"]["desiredLane"], 2);
    EXPECT_EQ(state["runner"]["touchesEnded"], 1);
    // The quit takes effect on a whole frame, so the end may lie up to one frame, 1/60 s, from
    // 1.0.
    EXPECT_NEAR(state["realTime"].get<double>(), 1.0, 1.0 / 60 + 1e-6);
}

TEST(Headless, ClickWaitsForItsButtonThenPressesItOnce) {
    const TemporaryDirectory dir("lanedash-app");
    // The click is due at 0.2 s but its button appears at 1 s, so it has to stay pending for about
    // 0.8 s. The run goes on to 2 s, which would show a click that repeats.
    WriteText(dir / "input.txt", "0.2 click LateButton\n");
    const fs::path dump = dir / "dump.json";
    ASSERT_EQ(RunGame({"--headless", "--store", (dir / "s.db").string(), "--input", (dir / "input.txt").string(),
                       "--seconds", "2", "--dump", dump.string()}),
              0);
    EXPECT_EQ(ReadJson(dump)["runner"]["clicks"], 1);
}

TEST(Headless, ClickAndSetFindWidgetsByPathAndTheDumpShowsWhatTheUiShows) {
    const TemporaryDirectory dir("lanedash-app");
    // A slash makes the name a path from a parent to the widget, while Volume alone is found by
    // name. Both widgets appear at 1 s, after their lines are due, so the set has to wait as the
    // click does.
    WriteText(dir / "input.txt", "0.2 click Canvas/LateButton\n0.3 click Elsewhere/LateButton\n0.4 set Volume 0.75\n");
    const fs::path dump = dir / "dump.json";
    // The click under Elsewhere finds nothing by the end: input that never happened, told by exit 3.
    testing::internal::CaptureStderr();
    // EXPECT rather than ASSERT: the dump is written even when the run ends with this exit code,
    // and the checks below still read it.
    EXPECT_EQ(RunGame({"--headless", "--store", (dir / "s.db").string(), "--input", (dir / "input.txt").string(),
                       "--seconds", "2", "--dump", dump.string()}),
              kExitInputTimedOut);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Elsewhere/LateButton"), std::string::npos);
    const nlohmann::json state = ReadJson(dump);
    EXPECT_EQ(state["runner"]["clicks"], 1) << "no LateButton lies under Elsewhere";
    EXPECT_EQ(state["runner"]["moves"], 1);
    EXPECT_EQ(state["ui"]["texts"]["Canvas/LateButton/Label"], "Late");
    EXPECT_EQ(state["ui"]["buttons"]["Canvas/LateButton"], true);
    EXPECT_EQ(state["ui"]["sliders"]["Canvas/Volume"], 0.75);
    // A 100-unit label in the middle of a 1920 x 1080 screen, from its top left corner.
    EXPECT_EQ(state["ui"]["rects"]["Canvas/LateButton/Label"],
              (nlohmann::json{{"rect", {910.0, 490.0, 100.0, 100.0}}, {"fits", true}}));
    EXPECT_FALSE(state["ui"]["rects"].contains("Canvas/Volume")) << "a slider with nothing drawn is not seen";
}

TEST(Headless, ClickOnASceneFirstFrameWaitsForTheSceneToStart) {
    const TemporaryDirectory dir("lanedash-app");
    // The click is due at time 0, when ReadyButton already exists but its scene may not have
    // started. Five frames leave room for it to happen later.
    WriteText(dir / "input.txt", "0 click ReadyButton\n");
    const fs::path dump = dir / "dump.json";
    ASSERT_EQ(RunGame({"--headless", "--store", (dir / "s.db").string(), "--input", (dir / "input.txt").string(),
                       "--frames", "5", "--dump", dump.string()}),
              0);
    // Both counters are checked: the first shows that the click did not come too early, the second
    // that it was delayed and not dropped.
    EXPECT_EQ(ReadJson(dump)["runner"]["readyClicksBeforeStart"], 0);
    EXPECT_EQ(ReadJson(dump)["runner"]["readyClicksAfterStart"], 1);
}

TEST(Headless, ClickWithoutSuchButtonEndsWithThreeNamingIt) {
    const TemporaryDirectory dir("lanedash-app");
    WriteText(dir / "input.txt", "0 click NoSuchButton\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame({"--headless", "--store", (dir / "s.db").string(), "--input", (dir / "input.txt").string(),
                       "--seconds", "40"}),
              kExitInputTimedOut);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NoSuchButton"), std::string::npos);
}

TEST(Headless, InputThatCanNeverHappenEndsWithThreeNamingIt) {
    struct Case {
        const char* input;
        const char* seconds;
        const char* words;
    };
    // The first click is still waiting when the run stops at 2 s, well within its 30 s, so the
    // message speaks of the end of the run. In the second case the press at 0.5 s happens, and the
    // one at 5 s is reported with its line number and both times.
    const Case cases[] = {
        {"0.2 click NoSuchButton\n", "2",
         "no active, interactable button named \"NoSuchButton\" by the end of the run"},
        {"0.5 key press Left\n5 key press Right\n", "2", "input line 2: at 5 s, after the run ended at 2 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const TemporaryDirectory dir("lanedash-app");
        WriteText(dir / "input.txt", c.input);
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame({"--headless", "--store", (dir / "s.db").string(), "--input", (dir / "input.txt").string(),
                           "--seconds", c.seconds}),
                  kExitInputTimedOut);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.words), std::string::npos) << errors;
    }
}

TEST(Headless, EscapeInTheTimelinePausesAndResumesAsInTheWindow) {
    const TemporaryDirectory dir("lanedash-app");
    // Escape toggles: the first press pauses, the second continues and the third pauses again,
    // which gives two pauses and one continue.
    WriteText(dir / "input.txt", "0.5 key press Escape\n1 key press Escape\n1.5 key press Escape\n");
    const fs::path dump = dir / "dump.json";
    ASSERT_EQ(RunGame({"--headless", "--store", (dir / "s.db").string(), "--input", (dir / "input.txt").string(),
                       "--seconds", "2", "--dump", dump.string()}),
              0);
    EXPECT_EQ(ReadJson(dump)["runner"]["pauses"], 2);
    EXPECT_EQ(ReadJson(dump)["runner"]["continues"], 1);
}

TEST(Headless, TheWallClockIsTheClockOptionAdvancedBySimulatedTime) {
    const TemporaryDirectory dir("lanedash-app");
    const fs::path dump = dir / "dump.json";
    ASSERT_EQ(RunGame({"--headless", "--scene", "3", "--store", (dir / "s.db").string(), "--seconds", "10", "--clock",
                       "1000000", "--dump", dump.string()}),
              0);
    const nlohmann::json state = ReadJson(dump);
    // Pressed on the first frame; a wait of four hours from then.
    EXPECT_EQ(state["store"]["RewardTimer.0.ReadyAt"]["value"], "1014400");
    // The clock moves with simulated time, so ten simulated seconds leave 14390 s however fast the
    // run really was.
    EXPECT_EQ(state["runner"]["luckyChestRemaining"], 14400 - 10);
}

TEST(Headless, TraceRecordsSceneLoadsAsJsonLines) {
    const TemporaryDirectory dir("lanedash-app");
    const fs::path trace = dir / "trace.jsonl";
    ASSERT_EQ(RunGame({"--headless", "--store", (dir / "s.db").string(), "--frames", "2", "--trace", trace.string()}),
              0);
    std::ifstream file(trace);
    std::string line;
    bool sawScene = false;
    while (std::getline(file, line)) {
        // Each line is parsed by itself, so one record spread over two lines would throw here.
        const nlohmann::json record = nlohmann::json::parse(line);
        // The index is looked up only once the event is known to be a scene load, because a const
        // JSON object must not be indexed with a key it lacks. Other kinds of record are let
        // through.
        sawScene = sawScene || (record["event"] == "scene" && record["index"] == 0);
    }
    EXPECT_TRUE(sawScene);
}

}  // namespace
