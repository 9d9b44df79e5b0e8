/*
 * Tests that a World steps its servers by the table given to SetFrameSchedule. Each Stepped server
 * appends its name and phase to a vector owned by the test, so comparing that vector checks who
 * was stepped, when and in what order. Table entries name servers by type, so the helpers are
 * separate types with one shared body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Core.h"

namespace {

// Notes each phase it is stepped at, under its own name, into one shared list.
struct Stepped : WorldServer {
    Stepped(std::vector<std::string>& into, std::string name) : into(into), name(std::move(name)) {}
    void OnFramePhase(FramePhase phase) override {
        into.push_back(name + "@" + std::to_string(static_cast<int>(phase)));
    }
    // Refers to the test's vector, which is declared before the World so that it outlives the
    // servers.
    std::vector<std::string>& into;
    std::string name;
};
struct First : Stepped {
    using Stepped::Stepped;
};
struct Second : Stepped {
    using Stepped::Stepped;
};
struct Unlisted : Stepped {
    using Stepped::Stepped;
};
struct NeverInstalled : WorldServer {};

constexpr int kInput = static_cast<int>(FramePhase::Input);
constexpr int kAudio = static_cast<int>(FramePhase::Audio);

TEST(FrameSchedule, ServersStepInTheTablesOrderNotTheirInstallOrder) {
    std::vector<std::string> steps;
    World world;
    // Installed against the table's order, one of them twice, and one the table does not list.
    world.InstallServer<Unlisted>(steps, "unlisted");
    world.InstallServer<Second>(steps, "second");
    world.InstallServer<First>(steps, "first");
    // Takes the place of the earlier Second: the expected list holds "second again" and no plain
    // "second".
    world.InstallServer<Second>(steps, "second again");
    world.SetFrameSchedule({
        {FramePhase::Input, typeid(First)},
        {FramePhase::Input, typeid(NeverInstalled)},  // skipped
        {FramePhase::Input, typeid(Second)},
        {FramePhase::Audio, typeid(First)},
    });
    world.Step(1.0f / 60.0f);
    // First has a row in two phases and is stepped in both; Unlisted has none and is not stepped
    // at all.
    const std::vector<std::string> expected{"first@" + std::to_string(kInput), "second again@" + std::to_string(kInput),
                                            "first@" + std::to_string(kAudio)};
    EXPECT_EQ(steps, expected);
}

TEST(FrameSchedule, AServerInstalledOrReplacedAfterTheLoopBeganIsSteppedFromTheNextFrame) {
    std::vector<std::string> steps;
    World world;
    world.InstallServer<First>(steps, "first");
    world.SetFrameSchedule({{FramePhase::Input, typeid(First)}, {FramePhase::Input, typeid(Second)}});
    world.Step(1.0f / 60.0f);
    world.InstallServer<Second>(steps, "second");
    // The replacement inherits the table position of its type, so it is stepped before Second
    // although it was installed later.
    world.InstallServer<First>(steps, "first again");
    steps.clear();
    world.Step(1.0f / 60.0f);
    const std::vector<std::string> expected{"first again@" + std::to_string(kInput),
                                            "second@" + std::to_string(kInput)};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(world.FindServer<Second>()->name, "second");
    EXPECT_EQ(world.FindServer<Unlisted>(), nullptr);
}

TEST(FrameScheduleDeathTest, AServerThatWasNeverInstalledStopsTheProgramWithItsName) {
    World world;
    // The statement runs in a child process whose error output must match the pattern; ".*" allows
    // for whatever the printed type name puts before NeverInstalled.
    EXPECT_DEATH(world.Server<NeverInstalled>(), "Server used before it was installed: .*NeverInstalled");
}

}  // namespace
