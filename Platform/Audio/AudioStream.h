#pragma once
#include <atomic>

#include "Platform/Audio/AudioCommandQueue.h"
#include "Platform/Audio/SampleRing.h"
#include "Platform/Audio/VoiceMixer.h"

// The pull side of the audio: an output asks for N frames of interleaved float stereo at 48 kHz.
// The frame loop only pushes commands (a lock-free queue), so it never waits for the audio thread
// and the audio thread never waits for it. Push from one thread and Fill from one thread.
class AudioStream {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    AudioStream() : mixer(kSampleRate) {}

    // Frame loop side. False when the queue is full (the command is dropped).
    bool Push(const AudioCommand& command) { return queue.Push(command); }

    // Audio thread side: applies the commands pushed so far, then writes frames * 2 floats.
    // Never blocks and never allocates.
    void Fill(float* interleavedStereo, int frames) {
        AudioCommand command;
        while (queue.Pop(command)) mixer.Apply(command);
        mixer.Mix(interleavedStereo, frames);
        if (SampleRing* copy = tap.load(std::memory_order_acquire))
            copy->Write(interleavedStereo, static_cast<size_t>(frames) * kChannels);
    }

    // Every mixed sample is also written to ring (nullptr: no longer). Set it from the frame loop
    // while nothing pulls, or keep the ring alive until the output has let go of the stream.
    void SetTap(SampleRing* ring) { tap.store(ring, std::memory_order_release); }

    // Voices the mixer is playing; read only from the thread that calls Fill.
    int ActiveVoiceCount() const { return mixer.ActiveVoiceCount(); }

private:
    AudioCommandQueue queue;
    VoiceMixer mixer;
    std::atomic<SampleRing*> tap{nullptr};
};
