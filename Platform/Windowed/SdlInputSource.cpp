/*
 * Translates SDL events into calls on an Input held by reference, which must live as long as
 * events are handled. Handle first stores the window and drawable sizes, because the position
 * helpers read them, then dispatches on the event type. Keyboard, gamepad buttons and stick all go
 * through Press, which also records Escape for TakeBackPressed. The held mouse button, finger
 * slots and held stick directions are remembered between events, so that a release with no
 * matching press is not queued for them.
 */
#include "Platform/Windowed/SdlInputSource.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace {

Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_F11: return Key::F11;
        default: break;
    }
    // SDL's letter codes run from a to z without gaps, so c gives Key::A + 2; this relies on Key
    // listing its letters in the same order.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    return Key::None;
}

// Where the stick counts as pushed, and where it counts as let go again (no flicker in between).
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 9000;

}  // namespace

SdlInputSource::SdlInputSource(Input& target) : input(target) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenGamepad(i);
    // A computer without a touch screen is played with keys: its hints name keys from the start,
    // not a phone's taps and swipes.
    if (SDL_GetNumTouchDevices() == 0) input.QueueDevice(InputDevice::Keyboard);
}

SdlInputSource::~SdlInputSource() {
    // SDL counts opens of the same pad, so one listed twice, by the constructor and by an added
    // event, is closed twice as well.
    for (SDL_GameController* pad : gamepads) SDL_GameControllerClose(pad);
}

// Reading clears the flag, so several Escape presses between two calls are reported as one.
bool SdlInputSource::TakeBackPressed() {
    const bool pressed = backPressed;
    backPressed = false;
    return pressed;
}

// Scales to pixels, then flips y: with an 800x600 window and a 1600x1200 drawable, (100, 50)
// becomes (200, 1200 - 100) = (200, 1100). The max keeps a zero-sized window from dividing by
// zero.
Vector2 SdlInputSource::FromWindow(float x, float y) const {
    const float sx = static_cast<float>(drawable.x) / static_cast<float>(std::max(1, window.x));
    const float sy = static_cast<float>(drawable.y) / static_cast<float>(std::max(1, window.y));
    return {x * sx, static_cast<float>(drawable.y) - y * sy};
}

// SDL gives finger positions as fractions from the top left, so (0.25, 0.25) on a 1600x1200
// drawable becomes (400, 900), whatever the window size.
Vector2 SdlInputSource::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(drawable.x), (1.0f - y) * static_cast<float>(drawable.y)};
}

void SdlInputSource::Press(Key key, bool down) {
    if (key == Key::None) return;
    if (down) {
        input.QueueKeyDown(key);
        if (key == Key::Escape) backPressed = true;
    } else {
        input.QueueKeyUp(key);
    }
}

void SdlInputSource::OpenGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) gamepads.push_back(pad);
}

// Looks up a finger's touch id, or with create assigns one. Ids are reused: with 0 and 1 down,
// lifting 0 lets the next new finger take 0. Without create an unknown finger gives -1, by which
// motion and lift events ignore touches whose start was not seen.
int SdlInputSource::FingerSlot(int64_t finger, bool create) {
    if (const auto it = fingers.find(finger); it != fingers.end()) return it->second;
    if (!create) return -1;
    // The lowest touch id no finger on the screen uses.
    int slot = 0;
    while (true) {
        bool taken = false;
        for (const auto& [id, used] : fingers) taken = taken || used == slot;
        if (!taken) break;
        ++slot;
    }
    fingers[finger] = slot;
    return slot;
}

void SdlInputSource::Stick(int axis, int value) {
    // Horizontal axis drives left/right (indices 0, 1), vertical up/down (2, 3); SDL's y grows downwards.
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    const int negative = horizontal ? 0 : 2, positive = horizontal ? 1 : 3;
    const Key keys[4] = {Key::Left, Key::Right, Key::Up, Key::Down};
    // A key changes only when the value crosses a threshold against the held state: 17000 presses
    // Right, 12000 keeps it held, 8000 releases it.
    auto update = [&](int index, bool pushed, bool released) {
        if (!stickHeld[index] && pushed) {
            stickHeld[index] = true;
            Press(keys[index], true);
            input.QueueDevice(InputDevice::Gamepad);
        } else if (stickHeld[index] && released) {
            stickHeld[index] = false;
            Press(keys[index], false);
        }
    };
    // Both directions are checked on each event, so a jump from -20000 straight to 20000 releases
    // Left and then presses Right.
    update(negative, value<-kStickPress, value> - kStickRelease);
    update(positive, value > kStickPress, value < kStickRelease);
}

void SdlInputSource::Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    window = windowSize;
    drawable = drawableSize;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key queues a single down; SDL's auto-repeats are dropped, for backPressed
            // too.
            if (event.key.repeat) return;
            Press(KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return;
        case SDL_TEXTINPUT: input.QueueText(event.text.text); return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as fingers too; SDL's mouse copies of them would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            const Vector2 p = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                mouseDown = true;
                input.QueuePointerDown(p);
                input.QueueTouchBegin(kMouseFinger, p);
                input.QueueDevice(InputDevice::Mouse);
            } else if (mouseDown) {
                // A release whose press was not taken here is ignored, so no mouse touch ends
                // without having begun.
                mouseDown = false;
                input.QueuePointerUp(p);
                input.QueueTouchEnd(kMouseFinger, p);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vector2 p = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            input.QueuePointerMove(p);
            if (mouseDown) input.QueueTouchMove(kMouseFinger, p);
            return;
        }
        case SDL_FINGERDOWN: {
            const int slot = FingerSlot(event.tfinger.fingerId, true);
            const Vector2 p = FromNormalised(event.tfinger.x, event.tfinger.y);
            input.QueueTouchBegin(slot, p);
            // One finger at a time owns the pointer. When it lifts, fingers still down do not
            // inherit it; the next one to land does.
            if (primaryFinger < 0) {
                primaryFinger = slot;
                input.QueuePointerDown(p);
            }
            return;
        }
        case SDL_FINGERMOTION: {
            const int slot = FingerSlot(event.tfinger.fingerId, false);
            if (slot < 0) return;
            const Vector2 p = FromNormalised(event.tfinger.x, event.tfinger.y);
            input.QueueTouchMove(slot, p);
            if (slot == primaryFinger) input.QueuePointerMove(p);
            return;
        }
        case SDL_FINGERUP: {
            const int slot = FingerSlot(event.tfinger.fingerId, false);
            if (slot < 0) return;
            const Vector2 p = FromNormalised(event.tfinger.x, event.tfinger.y);
            input.QueueTouchEnd(slot, p);
            if (slot == primaryFinger) {
                primaryFinger = -1;
                input.QueuePointerUp(p);
            }
            fingers.erase(event.tfinger.fingerId);
            return;
        }
        // For an added device, which holds a device index, as OpenGamepad needs, not the instance
        // id the other controller events carry.
        case SDL_CONTROLLERDEVICEADDED: OpenGamepad(event.cdevice.which); return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Press(Key::Left, down); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Press(Key::Right, down); break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: Press(Key::Up, down); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Press(Key::Down, down); break;
                case SDL_CONTROLLER_BUTTON_A:
                    Press(Key::Space, down);
                    Press(Key::Up, down);
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                case SDL_CONTROLLER_BUTTON_BACK: Press(Key::Escape, down); break;
                default: break;
            }
            // Outside the switch, so even a button without a key marks the gamepad as the device
            // in use.
            if (down) input.QueueDevice(InputDevice::Gamepad);
            return;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                Stick(event.caxis.axis, event.caxis.value);
            }
            return;
        default: return;
    }
}
