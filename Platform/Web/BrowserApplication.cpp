// The desktop runs the session in a loop (Application.cpp); a page hands each frame to the browser's
// animation frame and returns as soon as the first is scheduled (the program lives on in the page).
#include "Platform/App/Application.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <variant>

#include "Platform/App/Dump.h"
#include "Platform/App/Launch.h"
#include "Platform/App/PlatformServers.h"
#include "Platform/App/Session.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Core/World.h"

namespace {

// The page's one session: the browser's callbacks and the page's script reach it here.
std::unique_ptr<Session>& PageSession() {
    static std::unique_ptr<Session> session;
    return session;
}

// The page's script copies the saved game's folder to IndexedDB (several at once become one).
void KeepStoreWritten() { EM_ASM(Module.lanedashPersist && Module.lanedashPersist();); }

// The desktop makes sound ahead on a thread of its own; a page has none. A piece of music takes a
// quarter of a second to make, more than a frame may, so the first frame (the one a page may spend
// on getting ready) makes every clip; a clip asked for later is made with what is left of a frame.
void PrepareSounds(World& world, bool firstFrame, double frameBegin) {
    constexpr double kFrameBudgetMilliseconds = 10.0;
    SoundBank& sounds = world.Server<SoundBank>();
    while (firstFrame || emscripten_get_now() - frameBegin < kFrameBudgetMilliseconds) {
        if (!sounds.PrepareNext()) return;
    }
}

// Tells the page's script that the run is over, with the code the desktop program would exit with.
int ReportEnd(int exitCode) {
    EM_ASM({ Module.lanedashEnded && Module.lanedashEnded($0); }, exitCode);
    return exitCode;
}

void StepPageFrame() {
    Session& session = *PageSession();
    if (!session.ReadyForFrame()) return;
    const bool first = session.FramesRun() == 0;
    const double begin = emscripten_get_now();
    const bool goesOn = session.StepFrame();
    if (goesOn) PrepareSounds(session.GameWorld(), first, begin);
    // What the frame cost the page, for lanedash.frameTimes().
    EM_ASM({ Module.lanedashFrameDone && Module.lanedashFrameDone($0); }, emscripten_get_now() - begin);
    if (first) EM_ASM(Module.lanedashFirstFrame && Module.lanedashFirstFrame(););
    if (goesOn) return;
    emscripten_cancel_main_loop();
    const int exitCode = session.Finish();
    KeepStoreWritten();
    ReportEnd(exitCode);
}

}  // namespace

int RunApplication(const std::vector<std::string>& arguments, const GameDescription& game,
                   const FaceFactory& windowed) {
    auto launch = PrepareLaunch(arguments, game);
    if (const int* exitCode = std::get_if<int>(&launch)) return ReportEnd(*exitCode);
    auto opened = Session::Open(std::get<Launch>(std::move(launch)), game, windowed);
    if (const int* exitCode = std::get_if<int>(&opened)) return ReportEnd(*exitCode);
    PageSession() = std::get<std::unique_ptr<Session>>(std::move(opened));
    PlatformBackends backends;
    backends.storeWritten = KeepStoreWritten;
    InstallBackends(PageSession()->GameWorld(), std::move(backends));
    // Every animation frame, never sooner: the browser paces the page.
    emscripten_set_main_loop(StepPageFrame, 0, false);
    return 0;
}

// What the page's script asks of the running game (window.lanedash).
extern "C" {

EMSCRIPTEN_KEEPALIVE long lanedash_frames() { return PageSession() ? PageSession()->FramesRun() : 0; }

EMSCRIPTEN_KEEPALIVE int lanedash_finished() { return PageSession() && !PageSession()->Running(); }

EMSCRIPTEN_KEEPALIVE const char* lanedash_dump() {
    static std::string text;
    text = PageSession() ? JsonFileText(PageSession()->Describe()) : std::string("null");
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lanedash_input(const char* lines) {
    static std::string error;
    error = !PageSession()             ? std::string("the game has not started")
            : !PageSession()->Running() ? std::string("the run has ended")
                                        : PageSession()->AddInput(lines);
    return error.c_str();
}

}  // extern "C"
