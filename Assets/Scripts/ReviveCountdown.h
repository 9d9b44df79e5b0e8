#pragma once
#include "Platform/Core/Core.h"

class RectTransform;
class Text;

// The revive screen's clock: the whole seconds left of the revive window and a bar that runs down
// with it, from the moment the screen opens.
class ReviveCountdown : public Component {
public:
    Ref<Text> secondsText;
    Ref<RectTransform> timeBar;  // anchored at its left end
    float fullBarWidth = 600.0f;

    void OnEnable() override;
    void Update() override;

private:
    void Show() const;
    float secondsLeft = 0.0f;
};
