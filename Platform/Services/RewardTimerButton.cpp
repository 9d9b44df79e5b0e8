/*
 * Connects a button in the scene to the reward timers: presses go to the service by button ID, and
 * the label is refreshed on enabling and on every update.
 */
#include "Platform/Services/RewardTimerButton.h"

#include "Platform/Core/World.h"
#include "Platform/UI/Text.h"

void RewardTimerButton::Press() { world().Server<RewardTimers>().Press(buttonID); }

void RewardTimerButton::Refresh() {
    Text* label = timerText.Get();
    if (!label) return;
    std::string shown = world().Server<RewardTimers>().RemainingText(buttonID);
    // Update asks every frame, but the label is written only when the text differs.
    if (label->text != shown) label->text = std::move(shown);
}

void RewardTimerButton::OnEnable() {
    world().Server<RewardTimers>().Register(*this);
    Refresh();
}

void RewardTimerButton::OnDisable() {
    // The service keeps a plain pointer to this button, so it must be removed here.
    if (RewardTimers* timers = world().FindServer<RewardTimers>()) timers->Unregister(*this);
}

void RewardTimerButton::Update() { Refresh(); }

const OperationTable* RewardTimerButton::GetOperations() const {
    static const Operations<RewardTimerButton> operations{{"Press", &RewardTimerButton::Press}};
    return &operations;
}
