#pragma once
#include "Platform/Core/Core.h"

class RectTransform;
class Text;

// One power-up's place in the HUD: its icon with the seconds left and a bar that runs down, shown
// while the runner has it.
class PowerUpIndicator : public Component {
public:
    enum class PowerUp { Magnet, DoubleScore, Scooter };

    PowerUp powerUp = PowerUp::Magnet;
    Ref<GameObject> shown;  // icon, bar and time: on while the power-up is
    Ref<RectTransform> timeBar;  // anchored at its left end; its width follows the time left
    Ref<Text> timeText;
    float fullBarWidth = 200.0f;

    void Update() override;

private:
    struct State {
        bool on = false;
        float secondsLeft = -1.0f;  // below 0: no timer (an owned magnet, the scooter)
    };
    State Read() const;
};
