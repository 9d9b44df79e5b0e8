/*
 * Opens a paused SDL output device and lets its audio thread pull samples from whichever stream is
 * attached. Attach sets the stream pointer and starts playback; Detach pauses and clears it, and
 * the destructor detaches before closing the device. The pointer is shared between threads, so
 * both change it only under the device lock, which SDL also holds around the callback.
 */
#include "Platform/Windowed/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "Platform/Audio/AudioStream.h"
#include "Platform/Windowed/AlsaErrors.h"

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SilenceAlsaErrors();
    // The heap object comes first because its address goes to SDL as userdata; on failure its
    // destructor sees device 0 and closes nothing.
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    SDL_AudioSpec wanted{};
    wanted.freq = AudioStream::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioStream::kChannels;
    wanted.samples = 512;  // about 11 ms: short enough for a jump sound to feel immediate
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    // SDL converts to whatever the device wants: the stream always sees 48 kHz float stereo.
    output->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (output->device == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        return nullptr;
    }
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    Detach();
    if (device) SDL_CloseAudioDevice(device);
}

void SdlAudioOutput::Attach(AudioStream& target) {
    SDL_LockAudioDevice(device);
    stream = &target;
    SDL_UnlockAudioDevice(device);
    SDL_PauseAudioDevice(device, 0);
}

void SdlAudioOutput::Detach() {
    if (!device) return;
    // Pausing under the device lock waits for a running callback to finish.
    SDL_LockAudioDevice(device);
    SDL_PauseAudioDevice(device, 1);
    stream = nullptr;
    SDL_UnlockAudioDevice(device);
}

void SdlAudioOutput::Callback(void* self, uint8_t* bytes, int length) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    auto* samples = reinterpret_cast<float*>(bytes);
    // SDL passes bytes while Fill takes frames: 4096 bytes of stereo float are 4096 / 8 = 512
    // frames.
    const int frames = length / static_cast<int>(sizeof(float) * AudioStream::kChannels);
    if (!output->stream) {
        std::memset(bytes, 0, static_cast<size_t>(length));
        return;
    }
    output->stream->Fill(samples, frames);
}
