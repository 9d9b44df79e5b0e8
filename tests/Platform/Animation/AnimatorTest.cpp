/*
 * Runs animator controllers, built in code or read from JSON, in a small world and checks which
 * state they reach, when their events fire and what gets logged. A test hands a controller to a
 * Rig, sets parameters or calls Play, steps the world by chosen frame lengths, then reads the
 * animator and the Receiver beside it. Events and exit hooks reach the Receiver by name through
 * its operation table, and it notes each call with the animator's time at that moment. Many clips
 * last 1 s, so that seconds and normalised time read the same.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Animation/AnimationServer.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorControllerFile.h"
#include "Platform/Core/Core.h"
#include "tests/Support/PlatformWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records the operations the animator calls on its object, with the normalised time of each.
class Receiver : public Component {
public:
    struct Call {
        std::string operation;
        // Keeps counting over loops, so an event at 0.25 of the third pass reads 2.25. It is -1
        // when the object has no Animator.
        float time;
        int argument;
    };
    std::vector<Call> calls;
    // Run by Act alone; the other operations ignore it. When empty, Act only records.
    std::function<void()> onStep;

    void Step() { Record("Step", 0); }
    void StepWith(int n) { Record("StepWith", n); }
    void Left() { Record("Left", 0); }
    void Done() { Record("Done", 0); }
    // Records before it runs the callback, because the callback may deactivate or destroy the
    // object, and the call must be counted by then.
    void Act() {
        Record("Act", 0);
        if (onStep) onStep();
    }
    int Count(std::string_view operation) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.operation == operation; }));
    }
    // Maps the names used in events and exit hooks to methods. A name that is not listed has no
    // receiver, so a new operation must be added here before a controller can call it. The table
    // is static, so the returned pointer stays valid.
    const OperationTable* GetOperations() const override {
        static const Operations<Receiver> table{{"Step", &Receiver::Step},
                                                {"StepWith", &Receiver::StepWith},
                                                {"Left", &Receiver::Left},
                                                {"Done", &Receiver::Done},
                                                {"Act", &Receiver::Act}};
        return &table;
    }

private:
    void Record(std::string operation, int argument) {
        // Looked up at each call, since Rig adds the receiver before the animator exists.
        const Animator* animator = GetComponent<Animator>();
        calls.push_back({std::move(operation), animator ? animator->NormalizedTime() : -1.0f, argument});
    }
};

// One object with a Receiver and an Animator in a world of its own. The world owns what the
// pointers refer to, so they must not be used once the object is destroyed or the Rig is gone.
struct Rig {
    PlatformWorld world;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    Receiver* receiver = nullptr;

    explicit Rig(std::shared_ptr<const AnimatorController> controller) {
        world.log.SetEcho(false);
        object = &world.CreateGameObject("Model");
        receiver = &object->AddComponent<Receiver>();
        animator = &object->AddComponent<Animator>(std::move(controller));
    }
    // Steps the world until the given real time is covered; the time scale applies on top. Half a
    // second at the default step takes 30 frames. The 1e-6 margin keeps a tiny rounding shortfall
    // in t from adding another frame.
    void Run(float seconds, float step = kFrame) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += step) world.Step(step);
    }
};

// Idle (loop) -> Run on the trigger "Run" unless "Blocked"; Run -> Roll on "Roll"; Roll (once) back
// to Run at its end, leaving with the hook "Left".
std::shared_ptr<AnimatorController> RunnerLike() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Run");
    c->AddTrigger("Roll");
    c->AddBool("Blocked");
    c->AddFloat("Speed", 0.0f);
    c->AddState("Idle", 1.0f, true);
    c->AddState("Run", 1.0f, true);
    c->AddState("Roll", 0.5f, false).AddExitHook("Left");
    c->AddState("Sprint", 1.0f, true);
    // Both conditions must hold, and a trigger whose transition is blocked is not used up.
    c->AddTransition("Idle", "Run").If("Run").IfNot("Blocked");
    c->AddTransition("Run", "Roll").If("Roll");
    // Needs no trigger: reaching the end of the 0.5 s clip is enough. With no Duration given, the
    // change is immediate.
    c->AddTransition("Roll", "Run").ExitTime(1.0f);
    c->AddTransition("Run", "Sprint").Greater("Speed", 2.0f);
    return c;
}

TEST(Animator, TriggerStaysSetUntilATransitionConsumesIt) {
    Rig rig(RunnerLike());
    rig.animator->SetBool("Blocked", true);
    rig.animator->SetTrigger("Run");
    // Thirty frames in which the blocked transition could wrongly use up the trigger.
    rig.Run(0.5f);
    EXPECT_TRUE(rig.animator->IsInState("Idle"));
    // GetBool reads triggers too: true while set, false once a transition has taken them.
    EXPECT_TRUE(rig.animator->GetBool("Run"));

    rig.animator->SetBool("Blocked", false);
    rig.world.Step(kFrame);
    EXPECT_TRUE(rig.animator->IsInState("Run"));
    EXPECT_FALSE(rig.animator->GetBool("Run"));
    EXPECT_EQ(rig.world.log.Lines().size(), 0u);

    // A trigger of a transition from another state waits; ResetTrigger drops it.
    rig.animator->SetTrigger("Run");
    rig.animator->ResetTrigger("Run");
    EXPECT_FALSE(rig.animator->GetBool("Run"));
}

TEST(Animator, FloatConditionsCompareStrictly) {
    Rig rig(RunnerLike());
    rig.animator->Play("Run");
    // Exactly the threshold of the transition to Sprint, so equality must not be enough.
    rig.animator->SetFloat("Speed", 2.0f);
    rig.world.Step(kFrame);
    EXPECT_TRUE(rig.animator->IsInState("Run"));
    rig.animator->SetFloat("Speed", 2.5f);
    rig.world.Step(kFrame);
    EXPECT_TRUE(rig.animator->IsInState("Sprint"));
}

TEST(Animator, AnyStateTransitionsComeFirstAndDoNotRestartTheirTarget) {
    auto c = RunnerLike();
    c->AddTrigger("Die");
    c->AddState("Dead", 1.0f, false);
    c->AddAnyStateTransition("Dead").If("Die");
    Rig rig(c);
    rig.animator->Play("Run");
    // Both triggers are ready in the same frame, so the order of checking decides. Roll would win
    // if the state's own transitions were looked at first.
    rig.animator->SetTrigger("Roll");
    rig.animator->SetTrigger("Die");
    rig.world.Step(kFrame);
    EXPECT_TRUE(rig.animator->IsInState("Dead"));
    EXPECT_TRUE(rig.animator->GetBool("Roll"));  // not consumed: that transition was not taken

    // Takes Dead about halfway through its 1 s clip. If the second Die restarted it, the time
    // would fall back to at most one frame and fail the last check.
    rig.Run(0.5f);
    rig.animator->SetTrigger("Die");
    rig.world.Step(kFrame);
    EXPECT_TRUE(rig.animator->IsInState("Dead"));
    EXPECT_GT(rig.animator->NormalizedTime(), 0.5f);  // still the same playthrough
}

TEST(Animator, AStateThatIgnoresAnAnyStateTransitionPlaysOnAndUsesUpItsTrigger) {
    auto c = RunnerLike();
    c->AddTrigger("Stumble");
    c->AddState("Stumbling", 1.0f, false);
    c->AddAnyStateTransition("Stumbling").If("Stumble").IgnoredIn("Roll");
    Rig rig(c);
    rig.animator->Play("Run");
    rig.animator->SetTrigger("Roll");
    rig.world.Step(kFrame);
    ASSERT_TRUE(rig.animator->IsInState("Roll"));

    rig.animator->SetTrigger("Stumble");
    rig.world.Step(kFrame);
    EXPECT_TRUE(rig.animator->IsInState("Roll"));
    // Left is Roll's exit hook, so a zero count also rules out that Roll was left and entered
    // again within the frame.
    EXPECT_EQ(rig.receiver->Count("Left"), 0) << "the roll was left";
    EXPECT_FALSE(rig.animator->GetBool("Stumble")) << "the trigger would fire once the roll ends";
    // Outlasts the 0.5 s roll, so the animator is back in Run. A leftover Stumble would have
    // carried it on to Stumbling.
    rig.Run(0.6f);
    EXPECT_TRUE(rig.animator->IsInState("Run"));

    // Every other state still takes it.
    rig.animator->SetTrigger("Stumble");
    rig.world.Step(kFrame);
    EXPECT_TRUE(rig.animator->IsInState("Stumbling"));
}

TEST(Animator, ExitTimeLeavesAtTheClipEndAndCarriesTheRestOfTheFrame) {
    Rig rig(RunnerLike());
    rig.animator->Play("Roll");
    // 0.4 s of a 0.5 s clip is 0.8 in normalised time.
    rig.world.Step(0.4f);
    EXPECT_TRUE(rig.animator->IsInState("Roll"));
    EXPECT_NEAR(rig.animator->NormalizedTime(), 0.8f, 1e-5f);

    rig.world.Step(0.2f);  // the roll ends 0.1 s into this frame
    EXPECT_TRUE(rig.animator->IsInState("Run"));
    // The remaining 0.1 s of the frame is played in Run, whose clip lasts 1 s. Dropping it would
    // make the result depend on the frame length.
    EXPECT_NEAR(rig.animator->NormalizedTime(), 0.1f, 1e-5f);
    EXPECT_EQ(rig.receiver->Count("Left"), 1);
}

TEST(Animator, ExitTimeOfALoopWaitsForTheNextCrossingWithItsConditions) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Stop");
    c->AddState("Loop", 1.0f, true);
    c->AddState("Still", 1.0f, false);
    // On a loop the exit point comes round once per pass, at 0.5, 1.5 and so on, and the condition
    // must hold at the crossing. It is not a lower bound: at 1.2 the condition holds and 0.5 is
    // past, yet the state stays.
    c->AddTransition("Loop", "Still").IfNot("Stop").ExitTime(0.5f).Duration(0.0f);
    c->AddTransition("Still", "Loop").If("Stop");
    Rig rig(c);
    rig.animator->SetBool("Stop", true);
    rig.world.Step(0.7f);  // passes 0.5 while the condition fails
    rig.animator->SetBool("Stop", false);
    rig.world.Step(0.5f);  // 1.2: no crossing of an exit point yet
    EXPECT_TRUE(rig.animator->IsInState("Loop"));
    rig.world.Step(0.4f);  // crosses 1.5
    EXPECT_TRUE(rig.animator->IsInState("Still"));
    // 0.7 + 0.5 + 0.4 = 1.6, which is 0.1 beyond the crossing at 1.5.
    EXPECT_NEAR(rig.animator->NormalizedTime(), 0.1f, 1e-5f);
}

TEST(Animator, ATransitionWithDurationBlendsThenLeavesTheSource) {
    auto controller = std::make_shared<AnimatorController>();
    // The tracks are constant, 0 in A and 1 in B, so the sampled value equals B's weight in the
    // blend.
    controller->AddState("A", 1.0f, true).AddExitHook("Left").AddTrack("alpha", {{0.0f, 0.0f}, {1.0f, 0.0f}});
    controller->AddState("B", 1.0f, true).AddTrack("alpha", {{0.0f, 1.0f}, {1.0f, 1.0f}});
    controller->AddTransition("A", "B").ExitTime(0.5f).Duration(0.2f);
    Rig blend(controller);
    // The blend starts at 0.5 s and lasts 0.2 s, so this is its middle. Until it ends A remains
    // the current state and B is only the next one, so A's exit hook has not run yet.
    blend.world.Step(0.6f);
    EXPECT_TRUE(blend.animator->IsInState("A"));
    EXPECT_TRUE(blend.animator->IsInTransition());
    EXPECT_EQ(blend.animator->NextStateName(), "B");
    EXPECT_NEAR(blend.animator->TransitionProgress(), 0.5f, 1e-5f);
    EXPECT_NEAR(blend.animator->Sample("alpha"), 0.5f, 1e-5f);
    EXPECT_EQ(blend.receiver->Count("Left"), 0);
    // Now at 0.8 s: the blend ended at 0.7 s, and B has played for 0.8 - 0.5 = 0.3 s.
    blend.world.Step(0.2f);
    EXPECT_TRUE(blend.animator->IsInState("B"));
    EXPECT_FALSE(blend.animator->IsInTransition());
    EXPECT_NEAR(blend.animator->NormalizedTime(), 0.3f, 1e-5f);  // B played from the blend's start
    EXPECT_EQ(blend.receiver->Count("Left"), 1);
}

// An event at 0.5 of a 1 s clip, at animator speed 2, state speed 1.5 and time scale 0.5: the clip
// runs 1.5x real time, so the event fires after 1/3 s.
TEST(Animator, EventsFireWhenTheirTimeIsReachedUnderSpeedAndTimeScale) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorState& run = c->AddState("Run", 1.0f, false);
    run.speed = 1.5f;
    run.AddEvent(0.5f, "StepWith", 7);
    Rig rig(c);
    rig.animator->speed = 2.0f;
    rig.world.time.timeScale = 0.5f;
    // Moves the clip to 0.3 * 1.5 = 0.45, just short of the event; the next 0.05 s takes it to
    // 0.525.
    rig.world.Step(0.3f);
    EXPECT_EQ(rig.receiver->Count("StepWith"), 0);
    rig.world.Step(0.05f);
    ASSERT_EQ(rig.receiver->calls.size(), 1u);
    EXPECT_EQ(rig.receiver->calls[0].argument, 7);
    EXPECT_FLOAT_EQ(rig.receiver->calls[0].time, 0.5f);  // the receiver sees the event's own time
    rig.world.Step(1.0f);
    EXPECT_EQ(rig.receiver->Count("StepWith"), 1);
}

TEST(Animator, LoopEventsFireAtEveryCrossingInOrderEvenInOneLongFrame) {
    auto c = std::make_shared<AnimatorController>();
    // The later event is added first; they must still fire in order of time.
    c->AddState("Run", 0.2f, true).AddEvent(0.75f, "Left").AddEvent(0.25f, "Step");
    Rig rig(c);
    rig.world.Step(1.0f);  // five loops
    ASSERT_EQ(rig.receiver->calls.size(), 10u);
    // Even calls are Step, odd ones are Left, and i / 2 is the number of full loops before the
    // call: call 5 is Left at 2 + 0.75 = 2.75.
    for (size_t i = 0; i < rig.receiver->calls.size(); ++i) {
        EXPECT_EQ(rig.receiver->calls[i].operation, i % 2 == 0 ? "Step" : "Left");
        EXPECT_FLOAT_EQ(rig.receiver->calls[i].time, static_cast<float>(i / 2) + (i % 2 == 0 ? 0.25f : 0.75f));
    }
    rig.world.Step(0.06f);  // past 5.25: once more
    EXPECT_EQ(rig.receiver->Count("Step"), 6);
}

TEST(Animator, EventsAtTheClipEdgesFireOnce) {
    auto c = std::make_shared<AnimatorController>();
    // The event at 0 must fire although no time lies before it, and the one at 1 although the clip
    // never wraps round.
    c->AddState("FadeOut", 1.0f, false).AddEvent(0.0f, "Step").AddEvent(1.0f, "Done");
    Rig rig(c);
    rig.world.Step(kFrame);
    EXPECT_EQ(rig.receiver->Count("Step"), 1);
    rig.Run(1.0f);
    // Time goes on growing after the clip's end, and neither edge may count as crossed again.
    rig.Run(1.0f);
    EXPECT_EQ(rig.receiver->Count("Step"), 1);
    EXPECT_EQ(rig.receiver->Count("Done"), 1);
    EXPECT_GT(rig.animator->NormalizedTime(), 1.0f);  // holds its last pose
}

TEST(Animator, StateExitHookRunsWhenTheStateIsLeftByAnyRoute) {
    Rig rig(RunnerLike());
    rig.animator->Play("Roll");
    rig.Run(0.25f);
    EXPECT_EQ(rig.receiver->Count("Left"), 0);
    // Play runs the exit hook inside the call: the count is checked before another step.
    rig.animator->Play("Idle");
    EXPECT_EQ(rig.receiver->Count("Left"), 1);
    EXPECT_TRUE(rig.animator->IsInState("Idle"));
    rig.Run(1.0f);
    EXPECT_EQ(rig.receiver->Count("Left"), 1);
}

TEST(Animator, UnscaledUpdateRunsAtTimeScaleZero) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Blink", 1.0f, true).AddEvent(0.5f, "Step");
    Rig rig(c);
    // A second object on the same controller, left in the default update mode. The controller is
    // shared, while state and time belong to each animator.
    GameObject& other = rig.world.CreateGameObject("Frozen");
    Receiver& frozenReceiver = other.AddComponent<Receiver>();
    Animator& frozen = other.AddComponent<Animator>(c);
    rig.animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    rig.world.time.timeScale = 0.0f;
    // Steps carry real time, so 45 frames of 1/60 s move the unscaled clip by 0.75 while scaled
    // time stands still.
    rig.Run(0.75f);
    EXPECT_NEAR(rig.animator->NormalizedTime(), 0.75f, 1e-4f);
    EXPECT_EQ(rig.receiver->Count("Step"), 1);
    EXPECT_FLOAT_EQ(frozen.NormalizedTime(), 0.0f);
    EXPECT_EQ(frozenReceiver.Count("Step"), 0);

    // The pause switch: back to scaled time freezes it where it is.
    rig.animator->updateMode = AnimatorUpdateMode::Normal;
    rig.Run(0.5f);
    EXPECT_NEAR(rig.animator->NormalizedTime(), 0.75f, 1e-4f);
}

TEST(Animator, ReactivationStartsOverFromTheDefaultState) {
    Rig rig(RunnerLike());
    rig.animator->SetTrigger("Run");
    rig.animator->SetBool("Blocked", true);
    rig.animator->Play("Sprint");
    rig.world.Step(kFrame);
    // No step lies between the two calls, so the switching itself must reset state, time and
    // parameters.
    rig.object->SetActive(false);
    rig.object->SetActive(true);
    EXPECT_TRUE(rig.animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(rig.animator->NormalizedTime(), 0.0f);
    EXPECT_FALSE(rig.animator->GetBool("Run"));
    EXPECT_FALSE(rig.animator->GetBool("Blocked"));
}

TEST(Animator, AReceiverThatStopsItsAnimatorEndsTheStepCleanly) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Run", 0.1f, true).AddEvent(0.5f, "Act").AddEvent(0.6f, "Step");
    Rig rig(c);
    // Ten passes of the 0.1 s clip fit into the next step. The first Act deactivates the object
    // while crossings are still being delivered, so neither the Step at 0.6 nor the other nine
    // passes may follow.
    rig.receiver->onStep = [&] { rig.object->SetActive(false); };
    rig.world.Step(1.0f);
    EXPECT_EQ(rig.receiver->Count("Act"), 1);
    EXPECT_EQ(rig.receiver->Count("Step"), 0);
    // An animator on an inactive object is no longer registered with the server.
    EXPECT_EQ(rig.world.Server<AnimationServer>().Count(), 0);

    // A receiver that jumps to another state: the rest of the old state's crossings are dropped.
    rig.receiver->onStep = [&] { rig.animator->Play("Run", 0.9f); };
    rig.object->SetActive(true);
    rig.receiver->calls.clear();
    // Would reach 0.6 and fire Step. The jump made at 0.5 replaces that playthrough, and the rest
    // of the frame is not added to it, so the time stays at 0.9.
    rig.world.Step(0.06f);
    EXPECT_EQ(rig.receiver->Count("Act"), 1);
    EXPECT_EQ(rig.receiver->Count("Step"), 0);
    EXPECT_NEAR(rig.animator->NormalizedTime(), 0.9f, 1e-5f);
}

// A model whose root was destroyed earlier in the frame (a runner that died) stands still: its
// events no longer reach its receivers, and an event that destroys its own object is the last one.
TEST(Animator, ADestroyedObjectRaisesNoMoreEvents) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Run", 0.1f, true).AddEvent(0.5f, "Act");
    // Built without a Rig, because the animator has to sit on a child: destroying the parent must
    // silence the child as well.
    for (const bool byItsOwnEvent : {false, true}) {
        PlatformWorld world;
        world.log.SetEcho(false);
        GameObject& root = world.CreateGameObject("Runner");
        GameObject& model = world.CreateGameObject("Model", &root.transform);
        Receiver& receiver = model.AddComponent<Receiver>();
        model.AddComponent<Animator>(c);
        int acted = 0;
        receiver.onStep = [&] {
            ++acted;
            if (byItsOwnEvent) world.Destroy(root);
        };
        if (!byItsOwnEvent) world.Destroy(root);
        world.Step(1.0f);  // ten crossings of the event
        EXPECT_EQ(acted, byItsOwnEvent ? 1 : 0) << (byItsOwnEvent ? "destroyed by its event" : "destroyed before");
        EXPECT_FALSE(world.Find("Runner"));
    }
}

TEST(Animator, MistakesAreLoggedOnceAndChangeNothing) {
    auto c = RunnerLike();
    c->AddState("Lonely", 1.0f, true).AddEvent(0.5f, "Nobody");
    Rig rig(c);
    // Three rounds but one log line per mistake, so a script that repeats a mistake every frame
    // does not flood the log.
    for (int i = 0; i < 3; ++i) {
        rig.animator->SetBool("IsGrounded", true);  // not a parameter of this controller
        rig.animator->SetBool("Speed", true);  // a float
    }
    EXPECT_EQ(rig.world.log.Count("no parameter \"IsGrounded\""), 1);
    EXPECT_EQ(rig.world.log.Count("\"Speed\" is a float"), 1);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 0.0f);

    rig.animator->Play("Lonely");
    rig.world.Step(0.6f);
    EXPECT_TRUE(rig.world.log.Contains("Animation event \"Nobody\" has no receiver on Model"));
    rig.animator->Play("Nowhere");
    EXPECT_TRUE(rig.animator->IsInState("Lonely"));
    EXPECT_TRUE(rig.world.log.Contains("no state \"Nowhere\""));
}

TEST(AnimatorController, SetUpMistakesAreCollectedAndTheFaultyPartNeverRuns) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    c->AddFloat("Speed");
    c->AddState("A", 1.0f, true);
    // The zero length is the first of five mistakes. Each transition below adds one: an unknown
    // parameter, a float used as a flag, an unknown source and an unknown target.
    c->AddState("B", 0.0f, false);
    c->AddTransition("A", "B").If("Missing");
    c->AddTransition("A", "B").If("Speed");
    c->AddTransition("Nowhere", "A");
    c->AddTransition("A", "Nowhere").If("Go");
    EXPECT_EQ(c->Errors().size(), 5u);

    Rig rig(c);
    rig.animator->SetTrigger("Go");
    rig.world.Step(kFrame);
    // Faulty transitions are dropped whole. If only the bad condition went, A to B would be left
    // without any and could be taken at once.
    EXPECT_TRUE(rig.animator->IsInState("A"));
    EXPECT_EQ(rig.world.log.Count("Animator controller:"), 5);
    // A second animator on the same controller adds no more lines.
    rig.world.CreateGameObject("Second").AddComponent<Animator>(c);
    EXPECT_EQ(rig.world.log.Count("Animator controller:"), 5);
}

TEST(AnimatorControllerFile, ReadsAControllerAndReportsFaultyEntries) {
    const auto data = nlohmann::json::parse(R"({
      "parameters": [{"name": "FadeOut", "type": "trigger"}, {"name": "IsRevived", "type": "bool", "default": true},
                     {"name": "Odd", "type": "colour"}],
      "states": [{"name": "Idle", "length": 1, "loop": true},
                 {"name": "Out", "length": 0.5, "events": [{"time": 1, "operation": "Done"}],
                  "tracks": {"alpha": [[0, 0], [1, 1]]}, "exitHooks": ["Left"]},
                 {"name": "NoLength"}],
      "defaultState": "Idle",
      "transitions": [{"from": "Idle", "to": "Out", "conditions": [{"if": "FadeOut"}], "duration": 0},
                      {"to": "Idle", "conditions": [{"sometimes": "FadeOut"}]}]
    })");
    // The unknown parameter type, the state without a length and the unknown condition key are
    // each reported, while the valid entries still make a working controller. Transitions are
    // named by zero-based index, so "transition 1" is the second.
    auto controller = AnimatorControllerFromJson(data);
    ASSERT_EQ(controller->Errors().size(), 3u);
    EXPECT_NE(controller->Errors()[0].find("colour"), std::string::npos);
    EXPECT_NE(controller->Errors()[1].find("NoLength"), std::string::npos);
    EXPECT_NE(controller->Errors()[2].find("transition 1"), std::string::npos);
    // Defaults are held as numbers for a bool too, so true reads 1.
    EXPECT_EQ(controller->Parameters()[1].defaultValue, 1.0f);

    Rig rig(controller);
    rig.animator->SetTrigger("FadeOut");
    // The trigger is taken before time advances, so the whole 0.25 s is played in Out: half of its
    // 0.5 s clip, where alpha is 0.5.
    rig.world.Step(0.25f);
    EXPECT_TRUE(rig.animator->IsInState("Out"));
    EXPECT_NEAR(rig.animator->Sample("alpha"), 0.5f, 1e-5f);
    rig.world.Step(0.3f);
    EXPECT_EQ(rig.receiver->Count("Done"), 1);
    EXPECT_TRUE(rig.animator->IsInState("Out"));  // the any-state transition had a bad condition

    std::string error;
    // A file that cannot be read gives null and a message with its path.
    EXPECT_EQ(LoadAnimatorController("/nonexistent/fader.json", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/fader.json"), std::string::npos);
}

TEST(AnimatorControllerFile, NumbersBeyondTheirKindsRangeAreFaultyEntries) {
    // 1e23 does not fit an int, nor 1e39 a float, whose largest value is about 3.4e38. Both are
    // valid JSON numbers, and C++ leaves such conversions undefined, so the range must be checked
    // before converting.
    const auto data = nlohmann::json::parse(R"({
      "states": [{"name": "S", "length": 1,
                  "events": [{"time": 0.5, "operation": "Step", "int": 1e23}, {"time": 1e39, "operation": "Far"}],
                  "tracks": {"alpha": [[0, 1e39]]}}]
    })");
    const auto controller = AnimatorControllerFromJson(data);
    std::string errors;
    // Joined into one text, so the checks depend on neither the order nor the number of messages.
    for (const std::string& line : controller->Errors()) errors += line + "\n";
    EXPECT_NE(errors.find("\"int\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"time\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("track alpha"), std::string::npos) << errors;
}

}  // namespace
