/*
 * Restarts a countdown each time it is enabled, then lowers it every frame and redraws the label
 * and bar.
 */
#include "Assets/Scripts/ReviveCountdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Assets/Scripts/GameManager.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

void ReviveCountdown::OnEnable() {
    secondsLeft = GameManager::kReviveWindowSeconds;
    Show();
}

void ReviveCountdown::Update() {
    // Scaled time, as the revive window itself counts.
    secondsLeft = std::max(0.0f, secondsLeft - time().deltaTime);
    Show();
}

void ReviveCountdown::Show() const {
    // Rounding up keeps 1 on the label until the time is really gone: 0.2 seconds still reads 1.
    if (Text* label = secondsText.Get()) label->text = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    if (RectTransform* bar = timeBar.Get()) {
        bar->sizeDelta.x = fullBarWidth * secondsLeft / GameManager::kReviveWindowSeconds;
    }
}
