/*
 * Feeds hand-made SDL events into the input code and checks what a game would read from it. Most
 * tests use a Rig: events go straight to the source, and BeginFrame then turns them into the
 * presses, releases and touches of one frame. The two tests with a WindowedFace instead push
 * events onto SDL's own queue and let PollEvents drain it, so they also cover pausing and
 * quitting. The last test opens an audio device and depends on SDL's environment variables, which
 * the whole process shares.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "Platform/Audio/AudioStream.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Platform/Windowed/SdlAudioOutput.h"
#include "Platform/Windowed/SdlInputSource.h"
#include "Platform/Windowed/WindowedFace.h"
#include "tests/Support/Pausable.h"
#include "tests/Support/PlatformWorld.h"

namespace {

// Zeroing the event leaves repeat at 0, so it counts as a fresh press unless a test sets that
// field.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

// SDL_Event is a union, so the position has to go into the member that matches the type. The
// zeroed which field keeps the event from looking like a copy of a touch.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in the window units the
// mouse uses.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Pad(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = button;
    return event;
}

// A window of 640x360 window units drawn at 1280x720 pixels (a high-DPI screen).
constexpr glm::ivec2 kWindow{640, 360};
constexpr glm::ivec2 kPixels{1280, 720};

// The source is constructed from input, and members are built in the order they are declared, so
// input has to stay first.
struct Rig {
    Input input;
    SdlInputSource source{input};
    void Send(const SDL_Event& event) { source.Handle(event, kWindow, kPixels); }
    void Frame() { input.BeginFrame(); }
};

}  // namespace

TEST(SdlInput, KeysArriveByNameAndRepeatsAreIgnored) {
    Rig rig;
    rig.Send(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_RIGHT);
    repeat.key.repeat = 1;
    rig.Send(repeat);
    rig.Send(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    rig.Send(KeyEvent(SDL_KEYDOWN, SDLK_q));
    rig.Frame();
    EXPECT_TRUE(rig.input.GetKeyDown(Key::Right));
    EXPECT_TRUE(rig.input.GetKeyDown(Key::Space));
    EXPECT_TRUE(rig.input.GetKeyDown(Key::Q));
    rig.Send(KeyEvent(SDL_KEYUP, SDLK_RIGHT));
    rig.Frame();
    EXPECT_FALSE(rig.input.GetKey(Key::Right));
    EXPECT_TRUE(rig.input.GetKeyUp(Key::Right));
    EXPECT_FALSE(rig.source.TakeBackPressed());
    // The back press is kept apart from the keys of a frame: it can be taken without calling
    // Frame(), and taking it clears it, so one press is answered once.
    rig.Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(rig.source.TakeBackPressed());
    EXPECT_FALSE(rig.source.TakeBackPressed());
}

TEST(SdlInput, WithoutATouchScreenTheHintsNameKeysUntilTheMouseIsUsed) {
    // The first device expected below is the keyboard, which holds only where SDL finds no touch
    // screen, so the test depends on the machine it runs on.
    if (SDL_GetNumTouchDevices() > 0) GTEST_SKIP() << "this machine has a touch screen";
    Rig rig;
    rig.Frame();
    EXPECT_EQ(rig.input.lastDevice(), InputDevice::Keyboard);
    rig.Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
    rig.Frame();
    EXPECT_EQ(rig.input.lastDevice(), InputDevice::Mouse);
}

TEST(SdlInput, AMouseDragIsThePointerAndOneTouchInPixelsFromTheBottom) {
    Rig rig;
    rig.Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
    rig.Frame();
    EXPECT_TRUE(rig.input.GetMouseButtonDown(0));
    EXPECT_EQ(rig.input.lastDevice(), InputDevice::Mouse) << "its touch is the mouse's";
    ASSERT_EQ(rig.input.touchCount(), 1);
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Began);
    // The window units double into pixels, (100, 60) to (200, 120), and y is then measured from
    // the bottom: 720 - 120 = 600.
    EXPECT_EQ(rig.input.GetTouch(0).position, Vector2(200.0f, 720.0f - 120.0f));
    rig.Send(Mouse(SDL_MOUSEMOTION, 160, 60));
    rig.Frame();
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is in pixels too: 160 - 100 = 60 window units make 120.
    EXPECT_EQ(rig.input.GetTouch(0).deltaPosition, Vector2(120.0f, 0.0f));
    rig.Send(Mouse(SDL_MOUSEBUTTONUP, 160, 60));
    rig.Frame();
    EXPECT_TRUE(rig.input.GetMouseButtonUp(0));
    // A touch that ended is still listed in the frame of its release, so its phase can be read
    // here; the next frame drops it.
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Ended);
    // Moving the mouse without the button is no touch.
    rig.Send(Mouse(SDL_MOUSEMOTION, 10, 10));
    rig.Frame();
    EXPECT_EQ(rig.input.touchCount(), 0);
    // SDL's mouse copies of finger touches are left to the finger events.
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    copy.button.which = SDL_TOUCH_MOUSEID;
    rig.Send(copy);
    rig.Frame();
    EXPECT_FALSE(rig.input.GetMouseButtonDown(0));
}

TEST(SdlInput, FingersAreTouchesAndTheFirstIsAlsoThePointer) {
    Rig rig;
    rig.Send(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.5f));
    rig.Send(Finger(SDL_FINGERDOWN, 7002, 0.75f, 0.5f));
    rig.Frame();
    ASSERT_EQ(rig.input.touchCount(), 2);
    EXPECT_EQ(rig.input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(rig.input.GetTouch(1).fingerId, 1);
    // 0.25 of 1280 is 320, and half of 720 is 360 from either edge.
    EXPECT_EQ(rig.input.GetTouch(0).position, Vector2(320.0f, 360.0f));
    EXPECT_TRUE(rig.input.GetMouseButtonDown(0));
    rig.Send(Finger(SDL_FINGERUP, 7001, 0.25f, 0.5f));
    rig.Send(Finger(SDL_FINGERUP, 7002, 0.75f, 0.5f));
    rig.Frame();
    EXPECT_TRUE(rig.input.GetMouseButtonUp(0));
    // The first frame reports the release; a second one must begin before the ended touches leave
    // the list.
    rig.Frame();
    EXPECT_EQ(rig.input.touchCount(), 0);
    // A new finger gets the lowest free id again.
    rig.Send(Finger(SDL_FINGERDOWN, 9000, 0.5f, 0.5f));
    rig.Frame();
    ASSERT_EQ(rig.input.touchCount(), 1);
    EXPECT_EQ(rig.input.GetTouch(0).fingerId, 0);
}

TEST(SdlInput, GamepadButtonsAndStickAreArrowsJumpAndPause) {
    Rig rig;
    rig.Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    rig.Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    rig.Frame();
    // One press of A puts two keys down, Space and Up, so code that listens to either one sees it.
    EXPECT_TRUE(rig.input.GetKeyDown(Key::Space));
    EXPECT_TRUE(rig.input.GetKeyDown(Key::Up));
    EXPECT_TRUE(rig.input.GetKeyDown(Key::Left));
    EXPECT_EQ(rig.input.lastDevice(), InputDevice::Gamepad) << "its arrows are the gamepad's";
    rig.Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
    EXPECT_TRUE(rig.source.TakeBackPressed());

    // SDL reports only where the axis stands, never a press. The source has to remember which
    // direction is held and turn the changing values into one key down and one key up.
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    stick.caxis.value = 30000;
    rig.Send(stick);
    stick.caxis.value = 12000;  // between release and press: still held, no second press
    rig.Send(stick);
    rig.Frame();
    EXPECT_TRUE(rig.input.GetKeyDown(Key::Right));
    stick.caxis.value = 0;
    rig.Send(stick);
    rig.Frame();
    EXPECT_TRUE(rig.input.GetKeyUp(Key::Right));
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    stick.caxis.value = 30000;  // SDL's y grows downwards
    rig.Send(stick);
    rig.Frame();
    EXPECT_TRUE(rig.input.GetKeyDown(Key::Down));
}

TEST(SdlInput, EscapePausesARunAndResumesItThroughTheGamesOwnOperations) {
    PlatformWorld world;
    world.log.SetEcho(false);
    Pausable& game = world.CreateGameObject("GameManager").AddComponent<Pausable>();
    std::string error;
    auto face = WindowedFace::Open(world, LaunchOptions{}, error);
    ASSERT_TRUE(face) << error;
    SDL_Event escape = KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    SDL_PushEvent(&escape);
    ASSERT_TRUE(face->PollEvents(world));
    EXPECT_EQ(game.pauses, 1);
    // The release is queued between the two presses so that the second Escape is a new press. The
    // same event can be pushed twice because SDL copies it into its queue.
    SDL_Event release = KeyEvent(SDL_KEYUP, SDLK_ESCAPE);
    SDL_PushEvent(&release);
    SDL_PushEvent(&escape);
    ASSERT_TRUE(face->PollEvents(world));
    EXPECT_EQ(game.continues, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A false result is how PollEvents says that the program should end.
    EXPECT_FALSE(face->PollEvents(world));
}

TEST(SdlInput, LosingTheWindowsFocusPausesARunningGameOnce) {
    PlatformWorld world;
    world.log.SetEcho(false);
    Pausable& game = world.CreateGameObject("GameManager").AddComponent<Pausable>();
    std::string error;
    auto face = WindowedFace::Open(world, LaunchOptions{}, error);
    ASSERT_TRUE(face) << error;
    auto windowEvent = [](Uint8 which) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = which;
        return event;
    };
    // A window that never had the focus is not paused for not having it.
    SDL_Event lost = windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&lost);
    ASSERT_TRUE(face->PollEvents(world));
    EXPECT_EQ(game.pauses, 0);
    SDL_Event gained = windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Both changes arrive in one poll, and the window is without focus before and after it. The
    // pause therefore shows that each event is followed in turn, not just the final state.
    SDL_PushEvent(&gained);
    SDL_PushEvent(&lost);
    ASSERT_TRUE(face->PollEvents(world));
    EXPECT_EQ(game.pauses, 1);
    // Already paused: leaving again changes nothing.
    SDL_PushEvent(&gained);
    SDL_PushEvent(&lost);
    ASSERT_TRUE(face->PollEvents(world));
    EXPECT_EQ(game.pauses, 1);
    // Closing the window ends polling just as SDL_QUIT does.
    SDL_Event close = windowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_PushEvent(&close);
    EXPECT_FALSE(face->PollEvents(world));
}

TEST(SdlAudio, TheDeviceOpensAndPullsTheStreamOrSaysWhyNot) {
    std::string error;
    std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(error);
    ASSERT_TRUE(output) << error;  // the dummy driver is always there
    EXPECT_TRUE(output->PullsStream());
    AudioStream stream;
    output->Attach(stream);
    // The wait leaves the device's own thread time to ask for sound while the stream is attached.
    SDL_Delay(30);
    // The stream is declared after the output and so would be destroyed before it; detaching first
    // keeps the device from pulling from a stream that is gone.
    output->Detach();
    output.reset();
    // SDL chooses its driver when the audio subsystem starts, so the subsystem is shut down before
    // the variable changes; otherwise the running dummy driver could stay in use.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string why;
    EXPECT_FALSE(SdlAudioOutput::Open(why));
    EXPECT_FALSE(why.empty());
    // The variable outlives this test, so the dummy driver is put back for whatever opens audio
    // later in the same process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
