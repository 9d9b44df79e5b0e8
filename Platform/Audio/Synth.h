#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A small procedural synthesiser: every sound is a few layers of oscillator or noise, each with its
// own envelope, pitch slide, vibrato, tremolo and filter, summed and optionally echoed.
enum class Waveform { Sine, Triangle, Square, Saw, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float freq = 440.0f;  // Hz; for noise the rate of new random values (0: white noise)
    float freqEnd = 0.0f;  // Hz; slides exponentially from freq when above 0
    float slideTime = 0.0f;  // seconds the slide takes (0: the whole layer)
    float duty = 0.5f;  // square wave
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;  // semitones
    float tremoloRate = 0.0f;
    float tremoloDepth = 0.0f;  // 0 to 1
    // Envelope: rise over attack, fall to sustain over decay, stay for hold, fade over release.
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float hold = 0.0f;
    float release = 0.05f;
    float curve = 2.0f;  // shape of the falls: 1 straight, higher bends toward a fast drop
    float volume = 1.0f;
    float delay = 0.0f;  // seconds before the layer starts
    FilterType filter = FilterType::None;
    float cutoff = 1000.0f;
    float cutoffEnd = 0.0f;  // Hz; the cutoff slides to it over the layer when above 0
    float resonance = 0.707f;
    bool fixedPitch = false;  // keeps its frequency when played as a note
    uint32_t seed = 0;  // noise sequence

    // Seconds from the sound's start to the end of this layer, with the held part given.
    float End(float holdSeconds) const;
    bool Sustains() const { return sustain > 0.0f; }
};

struct SynthSound {
    // The house level of an effect, as a loudness meter reads the clip on two speakers.
    static constexpr float kHouseLoudness = -12.0f;

    std::vector<SynthLayer> layers;
    float loudness = kHouseLoudness;  // LUFS of the finished clip
    float echoDelay = 0.0f;
    float echoFeedback = 0.0f;
    float echoMix = 0.0f;
    float rootFreq = 440.0f;  // as an instrument: the note that plays layers at their own frequency
    // Hz of a second-order high pass over the whole sound, echo included (0: none): keeps a
    // thud's body from piling up where the music's bass and kick already are.
    float highPass = 0.0f;
};

struct SynthNote {
    float pitchScale = 1.0f;  // multiplies every layer frequency that is not fixed
    float gateSeconds = -1.0f;  // as a note: how long sustaining layers hold (below 0: their own hold)
};

// Mono samples of the sound, not normalised (notes of a piece are balanced by the piece), with any
// offset from zero filtered out.
std::vector<float> RenderSynth(const SynthSound& sound, int sampleRate, const SynthNote& note = {});
// How many frames RenderSynth makes, known without rendering.
size_t SynthFrameCount(const SynthSound& sound, int sampleRate, const SynthNote& note = {});

// Scales interleaved samples to a loudness in LUFS, as far as the peak stays within full scale,
// and clears anything not finite. A mono clip is measured as heard on two speakers. Silence stays.
void NormaliseLoudness(std::vector<float>& samples, int channels, int sampleRate, float loudness);
float PeakOf(const std::vector<float>& samples);
