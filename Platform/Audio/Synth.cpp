/*
 * Renders a layered sound definition into mono float samples. Each layer runs an oscillator
 * through its optional filter, tremolo and envelope and is added into one shared buffer; echo,
 * high pass, offset removal and a short tail fade then work on the sum, in that order. Buffer
 * length comes from the same span and echo-tail helpers that SynthFrameCount uses, so a change to
 * a length has to be made there to keep the prediction true. Loudness is not touched while
 * rendering: NormaliseLoudness is a separate step on finished samples.
 */
#include "Platform/Audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Platform/Audio/LoudnessMeter.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Band-limited step correction for square and saw waves, so high notes do not alias harshly.
double PolyBlep(double t, double dt) {
    // t is the phase in [0, 1) and dt its advance per sample. Only the sample on either side of
    // the wrap is corrected: the value climbs from 0 to 1 just before it and from -1 back to 0
    // just after. With dt 0 neither branch is taken, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class NoiseGenerator {
public:
    explicit NoiseGenerator(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
        // Zero is a fixed point of the shifts and xors in Next, so a zero state would give the
        // same value for ever.
        if (state == 0) state = 1;
    }
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state;
};

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
class StateVariableFilter {
public:
    // k is the damping, the inverse of resonance: 0.1 gives 10, 20 gives 0.05. The floor prevents
    // a division by zero. SetCutoff must run before Process, because the coefficients start at 0.
    StateVariableFilter(FilterType filterType, float resonance)
        : type(filterType), k(1.0 / std::max(resonance, 0.1f)) {}

    void SetCutoff(double hz, int sampleRate) {
        // The tangent below grows without limit as the cutoff nears half the sample rate, so it is
        // capped at 0.45 of the rate: 21600 Hz at 48000.
        const double clamped = std::clamp(hz, 20.0, 0.45 * sampleRate);
        const double g = std::tan(kTwoPi * 0.5 * clamped / sampleRate);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    double Process(double input) {
        const double v3 = input - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        // These two states carry over when SetCutoff changes the coefficients, which lets a cutoff
        // sweep continue without restarting the filter.
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (type) {
            case FilterType::LowPass: return v2;
            case FilterType::HighPass: return input - k * v1 - v2;
            case FilterType::BandPass: return v1;
            case FilterType::None: break;
        }
        return input;
    }

private:
    FilterType type;
    double k;
    double a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double ic1 = 0.0, ic2 = 0.0;
};

// (1 - x)^curve, with the common curves spelled out: this runs for every sample.
float Fall(float x, float curve) {
    const float rest = 1.0f - x;
    if (curve == 2.0f) return rest * rest;
    if (curve == 3.0f) return rest * rest * rest;
    if (curve == 1.0f) return rest;
    return std::pow(rest, curve);
}

// t counts from the layer's own start, after its delay, and each stage passed takes its length off
// t. A stage of length 0 is skipped by its comparison, so it is never divided by. With attack 0.1,
// decay 0.1, sustain 0.5 and curve 2, t = 0.15 is halfway down the decay: 0.5 + 0.5 * 0.25 =
// 0.625.
float EnvelopeLevel(const SynthLayer& layer, float holdSeconds, float t) {
    if (t < layer.attack) return t / layer.attack;
    t -= layer.attack;
    if (t < layer.decay) {
        const float x = t / layer.decay;
        return layer.sustain + (1.0f - layer.sustain) * Fall(x, layer.curve);
    }
    t -= layer.decay;
    if (!layer.Sustains()) return 0.0f;
    if (t < holdSeconds) return layer.sustain;
    t -= holdSeconds;
    if (t < layer.release) return layer.sustain * Fall(t / layer.release, layer.curve);
    return 0.0f;
}

class Oscillator {
public:
    Oscillator(const SynthLayer& layer)
        : wave(layer.wave), duty(std::clamp(layer.duty, 0.05f, 0.95f)), noise(layer.seed) {
        if (wave == Waveform::Noise) {
            // Two values are drawn up front because stepped noise blends from held to next from
            // the first sample on.
            held = noise.Next();
            next = noise.Next();
        }
    }

    // One sample at frequency hz, then advance.
    double Next(double hz, int sampleRate) {
        // The cap of half a cycle per sample means the phase can pass 1 at most once per step, so
        // one subtraction is enough to bring it back into range.
        const double dt = std::clamp(hz / sampleRate, 0.0, 0.5);
        double value = 0.0;
        switch (wave) {
            case Waveform::Sine: value = std::sin(kTwoPi * phase); break;
            case Waveform::Triangle: {
                // The quarter-cycle shift makes the triangle start at 0 and rise, as the sine
                // does.
                const double p = std::fmod(phase + 0.25, 1.0);
                value = 1.0 - 4.0 * std::fabs(p - 0.5);
                break;
            }
            case Waveform::Saw: value = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
            case Waveform::Square:
                // The wave rises at phase 0 and falls at duty, so it needs two corrections of
                // opposite sign; the second shifts the phase so that duty lands on 0.
                value = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                        PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
                break;
            case Waveform::Noise:
                // White noise takes a fresh value per sample and leaves the phase alone.
                if (hz <= 0.0) return noise.Next();
                value = held + (next - held) * phase;  // smoothed random steps: a rumble
                break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= 1.0;
            if (wave == Waveform::Noise) {
                held = next;
                next = noise.Next();
            }
        }
        return value;
    }

private:
    Waveform wave;
    double duty;
    double phase = 0.0;
    NoiseGenerator noise;
    double held = 0.0, next = 0.0;
};

// Where a layer sits in the sound, in frames, with how long it holds as this note.
struct LayerSpan {
    float holdSeconds;
    float duration;
    size_t start;
    size_t count;
};

LayerSpan SpanOf(const SynthLayer& layer, int sampleRate, const SynthNote& note) {
    LayerSpan span;
    // The gate is measured from the note's start, so attack and decay are taken out of it: a gate
    // of 0.5 with attack 0.01 and decay 0.1 holds for 0.39 seconds. A gate shorter than those two
    // gives no hold, but both still play in full before the release.
    span.holdSeconds = note.gateSeconds >= 0.0f && layer.Sustains()
                           ? std::max(0.0f, note.gateSeconds - layer.attack - layer.decay)
                           : layer.hold;
    span.duration = layer.End(span.holdSeconds) - layer.delay;
    span.start = static_cast<size_t>(std::lround(layer.delay * sampleRate));
    span.count = static_cast<size_t>(std::ceil(span.duration * sampleRate));
    return span;
}

size_t DryFrameCount(const SynthSound& sound, int sampleRate, const SynthNote& note) {
    size_t frames = 0;
    for (const SynthLayer& layer : sound.layers) {
        const LayerSpan span = SpanOf(layer, sampleRate, note);
        // RenderLayer writes to the same span without checking bounds, so this maximum is what
        // keeps its writes inside the buffer.
        frames = std::max(frames, span.start + span.count);
    }
    return frames;
}

bool HasEcho(const SynthSound& sound) { return sound.echoDelay > 0.0f && sound.echoMix > 0.0f; }
size_t EchoDelayFrames(const SynthSound& sound, int sampleRate) {
    // At least one frame, since with a delay of 0 the echo would read the very sample it is
    // computing.
    return std::max<size_t>(1, static_cast<size_t>(std::lround(sound.echoDelay * sampleRate)));
}

// The echo rings on until it falls under -60 dB, at most three seconds.
size_t EchoTailFrames(const SynthSound& sound, int sampleRate) {
    const float feedback = std::clamp(sound.echoFeedback, 0.0f, 0.9f);
    // Counts the repeats until feedback^n drops to 0.001: a feedback of 0.5 gives 9.97, rounded up
    // to 10. No feedback means a single repeat, and avoids the logarithm of 0.
    const int repeats = feedback > 0.0f ? static_cast<int>(std::ceil(std::log(0.001f) / std::log(feedback))) : 1;
    return std::min(EchoDelayFrames(sound, sampleRate) * static_cast<size_t>(std::max(repeats, 1)),
                    static_cast<size_t>(3 * sampleRate));
}

void RenderLayer(const SynthLayer& layer, int sampleRate, const SynthNote& note, std::vector<float>& out) {
    const auto [holdSeconds, duration, start, count] = SpanOf(layer, sampleRate, note);

    const double scale = layer.fixedPitch ? 1.0 : note.pitchScale;
    const double freqStart = layer.freq * scale;
    const double freqEnd = layer.freqEnd > 0.0f ? layer.freqEnd * scale : freqStart;
    // Pitch slides by equal ratios in equal times: 440 to 880 Hz passes 622 Hz halfway. A start of
    // 0 Hz has no ratio to anything, so such a layer does not slide even when freqEnd is set.
    const double slideLog = freqStart > 0.0 ? std::log(freqEnd / freqStart) : 0.0;
    const double slideSeconds = layer.slideTime > 0.0f ? layer.slideTime : std::max(duration, 1e-3f);
    const bool sweeps = layer.cutoffEnd > 0.0f && layer.cutoffEnd != layer.cutoff;
    const double cutoffLog = sweeps ? std::log(layer.cutoffEnd / layer.cutoff) : 0.0;

    Oscillator oscillator(layer);
    StateVariableFilter filter(layer.filter, layer.resonance);
    filter.SetCutoff(layer.cutoff, sampleRate);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The min holds the final pitch once the slide is over, when slideTime is shorter than the
        // layer.
        double hz = slideLog == 0.0 ? freqStart : freqStart * std::exp(slideLog * std::min(t / slideSeconds, 1.0));
        if (layer.vibratoDepth != 0.0f)
            hz *= std::exp2(layer.vibratoDepth / 12.0 * std::sin(kTwoPi * layer.vibratoRate * t));
        double sample = oscillator.Next(hz, sampleRate);
        if (layer.filter != FilterType::None) {
            if (sweeps) filter.SetCutoff(layer.cutoff * std::exp(cutoffLog * std::min(t / duration, 1.0)), sampleRate);
            sample = filter.Process(sample);
        }
        // Tremolo only lowers the level, starting from full: a depth of 0.4 swings between 1 and
        // 0.6.
        if (layer.tremoloDepth != 0.0f)
            sample *= 1.0 - layer.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * layer.tremoloRate * t));
        out[start + i] +=
            static_cast<float>(sample * EnvelopeLevel(layer, holdSeconds, static_cast<float>(t)) * layer.volume);
    }
}

void ApplyEcho(const SynthSound& sound, int sampleRate, std::vector<float>& samples) {
    if (!HasEcho(sound) || samples.empty()) return;
    const size_t delay = EchoDelayFrames(sound, sampleRate);
    const float feedback = std::clamp(sound.echoFeedback, 0.0f, 0.9f);
    // Taken before the resize, so that the loop below can tell the dry sound from the added tail.
    const size_t dryLength = samples.size();
    samples.resize(dryLength + EchoTailFrames(sound, sampleRate), 0.0f);
    std::vector<float> echo(samples.size(), 0.0f);
    for (size_t n = delay; n < samples.size(); ++n) {
        const float dry = n - delay < dryLength ? samples[n - delay] : 0.0f;
        // Feeding the echo back into itself makes the repeats: a click returns after one delay at
        // 1, after two at feedback, after three at feedback squared. echoMix scales them all
        // afterwards, in a separate loop, so samples still holds the dry sound here.
        echo[n] = dry + feedback * echo[n - delay];
    }
    for (size_t n = 0; n < samples.size(); ++n) samples[n] += sound.echoMix * echo[n];
}

void ApplyHighPass(const SynthSound& sound, int sampleRate, std::vector<float>& samples) {
    if (sound.highPass <= 0.0f) return;
    StateVariableFilter filter(FilterType::HighPass, 0.7071f);
    filter.SetCutoff(sound.highPass, sampleRate);
    for (float& s : samples) s = static_cast<float>(filter.Process(s));
}

// A one-pole high pass near 10 Hz: square waves of uneven duty and lopsided envelopes leave an
// offset that wastes headroom and thumps when a sound starts or stops.
void BlockOffset(int sampleRate, std::vector<float>& samples) {
    const double pole = std::exp(-kTwoPi * 10.0 / sampleRate);
    double previousIn = 0.0, previousOut = 0.0;
    for (float& s : samples) {
        // Passes on changes in the input while the memory of past output decays, so a constant
        // level dies away to 0.
        const double out = s - previousIn + pole * previousOut;
        previousIn = s;
        previousOut = out;
        s = static_cast<float>(out);
    }
}

void FadeTail(int sampleRate, std::vector<float>& samples) {
    // About 3.3 milliseconds, or 160 frames at 48000; a shorter sound is faded over its whole
    // length. The loop runs backward from the last sample, which becomes exactly 0.
    const size_t fade = std::min(samples.size(), static_cast<size_t>(sampleRate / 300));
    for (size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}
}  // namespace

float SynthLayer::End(float holdSeconds) const {
    // Must agree with EnvelopeLevel: without sustain, hold and release add no time.
    return delay + attack + decay + (Sustains() ? holdSeconds + release : 0.0f);
}

std::vector<float> RenderSynth(const SynthSound& sound, int sampleRate, const SynthNote& note) {
    std::vector<float> samples(DryFrameCount(sound, sampleRate, note), 0.0f);
    for (const SynthLayer& layer : sound.layers) RenderLayer(layer, sampleRate, note, samples);
    ApplyEcho(sound, sampleRate, samples);
    ApplyHighPass(sound, sampleRate, samples);
    BlockOffset(sampleRate, samples);
    FadeTail(sampleRate, samples);
    return samples;
}

size_t SynthFrameCount(const SynthSound& sound, int sampleRate, const SynthNote& note) {
    const size_t dry = DryFrameCount(sound, sampleRate, note);
    // An empty sound gets no tail, just as ApplyEcho leaves an empty buffer alone.
    return dry > 0 && HasEcho(sound) ? dry + EchoTailFrames(sound, sampleRate) : dry;
}

float PeakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples) {
        if (std::isfinite(s)) peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

void NormaliseLoudness(std::vector<float>& samples, int channels, int sampleRate, float loudness) {
    // Done before measuring, because a single NaN or infinity would spoil the loudness reading,
    // and done even when the clip turns out to be silent.
    for (float& s : samples) {
        if (!std::isfinite(s)) s = 0.0f;
    }
    std::optional<float> measured = IntegratedLoudness(samples, channels, sampleRate);
    const float peak = PeakOf(samples);
    if (!measured || peak <= 1e-9f) return;
    if (channels == 1) *measured += kMonoOnTwoSpeakersDecibels;
    // Going from -18 to -12 LUFS asks for a gain of about 2, but a peak of 0.8 allows only 1.25,
    // so such a clip ends up quieter than its target instead of clipping.
    const float gain = std::min(std::pow(10.0f, (loudness - *measured) / 20.0f), 1.0f / peak);
    for (float& s : samples) s *= gain;
}
