#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Audio/AudioOutput.h"

// The sound card: an SDL audio device whose callback, on SDL's audio thread, pulls the server's
// stream. The frame loop only pushes commands into the stream's lock-free queue, so neither side
// ever waits for the other.
class SdlAudioOutput : public AudioOutput {
public:
    // Nothing when no audio device opens; `error` says why.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput() override;

    bool PullsStream() const override { return true; }
    void Attach(AudioStream& stream) override;
    void Detach() override;

private:
    SdlAudioOutput() = default;
    static void Callback(void* self, uint8_t* bytes, int length);

    uint32_t device = 0;
    AudioStream* stream = nullptr;  // touched by the audio thread only while the device is unpaused
};
