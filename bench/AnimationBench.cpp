/*
 * Measures what one animation frame costs when many animators share a single read-only controller.
 * Each model gets a component that receives the clip events and an animator started at its own
 * state, phase and speed, so the animators do not move in step. The timed loop then steps the
 * animation server directly, leaving the rest of the world's frame out of the figure.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Platform/Animation/AnimationServer.h"
#include "Platform/Animation/Animator.h"
#include "Platform/App/PlatformServers.h"
#include "Platform/Core/Core.h"

namespace {

// Takes the footsteps the run clip raises, as the character model's sound player would.
class StepCounter : public Component {
public:
    int steps = 0;
    void PlayFootstepSFX() { ++steps; }
    void StopRoll() {}
    void RollStateExited() {}
    // The table is static, built on the first call and shared by all instances. Its keys must
    // match the event and exit hook names that RunnerController gives its states.
    const OperationTable* GetOperations() const override {
        static const Operations<StepCounter> table{{"PlayFootstepSFX", &StepCounter::PlayFootstepSFX},
                                                   {"StopRoll", &StepCounter::StopRoll},
                                                   {"RollStateExited", &StepCounter::RollStateExited}};
        return &table;
    }
};

// A runner's state machine: idle, run with two footfalls a loop, jump, fall, roll, drive.
std::shared_ptr<const AnimatorController> RunnerController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Run");
    c->AddTrigger("Jump");
    c->AddTrigger("GetDown");
    c->AddBool("IsGrounded", true);
    c->AddBool("IsRolling");
    c->AddBool("IsDriving");
    c->AddState("Idle", 1.0f, true);
    c->AddState("Run", 0.7f, true).AddEvent(0.25f, "PlayFootstepSFX").AddEvent(0.75f, "PlayFootstepSFX");
    c->AddState("Jump", 0.6f, false);
    c->AddState("Fall", 0.5f, true);
    c->AddState("Roll", 0.8f, false).AddEvent(0.95f, "StopRoll").AddExitHook("RollStateExited");
    c->AddState("Drive", 1.0f, true);
    // The benchmark sets no parameters while it runs, so transitions waiting for a trigger stay
    // untaken, whereas Fall to Run finds IsGrounded true from the start.
    c->AddTransition("Idle", "Run").If("Run");
    c->AddTransition("Run", "Jump").If("Jump");
    c->AddTransition("Run", "Roll").If("IsRolling");
    c->AddTransition("Run", "Drive").If("IsDriving");
    c->AddTransition("Jump", "Fall").ExitTime(1.0f);
    c->AddTransition("Fall", "Run").If("IsGrounded");
    c->AddTransition("Roll", "Run").IfNot("IsRolling").ExitTime(1.0f).Duration(0.1f);
    c->AddTransition("Drive", "Run").IfNot("IsDriving");
    c->AddAnyStateTransition("Fall").If("GetDown");
    return c;
}

// Steps n animators sharing one controller, spread over their states, one 60 Hz frame a pass.
void BM_AnimatorUpdate(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    World world;
    world.log.SetEcho(false);
    InstallPlatformServers(world);
    const auto controller = RunnerController();
    // Run fills three of the eight places: of 1000 animators 375 start running and 125 in each
    // other state.
    static constexpr const char* kStates[] = {"Run", "Run", "Run", "Idle", "Roll", "Drive", "Jump", "Fall"};
    for (int i = 0; i < count; ++i) {
        GameObject& model = world.CreateGameObject("Model" + std::to_string(i));
        model.AddComponent<StepCounter>();
        Animator& animator = model.AddComponent<Animator>(controller);
        // The cycles of 8, 7 and 5 share no factor, so a mix of state, phase and speed repeats
        // only after 280 models. Model 12 starts in Roll at 5/7 with speed 1.2.
        animator.Play(kStates[i % 8], static_cast<float>(i % 7) / 7.0f);
        animator.speed = 1.0f + static_cast<float>(i % 5) * 0.1f;
    }
    AnimationServer& server = world.Server<AnimationServer>();
    for (auto _ : state) server.Step(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // The inverted rate gives time per animator and frame: a pass of 200 microseconds over 1000
    // animators shows as 200 nanoseconds.
    state.counters["per_animator"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorUpdate)->Arg(1000);

}  // namespace
