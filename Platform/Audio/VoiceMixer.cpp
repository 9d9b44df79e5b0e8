/*
 * Commands change only the state of a fixed table of voices and the group gains; mixing then reads
 * that state, adds the active voices into a cleared buffer, limits the sum and clamps it. A
 * voice's applied gain chases a target made from its own gain, its group and whether it is
 * stopping, so gain commands act as ramps, while pan and rate change at once. Positions and steps
 * are 32.32 fixed point, and an active voice's position stays below its clip's end between spans.
 * Nothing locks, so commands and mixing must not overlap.
 */
#include "Platform/Audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioClip.h"

namespace {
constexpr uint64_t kOne = uint64_t{1} << 32;
constexpr float kFractionScale = 1.0f / 4294967296.0f;

// Adds n frames of one voice into out. Unit-step spans read the clip directly (the common case:
// clips are made at the output rate); others interpolate linearly between neighbouring frames,
// which the clip's guard frame keeps in bounds.
template <int Channels, bool Interpolate, bool Ramp>
void MixSpan(const float* pcm, uint64_t& position, uint64_t step, int n, float* out, float& level, float slope,
             PanGains pan) {
    // Whole-frame steps leave the fraction at zero, so plain indexing is exact and the position
    // can be advanced once at the end.
    if constexpr (!Interpolate) {
        const float* src = pcm + (position >> 32) * Channels;
        float g = level;
        for (int i = 0; i < n; ++i) {
            const float left = src[i * Channels];
            const float right = Channels == 2 ? src[i * Channels + 1] : left;
            out[2 * i] += left * g * pan.left;
            out[2 * i + 1] += right * g * pan.right;
            if constexpr (Ramp) g += slope;
        }
        level = g;
        position += static_cast<uint64_t>(n) * kOne;
    } else {
        uint64_t p = position;
        float g = level;
        for (int i = 0; i < n; ++i) {
            const uint64_t index = (p >> 32) * Channels;
            // The low 32 bits are the way to the next frame: 0x80000000 becomes 0.5, halfway
            // between the two samples.
            const float t = static_cast<float>(p & 0xffffffffu) * kFractionScale;
            const float left = pcm[index] + (pcm[index + Channels] - pcm[index]) * t;
            float right = left;
            if constexpr (Channels == 2) right = pcm[index + 1] + (pcm[index + 3] - pcm[index + 1]) * t;
            out[2 * i] += left * g * pan.left;
            out[2 * i + 1] += right * g * pan.right;
            p += step;
            if constexpr (Ramp) g += slope;
        }
        level = g;
        position = p;
    }
}

// Turns the clip's runtime channel count into a template argument, so the inner loops carry no
// channel test. Any count other than 2 takes the mono path, which feeds one sample to both sides.
template <bool Interpolate, bool Ramp>
void MixSpanFor(int channels, const float* pcm, uint64_t& position, uint64_t step, int n, float* out, float& level,
                float slope, PanGains pan) {
    if (channels == 2)
        MixSpan<2, Interpolate, Ramp>(pcm, position, step, n, out, level, slope, pan);
    else
        MixSpan<1, Interpolate, Ramp>(pcm, position, step, n, out, level, slope, pan);
}
}  // namespace

// The floor of 1 keeps the division in StepFor valid. The limiter is built from outputRate, so
// that member must stay declared before it.
VoiceMixer::VoiceMixer(int outputSampleRate) : outputRate(std::max(outputSampleRate, 1)), limiter(outputRate) {
    groupGains.fill(1.0f);
}

void VoiceMixer::Apply(const AudioCommand& command) {
    switch (command.kind) {
        case AudioCommand::Kind::Start: {
            // MixVoice needs at least one frame, and the clamp below uses the frame count minus
            // one.
            if (!command.clip || command.clip->FrameCount() == 0) return;
            // With every slot held by a looping voice there is none to give, and the start is
            // dropped.
            Voice* voice = Allocate();
            if (!voice) return;
            *voice = Voice{};
            voice->active = true;
            voice->id = command.voice;
            // Only the pointer is kept, so the clip must outlive the voice.
            voice->clip = command.clip;
            voice->loop = command.loop;
            voice->group = command.group;
            voice->gain = command.gain;
            voice->pan = GainsOfPan(command.pan);
            voice->step = StepFor(*command.clip, command.rate);
            // Stopping at the last frame keeps the position below the end, which MixVoice's
            // unsigned subtraction relies on.
            const double start =
                std::clamp(command.startFrame, 0.0, static_cast<double>(command.clip->FrameCount() - 1));
            voice->position = static_cast<uint64_t>(start * static_cast<double>(kOne));
            // Attacks stay crisp; only a start mid-waveform (a loop, a resumed voice) fades in.
            const float first = command.clip->Samples()[(voice->position >> 32) * command.clip->Channels()];
            // TargetLevel reads gain and group, so both must be set by now. A level of 0 makes the
            // next mix ramp up from silence.
            voice->level = std::fabs(first) > 0.01f ? 0.0f : TargetLevel(*voice);
            voice->startOrder = ++startCounter;
            return;
        }
        case AudioCommand::Kind::Update:
            // A voice that has already ended is not found and the command is ignored. The level is
            // left alone, so MixVoice ramps to the new gain; a stopping voice goes on stopping.
            if (Voice* voice = Find(command.voice)) {
                voice->gain = command.gain;
                voice->pan = GainsOfPan(command.pan);
                voice->loop = command.loop;
                voice->step = StepFor(*voice->clip, command.rate);
            }
            return;
        case AudioCommand::Kind::Stop:
            if (Voice* voice = Find(command.voice)) {
                voice->stopping = true;
                // A fade is a slower ramp: the level it has now takes fadeSeconds to reach silence.
                const float fadeFrames = command.fadeSeconds * static_cast<float>(outputRate);
                // The ramp length is for a full-scale change, so it is divided by the current
                // level: at level 0.5, a fade of 48000 frames gives 96000, and half of that scale
                // takes 48000 frames. The small floor avoids dividing by zero.
                voice->rampFrames =
                    std::max(static_cast<float>(kRampFrames), fadeFrames / std::max(voice->level, 1e-3f));
            }
            return;
        case AudioCommand::Kind::StopAll:
            // Ramp lengths stay as they are, so a voice already fading keeps its slower pace.
            for (Voice& voice : voices) voice.stopping = true;
            return;
        case AudioCommand::Kind::GroupGain:
            if (command.group < groupGains.size()) groupGains[command.group] = command.gain;
            return;
    }
}

void VoiceMixer::Mix(float* interleavedStereo, int frames) {
    if (frames <= 0) return;
    std::fill(interleavedStereo, interleavedStereo + 2 * frames, 0.0f);
    for (Voice& voice : voices) {
        if (voice.active) MixVoice(voice, interleavedStereo, frames);
    }
    limiter.Process(interleavedStereo, frames);
    for (int i = 0; i < 2 * frames; ++i) interleavedStereo[i] = std::clamp(interleavedStereo[i], -1.0f, 1.0f);
}

int VoiceMixer::ActiveVoiceCount() const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.active; }));
}

VoiceMixer::Voice* VoiceMixer::Find(uint32_t id) {
    for (Voice& voice : voices) {
        if (voice.active && voice.id == id) return &voice;
    }
    return nullptr;
}

// Takes a free slot first and steals only when there is none. Returns null when all voices loop.
VoiceMixer::Voice* VoiceMixer::Allocate() {
    for (Voice& voice : voices) {
        if (!voice.active) return &voice;
    }
    // Full: the oldest one-shot makes way; looping voices (music, engines) are never cut.
    Voice* oldest = nullptr;
    for (Voice& voice : voices) {
        if (!voice.loop && (!oldest || voice.startOrder < oldest->startOrder)) oldest = &voice;
    }
    return oldest;
}

// Stopping overrides any gain, so later gain changes cannot revive the voice. A group outside the
// table counts as gain 1.
float VoiceMixer::TargetLevel(const Voice& voice) const {
    if (voice.stopping) return 0.0f;
    const float group = voice.group < groupGains.size() ? groupGains[voice.group] : 1.0f;
    return voice.gain * group;
}

uint64_t VoiceMixer::StepFor(const AudioClip& clip, float rate) const {
    const double speed = static_cast<double>(PlaybackRate(rate)) * clip.SampleRate() / outputRate;
    // A step of at least 1 keeps MixVoice's division valid and the position moving. A speed of 0.5
    // gives 2^31, half a clip frame per output frame.
    return std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(speed * static_cast<double>(kOne))));
}

void VoiceMixer::MixVoice(Voice& voice, float* out, int frames) {
    const AudioClip& clip = *voice.clip;
    const uint64_t end = static_cast<uint64_t>(clip.FrameCount()) * kOne;
    const uint64_t loopStart = static_cast<uint64_t>(clip.LoopStartFrame()) * kOne;
    const float target = TargetLevel(voice);
    int done = 0;
    while (done < frames) {
        // Output frames until the position reaches the end, rounded up: 2.5 clip frames left at a
        // step of 1 gives 3. The last one read still starts before the end.
        const uint64_t available = (end - voice.position + voice.step - 1) / voice.step;
        const int n = static_cast<int>(std::min<uint64_t>(available, static_cast<uint64_t>(frames - done)));
        float* dest = out + 2 * done;
        // A step of one frame with a fraction, as after a fractional start, still has to
        // interpolate.
        const bool unit = voice.step == kOne && (voice.position & 0xffffffffu) == 0;
        int flat = n;
        if (voice.level != target) {
            // Ramp at a fixed slope, so a full-scale change takes the voice's ramp frames.
            const float delta = target - voice.level;
            // Recomputed from what remains, so a ramp carries on across spans and calls. A change
            // of 0.5 over 256 ramp frames needs 128; a tiny one still takes 1.
            const int needed = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) * voice.rampFrames)));
            const int k = std::min(needed, n);
            const float slope =
                k == needed ? delta / static_cast<float>(k) : std::copysign(1.0f / voice.rampFrames, delta);
            if (unit)
                MixSpanFor<false, true>(clip.Channels(), clip.Samples(), voice.position, voice.step, k, dest,
                                        voice.level, slope, voice.pan);
            else
                MixSpanFor<true, true>(clip.Channels(), clip.Samples(), voice.position, voice.step, k, dest,
                                       voice.level, slope, voice.pan);
            // Removes the rounding left by repeated addition; the tests against target and zero
            // are exact.
            if (k == needed) voice.level = target;
            dest += 2 * k;
            flat = n - k;
        }
        if (flat > 0) {
            // A muted voice moves on unheard, so it comes back at the right place.
            if (voice.level == 0.0f)
                voice.position += voice.step * static_cast<uint64_t>(flat);  // silent: keep time only
            else if (unit)
                MixSpanFor<false, false>(clip.Channels(), clip.Samples(), voice.position, voice.step, flat, dest,
                                         voice.level, 0.0f, voice.pan);
            else
                MixSpanFor<true, false>(clip.Channels(), clip.Samples(), voice.position, voice.step, flat, dest,
                                        voice.level, 0.0f, voice.pan);
        }
        done += n;
        // Silence alone does not end a voice; it must also be stopping.
        if (voice.stopping && voice.level == 0.0f) {
            voice.active = false;
            return;
        }
        if (voice.position >= end) {
            if (!voice.loop) {
                voice.active = false;
                return;
            }
            // Carries the overshoot into the loop: with the end at 100 and the loop start at 20,
            // position 101.5 becomes 21.5. The modulo covers steps longer than the loop, which
            // must not be empty.
            voice.position = loopStart + (voice.position - end) % (end - loopStart);
        }
    }
}
