#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Animation/AnimatorController.h"
#include "Platform/Core/Component.h"

enum class AnimatorUpdateMode {
    Normal,  // scaled time: freezes at time scale 0
    UnscaledTime,  // real time, whatever the time scale
};

// Plays one AnimatorController for its object. Parameters steer the transitions; events and state
// exit hooks call named operations on the components of this object. The AnimationServer steps
// every enabled animator once a frame, at the Animation phase.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller(std::move(controller)) {
        Bind();
    }

    float speed = 1.0f;  // playback speed, multiplies every state's own speed
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    const AnimatorController* Controller() const { return controller.get(); }

    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // The state playing (during a transition: the one being left).
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // Normalised time of the current state; loops count on, so 2.25 is a quarter into the third loop,
    // and a clip played once goes past 1 while it holds its last pose.
    float NormalizedTime() const { return static_cast<float>(current.time); }
    bool IsInTransition() const { return next.state >= 0; }
    std::string_view NextStateName() const;
    float TransitionProgress() const;  // 0 to 1; 0 when not in transition
    // Jumps to a state (leaving the current one, with its exit hooks) and plays it from the start.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // A track value of the playing state, blended across a transition; fallback where a state has none.
    float Sample(std::string_view property, float fallback = 0.0f) const;

    // Advances by deltaSeconds of this animator's clock (before speed). The server calls it.
    void Step(float deltaSeconds);
    // Back to the default state, parameters at their defaults.
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;
    const OperationTable* GetOperations() const override;

private:
    friend class AnimationServer;
    struct Playhead {
        int state = -1;
        double time = 0.0;  // normalised
        bool fresh = true;  // just entered: an event at the very start still fires
    };

    void Bind();
    // A controller with at least one state is playing.
    bool IsBound() const;
    bool Doomed() const;
    int ParameterIndex(std::string_view name, AnimatorParameterType expected) const;
    void ReportOnce(std::string_view name, std::string_view problem) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    int ReadyTransition() const;
    bool IgnoredHere(const AnimatorTransition& transition) const;
    void UseUpIgnoredTriggers();
    void ClearTriggers(const AnimatorTransition& transition);
    double NextExitPoint(const AnimatorState& state, float exitTime) const;
    bool Begin(int transition, unsigned stepSerial);
    // Leaves the current state for `state`, played from normalizedTime.
    bool Enter(int state, unsigned stepSerial, double normalizedTime = 0.0);
    bool Leave(int state, unsigned stepSerial);
    bool AdvanceTo(Playhead& head, double newTime, unsigned stepSerial);
    bool Dispatch(std::string_view operation, const OperationArgument& argument, std::string_view what,
                  unsigned stepSerial);
    double Rate(int state) const;
    float SampleHead(const Playhead& head, std::string_view property, float fallback) const;

    // Operations for button bindings and delayed calls.
    void SetTriggerNamed(const std::string& name) { SetTrigger(name); }
    void ResetTriggerNamed(const std::string& name) { ResetTrigger(name); }
    void PlayNamed(const std::string& name) { Play(name); }

    std::shared_ptr<const AnimatorController> controller;
    std::vector<float> values;
    Playhead current;
    Playhead next;
    double blendElapsed = 0.0;
    double blendDuration = 0.0;
    unsigned serial = 0;  // changes whenever playback is restarted or stopped from outside a step
    mutable std::vector<std::string> reported;
    int serverSlot = -1;
};
