#pragma once
// Headless launches of the built lanedash executable for end-to-end tests: each launch gets its
// own input timeline, dump and trace in the test's own directory, and reports what it left behind.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/Support/LeaderboardAddress.h"
#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

namespace e2e {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;

// What one launch left behind.
struct Launch {
    int exitCode = -1;
    Json dump;
    std::vector<Json> trace;
    std::string stderrText;

    std::vector<int> SceneLoads() const {
        std::vector<int> loads;
        for (const Json& record : trace) {
            if (record["event"] == "scene") loads.push_back(record["index"].get<int>());
        }
        return loads;
    }
    // Times of the sounds of that clip (played by that object, if named).
    std::vector<double> Sounds(const std::string& clip, const std::string& object = "") const {
        std::vector<double> times;
        for (const Json& record : trace) {
            if (record["event"] != "sound" || record["clip"] != clip) continue;
            if (!object.empty() && record["object"] != object) continue;
            times.push_back(record["t"].get<double>());
        }
        return times;
    }
    // The times the run state manager played the death's explosion.
    std::vector<double> Deaths() const { return Sounds("Explosion", "GameManager"); }
    int Records(const std::string& event, const std::string& key, const std::string& value) const {
        int count = 0;
        for (const Json& record : trace) count += record["event"] == event && record.value(key, "") == value;
        return count;
    }
    int StoreInt(const std::string& key, int fallback) const {
        const Json& store = dump["store"];
        return store.contains(key) ? store[key]["value"].get<int>() : fallback;
    }
    const Json& Runner() const { return dump["runner"]; }
    // Error lines other than the leaderboard upload, which has no server to reach here.
    std::vector<std::string> UnexpectedErrors() const {
        std::vector<std::string> errors;
        for (const Json& record : trace) {
            if (record["event"] != "log" || record["level"] != "error") continue;
            const std::string text = record["text"].get<std::string>();
            if (text.rfind("Error uploading", 0) != 0) errors.push_back(text);
        }
        return errors;
    }
};

inline std::string At(double seconds, const std::string& event) {
    std::ostringstream line;
    line.precision(10);
    line << seconds << ' ' << event << '\n';
    return line.str();
}

inline std::string Seconds(double seconds) {
    std::ostringstream text;
    text.precision(10);
    text << seconds;
    return text.str();
}

// A test with a directory of its own, removed afterwards, for its launches and their store.
class HeadlessSession : public ::testing::Test {
protected:
    // A fresh directory of this test's own (two users' runs never share one).
    void SetUp() override {
        sandbox = std::make_unique<TemporaryDirectory>("lanedash-e2e");
        dir = sandbox->path;
        leaderboardPort = ClosedPort();
    }
    void TearDown() override { sandbox.reset(); }

    // One headless launch with its own input, dump and trace; launches naming the same store share it.
    Launch Play(const std::string& name, const std::string& arguments, const std::string& input,
                const std::string& store = "store.db") const {
        WriteTestFile(dir / (name + ".input"), input);
        const fs::path dumpFile = dir / (name + ".json");
        const fs::path traceFile = dir / (name + ".jsonl");
        const fs::path stderrFile = dir / (name + ".stderr");
        const std::string command = OwnLeaderboardEnvironment(leaderboardPort) + "XDG_DATA_HOME='" + dir.string() + "' XDG_CONFIG_HOME='" + dir.string() + "' '" +
                                    LANEDASH_EXECUTABLE + "' --headless " + arguments + " --store '" +
                                    (dir / store).string() + "' --input '" + (dir / (name + ".input")).string() +
                                    "' --dump '" + dumpFile.string() + "' --trace '" + traceFile.string() + "' 2>'" +
                                    stderrFile.string() + "'";
        Launch launch;
        const int status = std::system(command.c_str());
        launch.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::stringstream errors;
        errors << std::ifstream(stderrFile).rdbuf();
        launch.stderrText = errors.str();
        if (std::ifstream file(dumpFile); file) launch.dump = Json::parse(file, nullptr, false);
        std::ifstream trace(traceFile);
        for (std::string line; std::getline(trace, line);) launch.trace.push_back(Json::parse(line));
        return launch;
    }

    std::unique_ptr<TemporaryDirectory> sandbox;
    fs::path dir;
    int leaderboardPort = 0;
};

}  // namespace e2e
