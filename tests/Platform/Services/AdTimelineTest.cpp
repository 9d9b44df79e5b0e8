// The headless executable's "ad complete|skip" events and the settings reach the ad service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Platform/App/Application.h"
#include "Platform/Core/Core.h"
#include "Platform/Services/AdService.h"
#include "Platform/Settings/Settings.h"
#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

namespace {

namespace fs = std::filesystem;

// Asks for one rewarded video when its scene starts, and notes how it ended.
class VideoAsker : public Component {
public:
    void Start() override {
        world().Server<AdService>().Initialize();
        // Captures the world and not this component, so the report does not depend on the
        // component still being there when it arrives.
        world().Server<AdService>().ShowRewarded([&w = world()](bool completed, const std::string& advertiser) {
            // Run picks this line out of the trace by its "video ended" prefix, so the two texts
            // have to change together.
            w.log.Info(std::string("video ended: ") + (completed ? "completed" : "not completed") + " by " +
                       advertiser);
        });
    }
};

class AdTimelineTest : public ::testing::Test {
protected:
    AdTimelineTest() {
        // Neither the developer's settings file nor their environment take part.
        setenv("XDG_CONFIG_HOME", directory.path.c_str(), 1);
        // A value left in the shell would change the fill for the tests that expect a video to
        // show.
        unsetenv(kAdFillVariable);
    }
    // Environment variables belong to the process, so a fill set by one test would otherwise reach
    // the next.
    ~AdTimelineTest() override { unsetenv(kAdFillVariable); }

    // Runs the headless face for three seconds with this timeline; the trace's ad results.
    std::vector<std::string> Run(const std::string& timeline) {
        WriteTestFile(directory / "input.txt", timeline);
        GameDescription game;
        game.install = [](World& world) {
            world.scenes.Register(0, "Ads", [](World& w) { w.CreateGameObject("Asker").AddComponent<VideoAsker>(); });
        };
        // Three seconds is less than the five second countdown, so no video can be watched to its
        // end here and the timeline decides how it finishes. The store and trace paths are the
        // same for each call within a test, and the expected lists hold only the latest run's
        // results.
        const int code =
            RunApplication({"--headless", "--seconds", "3", "--store", (directory / "store.db").string(), "--input",
                            (directory / "input.txt").string(), "--trace", (directory / "trace.jsonl").string()},
                           game, FaceFactory{});
        EXPECT_EQ(code, 0);
        std::vector<std::string> results;
        std::ifstream trace(directory / "trace.jsonl");
        for (std::string line; std::getline(trace, line);) {
            // Each trace line is a JSON object of its own. The value calls below supply an empty
            // string for a missing key, so records of other shapes are passed over without an
            // exception.
            const nlohmann::json record = nlohmann::json::parse(line);
            // Asking for the rewarded kind keeps out other ad records, such as the one for
            // initialising.
            if (record.value("event", "") == "ad" && record.value("kind", "") == "rewarded") {
                results.push_back(record.value("result", ""));
            } else if (record.value("event", "") == "log" && record.value("text", "").rfind("video ended", 0) == 0) {
                results.push_back(record.value("text", ""));
            }
        }
        return results;
    }

    TemporaryDirectory directory{"lanedash-ad-timeline"};
};

TEST_F(AdTimelineTest, AdCompleteAndAdSkipEndTheShowingVideo) {
    // The event comes at one second, with about four left on the countdown, and still counts as
    // watched.
    EXPECT_EQ(Run("1.0 ad complete\n"),
              (std::vector<std::string>{"shown", "completed", "video ended: completed by Lanedash Ads"}));
    EXPECT_EQ(Run("0.5 ad skip\n"),
              (std::vector<std::string>{"shown", "skipped", "video ended: not completed by Lanedash Ads"}));
}

TEST_F(AdTimelineTest, TheCloseButtonIsClickableByName) {
    // Unlike "ad complete", a click at two seconds obeys the countdown: about three seconds
    // remain, so it is a skip.
    EXPECT_EQ(Run("2.0 click AdCloseButton\n"),
              (std::vector<std::string>{"shown", "skipped", "video ended: not completed by Lanedash Ads"}));
}

TEST_F(AdTimelineTest, TheFillSettingComesFromTheEnvironment) {
    // Has to follow the fixture's constructor, which clears the variable, and come before Run,
    // which starts the application. The failure needs no timeline event, and "shown" is absent
    // because no video opened.
    setenv(kAdFillVariable, "fail", 1);
    EXPECT_EQ(Run(""), (std::vector<std::string>{"failed", "video ended: not completed by Lanedash Ads"}));
}

}  // namespace
