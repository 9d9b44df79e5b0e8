#pragma once
#include <cstddef>
#include <utility>

#include "Platform/App/RunRecording.h"

class Store;
class World;

// Plays a recorded run's frames back in place of the window's: each frame gets its recorded step
// and events; what the viewer presses is dropped, but Escape, which ends the showing.
class RecordingPlayer {
public:
    explicit RecordingPlayer(RunRecording played)
        : recording(std::move(played)), size{recording.screenWidth, recording.screenHeight} {}

    // Sets up the next frame: the window's events (queued from index `from` on) are dropped and
    // the recorded ones queued; `delta` becomes the recorded step. False once the recording is
    // over or the viewer pressed Escape.
    bool NextFrame(World& world, std::size_t from, float& delta);
    // Gives the game the screen the run started on, whatever size the window showing it has.
    void StartOn(World& world) const;
    // Gives the store the values the run started from.
    void RestoreStore(Store& store) const;

private:
    const RunRecording recording;
    std::size_t next = 0;
    std::pair<int, int> size;  // the screen the run had at this frame
};
