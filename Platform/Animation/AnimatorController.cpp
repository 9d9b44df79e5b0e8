/*
 * Builds the data that an Animator plays: parameters, states with their events, hooks and tracks,
 * and the transitions between them. Names are turned into indices at the moment of each call, so
 * parameters and states must be added before the transitions and conditions that name them.
 * Mistakes are recorded through AddError and building goes on; a transition marked broken keeps
 * its place, but the Animator passes over it. TransitionBuilder holds an index rather than a
 * pointer, so it still finds its transition after more have been added.
 */
#include "Platform/Animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

namespace {
// Replaces a clip length that is not positive, since Animator::Rate divides by the length.
constexpr float kShortestClip = 0.001f;
}

// --- Tracks and states ---------------------------------------------------------------------------

float AnimationTrack::Sample(float normalizedTime) const {
    // A track without keys gives 0; before the first key and after the last, the nearest key's
    // value holds.
    if (keys.empty()) return 0.0f;
    if (normalizedTime <= keys.front().time) return keys.front().value;
    if (normalizedTime >= keys.back().time) return keys.back().value;
    // The early returns above leave only times strictly between the first and last key, so there
    // is always a key after the time and one before it.
    const auto after = std::upper_bound(keys.begin(), keys.end(), normalizedTime,
                                        [](float t, const Key& key) { return t < key.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    const float span = b.time - a.time;
    // With keys 0.2 = 1 and 0.6 = 3, time 0.3 gives 1 + 2 * 0.1 / 0.4 = 1.5.
    return span <= 0.0f ? b.value : a.value + (b.value - a.value) * (normalizedTime - a.time) / span;
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string operation, OperationArgument argument) {
    const float time = std::clamp(normalizedTime, 0.0f, 1.0f);
    // Inserting after events of equal time keeps the list sorted and leaves equal ones in the
    // order they were added. Animator::AdvanceTo fires them in list order.
    const auto at = std::upper_bound(events.begin(), events.end(), time,
                                     [](float t, const AnimationEvent& event) { return t < event.time; });
    events.insert(at, AnimationEvent{time, std::move(operation), std::move(argument)});
    return *this;
}

AnimatorState& AnimatorState::AddExitHook(std::string operation) {
    exitHooks.push_back(std::move(operation));
    return *this;
}

AnimatorState& AnimatorState::AddTrack(std::string property, std::vector<AnimationTrack::Key> keys) {
    // Sample needs sorted keys. The stable sort keeps two keys of equal time in the given order,
    // which makes a jump: between other keys, 0.5 = 1 followed by 0.5 = 4 runs up to 1 and gives 4
    // from 0.5 on.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    tracks.push_back(AnimationTrack{std::move(property), std::move(keys)});
    return *this;
}

const AnimationTrack* AnimatorState::FindTrack(std::string_view property) const {
    // If a property was added twice, the first track is the one found.
    for (const AnimationTrack& track : tracks) {
        if (track.property == property) return &track;
    }
    return nullptr;
}

// --- Transitions ---------------------------------------------------------------------------------

AnimatorTransition& TransitionBuilder::Transition() const { return controller.transitions[index]; }

TransitionBuilder& TransitionBuilder::Condition(std::string_view parameter, AnimatorCondition::Mode mode,
                                                float threshold) {
    const int found = controller.FindParameter(parameter);
    if (found < 0) {
        controller.AddError("Transition condition names unknown parameter \"" + std::string(parameter) + "\"");
        // Dropping just the condition would let the transition fire on the ones that remain, so
        // the whole transition is disabled.
        Transition().broken = true;
        return *this;
    }
    const bool isFloat = controller.parameters[static_cast<size_t>(found)].type == AnimatorParameterType::Float;
    // Greater and Less need a float, If and IfNot a trigger or bool; any other pairing is an
    // error.
    const bool wantsFloat = mode == AnimatorCondition::Mode::Greater || mode == AnimatorCondition::Mode::Less;
    if (isFloat != wantsFloat) {
        controller.AddError("Transition condition on \"" + std::string(parameter) +
                            (wantsFloat ? "\" compares a trigger or bool" : "\" tests a float as a flag"));
        Transition().broken = true;
        return *this;
    }
    // The stored index is also the parameter's place in the Animator's values.
    Transition().conditions.push_back(AnimatorCondition{found, mode, threshold});
    return *this;
}

TransitionBuilder& TransitionBuilder::If(std::string_view parameter) {
    return Condition(parameter, AnimatorCondition::Mode::If, 0.0f);
}
TransitionBuilder& TransitionBuilder::IfNot(std::string_view parameter) {
    return Condition(parameter, AnimatorCondition::Mode::IfNot, 0.0f);
}
TransitionBuilder& TransitionBuilder::Greater(std::string_view parameter, float threshold) {
    return Condition(parameter, AnimatorCondition::Mode::Greater, threshold);
}
TransitionBuilder& TransitionBuilder::Less(std::string_view parameter, float threshold) {
    return Condition(parameter, AnimatorCondition::Mode::Less, threshold);
}

TransitionBuilder& TransitionBuilder::ExitTime(float normalizedTime) {
    // The transition stays usable after this error; it has no exit time and is taken as soon as
    // its conditions hold.
    if (Transition().from == AnimatorTransition::kAnyState) {
        controller.AddError("An any-state transition cannot wait for an exit time");
        return *this;
    }
    // Values above 1 are kept: 1.5 is reached half a clip length after the end of a clip played
    // once, or in the middle of the second loop.
    Transition().exitTime = std::max(0.0f, normalizedTime);
    return *this;
}

TransitionBuilder& TransitionBuilder::Duration(float seconds) {
    // A duration of 0 makes the Animator cut straight to the target without a blend.
    Transition().duration = std::max(0.0f, seconds);
    return *this;
}

TransitionBuilder& TransitionBuilder::CanTransitionToSelf(bool allowed) {
    Transition().canTransitionToSelf = allowed;
    return *this;
}

TransitionBuilder& TransitionBuilder::IgnoredIn(std::string_view state) {
    if (Transition().from != AnimatorTransition::kAnyState) {
        controller.AddError("Only an any-state transition can leave a state out");
        return *this;
    }
    const int found = controller.FindState(state);
    if (found < 0) {
        controller.AddError("Transition leaves out unknown state \"" + std::string(state) + "\"");
        // Without the exclusion the transition could fire in a state it was told to leave out, so
        // it is disabled.
        Transition().broken = true;
        return *this;
    }
    Transition().ignoredIn.push_back(found);
    return *this;
}

// Disables the transition on purpose, so unlike the other places that set broken it records no
// error.
TransitionBuilder& TransitionBuilder::Never() {
    Transition().broken = true;
    return *this;
}

// --- The controller ------------------------------------------------------------------------------

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    // The first declaration keeps its type and default; the caller gets its index back.
    if (FindParameter(name) >= 0) {
        AddError("Parameter \"" + name + "\" is declared twice");
        return FindParameter(name);
    }
    parameters.push_back(AnimatorParameter{std::move(name), type, defaultValue});
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorParameterType::Trigger, 0.0f);
}
int AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}
int AnimatorController::AddFloat(std::string name, float defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
    // The second state is still added, so settings made through the returned reference go to it
    // and not to the first.
    if (FindState(name) >= 0) AddError("State \"" + name + "\" is declared twice; transitions reach the first");
    // Written as a negation so that NaN is caught together with zero and negative lengths.
    if (!(length > 0.0f)) {
        AddError("State \"" + name + "\" has no clip length; it plays as a " + std::to_string(kShortestClip) +
                 " s clip");
        length = kShortestClip;
    }
    states.emplace_back(std::move(name), length, loop);
    // Grows together with states, so a state's index also finds its list of outgoing transitions.
    stateTransitions.emplace_back();
    return states.back();
}

void AnimatorController::SetDefaultState(std::string_view name) {
    const int found = FindState(name);
    // An unknown name leaves the default state as it was.
    if (found < 0) {
        AddError("Default state \"" + std::string(name) + "\" does not exist");
        return;
    }
    defaultState = found;
}

TransitionBuilder AnimatorController::AddTransitionFrom(int from, std::string_view to) {
    AnimatorTransition transition;
    transition.from = from;
    transition.to = FindState(to);
    if (transition.to < 0) {
        AddError("Transition goes to unknown state \"" + std::string(to) + "\"");
        transition.broken = true;
        // Index 0 is only a filler; the broken flag keeps the Animator from going there.
        transition.to = 0;
    }
    transitions.push_back(std::move(transition));
    const int index = static_cast<int>(transitions.size()) - 1;
    // Only listed transitions are ever looked at by the Animator, and their order here is their
    // priority. One with kNoState as its source goes into neither list.
    if (from == kAnyState)
        anyStateTransitions.push_back(index);
    else if (from >= 0)
        stateTransitions[static_cast<size_t>(from)].push_back(index);
    return TransitionBuilder(*this, static_cast<size_t>(index));
}

TransitionBuilder AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    const int source = FindState(from);
    if (source >= 0) return AddTransitionFrom(source, to);
    // Kept out of every list, so it is never taken; the builder still accepts its settings.
    AddError("Transition comes from unknown state \"" + std::string(from) + "\"");
    TransitionBuilder builder = AddTransitionFrom(kNoState, to);
    // Set here because AddTransitionFrom marks only an unknown target; with a known one the flag
    // would still be false.
    transitions.back().broken = true;
    return builder;
}

TransitionBuilder AnimatorController::AddAnyStateTransition(std::string_view to) {
    return AddTransitionFrom(kAnyState, to);
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Returns the first match, or -1 when there is none; callers test for a negative result before
// using it as an index.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}
