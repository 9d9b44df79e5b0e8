/*
 * Turns raw input events into one steady picture of keys, pointer, touches and text per frame. The
 * Queue functions only append to a shared list; BeginFrame, run in the Input phase, clears what
 * lasted a single frame and then passes the queued events to Apply in arrival order. Held keys,
 * the held pointer, its position and unfinished touches carry over from frame to frame. The name
 * functions convert between Key and text with a table that follows the enum's order.
 */
#include "Platform/Input/Input.h"

#include <algorithm>
#include <cctype>

namespace {
// Position in this table is the Key's numeric value, so it must list the enumerators before Key::A
// in the same order: "Space" sits at index 5, as Key::Space does.
constexpr std::string_view kNames[] = {"None",  "Left",   "Right",  "Up",        "Down",
                                       "Space", "Escape", "Return", "Backspace", "F11"};
}

Key KeyFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (name == kNames[i]) return static_cast<Key>(i);
    }
    if (name == "Enter") return Key::Return;
    // Relies on A to Z being consecutive in Key: "c" becomes 'C', 'C' - 'A' is 2, and Key::A + 2
    // is Key::C. The unsigned char casts matter because the cctype functions are undefined for
    // negative values.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        const int letter = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
        return static_cast<Key>(static_cast<int>(Key::A) + letter);
    }
    return Key::None;
}

std::string_view KeyName(Key key) {
    const auto index = static_cast<size_t>(key);
    if (index < std::size(kNames)) return kNames[index];
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The view points into static storage, so callers may keep it. Key::Count falls through to
    // "None".
    if (key >= Key::A && key <= Key::Z) return kLetters.substr(index - static_cast<size_t>(Key::A), 1);
    return "None";
}

void Input::QueueKeyDown(Key key) { queued.push_back({Event::Kind::KeyDown, key}); }
void Input::QueueKeyUp(Key key) { queued.push_back({Event::Kind::KeyUp, key}); }
void Input::QueuePointerDown(Vector2 p) { queued.push_back({Event::Kind::PointerDown, Key::None, 0, p}); }
void Input::QueuePointerMove(Vector2 p) { queued.push_back({Event::Kind::PointerMove, Key::None, 0, p}); }
void Input::QueuePointerUp(Vector2 p) { queued.push_back({Event::Kind::PointerUp, Key::None, 0, p}); }
void Input::QueueTouchBegin(int id, Vector2 p) { queued.push_back({Event::Kind::TouchBegin, Key::None, id, p}); }
void Input::QueueTouchMove(int id, Vector2 p) { queued.push_back({Event::Kind::TouchMove, Key::None, id, p}); }
void Input::QueueTouchEnd(int id, Vector2 p) { queued.push_back({Event::Kind::TouchEnd, Key::None, id, p}); }
void Input::QueueDevice(InputDevice device) {
    // The device number travels in the fingerId field, and Apply casts it back.
    queued.push_back({Event::Kind::Device, Key::None, static_cast<int>(device), {}});
}
void Input::QueueText(std::string_view text) {
    queued.push_back({Event::Kind::Text, Key::None, 0, {}, std::string(text)});
}

void Input::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Input) BeginFrame();
}

void Input::BeginFrame() {
    pressedThisFrame.fill(false);
    releasedThisFrame.fill(false);
    pointerPressedThisFrame = false;
    pointerReleasedThisFrame = false;
    pointerEventsThisFrame.clear();
    typedThisFrame.clear();
    // Touches that ended last frame are gone; the rest stand still until moved.
    std::erase_if(touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Runs before the new events, so a touch nobody moves reads as Stationary with no delta.
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0.0f, 0.0f};
    }
    std::vector<Event> events;
    events.swap(queued);
    for (const Event& event : events) Apply(event);
}

Touch* Input::FindTouch(int fingerId) {
    for (Touch& touch : touches) {
        // An ended touch stays listed until the next BeginFrame. Skipping it lets a finger id that
        // is lifted and put down again within a frame reach its new touch.
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended) return &touch;
    }
    return nullptr;
}

void Input::Apply(const Event& event) {
    switch (event.kind) {
        case Event::Kind::KeyDown:
            SetKey(event.key, true);
            lastUsed = InputDevice::Keyboard;
            break;
        case Event::Kind::KeyUp: SetKey(event.key, false); break;
        case Event::Kind::PointerDown:
            SetPointer(true, event.position);
            lastUsed = InputDevice::Mouse;
            break;
        case Event::Kind::PointerMove: pointerPosition = event.position; break;
        case Event::Kind::PointerUp: SetPointer(false, event.position); break;
        case Event::Kind::TouchBegin:
            touches.push_back({event.fingerId, event.position, {0.0f, 0.0f}, TouchPhase::Began});
            lastUsed = InputDevice::Touch;
            break;
        case Event::Kind::TouchMove:
            if (Touch* touch = FindTouch(event.fingerId)) {
                MoveTouch(*touch, event.position);
                // A touch that begins and moves in the same frame stays Began, so readers don't
                // miss its start; the movement still shows in its delta.
                if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            }
            break;
        case Event::Kind::TouchEnd:
            if (Touch* touch = FindTouch(event.fingerId)) {
                MoveTouch(*touch, event.position);
                touch->phase = TouchPhase::Ended;
            }
            break;
        case Event::Kind::Text: typedThisFrame += event.text; break;
        case Event::Kind::Device: lastUsed = static_cast<InputDevice>(event.fingerId); break;
    }
}

// Only a change of state counts as a press or release, so a repeated down event for a held key
// adds nothing. Down and up in one frame set both flags and leave the key not held.
void Input::SetKey(Key key, bool down) {
    const size_t index = Index(key);
    if (held[index] != down) (down ? pressedThisFrame : releasedThisFrame)[index] = true;
    held[index] = down;
}

void Input::SetPointer(bool down, Vector2 position) {
    pointerHeld = down;
    (down ? pointerPressedThisFrame : pointerReleasedThisFrame) = true;
    pointerPosition = position;
    // The flags can't tell how often or in what order the pointer went down and up, so the list
    // keeps that.
    pointerEventsThisFrame.push_back({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, position});
}

void Input::MoveTouch(Touch& touch, Vector2 position) {
    // Moves within one frame add up.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
}
