/*
 * Keeps the frame loop's own list of what is playing and sends commands to a stream that a device
 * may pull on another thread. Start and Stop change the list at once. In the Audio phase, Advance
 * moves positions on and removes what has ended, and SendChanges sends values that differ from the
 * last ones sent. As the list runs without the mixer, sounds can be tracked headless and a newly
 * installed output can pick them up midway.
 */
#include "Platform/Audio/AudioServer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/RecordingAudioOutput.h"

AudioServer::AudioServer(World& w)
    : world(w), stream(std::make_unique<AudioStream>()), output(std::make_unique<RecordingAudioOutput>()) {
    output->Attach(*stream);
}

AudioServer::~AudioServer() {
    // The output must stop pulling before FinishRecording takes away the ring that the stream
    // writes into.
    output->Detach();
    output.reset();
    FinishRecording();
}

bool AudioServer::RecordTo(const std::filesystem::path& file, std::string& error) {
    if (recording) {
        error = "already recording the audio";
        return false;
    }
    auto writer = WavWriter::Open(file, AudioStream::kChannels, AudioStream::kSampleRate, error);
    if (!writer) return false;
    // Room for two seconds: the frame loop drains it every frame, a device fills it as it plays.
    recording = std::make_unique<Recording>(Recording{
        std::move(writer), std::make_unique<SampleRing>(2 * AudioStream::kSampleRate * AudioStream::kChannels), {}, 0});
    stream->SetTap(recording->ring.get());
    // Samples reach the tap only when something pulls the stream, so an output that merely listens
    // is replaced by one that does.
    if (!output->PullsStream())
        SetOutput(std::make_unique<RecordingAudioOutput>(RecordingAudioOutput::Mix::PulledOnly));
    return true;
}

void AudioServer::DrainRecording() {
    if (!recording) return;
    recording->pending.clear();
    recording->ring->ReadAll(recording->pending);
    recording->writer->Write(recording->pending);
    const size_t dropped = recording->ring->Dropped();
    // The dropped count is a running total; the error is logged only for the first loss.
    if (dropped > recording->reportedDrops) {
        if (recording->reportedDrops == 0)
            world.log.Error("The audio recording fell behind the device; samples were dropped");
        recording->reportedDrops = dropped;
    }
}

void AudioServer::FinishRecording() {
    if (!recording) return;
    stream->SetTap(nullptr);  // the output has stopped pulling, or pulls only on this thread
    // Samples still in the ring have to be written before the file is closed.
    DrainRecording();
    if (!recording->writer->Close()) world.log.Error("The audio recording could not be written in full");
    recording.reset();
}

void AudioServer::SetOutput(std::unique_ptr<AudioOutput> newOutput) {
    if (!newOutput) newOutput = std::make_unique<RecordingAudioOutput>();
    // The old output has to stop pulling before it is destroyed by the assignment.
    output->Detach();
    output = std::move(newOutput);
    output->Attach(*stream);
    if (!output->PullsStream()) return;
    Send({.kind = AudioCommand::Kind::StopAll});
    // Matches no version the mixer has counted up to, so SendGroupGains sends every group to the
    // new output.
    sentMixerVersion = ~uint64_t{0};
    SendGroupGains();
    // Each start carries the current position, so a sound that is halfway through goes on from
    // there.
    for (const Playback& playback : playbacks) SendStart(playback);
}

// Null while another kind of output is installed.
RecordingAudioOutput* AudioServer::Recorder() const { return dynamic_cast<RecordingAudioOutput*>(output.get()); }

bool AudioServer::IsClipPlaying(std::string_view clip) const {
    return std::any_of(playbacks.begin(), playbacks.end(), [&](const Playback& p) { return p.clip->name() == clip; });
}

void AudioServer::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Audio) return;
    // Advance must come first: it removes playbacks whose source is gone, and SendChanges uses the
    // source without checking.
    Advance(world.time.unscaledDeltaTime);
    SendChanges();
    output->OnFrame(world.time.unscaledDeltaTime);
    DrainRecording();
}

void AudioServer::Start(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool oneShot,
                        float pitchScale) {
    // Two horns in one frame are one horn: the same waveform twice only doubles in level.
    if (oneShot && StartedThisFrame(*clip)) return;
    // The playback and its command hold only a raw clip pointer, so the clip is retained before
    // either exists. Room is made before the new playback joins the list, so it cannot be the one
    // cut.
    Retain(clip);
    MakeRoomFor(*clip);
    Playback playback;
    playback.voice = nextVoice++;
    playback.source = Ref<AudioSource>(source);
    // Only compared, in Stop and IsPlaying; whether the source still exists is asked of the Ref.
    playback.key = &source;
    playback.clip = clip.get();
    playback.volumeScale = volumeScale;
    playback.pitchScale = pitchScale;
    playback.oneShot = oneShot;
    playback.group = ResolveGroup(source.outputGroup);
    playback.startFrame = world.time.frameCount;
    // The sent values are what SendStart passes on and what SendChanges later compares with.
    playback.sentGain = source.volume() * volumeScale;
    playback.sentRate = source.pitch * pitchScale;
    playback.sentPan = source.panStereo;
    playback.sentLoop = !oneShot && source.loop;
    playbacks.push_back(playback);
    SendStart(playback);

    SoundStart start{clip->name(),
                     source.gameObject().name,
                     world.time.unscaledTime,
                     world.time.frameCount,
                     playback.sentGain,
                     playback.sentRate,
                     oneShot,
                     playback.sentLoop};
    world.trace.Record("sound", {{"clip", start.clip}, {"object", start.object}});
    // Reported to every output, also one that does not pull the stream and so gets no command.
    output->OnSoundStarted(start);
}

void AudioServer::Stop(const AudioSource& source, bool oneShotsToo, float fadeSeconds) {
    std::erase_if(playbacks, [&](const Playback& p) {
        if (p.key != &source || (p.oneShot && !oneShotsToo)) return false;
        // The playback leaves the list at once, so IsPlaying no longer counts it while the mixer
        // is still fading it out. A negative fade is taken as 0.
        Send({.kind = AudioCommand::Kind::Stop, .voice = p.voice, .fadeSeconds = std::max(fadeSeconds, 0.0f)});
        return true;
    });
}

bool AudioServer::IsPlaying(const AudioSource& source) const {
    return std::any_of(playbacks.begin(), playbacks.end(), [&](const Playback& p) { return p.key == &source; });
}

uint8_t AudioServer::ResolveGroup(const std::string& name) {
    if (name.empty()) return AudioCommand::kNoGroup;
    // The index fits: the mixer holds at most 16 groups, well below kNoGroup. The group is looked
    // up once per start, so a playing sound keeps the one it began with.
    if (const std::optional<int> group = mixer.FindGroup(name)) return static_cast<uint8_t>(*group);
    // insert succeeds only the first time, so each unknown name is logged once.
    if (reportedGroups.insert(name).second) world.log.Error("Unknown audio mixer group \"" + name + "\"");
    return AudioCommand::kNoGroup;
}

void AudioServer::Retain(const AudioClipPtr& clip) {
    if (std::none_of(retained.begin(), retained.end(), [&](const AudioClipPtr& held) { return held == clip; })) {
        retained.push_back(clip);
    }
}

bool AudioServer::StartedThisFrame(const AudioClip& clip) const {
    return std::any_of(playbacks.begin(), playbacks.end(), [&](const Playback& p) {
        return p.clip == &clip && p.oneShot && p.startFrame == world.time.frameCount;
    });
}

void AudioServer::MakeRoomFor(const AudioClip& clip) {
    // The oldest one-shot gives way, first among copies of the same clip, then among all; a looping
    // clip is never cut for a new sound. Playbacks are kept in start order.
    const auto copies =
        std::count_if(playbacks.begin(), playbacks.end(), [&](const Playback& p) { return p.clip == &clip; });
    if (copies >= kMaxVoicesPerClip) {
        StopPlayback(std::find_if(playbacks.begin(), playbacks.end(),
                                  [&](const Playback& p) { return p.clip == &clip && !p.sentLoop; }));
    }
    // Counted after the cut above, so a voice freed there is taken into account. Any playback that
    // does not loop can be chosen, whether or not it is a one-shot.
    if (static_cast<int>(playbacks.size()) >= kMaxVoices) {
        StopPlayback(std::find_if(playbacks.begin(), playbacks.end(), [](const Playback& p) { return !p.sentLoop; }));
    }
}

void AudioServer::StopPlayback(std::vector<Playback>::iterator playback) {
    // The end means that every candidate loops: nothing is cut, and the new sound plays beyond the
    // limit.
    if (playback == playbacks.end()) return;
    Send({.kind = AudioCommand::Kind::Stop, .voice = playback->voice});
    playbacks.erase(playback);
}

void AudioServer::Advance(float realSeconds) {
    std::erase_if(playbacks, [&](Playback& p) {
        AudioSource* source = p.source.Get();
        if (!source) {
            Send({.kind = AudioCommand::Kind::Stop, .voice = p.voice});
            return true;
        }
        if (p.startFrame == world.time.frameCount) return false;  // heard from now on
        const double frames = p.clip->FrameCount();
        // Seconds times sample rate times speed: 0.02 s at 48000 Hz and speed 1.5 moves 1440
        // frames. PlaybackRate applies the limits the mixer's voices have.
        p.position +=
            static_cast<double>(realSeconds) * p.clip->SampleRate() * PlaybackRate(source->pitch * p.pitchScale);
        if (p.position < frames) return false;
        // Goes by the loop flag last sent, which is what the mixer has been told; a newer one goes
        // out in SendChanges afterwards.
        if (!p.sentLoop) return true;  // the mixer lets it run out on its own
        const double loopStart = p.clip->LoopStartFrame();
        // Wraps into the looped part, even after several rounds in one long frame. With a loop
        // start of 100 and 1000 frames, 1050 becomes 100 + 950 mod 900 = 150.
        p.position = loopStart + std::fmod(p.position - loopStart, frames - loopStart);
        return false;
    });
}

void AudioServer::SendChanges() {
    SendGroupGains();
    for (Playback& p : playbacks) {
        const AudioSource& source = *p.source;
        const float gain = source.volume() * p.volumeScale;
        const bool loop = !p.oneShot && source.loop;
        const float rate = source.pitch * p.pitchScale;
        const float pan = source.panStereo;
        // A sound whose values stay the same sends nothing, which spares the bounded queue.
        if (gain == p.sentGain && rate == p.sentRate && loop == p.sentLoop && pan == p.sentPan) continue;
        p.sentGain = gain;
        p.sentRate = rate;
        p.sentLoop = loop;
        p.sentPan = pan;
        Send({.kind = AudioCommand::Kind::Update,
              .voice = p.voice,
              .gain = gain,
              .rate = p.sentRate,
              .loop = loop,
              .pan = pan});
    }
}

void AudioServer::SendGroupGains() {
    // One version covers all groups, so any change sends every gain again.
    if (mixer.Version() == sentMixerVersion) return;
    sentMixerVersion = mixer.Version();
    for (int group = 0; group < mixer.GroupCount(); ++group) {
        Send({.kind = AudioCommand::Kind::GroupGain,
              .gain = mixer.GroupGain(group),
              .group = static_cast<uint8_t>(group)});
    }
}

void AudioServer::SendStart(const Playback& p) {
    // A clip made on demand is rendered only now that something will hear it, never on the audio thread.
    if (output->PullsStream()) p.clip->Prepare();
    Send({.kind = AudioCommand::Kind::Start,
          .voice = p.voice,
          .clip = p.clip,
          .gain = p.sentGain,
          .rate = p.sentRate,
          .loop = p.sentLoop,
          .group = p.group,
          .startFrame = p.position,
          .pan = p.sentPan});
}

void AudioServer::Send(const AudioCommand& command) {
    // Without a puller nothing would empty the queue, and it would fill up.
    if (!output->PullsStream()) return;
    if (stream->Push(command) || reportedFullQueue) return;
    // Logged once in the server's life; later drops are silent.
    reportedFullQueue = true;
    world.log.Error("Audio command queue is full; sounds are being dropped");
}
