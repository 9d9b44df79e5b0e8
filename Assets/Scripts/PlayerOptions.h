#pragma once
#include <array>
#include <string>

#include "Platform/Core/Core.h"
#include "Platform/Input/Input.h"
#include "SavedState/SavedKeys.h"

class Text;

// What a runner can be steered with; each has a key the player may choose.
enum class SteeringKey { Left, Right, Jump, Roll };

// The player's options, stored like the volume sliders: reduced motion (no camera shake, crash
// flash or speed widening), a high-contrast HUD, hazard colours told apart without hue, the text
// size and the steering keys. The options panel presses its operations; everything else reads the
// static queries. It also keeps the screen's text size as stored, in every scene.
class PlayerOptions : public Component {
public:
    static bool ReducedMotion(World& world);
    static bool HighContrastHud(World& world);
    static bool SafeHazardColours(World& world);
    // 100, 125 or 150.
    static int TextSizePercent(World& world);
    static Key BoundKey(World& world, SteeringKey key);

    // The labels that show each option's state, when on a panel.
    Ref<Text> reducedMotionText, highContrastText, safeHazardText, textSizeText;
    std::array<Ref<Text>, 4> keyTexts;

    void Update() override;

    void ToggleReducedMotion();
    void ToggleHighContrastHud();
    void ToggleSafeHazardColours();
    void NextTextSize();
    // The next key pressed becomes that steering key (Escape keeps the old one).
    void RebindLeft();
    void RebindRight();
    void RebindJump();
    void RebindRoll();

    const OperationTable* GetOperations() const override;

private:
    void Toggle(const IntKey& key);
    void ListenFor(SteeringKey key);
    void TakeKeyPress();
    void ShowState();

    int listeningFor = -1;  // a SteeringKey while waiting for its new key
};
