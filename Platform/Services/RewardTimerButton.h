#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Services/RewardTimers.h"

class Text;

// A timer button of the reward timer service: its label shows the wait left, and a press (bind the
// object's Button to "Press") goes to the service.
class RewardTimerButton : public Component {
public:
    TimerButtonID buttonID = TimerButtonID::RewardButton;
    Ref<Text> timerText;  // shows "03:59:12" or "Ready"

    void Press();
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const OperationTable* GetOperations() const override;
};
