/*
 * Passes queued clips to Prepare, skipping those already prepared. In the threaded build Want and
 * Ahead queue under the mutex and wake Work, which picks through Next and prepares with the mutex
 * released. Under Emscripten the caller drives Next through MakeNext, and WaitUntilIdle prepares
 * whatever is left on the calling thread.
 */
#include "Platform/Audio/ClipPreparer.h"

// The threaded build must hold the mutex here, as both lines are changed.
AudioClipPtr ClipPreparer::Next() {
    for (std::deque<AudioClipPtr>* line : {&wanted, &ahead}) {
        while (!line->empty()) {
            AudioClipPtr clip = std::move(line->front());
            line->pop_front();
            // Wanted again, or made on the frame loop meanwhile.
            if (!clip->IsPrepared()) return clip;
        }
    }
    return nullptr;
}

#ifdef __EMSCRIPTEN__

ClipPreparer::ClipPreparer() = default;

void ClipPreparer::Want(AudioClipPtr clip) {
    if (clip && !clip->IsPrepared()) wanted.push_back(std::move(clip));
}

void ClipPreparer::Ahead(AudioClipPtr clip) {
    if (clip && !clip->IsPrepared()) ahead.push_back(std::move(clip));
}

void ClipPreparer::WaitUntilIdle() {
    while (MakeNext()) {}
}

bool ClipPreparer::MakeNext() {
    const AudioClipPtr clip = Next();
    if (clip) clip->Prepare();
    return clip != nullptr;
}

#else

ClipPreparer::ClipPreparer() : worker([this](const std::stop_token& stop) { Work(stop); }) {}

void ClipPreparer::Want(AudioClipPtr clip) {
    if (!clip || clip->IsPrepared()) return;
    {
        const std::lock_guard lock(mutex);
        wanted.push_back(std::move(clip));
    }
    wake.notify_one();
}

void ClipPreparer::Ahead(AudioClipPtr clip) {
    if (!clip || clip->IsPrepared()) return;
    {
        const std::lock_guard lock(mutex);
        ahead.push_back(std::move(clip));
    }
    wake.notify_one();
}

void ClipPreparer::WaitUntilIdle() {
    std::unique_lock lock(mutex);
    // An empty line is not enough: the clip in progress has already left it, and making covers
    // that gap.
    idle.wait(lock, [this] { return !making && wanted.empty() && ahead.empty(); });
}

void ClipPreparer::Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (true) {
        AudioClipPtr clip = Next();
        if (!clip) {
            // Told here because Next may have emptied the lines by discarding prepared clips.
            idle.notify_all();
            if (!wake.wait(lock, stop, [this] { return !wanted.empty() || !ahead.empty(); })) break;
            continue;
        }
        making = true;
        lock.unlock();
        clip->Prepare();
        // Drops this reference before relocking, so if it is the last one the clip is freed
        // outside the mutex.
        clip.reset();
        lock.lock();
        making = false;
        if (stop.stop_requested()) break;
    }
    // Whoever still waits is told; nothing more will be made.
    wanted.clear();
    ahead.clear();
    idle.notify_all();
}

#endif
