/*
 * Tests when a World calls the hooks of its components, from Awake to OnDestroy, and how
 * activation, scene loads and destruction affect them. The recording components append
 * "label.hook" to a journal owned by the test, which then compares the whole journal or counts
 * entries. Clearing the journal partway limits a check to what happens afterwards. The last tests
 * cover searches by name, tag and type, and the poses of parented transforms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Core.h"

namespace {

// Records every hook it gets, prefixed with its label.
class Recorder : public Component {
public:
    // The journal is bound by reference, so several components can write into one list and their
    // relative order can be read from it. A lower order runs earlier; equal orders fall back to
    // creation order.
    Recorder(std::vector<std::string>& journal, std::string label, int order = 0)
        : journal(journal), label(std::move(label)), order(order) {}
    int ExecutionOrder() const override { return order; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::vector<std::string>& journal;

private:
    // Builds the entry that the tests compare: label "a" and hook "Awake" give "a.Awake".
    void Note(const char* hook) { journal.push_back(label + "." + hook); }
    std::string label;
    int order;
};

// Has every hook of a Recorder without declaring one itself.
class InheritingRecorder : public Recorder {
public:
    using Recorder::Recorder;
};

// Declares LateUpdate only.
class LateOnly : public Component {
public:
    explicit LateOnly(std::vector<std::string>& journal) : journal(journal) {}
    void LateUpdate() override { journal.push_back("late-only.LateUpdate"); }
    std::vector<std::string>& journal;
};

// Adds a Recorder during its own Start: the newcomer must start in the same phase.
class Spawner : public Component {
public:
    explicit Spawner(std::vector<std::string>& journal) : journal(journal) {}
    void Start() override {
        journal.push_back("Spawner.Start");
        // The newcomer's Awake and OnEnable run inside this call, before Spawner's Start returns;
        // its Start follows later in the same phase.
        gameObject().AddComponent<Recorder>(journal, "late");
    }
    std::vector<std::string>& journal;
};

// Instantiates a template from its Awake, as a level streamer spawning its first part does.
class AwakeSpawner : public Component {
public:
    // Looks the template up by name, so "Piece" has to be registered before a scene holding this
    // component is launched.
    void Awake() override { Instantiate("Piece", Vectors::zero, kIdentityRotation); }
};

// Serves the whole launch; every scene brings one.
class LaunchWide : public Component {
public:
    // Shared by all worlds in the process, so a test using it must reset the registered statics or
    // it would see an instance left by an earlier world.
    static inline StaticField<Ref<LaunchWide>> instance;
    void Awake() override { KeepFirstInstance(*this, instance); }
};

constexpr float kFrame = 1.0f / 60.0f;

TEST(Lifecycle, HooksRunInFrameOrder) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;
    GameObject& object = world.CreateGameObject("a");
    object.AddComponent<Recorder>(journal, "a");
    // No frame has run yet: both hooks are called from within AddComponent when the object is
    // active and no construction scope is open.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    world.Step(kFrame);
    world.Step(kFrame);
    // Start appears once although two frames ran; the second frame goes straight to Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ConstructionDefersAwakeUntilTheBuilderIsDone) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;
    {
        World::ConstructionScope scope(world);
        world.CreateGameObject("a").AddComponent<Recorder>(journal, "a");
        // Written while the scope is still open, so it marks the point that Awake must not
        // precede.
        journal.push_back("built");
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "a.Awake", "a.OnEnable"}));
}

TEST(Lifecycle, InstantiatingDuringAwakeEnablesEveryComponentOnce) {
    std::vector<std::string> journal;
    World world;
    // Registered before Launch, because the spawner's Awake asks for this template while the
    // launch is still under way.
    world.templates.Register("Piece", [&journal](World& w) -> GameObject& {
        GameObject& piece = w.CreateGameObject("Piece");
        piece.AddComponent<Recorder>(journal, "piece");
        return piece;
    });
    world.scenes.Register(0, "scene", [&journal](World& w) {
        w.CreateGameObject("first").AddComponent<Recorder>(journal, "first");
        // Comes after "first" so that the piece is created while the scene's own components are
        // being woken. That nested creation must neither enable "first" a second time nor leave
        // the piece without its hooks.
        w.CreateGameObject("spawner").AddComponent<AwakeSpawner>();
    });
    world.Launch(0);
    // An exact count of one catches a skipped hook as well as a repeated one.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first.OnEnable"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "piece.Awake"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "piece.OnEnable"), 1);
}

TEST(Lifecycle, FirstLaunchWideInstanceStaysAndLaterOnesDestroyThemselves) {
    // The static may still hold the instance of an earlier world, and then the keeper of scene 0
    // would not be the first.
    ResetRegisteredStatics();
    World world;
    for (const int index : {0, 1}) {
        // The index is captured by value, since the builder runs at launch or load time, after the
        // loop variable is gone.
        world.scenes.Register(index, "scene" + std::to_string(index), [index](World& w) {
            w.CreateGameObject("keeper" + std::to_string(index)).AddComponent<LaunchWide>();
        });
    }
    world.Launch(0);
    world.Step(kFrame);
    LaunchWide* const first = LaunchWide::instance.Target();
    ASSERT_NE(first, nullptr);

    // The load happens at the end of the first step below. The second step supplies another frame
    // end, at which the newcomer's own destruction can take effect.
    world.LoadScene(1);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(LaunchWide::instance.Target(), first);
    // The keeper is still there although the scene that built it has been replaced; only the
    // second one is gone.
    EXPECT_NE(world.Find("keeper0"), nullptr);
    EXPECT_EQ(world.Find("keeper1"), nullptr);
    ResetRegisteredStatics();
}

TEST(Lifecycle, ExecutionOrderThenCreationOrder) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;
    world.CreateGameObject("x").AddComponent<Recorder>(journal, "second", 0);
    world.CreateGameObject("y").AddComponent<Recorder>(journal, "third", 0);
    // Created last but with order -10, so it leads each phase; the two at order 0 keep the order
    // they were created in.
    world.CreateGameObject("z").AddComponent<Recorder>(journal, "first", -10);
    // Drops the Awake and OnEnable entries. Those were written at creation, in the order second,
    // third, first, and do not follow the execution order.
    journal.clear();
    world.Step(kFrame);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first.Start", "second.Start", "third.Start", "first.Update", "second.Update",
                                        "third.Update", "first.LateUpdate", "second.LateUpdate", "third.LateUpdate"}));
}

TEST(Lifecycle, EachTickPhaseCallsTheClassesThatHaveItsHookInUpdateOrder) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;
    world.CreateGameObject("a").AddComponent<Recorder>(journal, "a");
    world.CreateGameObject("b").AddComponent<LateOnly>(journal);
    world.CreateGameObject("c").AddComponent<InheritingRecorder>(journal, "inherited");
    world.CreateGameObject("d").AddComponent<Recorder>(journal, "early", -5);
    // Gets Start out of the way, so that the journal below holds the ticks of one ordinary frame.
    world.Step(kFrame);
    journal.clear();
    world.Step(kFrame);
    // The object "d" has order -5 and comes first in both phases. LateOnly is absent from the
    // Update entries, then takes its place by creation between "a" and "inherited". The inheriting
    // class is ticked although it declares no hook itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Update", "a.Update", "inherited.Update", "early.LateUpdate",
                                                 "a.LateUpdate", "late-only.LateUpdate", "inherited.LateUpdate"}));
}

TEST(Lifecycle, ComponentCreatedDuringStartStartsInTheSamePhase) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;
    world.CreateGameObject("s").AddComponent<Spawner>(journal);
    world.Step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"Spawner.Start", "late.Awake", "late.OnEnable", "late.Start",
                                                 "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectsGetNoTicksAndAwakeOnFirstActivation) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child", &parent.transform);
    // Done before the component is added, so that its Awake is held back instead of running inside
    // AddComponent.
    parent.SetActive(false);
    child.AddComponent<Recorder>(journal, "c");
    world.Step(kFrame);
    EXPECT_TRUE(journal.empty());
    // The child's own flag was never changed; it is inactive because its parent is.
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    // Both hooks run inside SetActive, without waiting for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "c.OnDisable");
}

// Frames with nothing new to start skip the look through the waiting components; each way a waiting
// one becomes startable must still start it on the next frame, however long it waited.
TEST(Lifecycle, AComponentThatWaitedStartsOnTheFrameAfterItCanStart) {
    struct Case {
        const char* what;
        bool objectActive;
        bool componentEnabled;
        // Makes the waiting component startable. It gets the object and the component because each
        // case acts on a different one.
        std::function<void(GameObject&, Recorder&)> release;
    };
    const Case cases[] = {
        {"its object activated", false, true, [](GameObject& object, Recorder&) { object.SetActive(true); }},
        {"it is enabled", true, false, [](GameObject&, Recorder& recorder) { recorder.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;  // outlives the world, whose teardown still reports
        World world;
        // Starts in the first frame and goes on ticking, so the later frames are ordinary ones
        // that merely have nothing new to start.
        world.CreateGameObject("other").AddComponent<Recorder>(journal, "other");
        GameObject& object = world.CreateGameObject("waiting");
        object.SetActive(c.objectActive);
        Recorder& recorder = object.AddComponent<Recorder>(journal, "w");
        // In the second case the object is active, so Awake and OnEnable have already run inside
        // AddComponent and only Start is held back. In the first case this passes true and the
        // inactive object does the holding.
        recorder.SetEnabled(c.componentEnabled);
        for (int i = 0; i < 3; ++i) world.Step(kFrame);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "w.Start"), 0);
        c.release(object, recorder);
        // One frame must be enough, even after three frames in which nothing could be started.
        world.Step(kFrame);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "w.Start"), 1);
    }
}

TEST(Destruction, TakesEffectAtTheEndOfTheFrameAndRefsReadAbsent) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;
    GameObject& root = world.CreateGameObject("root");
    GameObject& child = world.CreateGameObject("child", &root.transform);
    // Sits on the child, so the checks below also show that destroying the root takes its
    // descendants along.
    Recorder& recorder = child.AddComponent<Recorder>(journal, "c");
    Ref<GameObject> rootRef(root);
    Ref<Recorder> recorderRef(recorder);
    world.Step(kFrame);
    world.Destroy(root);
    EXPECT_TRUE(rootRef);  // still there until the frame ends
    journal.clear();
    // The destruction was requested before this frame, yet the component gets no Update in it; the
    // objects go when the frame ends.
    world.Step(kFrame);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    // Destroyed this frame: no further ticks, then disable and destroy hooks.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(world.Find("child"), nullptr);
}

TEST(Destruction, DelayedDestroyCountsScaledTime) {
    World world;
    Ref<GameObject> target(world.CreateGameObject("t"));
    world.Destroy(*target, 1.0f);
    world.time.timeScale = 2.0f;
    // One second at scale 2 takes half a real second, or 30 frames. After 29 frames about 29/30 s
    // of scaled time has passed, so the target must still exist.
    for (int i = 0; i < 29; ++i) world.Step(kFrame);
    EXPECT_TRUE(target);
    world.Step(kFrame);
    // Brings the scaled time to about 31/30 s, so a sum that rounding leaves just below 1 s after
    // 30 frames does not matter.
    world.Step(kFrame);
    EXPECT_FALSE(target);
}

TEST(Search, FindsActiveObjectsOnly) {
    World world;
    GameObject& a = world.CreateGameObject("Hud");
    a.tag = "Player";
    // Static, so it outlives the world declared above it, whose teardown still calls the
    // recorder's hooks.
    static std::vector<std::string> journal;
    a.AddComponent<Recorder>(journal, "r");
    EXPECT_EQ(world.Find("Hud"), &a);
    EXPECT_EQ(world.FindWithTag("Player"), &a);
    EXPECT_NE(world.FindObjectOfType<Recorder>(), nullptr);
    a.SetActive(false);
    EXPECT_EQ(world.Find("Hud"), nullptr);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
}

TEST(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    World world;
    GameObject& parent = world.CreateGameObject("p");
    GameObject& child = world.CreateGameObject("c");
    parent.transform.localPosition = {0, 0, 10};
    parent.transform.localRotation = EulerDegrees(0, 90, 0);
    child.transform.SetPosition({1, 2, 3});
    // Called without a second argument, this keeps the world pose: the child stays at (1, 2, 3)
    // although the new parent is both moved and turned.
    child.transform.SetParent(&parent.transform);
    EXPECT_NEAR(child.transform.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(child.transform.Position().z, 3.0f, 1e-4f);
    parent.transform.localPosition = {0, 0, 20};
    // The parent moved 10 along world z, so the child goes from 3 to 13. The parent's turn plays
    // no part, because the move is not made in its own axes.
    EXPECT_NEAR(child.transform.Position().z, 13.0f, 1e-4f);
    // +90 degrees about up turns forward to the right.
    EXPECT_NEAR(parent.transform.Forward().x, 1.0f, 1e-4f);
    // Searches among the transform's children by object name.
    EXPECT_EQ(parent.transform.Find("c"), &child.transform);
}

}  // namespace
