/*
 * Plays a controller's states: parameters go in by name, Step moves time on and takes transitions,
 * and Sample reads the blended values. The playhead `current` is the state playing and `next` the
 * one blending in, with a negative state for none; their times count clip lengths, so 2.25 is a
 * quarter into the third loop. Events and exit hooks call operations on the same object's
 * components, which may call back into Play or disable this animator. Such calls raise `serial`,
 * and the stepping methods return false once it has changed, so an outer Step stops using
 * playheads that were replaced under it.
 */
#include "Platform/Animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Animation/AnimationServer.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"

namespace {
// Transitions taken within one step; a ring of condition-free transitions stops here until next frame.
constexpr int kMaxHopsPerStep = 8;
// Loops of one state within one step whose events still fire; a tiny clip in a long frame stops here.
constexpr long long kMaxLoopsPerStep = 256;
// The exit point of a clip played once that is already past it: greater than every finite stopping
// time, so it is not picked as due.
constexpr double kNever = std::numeric_limits<double>::infinity();

std::string_view TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
    }
    return "?";
}
}  // namespace

// --- Set-up --------------------------------------------------------------------------------------

void Animator::Bind() {
    // A Step that is still running further up the call stack sees the change and ends.
    ++serial;
    next = Playhead{};
    blendElapsed = blendDuration = 0.0;
    if (!controller || controller->StateCount() == 0) {
        values.clear();
        current = Playhead{};
        return;
    }
    values.resize(controller->Parameters().size());
    // Binding again puts every parameter back to its default, so values set before this animator
    // was last enabled are lost.
    for (size_t i = 0; i < values.size(); ++i) values[i] = controller->Parameters()[i].defaultValue;
    // Marked fresh, so that an event at time 0 fires on the first advance.
    current = Playhead{controller->DefaultState(), 0.0, true};
}

void Animator::Rebind() {
    Bind();
    if (controller && !controller->Errors().empty())
        world().Server<AnimationServer>().ReportControllerErrors(controller);
}

bool Animator::IsBound() const { return controller && current.state >= 0; }

void Animator::OnEnable() {
    Rebind();
    world().Server<AnimationServer>().Register(*this);
}

void Animator::OnDisable() {
    // Disabling from within an event or a hook ends the step that raised it.
    ++serial;
    world().Server<AnimationServer>().Unregister(*this);
}

const OperationTable* Animator::GetOperations() const {
    static const Operations<Animator> table{
        {"SetTrigger", &Animator::SetTriggerNamed},
        {"ResetTrigger", &Animator::ResetTriggerNamed},
        {"Play", &Animator::PlayNamed},
    };
    return &table;
}

// --- Parameters ----------------------------------------------------------------------------------

void Animator::ReportOnce(std::string_view name, std::string_view problem) const {
    // Game code sets some parameters every frame; one line per name is enough.
    if (std::find(reported.begin(), reported.end(), name) != reported.end()) return;
    reported.emplace_back(name);
    log().Error("Animator on " + gameObject().name + ": " + std::string(problem));
}

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType expected) const {
    if (!controller) {
        ReportOnce(name, "has no controller (parameter \"" + std::string(name) + "\")");
        return -1;
    }
    const int index = controller->FindParameter(name);
    if (index < 0) {
        ReportOnce(name, "no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const AnimatorParameterType actual = controller->Parameters()[static_cast<size_t>(index)].type;
    // Triggers and bools are both stored as 0 or 1, so either may be set through the other's
    // methods; only mixing one of them with a float is refused.
    const bool flagLike = expected != AnimatorParameterType::Float && actual != AnimatorParameterType::Float;
    if (actual != expected && !flagLike) {
        ReportOnce(name, "parameter \"" + std::string(name) + "\" is a " + std::string(TypeName(actual)) + ", not a " +
                             std::string(TypeName(expected)));
        return -1;
    }
    return index;
}

// The value stays 1 across frames until a transition uses it up, ResetTrigger clears it or the
// animator is bound again.
void Animator::SetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0)
        values[static_cast<size_t>(i)] = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0)
        values[static_cast<size_t>(i)] = 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Bool); i >= 0) {
        values[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
    }
}
bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && values[static_cast<size_t>(i)] != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Float); i >= 0)
        values[static_cast<size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? values[static_cast<size_t>(i)] : 0.0f;
}

// --- What is playing -----------------------------------------------------------------------------

std::string_view Animator::CurrentStateName() const {
    if (!IsBound()) return {};
    return controller->State(current.state).name;
}

std::string_view Animator::NextStateName() const {
    if (!controller || next.state < 0) return {};
    return controller->State(next.state).name;
}

// The blended share of the next state: 0.1 s into a 0.4 s transition gives 0.25. Without a
// transition it is 0, which also keeps the division away from a zero duration.
float Animator::TransitionProgress() const {
    if (next.state < 0 || blendDuration <= 0.0) return 0.0f;
    return static_cast<float>(std::clamp(blendElapsed / blendDuration, 0.0, 1.0));
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!IsBound()) {
        ReportOnce(state, "has no controller to play \"" + std::string(state) + "\"");
        return;
    }
    const int target = controller->FindState(state);
    if (target < 0) {
        ReportOnce(state, "no state \"" + std::string(state) + "\"");
        return;
    }
    next = Playhead{};
    // The raised serial goes to Enter as its own, so this call's exit hooks run on while an outer
    // Step stops. A blend in progress is dropped above without exit hooks for its incoming state;
    // only the current state's hooks run. A negative start time counts as 0.
    Enter(target, ++serial, std::max(0.0, static_cast<double>(normalizedTime)));
}

float Animator::SampleHead(const Playhead& head, std::string_view property, float fallback) const {
    const AnimatorState& state = controller->State(head.state);
    const AnimationTrack* track = state.FindTrack(property);
    if (!track) return fallback;
    // A looping state keeps only the fraction, so 2.25 samples at 0.25; a clip played once holds
    // its end, so 1.7 samples at 1.
    const double t = state.loop ? head.time - std::floor(head.time) : std::min(head.time, 1.0);
    return track->Sample(static_cast<float>(t));
}

float Animator::Sample(std::string_view property, float fallback) const {
    if (!IsBound()) return fallback;
    const float from = SampleHead(current, property, fallback);
    if (next.state < 0) return from;
    // A state without a track for this property contributes the fallback, so the value blends to
    // or from it. Going from 0 to 10 at progress 0.25 gives 2.5.
    const float to = SampleHead(next, property, fallback);
    return from + (to - from) * TransitionProgress();
}

// --- Stepping ------------------------------------------------------------------------------------

double Animator::Rate(int state) const {
    const AnimatorState& s = controller->State(state);
    // Clip lengths per second: a 4 s clip at speed 2 moves 0.5 each second. A negative speed
    // counts as 0 and the state stands still; the length is a divisor and must be above zero.
    return std::max(0.0f, s.speed) / static_cast<double>(s.length);
}

// All conditions must hold, and a transition without conditions holds at once.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const float value = values[static_cast<size_t>(condition.parameter)];
        switch (condition.mode) {
            case AnimatorCondition::Mode::If:
                if (value == 0.0f) return false;
                break;
            case AnimatorCondition::Mode::IfNot:
                if (value != 0.0f) return false;
                break;
            case AnimatorCondition::Mode::Greater:
                // Written as a negated comparison so that a NaN fails here and in Less; a value
                // equal to the threshold fails both too.
                if (!(value > condition.threshold)) return false;
                break;
            case AnimatorCondition::Mode::Less:
                if (!(value < condition.threshold)) return false;
                break;
        }
    }
    return true;
}

bool Animator::IgnoredHere(const AnimatorTransition& transition) const {
    return std::find(transition.ignoredIn.begin(), transition.ignoredIn.end(), current.state) !=
           transition.ignoredIn.end();
}

// The state takes the triggers of any-state transitions it ignores, so none fires later elsewhere.
void Animator::UseUpIgnoredTriggers() {
    for (const int index : controller->AnyStateTransitions()) {
        const AnimatorTransition& t = controller->Transition(index);
        // The trigger is taken only if the transition's other conditions hold as well; otherwise
        // it stays set.
        if (!t.broken && IgnoredHere(t) && ConditionsHold(t)) ClearTriggers(t);
    }
}

void Animator::ClearTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        // Bools and floats keep their values, so a transition that depends on them alone can be
        // taken again.
        if (controller->Parameters()[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Trigger) {
            values[static_cast<size_t>(condition.parameter)] = 0.0f;
        }
    }
}

// A transition that may be taken right now: any-state ones first, then the current state's.
// Exit-time transitions of a looping state are taken only where the time crosses their point.
int Animator::ReadyTransition() const {
    for (const int index : controller->AnyStateTransitions()) {
        const AnimatorTransition& t = controller->Transition(index);
        if (t.broken || (t.to == current.state && !t.canTransitionToSelf)) continue;
        if (IgnoredHere(t)) continue;
        if (ConditionsHold(t)) return index;
    }
    const bool loop = controller->State(current.state).loop;
    for (const int index : controller->TransitionsFrom(current.state)) {
        const AnimatorTransition& t = controller->Transition(index);
        if (t.broken) continue;
        // A clip played once may leave at any time after its exit point, so a condition that comes
        // true late still counts. For looping states the crossing is found in Step through
        // NextExitPoint.
        if (t.exitTime && (loop || current.time < *t.exitTime)) continue;
        if (ConditionsHold(t)) return index;
    }
    return -1;
}

// Where, from now on, the current state's time next reaches an exit time: once for a clip played
// once, at every loop for a looping one.
double Animator::NextExitPoint(const AnimatorState& state, float exitTime) const {
    const double e = exitTime;
    // A point already passed in a clip played once is left to ReadyTransition.
    if (!state.loop) return e > current.time ? e : kNever;
    // The first loop whose exit point is not behind the current time: exit 0.75 at time 2.25 gives
    // 0.75 + 2 = 2.75.
    double at = e + std::max(0.0, std::ceil(current.time - e));
    // Standing exactly on the point means it was reached before, so 2.75 moves on to 3.75. A fresh
    // playhead has not used its starting point yet and may leave there.
    if (at <= current.time && !current.fresh) at += 1.0;
    return at;
}

// Calls the operation on each component that has it, not just the first. False tells the caller to
// stop at once, because a receiver replaced the playback or the object is being destroyed. An
// operation nobody handles is logged and does not stop the step.
bool Animator::Dispatch(std::string_view operation, const OperationArgument& argument, std::string_view what,
                        unsigned stepSerial) {
    const auto& components = gameObject().Components();
    bool handled = false;
    // Indexed: an operation may add components to this object.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& receiver = *components[i];
        const OperationTable* table = receiver.GetOperations();
        if (!table || !table->Has(operation)) continue;
        handled = true;
        receiver.Call(operation, argument);
        if (serial != stepSerial || Doomed()) return false;
    }
    if (!handled) {
        log().Error(std::string(what) + " \"" + std::string(operation) + "\" has no receiver on " + gameObject().name);
    }
    return serial == stepSerial;
}

// Destroyed objects stop ticking at once, though they go away only at the end of the frame: their
// animation stands still and raises no more events or hooks.
bool Animator::Doomed() const { return IsDestroyPending() || gameObject().IsDestroyPending(); }

bool Animator::Leave(int state, unsigned stepSerial) {
    if (state < 0) return true;
    for (const std::string& hook : controller->State(state).ExitHooks()) {
        if (!Dispatch(hook, {}, "State exit hook", stepSerial)) return false;
    }
    return true;
}

bool Animator::Enter(int state, unsigned stepSerial, double normalizedTime) {
    const int left = current.state;
    // The new state is in place before the old one's exit hooks run, so a hook that asks for the
    // current state gets the new one, and a Play inside a hook leaves from there.
    current = Playhead{state, normalizedTime, true};
    return Leave(left, stepSerial);
}

bool Animator::Begin(int index, unsigned stepSerial) {
    const AnimatorTransition& transition = controller->Transition(index);
    // Cleared before any exit hook runs, so a trigger that a hook sets again survives for a later
    // hop.
    ClearTriggers(transition);
    if (transition.duration <= 0.0f) return Enter(transition.to, stepSerial);
    // With a duration the old state plays on beside the new one, and its exit hooks wait until the
    // blend is over.
    next = Playhead{transition.to, 0.0, true};
    blendElapsed = 0.0;
    blendDuration = transition.duration;
    return true;
}

// Moves a playhead to newTime and fires the events on the way, loop by loop. A looping state going
// from 0.9 to 2.6 with an event at 0.5 fires it at 1.5 and 2.5.
bool Animator::AdvanceTo(Playhead& head, double newTime, unsigned stepSerial) {
    const AnimatorState& state = controller->State(head.state);
    const auto& events = state.Events();
    const double from = head.time;
    const bool inclusive = head.fresh;
    head.fresh = false;
    if (events.empty() || newTime < from) {
        head.time = newTime;
        return true;
    }
    // The starting time is left out unless the playhead is fresh, since an event exactly where the
    // last advance stopped has already fired.
    const auto fires = [&](double at) { return (inclusive ? at >= from : at > from) && at <= newTime; };
    const long long firstLoop = state.loop ? static_cast<long long>(std::floor(from)) : 0;
    // Past the loop limit the events are skipped, but the time still reaches newTime. A clip
    // played once has only loop 0, so time beyond its end raises nothing more.
    const long long lastLoop =
        state.loop ? std::min(static_cast<long long>(std::floor(newTime)), firstLoop + kMaxLoopsPerStep) : 0;
    for (long long loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : events) {
            const double at = static_cast<double>(loop) + event.time;
            if (!fires(at)) continue;
            head.time = at;  // a receiver reading the time sees the event's own
            // Returns before the time is written below, because head may refer to a playhead the
            // receiver has just replaced.
            if (!Dispatch(event.operation, event.argument, "Animation event", stepSerial)) return false;
        }
    }
    head.time = newTime;
    return true;
}

// Spends the frame's seconds over several hops, so one long frame can finish a blend, play part of
// a state and start the next transition. Whatever is left after the last hop is dropped.
void Animator::Step(float deltaSeconds) {
    if (Doomed() || !IsBound()) return;
    const unsigned stepSerial = serial;
    // A negative delta or speed becomes 0: time stands still, but transitions that are ready are
    // still taken.
    double budget = std::max(0.0, static_cast<double>(deltaSeconds) * std::max(0.0f, speed));
    for (int hop = 0; hop < kMaxHopsPerStep; ++hop) {
        if (next.state >= 0) {
            // Both states advance by the same seconds at their own rates, up to the blend's end.
            // With 0.04 s of blend left in a 0.1 s step, the remaining 0.06 s goes to the new
            // state.
            const double use = std::min(budget, blendDuration - blendElapsed);
            if (!AdvanceTo(current, current.time + use * Rate(current.state), stepSerial)) return;
            if (!AdvanceTo(next, next.time + use * Rate(next.state), stepSerial)) return;
            blendElapsed += use;
            budget -= use;
            // The time is used up inside the blend. No transition is looked for while blending, so
            // a trigger set meanwhile waits for the end.
            if (blendElapsed < blendDuration) return;
            const int left = current.state;
            // Promoted before the exit hooks run, the same order Enter keeps.
            current = next;
            next = Playhead{};
            if (!Leave(left, stepSerial)) return;
            continue;
        }
        UseUpIgnoredTriggers();
        if (const int ready = ReadyTransition(); ready >= 0) {
            if (!Begin(ready, stepSerial)) return;
            continue;
        }
        // Play on, stopping early where an exit-time transition whose conditions hold comes due.
        const AnimatorState& state = controller->State(current.state);
        const double rate = Rate(current.state);
        const double start = current.time;
        double stopAt = start + budget * rate;
        int due = -1;
        for (const int index : controller->TransitionsFrom(current.state)) {
            const AnimatorTransition& t = controller->Transition(index);
            if (t.broken || !t.exitTime || !ConditionsHold(t)) continue;
            const double at = NextExitPoint(state, *t.exitTime);
            // The earliest exit point wins, and of two at the same time the first listed; one
            // exactly at the end of the step still counts.
            if (at <= stopAt && (due < 0 || at < stopAt)) {
                stopAt = at;
                due = index;
            }
        }
        // Events up to and including the exit point fire before the transition begins.
        if (!AdvanceTo(current, stopAt, stepSerial)) return;
        if (due < 0) return;
        // Turns the clip time played back into seconds. At rate 0.5 with 0.4 s to spend, going
        // from 0.9 to an exit at 1.0 uses 0.2 s and leaves 0.2 s. At rate 0 no time was used, and
        // the division is avoided.
        budget = rate > 0.0 ? std::max(0.0, budget - (stopAt - start) / rate) : budget;
        if (!Begin(due, stepSerial)) return;
    }
}
