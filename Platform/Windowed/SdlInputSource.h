#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Input/Input.h"

union SDL_Event;
struct _SDL_GameController;

// Turns SDL events into the input model's queued events. Keys map to their names; the left mouse
// button is the primary pointer and also a single touch, so a drag is a swipe; touch fingers are
// touches (the first one also the pointer); a gamepad's d-pad and left stick are the arrows, its
// south button Space and Up (jump), start and back Escape. Positions arrive in window coordinates
// and leave as pixels with the origin at the bottom left.
class SdlInputSource {
public:
    // The finger id a mouse drag uses, clear of SDL's touch finger ids (which are mapped to 0, 1, ...).
    static constexpr int kMouseFinger = 100;

    explicit SdlInputSource(Input& input);
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // windowSize: window coordinates; drawableSize: pixels (they differ on high-DPI screens).
    void Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // Escape (key, gamepad start or back) was pressed since the last call.
    bool TakeBackPressed();

private:
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalised(float x, float y) const;
    void Press(Key key, bool down);
    void Stick(int axis, int value);
    void OpenGamepad(int deviceIndex);
    int FingerSlot(int64_t finger, bool create);

    Input& input;
    glm::ivec2 window{1, 1};
    glm::ivec2 drawable{1, 1};
    bool mouseDown = false;
    bool backPressed = false;
    std::map<int64_t, int> fingers;  // SDL finger id -> touch id
    int primaryFinger = -1;  // the touch that also drives the pointer
    std::vector<_SDL_GameController*> gamepads;
    // Stick directions held as arrow keys: left, right, up, down.
    bool stickHeld[4] = {false, false, false, false};
};
