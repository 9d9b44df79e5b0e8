#pragma once
#include "Platform/Core/Core.h"

// Sits beside the runner model's animator; the roll state's exit hook calls it, so a roll ends
// whenever the animation leaves the roll, whatever took it away.
class RollingBehaviour : public Component {
public:
    void OnStateExit();

    const OperationTable* GetOperations() const override;
};
