// The player's options: each button of the options panel changes what is stored and what it
// shows, and the run honours what is stored.
#include <string>

#include "Assets/Prefabs/HazardPrefabs.h"
#include "Assets/Scripts/PlayerOptions.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/FollowCamera.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/UI/Screen.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

// Holds one game for the whole test, so an option changed in the menu is still stored when the
// same test goes on to a run.
class OptionsTest : public ::testing::Test {
protected:
    void OpenOptions() {
        // Keeps the welcome reward from opening over the options while the test clicks through
        // them.
        game.saved().Set(SavedKeys::WelcomReward, 1);
        game.Launch(1);
        game.Step();
        ASSERT_TRUE(game.Click("SettingsButton"));
        ASSERT_TRUE(game.Click("OptionsButton"));
        game.Step();
        ASSERT_TRUE(game.Shown("OptionsUI"));
    }
    // Down and up go in separate frames, so the key is held for one frame and released in the
    // next; each call therefore takes two frames.
    void Press(Key key) {
        game.world.Server<Input>().QueueKeyDown(key);
        game.Step();
        game.world.Server<Input>().QueueKeyUp(key);
        game.Step();
    }

    FlowTestWorld game;
};

// Pairs a button with the saved key it should change. The key is held by pointer and read only
// while the test runs.
struct ToggleCase {
    const char* button;
    const IntKey* key;
};

TEST_F(OptionsTest, EachSwitchStoresItsOptionAndShowsItsState) {
    const ToggleCase cases[] = {{"ReducedMotionButton", &SavedKeys::ReducedMotion},
                                {"HighContrastHudButton", &SavedKeys::HighContrastHud},
                                {"SafeHazardColoursButton", &SavedKeys::SafeHazardColours}};
    OpenOptions();
    // Each switch is turned on and off again, so it proves both directions and leaves the default
    // behind for the next one.
    for (const ToggleCase& option : cases) {
        SCOPED_TRACE(option.button);
        const std::string value = std::string(option.button) + "/Value";
        EXPECT_EQ(game.TextOf(value), "Off");
        ASSERT_TRUE(game.Click(option.button));
        EXPECT_EQ(game.Stored(*option.key), 1);
        EXPECT_EQ(game.TextOf(value), "On");
        ASSERT_TRUE(game.Click(option.button));
        EXPECT_EQ(game.Stored(*option.key), 0);
        EXPECT_EQ(game.TextOf(value), "Off");
    }
}

TEST_F(OptionsTest, TextSizeStepsThroughItsThreeSizesAndEveryLabelFollows) {
    OpenOptions();
    // The size starts at 100, so the third press has to wrap round from 150 to it.
    for (const int size : {125, 150, 100}) {
        ASSERT_TRUE(game.Click("TextSizeButton"));
        game.Step();
        EXPECT_EQ(game.Stored(SavedKeys::TextSize), size);
        EXPECT_EQ(game.TextOf("TextSizeButton/Value"), std::to_string(size) + " %");
        // The stored percentage becomes a factor: 125 gives 1.25.
        EXPECT_FLOAT_EQ(Screen::textScale(game.world), static_cast<float>(size) / 100.0f);
    }
    // Stored, it holds in the next scene too.
    game.saved().Set(SavedKeys::TextSize, 150);
    // The loop ended at 100 and 150 was written without the button, so a scale of 1.5 here can
    // come only from the store.
    game.world.LoadScene(2);
    game.Step(2);
    EXPECT_FLOAT_EQ(Screen::textScale(game.world), 1.5f);
}

TEST_F(OptionsTest, AReboundKeySteersTheRunnerAndTheOldOneNoLonger) {
    OpenOptions();
    ASSERT_TRUE(game.Click("KeyLeftButton"));
    game.Step();
    // The button waits for a key and says so; the next key pressed becomes the binding.
    EXPECT_EQ(game.TextOf("KeyLeftButton/Value"), "Press a key");
    Press(Key::A);
    EXPECT_EQ(game.saved().Get(SavedKeys::KeyLeft), "A");
    EXPECT_EQ(game.TextOf("KeyLeftButton/Value"), "A");
    // Escape leaves a key as it was.
    ASSERT_TRUE(game.Click("KeyRightButton"));
    Press(Key::Escape);
    EXPECT_EQ(game.saved().Get(SavedKeys::KeyRight), "Right");

    // The run starts in the same world, so it finds the binding just stored.
    game.StartRun();
    Player& runner = *game.runner();
    runner.StartRunning();
    game.Step();
    Press(Key::Left);
    // Left is no longer bound, so the runner stays in lane 1; A then takes it one lane over to 0.
    EXPECT_EQ(runner.desiredLane, 1) << "the old key";
    Press(Key::A);
    EXPECT_EQ(runner.desiredLane, 0);
}

TEST(ReducedMotionTest, TheCrashNeitherJoltsNorFlashesAndTheViewKeepsItsWidth) {
    FlowTestWorld game;
    game.saved().Set(SavedKeys::ReducedMotion, 1);
    game.StartRun();
    // Copied before the crash, to be compared exactly: with reduced motion the eye may not move at
    // all in the frames after it.
    const Vector3 eyeBefore = game.world.FindObjectOfType<FollowCamera>()->transform().Position();
    game.KillRunner();
    game.Step(3);
    EXPECT_EQ(game.world.FindObjectOfType<FollowCamera>()->transform().Position(), eyeBefore) << "a jolt";
    const GameObject* flash = game.FindAny("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->activeInHierarchy());
    // The top speed is set directly instead of being run up to, and two seconds leave time for a
    // widening view to show.
    GameManager::gameTimeScale = 4.0f;
    game.RunSeconds(2.0f);
    EXPECT_NEAR(game.world.FindObjectOfType<Camera>()->fieldOfView, 60.0f, 0.5f) << "widened at the top gear";
}

TEST(SafeHazardColoursTest, BarriersCarryStripesAndNoHazardKeepsTheRedOfTheStandardSet) {
    // The standard set is run as well, so the test shows that the setting makes the difference and
    // not the prefab alone.
    for (const int safe : {0, 1}) {
        SCOPED_TRACE(safe);
        FlowTestWorld game;
        // Stored before the run starts and before either hazard is built, so both are made under
        // the setting being tested.
        game.saved().Set(SavedKeys::SafeHazardColours, safe);
        game.StartRun();
        const GameObject& low = game.world.Instantiate(kLowBarrier, Vectors::zero, kIdentityRotation);
        const GameObject& car = game.world.Instantiate(kOncomingCar, Vectors::zero, kIdentityRotation);
        EXPECT_EQ(low.transform.Find("Band") != nullptr, safe == 1) << "the low barrier's stripes";
        const Color body = car.transform.Find("Body")->gameObject.GetComponent<MeshRenderer>()->sharedMaterial.color;
        // Red against green is what a red-green deficiency loses; the safe car is blue.
        EXPECT_EQ(body.b > body.r, safe == 1);
    }
}

}  // namespace
