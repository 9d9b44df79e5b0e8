#pragma once
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/World.h"

enum class Key {
    None,
    Left,
    Right,
    Up,
    Down,
    Space,
    Escape,
    Return,
    Backspace,
    F11,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};

// "Left", "Space", "a"/"A" ... → Key; None when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// What the player last acted with.
enum class InputDevice { Touch, Mouse, Keyboard, Gamepad };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f, 0.0f};  // pixels, origin bottom-left
    Vector2 deltaPosition{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// Keys, pointer, touches and typed text as the game reads them during one frame. Sources (the
// scripted timeline, SDL) queue raw events at any time; the Input phase turns them into this frame's
// state, so every reader in the frame sees the same thing.
class Input : public WorldServer {
public:
    // --- What the game reads ---------------------------------------------------------------------
    bool GetKey(Key key) const { return held[Index(key)]; }
    bool GetKeyDown(Key key) const { return pressedThisFrame[Index(key)]; }
    bool GetKeyUp(Key key) const { return releasedThisFrame[Index(key)]; }

    int touchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches.at(static_cast<size_t>(index)); }

    // The primary pointer: the left mouse button, or a tap.
    bool GetMouseButtonDown(int button) const { return button == 0 && pointerPressedThisFrame; }
    bool GetMouseButton(int button) const { return button == 0 && pointerHeld; }
    bool GetMouseButtonUp(int button) const { return button == 0 && pointerReleasedThisFrame; }
    Vector2 mousePosition() const { return pointerPosition; }
    const std::string& inputString() const { return typedThisFrame; }
    // The device of the latest press, touch or click (touch until the player does anything).
    InputDevice lastDevice() const { return lastUsed; }

    // --- What sources feed -----------------------------------------------------------------------
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    void QueuePointerDown(Vector2 position);
    void QueuePointerMove(Vector2 position);
    void QueuePointerUp(Vector2 position);
    void QueueTouchBegin(int fingerId, Vector2 position);
    void QueueTouchMove(int fingerId, Vector2 position);
    void QueueTouchEnd(int fingerId, Vector2 position);
    void QueueText(std::string_view text);
    // Says which device the events queued just before came from, where the event alone does not
    // (a gamepad's arrows, a mouse's drag made into a touch).
    void QueueDevice(InputDevice device);
    void QueueBackspace() {
        QueueKeyDown(Key::Backspace);
        QueueKeyUp(Key::Backspace);
    }

    // Pointer presses and releases of this frame, in order, for the UI event system.
    struct PointerEvent {
        enum class Kind { Down, Up } kind;
        Vector2 position;
    };
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEventsThisFrame; }

    // A raw event as a source queues it; a run's recording keeps the face's and plays them back.
    struct Event {
        enum class Kind {
            KeyDown,
            KeyUp,
            PointerDown,
            PointerMove,
            PointerUp,
            TouchBegin,
            TouchMove,
            TouchEnd,
            Text,
            Device
        };
        Kind kind;
        Key key = Key::None;
        int fingerId = 0;
        Vector2 position{0.0f, 0.0f};
        std::string text;
    };
    // Events queued since the last frame began, oldest first.
    const std::vector<Event>& Queued() const { return queued; }
    void Queue(Event event) { queued.push_back(std::move(event)); }
    // Forgets the queued events from this index on (a recording being played drops the window's).
    void DropQueuedFrom(size_t index) { queued.resize(std::min(index, queued.size())); }

    void OnFramePhase(FramePhase phase) override;
    // Applies queued events now (the Input phase does this each frame).
    void BeginFrame();

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    void Apply(const Event& event);
    void SetKey(Key key, bool down);
    void SetPointer(bool down, Vector2 position);
    static void MoveTouch(Touch& touch, Vector2 position);
    Touch* FindTouch(int fingerId);

    static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
    std::vector<Event> queued;
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> pressedThisFrame{};
    std::array<bool, kKeyCount> releasedThisFrame{};
    std::vector<Touch> touches;
    std::vector<PointerEvent> pointerEventsThisFrame;
    bool pointerHeld = false;
    bool pointerPressedThisFrame = false;
    bool pointerReleasedThisFrame = false;
    Vector2 pointerPosition{0.0f, 0.0f};
    std::string typedThisFrame;
    InputDevice lastUsed = InputDevice::Touch;
};
