/*
 * Reduces a sound or music definition to a 64-bit key by feeding its fields, in a fixed order,
 * through one running hash. SoundKey and MusicKey each start with a kind tag, the synthesiser
 * version and the sample rate, then walk the definition down to its layers. The version comes from
 * hashing a short probe render, so keys follow the rendered output as well as the definition.
 * Changing what is added, or its order, changes the keys and makes clips stored under the old ones
 * unreachable.
 */
#include "Platform/Audio/ClipKey.h"

#include <cstring>

namespace {

constexpr uint64_t kFnvPrime = 1099511628211ull;
// Raise when the synthesiser's output changes in a way the probe below might not hear.
constexpr int64_t kSynthesiserNumber = 1;

// A layer field left out here would let two sounds that differ only in it share a key, and one
// would be served the other's samples.
void AddLayer(Fingerprint& print, const SynthLayer& layer) {
    // Enums, bools and other integers are cast to int64_t because Add has only float and int64_t
    // for numbers, and a plain int would be ambiguous between them.
    print.Add(static_cast<int64_t>(layer.wave)).Add(layer.freq).Add(layer.freqEnd).Add(layer.slideTime);
    print.Add(layer.duty).Add(layer.vibratoRate).Add(layer.vibratoDepth).Add(layer.tremoloRate);
    print.Add(layer.tremoloDepth).Add(layer.attack).Add(layer.decay).Add(layer.sustain).Add(layer.hold);
    print.Add(layer.release).Add(layer.curve).Add(layer.volume).Add(layer.delay);
    print.Add(static_cast<int64_t>(layer.filter)).Add(layer.cutoff).Add(layer.cutoffEnd).Add(layer.resonance);
    print.Add(static_cast<int64_t>(layer.fixedPitch)).Add(static_cast<int64_t>(layer.seed));
}

void AddSound(Fingerprint& print, const SynthSound& sound) {
    // Counts go in ahead of their lists, so where one list ends and the next field begins is part
    // of the key.
    print.Add(static_cast<int64_t>(sound.layers.size()));
    for (const SynthLayer& layer : sound.layers) AddLayer(print, layer);
    print.Add(sound.loudness).Add(sound.echoDelay).Add(sound.echoFeedback).Add(sound.echoMix).Add(sound.rootFreq);
    print.Add(sound.highPass);
}

void AddPiece(Fingerprint& print, const MusicPiece& piece, const InstrumentKit& instruments) {
    print.Add(piece.tempo).Add(static_cast<int64_t>(piece.stepsPerBeat)).Add(static_cast<int64_t>(piece.loop));
    print.Add(static_cast<int64_t>(piece.loopFromStep)).Add(piece.loudness);
    print.Add(static_cast<int64_t>(piece.sections.size()));
    for (const MusicSection& section : piece.sections) {
        print.Add(static_cast<int64_t>(section.tracks.size()));
        for (const MusicTrack& track : section.tracks) {
            print.Add(track.instrument).Add(track.volume).Add(track.pan).Add(track.spread);
            print.Add(static_cast<int64_t>(track.transpose));
            print.Add(static_cast<int64_t>(track.steps.size()));
            for (const std::string& step : track.steps) print.Add(step);
            // The instrument as it is now; a missing one renders as silence, and says so here.
            const auto instrument = instruments.find(track.instrument);
            // The presence flag keeps a missing instrument apart from one that exists but has no
            // layers.
            print.Add(static_cast<int64_t>(instrument != instruments.end()));
            if (instrument != instruments.end()) AddSound(print, instrument->second);
        }
    }
}

std::span<const std::byte> BytesOf(const std::vector<float>& samples) { return std::as_bytes(std::span(samples)); }

uint64_t ProbeRender() {
    // A few milliseconds of sound through every waveform, filter, slide, echo and the sequencer.
    constexpr int kProbeRate = 8000;
    SynthSound sound;
    sound.echoDelay = 0.01f;
    sound.echoFeedback = 0.3f;
    sound.echoMix = 0.2f;
    const Waveform waves[] = {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw, Waveform::Noise};
    const FilterType filters[] = {FilterType::None, FilterType::LowPass, FilterType::HighPass, FilterType::BandPass,
                                  FilterType::LowPass};
    // The bound must match the length of both arrays above. Each pass pairs one waveform with one
    // filter, at start frequencies from 300 to 700 that all slide towards 200.
    for (int i = 0; i < 5; ++i) {
        SynthLayer layer;
        layer.wave = waves[i];
        layer.filter = filters[i];
        layer.freq = 300.0f + 100.0f * static_cast<float>(i);
        layer.freqEnd = 200.0f;
        layer.vibratoRate = 6.0f;
        layer.vibratoDepth = 0.5f;
        layer.tremoloRate = 5.0f;
        layer.tremoloDepth = 0.3f;
        layer.sustain = 0.5f;
        layer.hold = 0.01f;
        layer.decay = 0.01f;
        layer.release = 0.01f;
        layer.cutoffEnd = 2000.0f;
        layer.seed = static_cast<uint32_t>(i);
        sound.layers.push_back(layer);
    }
    std::vector<float> samples = RenderSynth(sound, kProbeRate);
    NormaliseLoudness(samples, 1, kProbeRate, SynthSound::kHouseLoudness);

    MusicPiece piece;
    piece.tempo = 480.0f;
    piece.sections.push_back({{MusicTrack{"Probe", {"C4+E4", "-", "x", "."}, 0.8f, -0.5f, 2}}});
    // The kit's name has to equal the track's, otherwise the piece renders as silence and the
    // version stops reflecting the sequencer.
    const InstrumentKit kit{{"Probe", sound}};
    const std::vector<float> music = RenderMusic(piece, kit, kProbeRate).stereo;
    // Raw sample bits are hashed, so even a rounding difference in the render gives a new version.
    return Fingerprint().AddBlock(BytesOf(samples)).AddBlock(BytesOf(music)).Value();
}

}  // namespace

Fingerprint& Fingerprint::Add(std::span<const std::byte> bytes) {
    for (const std::byte b : bytes) hash = (hash ^ static_cast<uint64_t>(b)) * kFnvPrime;
    return *this;
}

// Gives a different value from Add for the same bytes once there are eight or more, so a stored
// hash must be checked with the method that made it. Twenty bytes take two word steps and then
// four single-byte steps.
Fingerprint& Fingerprint::AddBlock(std::span<const std::byte> bytes) {
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= bytes.size(); at += sizeof(uint64_t)) {
        uint64_t word = 0;
        // Copied because the span may not be aligned for a uint64_t.
        std::memcpy(&word, bytes.data() + at, sizeof word);
        hash = (hash ^ word) * kFnvPrime;
    }
    return Add(bytes.subspan(at));
}

Fingerprint& Fingerprint::Add(std::string_view text) {
    // The length keeps neighbouring texts apart: "ab" then "c" would otherwise hash like "a" then
    // "bc".
    Add(static_cast<int64_t>(text.size()));
    return Add(std::as_bytes(std::span(text.data(), text.size())));
}

// Works on the bit pattern, so 0.0 and -0.0 count as different values though they compare equal.
Fingerprint& Fingerprint::Add(float value) { return Add(std::as_bytes(std::span(&value, 1))); }

Fingerprint& Fingerprint::Add(int64_t value) { return Add(std::as_bytes(std::span(&value, 1))); }

uint64_t SynthesiserVersion() {
    // Rendered once, on first use; initialisation of a local static is thread-safe, so keys may be
    // asked for from several threads.
    static const uint64_t version =
        Fingerprint().Add(kSynthesiserNumber).Add(static_cast<int64_t>(ProbeRender())).Value();
    return version;
}

uint64_t SoundKey(const SynthSound& sound, int sampleRate) {
    Fingerprint print;
    print.Add(std::string_view("sound")).Add(static_cast<int64_t>(SynthesiserVersion()));
    print.Add(static_cast<int64_t>(sampleRate));
    AddSound(print, sound);
    return print.Value();
}

uint64_t MusicKey(const MusicPiece& piece, const InstrumentKit& instruments, int sampleRate) {
    Fingerprint print;
    print.Add(std::string_view("music")).Add(static_cast<int64_t>(SynthesiserVersion()));
    print.Add(static_cast<int64_t>(sampleRate));
    AddPiece(print, piece, instruments);
    return print.Value();
}
