// The small screen and scene effects: frame-rate cap, safe area, world curve, sky, clouds,
// spinning decorations, blinking and pause-aware animations.
#include "Assets/Scripts/AnimatorModeController.h"
#include "Assets/Scripts/Blink.h"
#include "Assets/Scripts/FPSLocker.h"
#include "Assets/Scripts/Rotate.h"
#include "Assets/Scripts/SafeArea.h"
#include "Assets/Scripts/SizeScaler.h"
#include "Assets/Scripts/Sky.h"
#include "Assets/Scripts/WorldCurver.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ShaderGlobals.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Screen.h"
#include "tests/Support/FlowTestWorld.h"
#include "tests/Support/PlatformWorld.h"

namespace {

// A bare world: these components need nothing of the game around them.
class EffectsTest : public ::testing::Test {
protected:
    // Registered statics are reset here and again in the destructor, so a static that one test
    // changed can't reach the next. Turning the echo off still leaves the log readable: the
    // decoration test below searches it.
    EffectsTest() {
        ResetRegisteredStatics();
        world.log.SetEcho(false);
    }
    ~EffectsTest() override { ResetRegisteredStatics(); }

    template <class T>
    T& Make(const std::string& name = "Object") {
        return world.CreateGameObject(name).AddComponent<T>();
    }
    // One step is one frame of 1/60 s, so tests that count frames and tests that count seconds
    // share the same clock.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    }
    // The product is rounded rather than cut, because a float a hair under a whole number of
    // frames would otherwise lose its last one.
    void RunSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }

    PlatformWorld world;
};

TEST_F(EffectsTest, TheFrameRateIsCappedOnlyOnScreensOfAtLeast60Hz) {
    // The rows sit on both sides of the limit, and 60 Hz itself counts as capped.
    for (const auto& [hertz, capped] : {std::pair{120, true}, {60, true}, {50, false}}) {
        // Each row gets its own world, so the vSync and target rate set for one screen can't carry
        // over to the next.
        PlatformWorld screenWorld;
        Screen::SetRefreshRate(screenWorld, hertz);
        GameObject& object = screenWorld.CreateGameObject("FPSLocker");
        // No step follows before the checks: the refresh rate must be set first, because the
        // component acts on it while it is being added.
        object.AddComponent<FPSLocker>();
        EXPECT_EQ(Screen::vSyncCount(screenWorld), capped ? 0 : 1) << hertz;
        EXPECT_EQ(Screen::targetFrameRate(screenWorld), capped ? 60 : -1) << hertz;
    }
}

TEST_F(EffectsTest, ThePanelIsFittedToTheSafeAreaWheneverItIsShown) {
    Screen::SetResolution(world, 2000, 1000);
    GameObject& panel = world.CreateGameObject("Panel");
    RectTransform& rect = panel.AddComponent<RectTransform>();
    // An odd size that the fitting has no reason to produce, so finding it again at the end shows
    // that only the anchors were moved.
    rect.sizeDelta = {12.0f, 34.0f};
    panel.AddComponent<SafeArea>();
    // Until a test sets a safe area it spans the whole screen, hence anchors from 0 to 1.
    EXPECT_EQ(rect.anchorMin, Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect.anchorMax, Vector2(1.0f, 1.0f));

    // The area changes while the panel is hidden, and no frame runs after it is shown again, so
    // the new anchors must come from the activation itself.
    panel.SetActive(false);
    Screen::SetSafeArea(world, Rect{100.0f, 50.0f, 1700.0f, 900.0f});
    panel.SetActive(true);
    // The anchors are the area's edges as shares of the 2000 x 1000 screen: left 100 / 2000 =
    // 0.05, bottom 50 / 1000 = 0.05, right (100 + 1700) / 2000 = 0.9, top (50 + 900) / 1000 =
    // 0.95.
    EXPECT_FLOAT_EQ(rect.anchorMin.x, 0.05f);
    EXPECT_FLOAT_EQ(rect.anchorMin.y, 0.05f);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 0.9f);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 0.95f);
    EXPECT_EQ(rect.sizeDelta, Vector2(12.0f, 34.0f));  // offsets stay
}

TEST_F(EffectsTest, TheCurveStrengthReachesTheShadersEveryTick) {
    WorldCurver& curver = Make<WorldCurver>();
    curver.curveStrength = 0.004f;
    Step();
    EXPECT_FLOAT_EQ(world.Server<ShaderGlobals>().GetGlobalFloat("_CurveStrength"), 0.004f);
    // A second, different value proves that the global is written again on later ticks and not
    // just once at the start.
    curver.curveStrength = 0.0f;
    Step();
    EXPECT_FLOAT_EQ(world.Server<ShaderGlobals>().GetGlobalFloat("_CurveStrength"), 0.0f);
}

TEST_F(EffectsTest, TheSkyKeepsFortyUnitsAheadOfTheRunnerAndStaysOnceItIsGone) {
    GameObject& runner = world.CreateGameObject("Runner");
    runner.transform.localPosition = {3.0f, 1.0f, 1000.0f};
    Sky& sky = Make<Sky>("Sky");
    sky.transform().localPosition = {-2.0f, 5.0f, 0.0f};
    sky.playerTransform = runner;
    Step();
    // Only z follows the runner: 1000 + 40 = 1040. The sky keeps its own x and y of -2 and 5 and
    // takes nothing from the runner's 3 and 1.
    EXPECT_EQ(sky.transform().Position(), Vector3(-2.0f, 5.0f, 1040.0f));
    world.Destroy(runner);
    // The sky has to get through frames whose target no longer exists, and must neither move nor
    // fall back to its starting z of 0.
    Step(2);
    EXPECT_EQ(sky.transform().Position(), Vector3(-2.0f, 5.0f, 1040.0f));
}

TEST_F(EffectsTest, CloudSizesStayInTheirRanges) {
    const struct {
        bool big;
        float roll;
    } cases[] = {{true, 0.5f}, {true, 1.25f}, {false, 0.5f}, {false, 1.5f}};
    // The fixed rolls are the two ends of each range: 0.5 to 1.25 with isBigCloud set, 0.5 to 1.5
    // without it.
    for (const auto& [big, roll] : cases) {
        // The roll is queued before the cloud exists, so it is ready whenever the cloud draws its
        // size.
        world.random.QueueFloat(roll);
        SizeScaler& cloud = Make<SizeScaler>("Cloud");
        // The flag is set after the component is added but before the first step, which is as late
        // as the test allows the size to be chosen.
        cloud.isBigCloud = big;
        Step();
        // The roll becomes the scale on all three axes, so a cloud keeps its proportions.
        EXPECT_EQ(cloud.transform().localScale, Vector3(roll)) << big << " " << roll;
    }
    // Unfixed rolls land inside the ranges too.
    for (int i = 0; i < 50; ++i) {
        SizeScaler& big = Make<SizeScaler>("Big");
        big.isBigCloud = true;
        SizeScaler& small = Make<SizeScaler>("Small");
        Step();
        EXPECT_GE(big.transform().localScale.x, 0.5f);
        EXPECT_LE(big.transform().localScale.x, 1.25f);
        EXPECT_GE(small.transform().localScale.x, 0.5f);
        EXPECT_LE(small.transform().localScale.x, 1.5f);
    }
}

TEST(RotateTest, SpinsWhileTheRunnerLivesAndKeepsItsAngleAfterItsDeath) {
    FlowTestWorld game;
    game.StartRun();
    Rotate* sails = game.world.FindObjectOfType<Rotate>();
    ASSERT_NE(sails, nullptr);
    // Half a second gives the decoration time to find the runner by itself; the next check
    // confirms that it holds one before any turning is measured.
    game.RunSeconds(0.5f);
    ASSERT_TRUE(sails->playerTransform);
    const Quaternion before = sails->transform().localRotation;
    game.Step();
    EXPECT_NE(sails->transform().localRotation, before);

    game.KillRunner();
    // The angle is taken right after the death, so even a single further frame of turning would
    // show in the comparison a second later.
    const Quaternion atDeath = sails->transform().localRotation;
    game.RunSeconds(1.0f);
    EXPECT_EQ(sails->transform().localRotation, atDeath);
}

TEST_F(EffectsTest, ADecorationThatFindsNoRunnerNeverTurns) {
    Rotate& spinner = Make<Rotate>("Spinner");
    RunSeconds(1.0f);
    EXPECT_EQ(spinner.transform().localRotation, kIdentityRotation);
    // A runner that was never there is reported with the same message as one that died, so this
    // log line alone doesn't prove a death.
    EXPECT_TRUE(world.log.Contains("Player Died"));
}

TEST_F(EffectsTest, ACharacterBlinksForAQuarterSecondEveryTwoToFourSeconds) {
    GameObject& model = world.CreateGameObject("Model");
    SkinnedMeshRenderer& body = model.AddComponent<SkinnedMeshRenderer>("Boy", Material("Open"));
    Blink& blink = model.AddComponent<Blink>();
    blink.defaultMat = Material("Open");
    blink.blinkMat = Material("Closed");
    blink.myRenderer = body;
    // The queued waits fix the timeline. The first blink closes at 3 s and opens at 3.25; 2 s
    // later it closes at 5.25 and opens at 5.5; 4 s later it closes again at about 9.5. Each wait
    // counts from the opening, not from the previous closing.
    world.random.QueueInt(2);  // seconds after the first blink
    world.random.QueueInt(4);  // after the second

    // Time only moves forward here, so the calls must come in ascending order. The small tolerance
    // keeps rounding in the summed frame times from adding one frame too many.
    const auto closedAt = [&](float seconds) {
        while (world.time.time + 1e-4 < seconds) Step();
        return body.sharedMaterial.name == "Closed";
    };
    // The probes keep a few frames' distance from most edges, since a wait can only end on a frame
    // and may therefore run slightly late.
    EXPECT_FALSE(closedAt(2.95f));
    EXPECT_TRUE(closedAt(3.05f));
    EXPECT_TRUE(closedAt(3.2f));
    EXPECT_FALSE(closedAt(3.3f));
    EXPECT_FALSE(closedAt(5.2f));
    EXPECT_TRUE(closedAt(5.3f));  // 3.25 + 2
    EXPECT_FALSE(closedAt(5.6f));
    EXPECT_FALSE(closedAt(9.5f));
    EXPECT_TRUE(closedAt(9.6f));  // 5.5 + 4
}

TEST_F(EffectsTest, TheModeControllerSwitchesItsAnimatorsClock) {
    GameObject& object = world.CreateGameObject("Animated");
    Animator& animator = object.AddComponent<Animator>();
    AnimatorModeController& controller = object.AddComponent<AnimatorModeController>();
    Step();
    controller.ControleAnimMode(true);
    EXPECT_EQ(animator.updateMode, AnimatorUpdateMode::Normal);
    // This call has to change the mode that the line above just found, so the pair can't pass on a
    // mode the animator merely started with.
    controller.ControleAnimMode(false);
    EXPECT_EQ(animator.updateMode, AnimatorUpdateMode::UnscaledTime);
}

}  // namespace

TEST(SpeedFeelTest, TheViewWidensWithTheGearsTimeScaleAndNarrowsAgain) {
    FlowTestWorld game;
    game.StartRun();
    const Camera& camera = *game.world.FindObjectOfType<Camera>();
    EXPECT_NEAR(camera.fieldOfView, 60.0f, 0.5f) << "gear one";
    // Without the runner no gear changes the game's time scale any more.
    game.KillRunner();
    // The last gear's scale of 4.0 should widen the view from 60 to 74 degrees. It is set by hand,
    // which saves running through the gears.
    GameManager::gameTimeScale = 4.0f;
    game.RunSeconds(2.0f);
    EXPECT_NEAR(camera.fieldOfView, 74.0f, 0.5f) << "the last gear's time scale";
    // Back at 1.4, the scale a run starts with, the view must return to its first width, so the
    // widening isn't a one-way step.
    GameManager::gameTimeScale = 1.4f;
    game.RunSeconds(2.0f);
    EXPECT_NEAR(camera.fieldOfView, 60.0f, 0.5f);
}
