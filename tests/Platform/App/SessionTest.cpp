/*
 * Drives a headless session from outside, one StepFrame at a time, as a caller with its own loop
 * would. The fixture prepares the launch, opens the session and points its store and dump into a
 * temporary directory. Tests step until StepFrame returns false, then call Finish and read the
 * frame count from the dump. They cover the frame and time limits, the exit codes, input added
 * during a run and the description of the state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/App/Launch.h"
#include "Platform/App/Session.h"
#include "Platform/Core/World.h"
#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

namespace {

// One empty scene: enough for a run to open, step and end.
GameDescription EmptyGame() {
    GameDescription game;
    game.install = [](World& world) { world.scenes.Register(0, "empty", [](World&) {}); };
    return game;
}

// Each test gets a fresh fixture and so a directory of its own. Sessions are locals of the test
// body, so they are gone before the fixture removes that directory.
class SteppedSession : public testing::Test {
protected:
    // A headless session with its store and dump in this test's directory, and the given timeline.
    std::unique_ptr<Session> Open(std::vector<std::string> arguments, const std::string& timeline = "") {
        arguments.insert(arguments.end(), {"--headless", "--store", (dir / "store.db").string(), "--dump", dump.string()});
        if (!timeline.empty()) {
            WriteTestFile(dir / "input.txt", timeline);
            arguments.insert(arguments.end(), {"--input", (dir / "input.txt").string()});
        }
        auto launch = PrepareLaunch(arguments, EmptyGame());
        // A refused launch or a failed open gives null instead of a failure here, so each test
        // must assert the session before using it.
        if (!std::holds_alternative<Launch>(launch)) return nullptr;
        auto opened = Session::Open(std::get<Launch>(std::move(launch)), EmptyGame(), FaceFactory{});
        if (!std::holds_alternative<std::unique_ptr<Session>>(opened)) return nullptr;
        return std::get<std::unique_ptr<Session>>(std::move(opened));
    }

    // Calls StepFrame until it says the run is over; how many calls that took.
    static long StepUntilOver(Session& session) {
        constexpr long kEnough = 10000;
        // Starts at 1 because the call that returns false counts as well: with a limit of three
        // frames the answers are true, true, false, which makes 3. The cap stops a session that
        // would never end, and at 60 frames a second it lies far beyond the 30 s a click may wait.
        long calls = 1;
        while (session.StepFrame() && calls < kEnough) ++calls;
        return calls;
    }

    // To be called after Finish, once the dump holds the finished run.
    long DumpedFrames() const {
        std::ifstream file(dump);
        return nlohmann::json::parse(file)["frames"].get<long>();
    }

    // Must stay above dump, whose initializer uses it: members are initialized in the order they
    // are declared.
    const TemporaryDirectory dir{"lanedash-session"};
    const std::filesystem::path dump = dir / "dump.json";
};

TEST_F(SteppedSession, EachCallRunsOneFrameUntilTheLimitAndTheDumpCountsThem) {
    const auto session = Open({"--frames", "3"});
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->StepFrame());
    EXPECT_TRUE(session->StepFrame());
    EXPECT_FALSE(session->StepFrame()) << "the third frame is the last";
    EXPECT_FALSE(session->StepFrame()) << "an ended run runs nothing more";
    EXPECT_EQ(session->ExitCode(), kExitOk);
    EXPECT_EQ(session->Finish(), kExitOk);
    // Four calls were made, but the one after the end must not be counted as a frame.
    EXPECT_EQ(DumpedFrames(), 3);
}

TEST_F(SteppedSession, ARunOfNoFramesEndsAtTheFirstCall) {
    const auto session = Open({"--frames", "0"});
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->StepFrame());
    EXPECT_EQ(session->Finish(), kExitOk);
    // The first call has to report the end without running a frame, so the dump says 0 and not 1.
    EXPECT_EQ(DumpedFrames(), 0);
}

TEST_F(SteppedSession, TheTimelineEndsTheRunWithItsExitCode) {
    struct Case {
        const char* name;
        std::vector<std::string> limit;
        const char* timeline;
        int exitCode;
        std::optional<long> frames;  // when the run's end says how many frames ran
        const char* told;            // what stderr names, if anything
    };
    // At 60 frames a second the third frame reaches 3 / 60 = 0.05 s, the first to pass 0.04 s, so
    // the quit ends the run there. A limit of one second gives 60 frames. The click without a
    // limit leaves the frame count open and checks only the code and the message.
    const Case cases[] = {
        {"quit ends after the frame that sees it", {}, "0.04 quit\n", kExitOk, 3, nullptr},
        {"a click still waiting at the limit never happened", {"--seconds", "1"}, "0 click NoSuchButton\n",
         kExitInputTimedOut, 60, "NoSuchButton\" by the end of the run"},
        {"a click that waits too long ends the run", {}, "0 click NoSuchButton\n", kExitInputTimedOut, std::nullopt,
         "NoSuchButton\" within 30 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto session = Open(c.limit, c.timeline);
        ASSERT_TRUE(session);
        testing::internal::CaptureStderr();
        const long calls = StepUntilOver(*session);
        // The code is read before Finish and compared with what Finish returns, so the two have to
        // agree.
        const int exitCode = session->ExitCode();
        const int finished = session->Finish();
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_EQ(finished, c.exitCode);
        if (c.frames) {
            EXPECT_EQ(calls, *c.frames);
            EXPECT_EQ(DumpedFrames(), *c.frames);
        }
        if (c.told) {
            EXPECT_NE(told.find(c.told), std::string::npos) << told;
        }
    }
}

TEST_F(SteppedSession, InputAddedWhileTheRunGoesOnHappensNowOrAtItsOwnTime) {
    struct Case {
        const char* name;
        const char* lines;
        long framesBefore;  // stepped before the lines are added
        long frames;        // when the run ends by the added quit
    };
    // A bare "quit" after 10 frames takes effect in frame 11. In "1 quit" the time counts from the
    // start of the run and not from the moment of adding, so the end comes at frame 60, not 70.
    const Case cases[] = {
        {"a line without a time happens in the coming frame", "quit", 10, 11},
        {"a line with a time waits for it", "1 quit", 10, 60},
        {"comments and blank lines are skipped", "# next\n\nquit\n", 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of five seconds, 300 frames, lies beyond the expected ends, so it is the added
        // quit that stops the run.
        const auto session = Open({"--seconds", "5"});
        ASSERT_TRUE(session);
        for (long i = 0; i < c.framesBefore; ++i) ASSERT_TRUE(session->StepFrame());
        // An empty string means the lines were accepted; otherwise the result is the reason.
        EXPECT_EQ(session->AddInput(c.lines), "");
        EXPECT_EQ(c.framesBefore + StepUntilOver(*session), c.frames);
        EXPECT_EQ(session->Finish(), kExitOk);
    }
}

TEST_F(SteppedSession, InputThatDoesNotParseIsRefusedWithTheReason) {
    const auto session = Open({"--frames", "3"});
    ASSERT_TRUE(session);
    EXPECT_NE(session->AddInput("swipe sideways").find("swipe direction"), std::string::npos);
    // The refusal must leave the run as it was, so it still goes through its full three frames.
    EXPECT_EQ(StepUntilOver(*session), 3) << "nothing of the refused lines plays";
}

TEST_F(SteppedSession, TheDescriptionAtAnyMomentIsWhatTheDumpWritesAtTheEnd) {
    const auto session = Open({"--frames", "2"});
    ASSERT_TRUE(session);
    StepUntilOver(*session);
    // Taken before Finish, so the equality below also shows that finishing changes nothing in the
    // state it writes.
    const nlohmann::json described = session->Describe();
    session->Finish();
    std::ifstream file(dump);
    EXPECT_EQ(nlohmann::json::parse(file), described);
}

}  // namespace
