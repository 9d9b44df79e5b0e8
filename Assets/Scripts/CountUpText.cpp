/*
 * Animates a number on a text label from an old value to a higher one, with CountTo setting the
 * ends and Update moving between them in unscaled time.
 */
#include "Assets/Scripts/CountUpText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/UI/Text.h"

void CountUpText::CountTo(int value) {
    const bool gain = hasShown && value > target;
    // A second gain while counting starts from the number on screen.
    const float share = countSeconds > 0.0f ? std::min(1.0f, elapsed / countSeconds) : 1.0f;
    // Uses the old target, so it must run before target changes. Halfway from 100 to 200, a gain
    // to 300 starts from 150.
    from = gain ? from + static_cast<int>(std::lround(static_cast<float>(target - from) * share)) : value;
    target = value;
    elapsed = gain ? 0.0f : countSeconds;
    hasShown = true;
    Show(gain ? from : value);
}

void CountUpText::Update() {
    if (!hasShown || elapsed >= countSeconds) return;
    elapsed += time().unscaledDeltaTime;
    const float share = std::min(1.0f, elapsed / countSeconds);
    Show(from + static_cast<int>(std::lround(static_cast<float>(target - from) * share)));
}

void CountUpText::Show(int value) {
    if (Text* shown = GetComponent<Text>()) shown->text = std::to_string(value);
}
