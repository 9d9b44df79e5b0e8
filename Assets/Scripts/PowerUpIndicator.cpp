/*
 * Copies the runner's power-up flags and timers into the HUD every frame: Read reduces them to an
 * on flag and seconds left, and Update shows or hides the content and sizes the bar from that.
 */
#include "Assets/Scripts/PowerUpIndicator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Assets/Scripts/Player.h"
#include "Assets/Scripts/RunTuning.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

PowerUpIndicator::State PowerUpIndicator::Read() const {
    const Player* runner = Player::Instance.Target();
    if (!runner) return {};
    switch (powerUp) {
        // -1 becomes a full bar and an empty label in Update.
        case PowerUp::Magnet: return {runner->isMagnetActivated, runner->haveMagnetItem ? -1.0f : runner->magnetTimer};
        case PowerUp::DoubleScore:
            return {runner->isDoubleScoreActive && runner->doubleScoreTimer > 0.0f, runner->doubleScoreTimer};
        case PowerUp::Scooter: return {runner->isDriving, -1.0f};
    }
    return {};
}

void PowerUpIndicator::Update() {
    const State state = Read();
    GameObject* content = shown.Get();
    if (content && content->activeSelf() != state.on) content->SetActive(state.on);
    if (!state.on) return;
    const bool timed = state.secondsLeft >= 0.0f;
    if (RectTransform* bar = timeBar.Get()) {
        // With 5 of the 20 seconds left the share is 0.25, so a 200-wide bar is drawn 50 wide.
        const float share = timed ? std::clamp(state.secondsLeft / RunTuning::kPowerUpSeconds, 0.0f, 1.0f) : 1.0f;
        bar->sizeDelta.x = fullBarWidth * share;
    }
    if (Text* label = timeText.Get()) {
        // Rounded up, so 0.2 seconds left still reads 1.
        label->text = timed ? std::to_string(static_cast<int>(std::ceil(state.secondsLeft))) : "";
    }
}
