/*
 * Drives a World by hand, one Step per frame, and checks when delayed calls, routines and
 * background jobs run, along with scene loads, statics and random ranges. The components start
 * work through Invoke or StartCoroutine and note the time or frame at which it comes back; the
 * tests compare these notes with the steps they took. A routine that awaits a job resumes inside
 * Step on the test's thread, although the work itself ran on another, so its result shows only
 * after a further Step.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "Platform/Core/Core.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts operations called by name and runs a routine that notes when it resumes.
class Timed : public Component {
public:
    // Notes unscaled time, since scaled time would show the same 1 s wait whatever the time scale
    // is.
    void Ping() { pingTimes.push_back(time().unscaledTime); }
    void Add(int amount) { total += amount; }
    const OperationTable* GetOperations() const override {
        // One table serves all Timed objects and is built on the first call. It ties the names
        // given to Invoke and Call to member functions.
        static const Operations<Timed> table{{"Ping", &Timed::Ping}, {"Add", &Timed::Add}};
        return &table;
    }
    Routine WaitThenNote(float seconds) {
        co_await WaitForSeconds(seconds);
        resumedAt = time().unscaledTime;
        co_await NextFrame();
        resumedNextFrameAt = time().frameCount;
    }
    Routine Forever() {
        // Has no end of its own: each co_await hands control back to the frame loop, so ticks
        // grows only while the routine is kept alive.
        while (true) {
            co_await NextFrame();
            ++ticks;
        }
    }
    std::vector<double> pingTimes;
    double resumedAt = -1.0;
    long resumedNextFrameAt = -1;
    int total = 0;
    int ticks = 0;
};

// Real seconds until a 1 s scaled wait is over, at a given time scale.
struct ScaleCase {
    float timeScale;
    double expectedRealSeconds;  // -1: never
};

class DelayedCallTiming : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DelayedCallTiming, InvokeAndRoutinesCountScaledTime) {
    World world;
    Timed& timed = world.CreateGameObject("t").AddComponent<Timed>();
    world.Step(kFrame);
    world.time.timeScale = GetParam().timeScale;
    const double startedAt = world.time.unscaledTime;
    timed.Invoke("Ping", 1.0f);
    timed.StartCoroutine(timed.WaitThenNote(1.0f));
    // 180 steps are 3 s of real time, enough for the slowest wait that ends, 1 s at scale 1. At
    // scale 1.4 the wait takes 1 / 1.4 = 0.714 s, which is over in frame 43.
    for (int i = 0; i < 180; ++i) world.Step(kFrame);
    if (GetParam().expectedRealSeconds < 0) {
        EXPECT_TRUE(timed.pingTimes.empty());
        EXPECT_LT(timed.resumedAt, 0.0);
        return;
    }
    ASSERT_EQ(timed.pingTimes.size(), 1u);
    // Within one frame of the expected moment, never early.
    EXPECT_GE(timed.pingTimes[0] - startedAt, GetParam().expectedRealSeconds - 1e-6);
    EXPECT_LT(timed.pingTimes[0] - startedAt, GetParam().expectedRealSeconds + kFrame + 1e-6);
    // The call and the routine began together with the same delay, so they have to come due in the
    // same frame.
    EXPECT_NEAR(timed.resumedAt, timed.pingTimes[0], 1e-9);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, DelayedCallTiming,
                         ::testing::Values(ScaleCase{0.0f, -1.0}, ScaleCase{1.0f, 1.0}, ScaleCase{1.4f, 1.0 / 1.4},
                                           ScaleCase{4.0f, 0.25}));

TEST(DelayedCalls, ScaleChangeMidWaitStretchesTheRest) {
    World world;
    Timed& timed = world.CreateGameObject("t").AddComponent<Timed>();
    world.Step(kFrame);
    const double startedAt = world.time.unscaledTime;
    timed.Invoke("Ping", 1.0f);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);  // 0.5 s at scale 1
    world.time.timeScale = 0.0f;  // paused: nothing passes
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_TRUE(timed.pingTimes.empty());
    world.time.timeScale = 4.0f;  // the last 0.5 s pass in 0.125 s
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    ASSERT_EQ(timed.pingTimes.size(), 1u);
    // 30 frames at scale 1 and 60 paused ones make 1.5 s. The last 0.5 s at scale 4 adds 0.125 s,
    // which is 7.5 frames, hence the tolerance of one frame.
    EXPECT_NEAR(timed.pingTimes[0] - startedAt, 1.5 + 0.125, kFrame + 1e-6);
}

TEST(DelayedCalls, CancelledWithTheirComponentAndByName) {
    World world;
    GameObject& object = world.CreateGameObject("t");
    Timed& timed = object.AddComponent<Timed>();
    timed.Invoke("Ping", 0.1f);
    timed.Invoke("Ping", 0.2f);
    EXPECT_TRUE(timed.IsInvoking("Ping"));
    timed.CancelInvoke("Ping");
    EXPECT_FALSE(timed.IsInvoking("Ping"));
    Ref<Timed> ref(timed);
    timed.Invoke("Ping", 0.1f);
    world.Destroy(object);
    // 30 frames are 0.5 s, well past the 0.1 s delay, so the call's moment comes after the object
    // is destroyed. From here on only ref may be asked, as timed can refer to a dead component.
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_FALSE(ref);
}

TEST(Operations, DispatchByNameWithArgumentsAndReportUnknownNames) {
    World world;
    Timed& timed = world.CreateGameObject("t").AddComponent<Timed>();
    EXPECT_TRUE(timed.Call("Add", 5));
    // The float is converted to the int that Add takes, so the total becomes 5 + 2 = 7.
    EXPECT_TRUE(timed.Call("Add", 2.0f));
    EXPECT_EQ(timed.total, 7);
    EXPECT_FALSE(timed.Call("Nope"));
    EXPECT_TRUE(world.log.Contains("No operation \"Nope\""));
}

TEST(Routines, EndWhenTheirObjectIsDeactivatedAndDoNotComeBack) {
    World world;
    GameObject& object = world.CreateGameObject("t");
    Timed& timed = object.AddComponent<Timed>();
    timed.StartCoroutine(timed.Forever());
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    const int before = timed.ticks;
    // Without this check the comparison at the end would also pass for a routine that never ran.
    EXPECT_GT(before, 0);
    object.SetActive(false);
    world.Step(kFrame);
    object.SetActive(true);
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    EXPECT_EQ(timed.ticks, before);
}

TEST(Routines, BackgroundJobResumesOnTheFrameLoop) {
    World world;
    class Waiter : public Component {
    public:
        Routine Fetch() {
            const std::thread::id worker = co_await RunInBackground<std::thread::id>([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return std::this_thread::get_id();
            });
            workerThread = worker;
            resumedOn = std::this_thread::get_id();
        }
        std::thread::id workerThread, resumedOn;
    };
    Waiter& waiter = world.CreateGameObject("w").AddComponent<Waiter>();
    waiter.StartCoroutine(waiter.Fetch());
    // A default-constructed thread id stands for no thread, so it marks a routine that has not
    // resumed yet. The bound keeps a lost job from hanging the test.
    for (int i = 0; i < 500 && waiter.resumedOn == std::thread::id(); ++i) {
        world.Step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(waiter.resumedOn, std::this_thread::get_id());
    EXPECT_NE(waiter.workerThread, std::this_thread::get_id());
}

// Records the frame at which its job's result arrived.
class FrameWaiter : public Component {
public:
    // Taken by value, so work lives in the coroutine's own frame and does not depend on the
    // caller's temporary.
    Routine Fetch(std::function<int()> work) {
        result = co_await RunInBackground<int>(std::move(work));
        resumedAt = time().frameCount;
    }
    int result = 0;
    long resumedAt = -1;
};

TEST(Routines, AJobsResultLandsOnTheFrameAfterItWasAskedForHoweverLongItTakes) {
    for (const int milliseconds : {0, 60}) {
        World world;
        world.Step(kFrame);
        FrameWaiter& waiter = world.CreateGameObject("w").AddComponent<FrameWaiter>();
        waiter.StartCoroutine(waiter.Fetch([milliseconds] {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            return 7;
        }));
        world.Step(kFrame);
        // The routine asked after frame 1, so its result belongs to frame 2. With the 60 ms job
        // this means that the second Step waits until the work is done.
        EXPECT_EQ(waiter.resumedAt, 2) << milliseconds << " ms";
        EXPECT_EQ(waiter.result, 7);
    }
}

TEST(Routines, WithoutFixedFramesAJobResumesItsRoutineOnTheFirstFrameAfterItIsDone) {
    World world;
    // With fixed frames a Step would wait for the job, which cannot end before release is set
    // further down, so the test would hang.
    world.SetJobsLandAtFixedFrames(false);
    std::atomic<bool> release{false};
    FrameWaiter& waiter = world.CreateGameObject("w").AddComponent<FrameWaiter>();
    waiter.StartCoroutine(waiter.Fetch([&release] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 7;
    }));
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    EXPECT_EQ(waiter.resumedAt, -1) << "the loop does not wait";
    release = true;
    while (waiter.resumedAt < 0) world.Step(kFrame);
    EXPECT_GT(waiter.resumedAt, 3);
}

// Waits for work that the test finishes by hand, as a browser's fetch finishes between frames.
class LaterWaiter : public Component {
public:
    Routine Fetch() {
        // The starter only keeps the callback; the co_await stays pending until finish is called
        // with a value.
        result = co_await BackgroundJob<int>::FinishedLater([this](BackgroundJob<int>::Finish done) {
            finish = std::move(done);
        });
        resumedAt = time().frameCount;
    }
    BackgroundJob<int>::Finish finish;
    int result = 0;
    long resumedAt = -1;
};

TEST(Routines, WorkThatFinishesItselfResumesItsRoutineOnlyOnceItHandsOverItsResult) {
    World world;
    world.SetJobsLandAtFixedFrames(false);
    LaterWaiter& waiter = world.CreateGameObject("w").AddComponent<LaterWaiter>();
    waiter.StartCoroutine(waiter.Fetch());
    for (int i = 0; i < 200 && !waiter.finish; ++i) {
        world.Step(kFrame);  // the start runs on a worker: wait until it has handed over its callback
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(waiter.finish);
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    EXPECT_EQ(waiter.resumedAt, -1) << "started is not done";
    const long finishedAfter = world.time.frameCount;
    waiter.finish(7);
    world.Step(kFrame);
    EXPECT_EQ(waiter.resumedAt, finishedAfter + 1);
    EXPECT_EQ(waiter.result, 7);
}

// A component that survives scene loads and one that does not.
class Marker : public Component {};

TEST(Scenes, LoadReplacesAllButSurvivorsAtTheEndOfTheFrame) {
    World world;
    // Music comes from the launch builder and FirstOnly from scene 0's own builder; loading scene
    // 2 keeps the first and drops the second.
    world.scenes.SetLaunchBuilder([](World& w) { w.CreateGameObject("Music").AddComponent<Marker>(); });
    world.scenes.Register(0, "first", [](World& w) { w.CreateGameObject("FirstOnly"); });
    world.scenes.Register(2, "run", [](World& w) { w.CreateGameObject("Runner"); });
    world.Launch(0);
    EXPECT_EQ(world.ActiveSceneIndex(), 0);
    Ref<GameObject> firstOnly(world.Find("FirstOnly"));
    Ref<GameObject> music(world.Find("Music"));
    world.LoadScene(2);
    EXPECT_EQ(world.ActiveSceneIndex(), 0);  // not before the frame ends
    world.Step(kFrame);
    EXPECT_EQ(world.ActiveSceneIndex(), 2);
    EXPECT_FALSE(firstOnly);
    EXPECT_TRUE(music);
    EXPECT_NE(world.Find("Runner"), nullptr);
}

TEST(Statics, ResetReturnsEveryRegisteredFieldToItsInitialValue) {
    static StaticField<int> counter{3};
    static StaticField<Ref<GameObject>> instance;
    World world;
    counter = 7;
    instance = Ref<GameObject>(world.CreateGameObject("x"));
    ResetRegisteredStatics();
    EXPECT_EQ(counter.Get(), 3);
    // The object "x" is still alive in world, so the empty Ref comes from the reset and not from a
    // destroyed target.
    EXPECT_FALSE(instance.Get());
}

TEST(RandomTest, IntegerRangesExcludeTheTopFloatRangesIncludeBothEnds) {
    Random random(42);
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const int roll = random.Range(0, 3);
        EXPECT_GE(roll, 0);
        EXPECT_LT(roll, 3);
        const float f = random.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
        // 2 is the largest value that Range(0, 3) can give, so seeing it shows that only the top
        // itself is left out.
        sawTop = sawTop || roll == 2;
    }
    EXPECT_TRUE(sawTop);
    random.QueueInt(99);
    // A queued value is handed out as it is, even outside the range asked for.
    EXPECT_EQ(random.Range(0, 3), 99);
    Random a(7), b(7);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

}  // namespace
