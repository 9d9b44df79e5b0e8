#pragma once
#include <deque>
#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#endif

#include "Platform/Audio/AudioClip.h"

// Makes clips ahead of need on one background thread: every wanted clip first, in the order they
// were wanted, then the ones merely handed over ahead. A clip the frame loop plays before its turn
// is made there instead (a clip is made once, by whoever asks first), so nothing ever waits for
// its place in this line. A page has no threads: there the frame loop makes them, MakeNext at a time.
class ClipPreparer {
public:
    ClipPreparer();
    // Finishes the clip being made, drops the rest.
    ~ClipPreparer() = default;
    ClipPreparer(const ClipPreparer&) = delete;
    ClipPreparer& operator=(const ClipPreparer&) = delete;

    // Soon: a scene has asked for it.
    void Want(AudioClipPtr clip);
    // When nothing is wanted.
    void Ahead(AudioClipPtr clip);
    // Returns once every clip handed over is made.
    void WaitUntilIdle();
#ifdef __EMSCRIPTEN__
    // Makes the next clip in line; false when there was none.
    bool MakeNext();
#endif

private:
    AudioClipPtr Next();

    std::deque<AudioClipPtr> wanted;
    std::deque<AudioClipPtr> ahead;
#ifndef __EMSCRIPTEN__
    void Work(const std::stop_token& stop);

    std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable idle;
    bool making = false;
    std::jthread worker;  // last: it stops and joins before the lines go
#endif
};
