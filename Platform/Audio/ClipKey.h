#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Platform/Audio/Music.h"
#include "Platform/Audio/Synth.h"

// A 64-bit FNV-1a running hash: small, fast and the same in every run, which is all a cache key
// and a file checksum need here (it is no defence against anyone forging a file).
class Fingerprint {
public:
    Fingerprint& Add(std::span<const std::byte> bytes);
    // Eight bytes a step, for large blocks such as samples.
    Fingerprint& AddBlock(std::span<const std::byte> bytes);
    Fingerprint& Add(std::string_view text);
    Fingerprint& Add(float value);
    Fingerprint& Add(int64_t value);
    uint64_t Value() const { return hash; }

private:
    uint64_t hash = 14695981039346656037ull;
};

// What a synthesised clip is made of, as one number: the definition, the rate, and the version of
// the synthesiser that renders it. Two clips with the same key have the same samples.
uint64_t SoundKey(const SynthSound& sound, int sampleRate);
uint64_t MusicKey(const MusicPiece& piece, const InstrumentKit& instruments, int sampleRate);

// The synthesiser's version: its number, and what it makes of a small sound and piece that touch
// each of its parts. A change to how it sounds changes this even when nobody bumped the number.
uint64_t SynthesiserVersion();
