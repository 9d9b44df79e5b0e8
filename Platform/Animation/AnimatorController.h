#pragma once
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Operations.h"

enum class AnimatorParameterType { Trigger, Bool, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

// A test on one parameter. If/IfNot read triggers and bools (set / not set); Greater/Less floats.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less };
    int parameter = -1;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

// An operation called on the animator's object when a state's clip reaches a normalised time.
struct AnimationEvent {
    float time = 0.0f;  // normalised, 0 to 1
    std::string operation;
    OperationArgument argument;
};

// A float the renderer can sample (a fade's alpha, a panel's scale), keyed over normalised time.
struct AnimationTrack {
    struct Key {
        float time;  // normalised
        float value;
    };
    std::string property;
    std::vector<Key> keys;  // by time

    float Sample(float normalizedTime) const;
};

// One state: a clip of some length in seconds, played once (holding its last pose) or looped.
class AnimatorState {
public:
    AnimatorState(std::string stateName, float clipLength, bool looping)
        : name(std::move(stateName)), length(clipLength), loop(looping) {}

    std::string name;
    float length;  // seconds at speed 1
    bool loop;
    float speed = 1.0f;

    // Kept in time order, so playback walks them front to back.
    AnimatorState& AddEvent(float normalizedTime, std::string operation, OperationArgument argument = {});
    // Called on the animator's object when the state is left.
    AnimatorState& AddExitHook(std::string operation);
    AnimatorState& AddTrack(std::string property, std::vector<AnimationTrack::Key> keys);

    const std::vector<AnimationEvent>& Events() const { return events; }
    const std::vector<std::string>& ExitHooks() const { return exitHooks; }
    const AnimationTrack* FindTrack(std::string_view property) const;

private:
    std::vector<AnimationEvent> events;
    std::vector<std::string> exitHooks;
    std::vector<AnimationTrack> tracks;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // normalised time of the source state
    float duration = 0.0f;  // seconds of blending; 0 switches at once
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<int> ignoredIn;  // any-state transitions only: states that take its triggers and stay
    bool broken = false;  // names a parameter or state that does not exist: never taken
};

class AnimatorController;

// Fluent set-up of one transition: controller.AddTransition("Idle", "Run").If("Run").Duration(0.1f).
class TransitionBuilder {
public:
    TransitionBuilder(AnimatorController& owner, size_t transitionIndex) : controller(owner), index(transitionIndex) {}
    TransitionBuilder& If(std::string_view parameter);
    TransitionBuilder& IfNot(std::string_view parameter);
    TransitionBuilder& Greater(std::string_view parameter, float threshold);
    TransitionBuilder& Less(std::string_view parameter, float threshold);
    TransitionBuilder& ExitTime(float normalizedTime);
    TransitionBuilder& Duration(float seconds);
    TransitionBuilder& CanTransitionToSelf(bool allowed = true);
    // An any-state transition the named state never takes: there its triggers are used up and the
    // state plays on.
    TransitionBuilder& IgnoredIn(std::string_view state);
    // Leaves the transition out: its content is faulty.
    TransitionBuilder& Never();

private:
    TransitionBuilder& Condition(std::string_view parameter, AnimatorCondition::Mode mode, float threshold);
    AnimatorTransition& Transition() const;
    AnimatorController& controller;
    size_t index;
};

// The data of an animation state machine, shared by every Animator that plays it. Build it once
// (in code or from a content file), then hand it to animators as a shared_ptr<const ...>.
// Mistakes (unknown names, clips without length) are collected in Errors() and logged by the
// first animator that plays the controller; the faulty part is left out, never guessed.
class AnimatorController {
public:
    static constexpr int kAnyState = AnimatorTransition::kAnyState;

    int AddTrigger(std::string name);
    int AddBool(std::string name, bool defaultValue = false);
    int AddFloat(std::string name, float defaultValue = 0.0f);
    // The first state added is the default state. References stay valid as states are added.
    AnimatorState& AddState(std::string name, float length, bool loop = false);
    void SetDefaultState(std::string_view name);
    TransitionBuilder AddTransition(std::string_view from, std::string_view to);
    TransitionBuilder AddAnyStateTransition(std::string_view to);

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const AnimatorState& State(int index) const { return states[static_cast<size_t>(index)]; }
    int StateCount() const { return static_cast<int>(states.size()); }
    int DefaultState() const { return defaultState; }
    // Any-state transitions first, then each state's own, in the order they were added.
    const std::vector<int>& AnyStateTransitions() const { return anyStateTransitions; }
    const std::vector<int>& TransitionsFrom(int state) const { return stateTransitions[static_cast<size_t>(state)]; }
    const AnimatorTransition& Transition(int index) const { return transitions[static_cast<size_t>(index)]; }

    const std::vector<std::string>& Errors() const { return errors; }
    void AddError(std::string message) { errors.push_back(std::move(message)); }

private:
    friend class TransitionBuilder;
    int AddParameter(std::string name, AnimatorParameterType type, float defaultValue);
    static constexpr int kNoState = -2;
    TransitionBuilder AddTransitionFrom(int from, std::string_view to);

    std::vector<AnimatorParameter> parameters;
    std::deque<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;
    std::vector<std::vector<int>> stateTransitions;
    std::vector<std::string> errors;
    int defaultState = 0;
};
