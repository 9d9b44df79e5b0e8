// Drives the built lanedash executable headless, as a tool or a player's script would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Audio/LoudnessMeter.h"
#include "Platform/Audio/WavFile.h"
#include "tests/Support/LeaderboardAddress.h"
#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

namespace {

namespace fs = std::filesystem;

class Sandbox : public ::testing::Test {
protected:
    // A fresh directory of this test's own (two users' runs never share one).
    void SetUp() override {
        sandbox = std::make_unique<TemporaryDirectory>("lanedash-e2e");
        dir = sandbox->path;
        leaderboardPort = ClosedPort();
    }
    void TearDown() override { sandbox.reset(); }

    // Runs lanedash with the arguments; returns its exit code.
    int Lanedash(const std::string& arguments) const {
        const std::string command = OwnLeaderboardEnvironment(leaderboardPort) + "XDG_DATA_HOME='" + dir.string() + "' XDG_CONFIG_HOME='" + dir.string() + "' '" +
                                    LANEDASH_EXECUTABLE + "' " + arguments + " 2>'" + (dir / "stderr.txt").string() +
                                    "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    nlohmann::json ReadDump(const std::string& name) const {
        std::ifstream file(dir / name);
        return nlohmann::json::parse(file);
    }
    std::vector<nlohmann::json> ReadTrace(const std::string& name) const {
        std::vector<nlohmann::json> records;
        std::ifstream file(dir / name);
        for (std::string line; std::getline(file, line);) records.push_back(nlohmann::json::parse(line));
        return records;
    }
    std::string Stderr() const {
        std::ifstream file(dir / "stderr.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void WriteInput(const std::string& text) const { WriteTestFile(dir / "input.txt", text); }

    std::unique_ptr<TemporaryDirectory> sandbox;
    fs::path dir;
    int leaderboardPort = 0;
};

// Store entries are objects with the number under "value". The contains check must come first,
// because looking up an absent key in a const json is undefined rather than null.
int StoreInt(const nlohmann::json& dump, const std::string& key, int fallback) {
    const auto& store = dump["store"];
    if (!store.contains(key)) return fallback;
    return store[key]["value"].get<int>();
}

TEST_F(Sandbox, BadArgumentsNameTheProblemAndExitWithTwo) {
    EXPECT_EQ(Lanedash("--headless --frames abc"), 2);
    EXPECT_NE(Stderr().find("--frames"), std::string::npos);
    EXPECT_EQ(Lanedash("--headless --input '" + Path("missing.txt") + "' --frames 1"), 2);
    EXPECT_NE(Stderr().find("missing.txt"), std::string::npos);
}

TEST_F(Sandbox, CorruptStoreIsMovedAsideAndTheGameStartsEmpty) {
    WriteTestFile(dir / "store.db", "these are not the bytes of a database");
    ASSERT_EQ(Lanedash("--headless --frames 5 --store '" + Path("store.db") + "' --dump '" + Path("dump.json") + "'"),
              0);
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // rfind with position 0 is a starts-with test, so whatever follows the dash may vary. The
        // flag accumulates because directory entries come in no fixed order.
        movedAside = movedAside || entry.path().filename().string().rfind("store.db.corrupt-", 0) == 0;
    }
    EXPECT_TRUE(movedAside);
    EXPECT_NE(Stderr().find("store.db.corrupt-"), std::string::npos);
}

// With no input the runner meets an obstacle, the revive screen opens 1.5 s later and the results
// screen 4 s after that, and the store holds the settled run.
TEST_F(Sandbox, AnUnplayedRunEndsInTheResultsAndSettlesTheStore) {
    ASSERT_EQ(Lanedash("--headless --scene 2 --seconds 30 --store '" + Path("store.db") + "' --dump '" +
                       Path("dump.json") + "' --trace '" + Path("trace.jsonl") + "'"),
              0)
        << Stderr();
    const nlohmann::json dump = ReadDump("dump.json");
    EXPECT_TRUE(dump["runner"].is_null());  // died and was removed
    EXPECT_EQ(StoreInt(dump, "PlayCount", 0), 1);
    // The fallback of -1 keeps a missing score apart from a real one and fails the check below.
    const int score = StoreInt(dump, "Score", -1);
    EXPECT_GT(score, 0);
    // The store began empty, so the first score must also be the best.
    EXPECT_EQ(StoreInt(dump, "HighScore", -1), score);
    EXPECT_EQ(StoreInt(dump, "Rings", 0), StoreInt(dump, "RingsCollected", 0));
    EXPECT_EQ(StoreInt(dump, "ACH_STUBBORN_CURRENT", 0), 1);
    bool sawSceneLoad = false;
    for (const auto& record : ReadTrace("trace.jsonl")) {
        // The index is read only once the event is known to be a scene, since other records need
        // not have that key.
        sawSceneLoad = sawSceneLoad || (record["event"] == "scene" && record["index"] == 2);
    }
    EXPECT_TRUE(sawSceneLoad);
}

TEST_F(Sandbox, ReadOnlyDumpDirectoryIsAClearFailure) {
    // Nothing can be created under /proc, even by root, so the write fails whichever user runs the
    // test.
    EXPECT_NE(Lanedash("--headless --frames 2 --store '" + Path("store.db") + "' --dump /proc/lanedash/dump.json"), 0);
    EXPECT_NE(Stderr().find("dump.json"), std::string::npos);
}

}  // namespace

TEST_F(Sandbox, AMinuteOfAutoplayRecordedWithAudioOutNeverClips) {
    ASSERT_EQ(Lanedash("--headless --scene 2 --autoplay --seconds 60 --audio-out " + Path("run.wav") + " --store " +
                       Path("store.db") + " --trace " + Path("trace.jsonl")),
              0)
        << Stderr();
    std::string error;
    const std::optional<WavSamples> wav = ReadWavFile(Path("run.wav"), error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->sampleRate, 48000);
    ASSERT_EQ(wav->channels, 2);
    // Both channels share the vector, hence the division by 2: 60 s is 5,760,000 samples. The
    // tolerance of 0.05 s is 2,400 frames.
    EXPECT_NEAR(static_cast<double>(wav->interleaved.size()) / 2 / 48000, 60.0, 0.05);
    int clipped = 0;
    // The limit lies just under 1.0 because the largest positive 16-bit sample, 32767, divided by
    // 32768 never reaches it.
    for (const float sample : wav->interleaved) clipped += std::fabs(sample) >= 32767.0f / 32768.0f ? 1 : 0;
    EXPECT_EQ(clipped, 0);
    // It is the run being heard: music and effects, at a level to listen to.
    const std::optional<float> loudness = IntegratedLoudness(wav->interleaved, 2, 48000);
    // No loudness at all must stop the test here, before the optional is dereferenced.
    ASSERT_TRUE(loudness);
    EXPECT_GT(*loudness, -30.0f);
    int sounds = 0;
    for (const nlohmann::json& record : ReadTrace("trace.jsonl"))
        sounds += record.value("event", "") == "sound" ? 1 : 0;
    EXPECT_GT(sounds, 100);
}

// A dump or trace that a full disk cut short is a failed run, and says which file.
TEST_F(Sandbox, ADumpOrTraceThatCannotBeWrittenFailsTheRunWithALine) {
    for (const std::string option : {"--dump", "--trace"}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(Lanedash("--headless --scene 2 --frames 30 " + option + " /dev/full"), 1);
        EXPECT_NE(Stderr().find("cannot write"), std::string::npos) << Stderr();
        EXPECT_NE(Stderr().find("/dev/full"), std::string::npos) << Stderr();
    }
}

// An input "file" without end is read only so far, then refused like an unreadable one.
TEST_F(Sandbox, AnEndlessInputFileIsABadArgument) {
    EXPECT_EQ(Lanedash("--headless --frames 1 --input /dev/zero"), 2);
    EXPECT_NE(Stderr().find("longer than"), std::string::npos) << Stderr();
}

TEST_F(Sandbox, AnAudioOutFileThatCannotBeWrittenIsABadArgument) {
    // The directory "missing" is never created, so the file cannot be opened for writing.
    EXPECT_EQ(Lanedash("--headless --frames 1 --audio-out " + Path("missing/run.wav")), 2);
    EXPECT_NE(Stderr().find("cannot write"), std::string::npos) << Stderr();
}

// --- Recordings -------------------------------------------------------------------------------

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// What a replay must end with as the recorded run did.
void ExpectSameEnd(const nlohmann::json& recorded, const nlohmann::json& replayed) {
    EXPECT_EQ(replayed["frames"], recorded["frames"]);
    EXPECT_EQ(replayed["scene"], recorded["scene"]);
    EXPECT_EQ(replayed["runner"], recorded["runner"]);  // score, rings, place, gear
    EXPECT_EQ(replayed["store"], recorded["store"]);
    EXPECT_EQ(replayed["ui"]["texts"], recorded["ui"]["texts"]);
}

TEST_F(Sandbox, ARecordedRunPlaysAgainToTheSameEndWithoutTouchingAnySavedGame) {
    // A saved game with something in it, then a run with the bot and scripted keys, recorded.
    ASSERT_EQ(Lanedash("--headless --scene 2 --seconds 20 --store '" + Path("store.db") + "'"), 0) << Stderr();
    WriteInput("2.0 key press Left\n9.5 swipe up\n");
    ASSERT_EQ(Lanedash("--headless --scene 2 --seed 5 --seconds 25 --autoplay --input '" + Path("input.txt") +
                       "' --store '" + Path("store.db") + "' --dump '" + Path("recorded.json") + "' --record '" +
                       Path("run.txt") + "'"),
              0)
        << Stderr();
    const std::string savedGame = ReadBytes(dir / "store.db");

    ASSERT_EQ(Lanedash("--headless --replay '" + Path("run.txt") + "' --dump '" + Path("replayed.json") +
                       "' --record '" + Path("again.txt") + "'"),
              0)
        << Stderr();
    // Recorded again, the replay is the same run, frame for frame.
    auto frames = [](const std::string& text) { return text.substr(text.find("\nframe")); };
    EXPECT_EQ(frames(ReadBytes(dir / "again.txt")), frames(ReadBytes(dir / "run.txt")));
    const nlohmann::json recorded = ReadDump("recorded.json");
    ASSERT_FALSE(recorded["store"].empty());
    ExpectSameEnd(recorded, ReadDump("replayed.json"));
    EXPECT_EQ(ReadBytes(dir / "store.db"), savedGame);
    EXPECT_FALSE(fs::exists(dir / "lanedash" / "store.db")) << "a replay opened the default saved game";
}

// The recording is kept the moment the best is bettered, so the results screen can show it: it
// ends with the run's death.
TEST_F(Sandbox, ARunThatBettersTheBestKeepsItsRecordingBesideTheSavedGame) {
    const std::string run = "--headless --scene 2 --seconds 20 --store '" + Path("store.db") + "' --dump '";
    ASSERT_EQ(Lanedash(run + Path("first.json") + "'"), 0) << Stderr();
    ASSERT_TRUE(fs::exists(dir / "best-run.txt"));
    const std::string best = ReadBytes(dir / "best-run.txt");
    EXPECT_EQ(best.rfind("# A Lanedash run", 0), 0u) << best;

    ASSERT_EQ(Lanedash("--headless --replay '" + Path("best-run.txt") + "' --dump '" + Path("replayed.json") + "'"), 0)
        << Stderr();
    const nlohmann::json first = ReadDump("first.json");
    const nlohmann::json replayed = ReadDump("replayed.json");
    EXPECT_GT(StoreInt(first, "HighScore", 0), 0);
    for (const char* key : {"HighScore", "Score", "RingsCollected"}) {
        EXPECT_EQ(StoreInt(replayed, key, -1), StoreInt(first, key, -2)) << key;
    }
    EXPECT_TRUE(replayed["runner"].is_null()) << "the recording ends as the runner dies";
    EXPECT_LT(replayed["frames"].get<long>(), first["frames"].get<long>());

    // The same run again only ties the best: the recording of the first stays.
    ASSERT_EQ(Lanedash(run + Path("second.json") + "'"), 0) << Stderr();
    EXPECT_EQ(ReadBytes(dir / "best-run.txt"), best);
}

TEST_F(Sandbox, AForeignOrDamagedRecordingIsRefusedWithOneLine) {
    WriteTestFile(dir / "notes.txt", "shopping: milk, eggs\n");
    WriteTestFile(dir / "later.txt", "lanedash-recording 9\nend\n");
    for (const auto& [file, expected] :
         {std::pair{"notes.txt", "is not a Lanedash run recording"}, std::pair{"later.txt", "of version 9"},
          std::pair{"missing.txt", "cannot read recording"}}) {
        EXPECT_EQ(Lanedash("--headless --replay '" + Path(file) + "'"), 2) << file;
        const std::string text = Stderr();
        EXPECT_NE(text.find(expected), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    // A recording that cannot be written is a failure, not a quiet success.
    EXPECT_EQ(Lanedash("--headless --frames 2 --store '" + Path("store.db") + "' --record /proc/lanedash/run.txt"), 1);
    EXPECT_NE(Stderr().find("cannot write recording /proc/lanedash/run.txt"), std::string::npos) << Stderr();
}

// The results screen and the leaderboard panel offer the best run once there is one; a press asks
// for it to be shown (in a window of its own, which a headless run has not) and changes nothing.
TEST_F(Sandbox, WatchBestRunIsOfferedOnTheResultsAndTheLeaderboardOnceThereIsABestRun) {
    const std::string store = " --store '" + Path("store.db") + "'";
    auto watched = [&](const std::string& trace) {
        for (const auto& record : ReadTrace(trace)) {
            if (record["event"] == "watch") return record["recording"].get<std::string>();
        }
        return std::string();
    };
    // None yet: the leaderboard's button waits for one (and the click never lands).
    WriteInput("1.0 click LeaderboardButton\n1.5 click WatchBestRunButton\n");
    EXPECT_EQ(Lanedash("--headless --scene 1 --seconds 3 --input '" + Path("input.txt") + "'" + store), 3);

    // The unplayed run sets the best; its results screen offers it.
    WriteInput("0.5 click WatchBestRunButton\n");
    ASSERT_EQ(Lanedash("--headless --scene 2 --seconds 20 --input '" + Path("input.txt") + "' --trace '" +
                       Path("results.jsonl") + "'" + store),
              0)
        << Stderr();
    EXPECT_EQ(watched("results.jsonl"), Path("best-run.txt"));

    WriteInput("1.0 click LeaderboardButton\n1.5 click WatchBestRunButton\n");
    ASSERT_EQ(Lanedash("--headless --scene 1 --seconds 3 --input '" + Path("input.txt") + "' --trace '" +
                       Path("menu.jsonl") + "'" + store),
              0)
        << Stderr();
    EXPECT_EQ(watched("menu.jsonl"), Path("best-run.txt"));
}
