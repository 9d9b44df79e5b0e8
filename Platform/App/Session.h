#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "Platform/App/ExitCode.h"
#include "Platform/App/Face.h"
#include "Platform/App/GameDescription.h"
#include "Platform/App/Launch.h"
#include "Platform/App/RecordingPlayer.h"
#include "Platform/App/RunRecorder.h"
#include "Platform/App/TimelinePlayer.h"
#include "Platform/App/TraceFile.h"

class World;

// One run of the game, driven a frame at a time by whichever face shows it: the desktop calls
// StepFrame in a loop, a browser's animation frame calls it once a frame. StepFrame runs one
// frame and returns, so the caller has control between frames.
//
//   auto opened = Session::Open(std::move(launch), game, windowed);  // world, store, face, scene
//   while (session.StepFrame()) {}                                    // one frame a call
//   return session.Finish();                                          // store, dump, trace
class Session {
public:
    // Opens the trace, the store, the servers and the face, installs the game and launches its first
    // scene. The exit code instead when one of them cannot open (one line on stderr says why).
    static std::variant<std::unique_ptr<Session>, int> Open(Launch launch, GameDescription game,
                                                            const FaceFactory& windowed);
    // Only Open makes one (the key is private): a session is either open or an exit code.
    class OpenKey {
        friend class Session;
        OpenKey() = default;
    };
    Session(OpenKey, Launch launch, GameDescription game);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs one frame. False once the run is over (its frame or time limit, a quit, the window
    // closed, the face done, the timeline failed); from then on it runs nothing.
    bool StepFrame();
    // What the process exits with: 0, or 3 when timeline input failed or never happened.
    int ExitCode() const { return exitCode; }
    bool Running() const { return running; }
    long FramesRun() const { return framesRun; }
    // Whether the face can take the next frame now (always, headless).
    bool ReadyForFrame() { return !face || face->ReadyForFrame(); }
    // What --dump writes, as the world is now.
    nlohmann::json Describe() const;
    // Adds timeline lines while the run goes on: "swipe left" happens in the coming frame, a line
    // with its own time ("12.5 swipe left") then. Empty, or what is wrong with them.
    std::string AddInput(const std::string& lines);
    // Where the face plugs in (sound, addresses, the store's lasting copy).
    World& GameWorld() { return *world; }
    // Ends the run where it is: commits the store, writes the dump and detaches the trace.
    // Returns the exit code (1 when the dump cannot be written).
    int Finish();

private:
    bool OpenTrace();
    void OpenStore();
    bool InstallServers();
    bool OpenFace(const FaceFactory& windowed);
    void StartGame();
    bool RunFrame();
    bool LimitReached() const;
    void CheckTimelineAtLimit();
    void WriteDump();
    // What could not be written at the end: told, and the exit code says so.
    void FailAtFinish(const std::string& line);
    void WriteRunRecording();
    void KeepBestRun();
    // Takes the exit code and tells the player why in one line; false, so a failing step can return it.
    bool EndWith(const std::string& line, int code);

    const LaunchOptions options;
    const GameDescription game;
    TraceFile trace;  // outlives the world that writes to it
    std::unique_ptr<World> world;
    std::unique_ptr<Face> face;  // none when headless
    TimelinePlayer player;
    RunRecorder recorder;  // every run records itself
    std::optional<RecordingPlayer> replay;  // --replay: its frames instead of the window's input
    const std::string timelineText;
    std::int64_t bestSoFar = 0;  // the player's best score, as the saved game has it
    long framesRun = 0;
    bool running = true;
    int exitCode = kExitOk;
};
