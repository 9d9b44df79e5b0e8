#pragma once
#include "Platform/Core/Core.h"

// A notice that closes itself: a tap on it (bind its button to "Hide") or, when `showSeconds` is
// above 0, that many seconds after it was shown.
class NoticePanel : public Component {
public:
    float showSeconds = 0.0f;

    void OnEnable() override;
    void Hide();

    const OperationTable* GetOperations() const override;
};
