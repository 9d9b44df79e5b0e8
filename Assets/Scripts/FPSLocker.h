#pragma once
#include "Platform/Core/Core.h"

class Text;

// Caps the frame rate at 60 on screens that refresh at least that fast. Lives across scene loads.
// The readout fields are kept for a frame-rate label; nothing displays one.
class FPSLocker : public Component {
public:
    Ref<Text> FPSText;
    float updateInterval = 0.5f;
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    float fps = 0.0f;

    void Awake() override;
    void SetTargetFPS();

    const OperationTable* GetOperations() const override;
};
