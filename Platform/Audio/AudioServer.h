#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioOutput.h"
#include "Platform/Audio/AudioStream.h"
#include "Platform/Audio/SampleRing.h"
#include "Platform/Audio/WavFile.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/World.h"

class AudioSource;
class RecordingAudioOutput;

// Owns the mixer levels, the voices that play and the output. The frame loop's picture of what
// plays is kept here in real time, with or without a device, so isPlaying holds headless too: a
// clip that does not loop stops playing once its length has passed.
class AudioServer : public WorldServer {
public:
    static constexpr int kMaxVoices = VoiceMixer::kMaxVoices - 16;  // the mixer keeps room for tails
    // Copies of one clip that play at once; a further one-shot takes the place of the oldest. A
    // burst of the same sound stays one sound instead of a louder and louder wash.
    static constexpr int kMaxVoicesPerClip = 4;

    explicit AudioServer(World& world);
    ~AudioServer() override;

    AudioMixer& Mixer() { return mixer; }
    const AudioMixer& Mixer() const { return mixer; }

    // Replaces the output (the recording one by default). What plays now is handed to the new
    // output's stream from where it is, so a device opened mid-play picks it up.
    void SetOutput(std::unique_ptr<AudioOutput> newOutput);
    AudioOutput& Output() { return *output; }
    // The output when it is the recording one, else nullptr.
    RecordingAudioOutput* Recorder() const;

    // Writes everything the mixer plays from now on to a 16-bit stereo WAV file, until the server
    // goes. Headless, the output then mixes in step with the frames. False when the file cannot be
    // made (error says why).
    bool RecordTo(const std::filesystem::path& file, std::string& error);

    int PlayingCount() const { return static_cast<int>(playbacks.size()); }
    bool IsClipPlaying(std::string_view clip) const;

    void OnFramePhase(FramePhase phase) override;

private:
    friend class AudioSource;
    struct Playback {
        uint32_t voice = 0;
        Ref<AudioSource> source;
        const AudioSource* key = nullptr;
        const AudioClip* clip = nullptr;
        float volumeScale = 1.0f;
        float pitchScale = 1.0f;  // over the source's pitch
        bool oneShot = false;
        uint8_t group = AudioCommand::kNoGroup;
        double position = 0.0;  // clip frames
        long startFrame = 0;
        float sentGain = 0.0f;
        float sentRate = 1.0f;
        float sentPan = 0.0f;
        bool sentLoop = false;
    };

    void Start(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool oneShot, float pitchScale = 1.0f);
    // fadeSeconds: how long what stops takes to fade out in the mix.
    void Stop(const AudioSource& source, bool oneShotsToo, float fadeSeconds = 0.0f);
    bool IsPlaying(const AudioSource& source) const;

    uint8_t ResolveGroup(const std::string& name);
    void Retain(const AudioClipPtr& clip);
    bool StartedThisFrame(const AudioClip& clip) const;
    void MakeRoomFor(const AudioClip& clip);
    void StopPlayback(std::vector<Playback>::iterator playback);
    void Advance(float realSeconds);
    void SendChanges();
    void SendGroupGains();
    void SendStart(const Playback& playback);
    void Send(const AudioCommand& command);
    void DrainRecording();
    void FinishRecording();

    struct Recording {
        std::unique_ptr<WavWriter> writer;
        std::unique_ptr<SampleRing> ring;
        std::vector<float> pending;
        size_t reportedDrops = 0;
    };

    World& world;
    AudioMixer mixer;
    std::unique_ptr<AudioStream> stream;
    std::unique_ptr<AudioOutput> output;  // after the stream: it goes first
    std::vector<Playback> playbacks;
    std::vector<AudioClipPtr> retained;  // every clip handed to the mixer stays valid
    std::set<std::string, std::less<>> reportedGroups;
    uint64_t sentMixerVersion = ~uint64_t{0};
    uint32_t nextVoice = 1;
    bool reportedFullQueue = false;
    std::unique_ptr<Recording> recording;  // ended by the destructor once the output has let go
};
