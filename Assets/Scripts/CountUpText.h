#pragma once
#include "Platform/Core/Core.h"

// A balance on its label that counts up to a gain, so the player sees rings and gems arrive; a
// spend, and the first number it shows, appear at once.
class CountUpText : public Component {
public:
    float countSeconds = 0.8f;  // real time, whatever the time scale

    void Update() override;

    void CountTo(int value);

private:
    void Show(int value);

    bool hasShown = false;
    int from = 0;
    int target = 0;
    float elapsed = 0.0f;
};
