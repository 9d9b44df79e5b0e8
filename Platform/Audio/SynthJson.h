#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Audio/Music.h"
#include "Platform/Audio/Synth.h"

// Synth and music definitions as JSON. Each problem is added to errors, prefixed by the
// definition's name. A definition with a wrong value is refused (nothing); an unknown key is
// reported and ignored.
//
// Sound:  {"loudness": LUFS, "echo": {"delay", "feedback", "mix"}, "root": Hz, "layers": [layer...]}
//         or a single layer's keys beside the sound's own. "loudness" defaults to the house level.
// Layer:  {"wave": "sine|triangle|square|saw|noise", "freq", "freqEnd", "slideTime", "duty",
//          "vibrato": {"rate", "depth"}, "tremolo": {"rate", "depth"}, "attack", "decay", "sustain",
//          "hold", "release", "curve", "volume", "delay",
//          "filter": {"type": "lowpass|highpass|bandpass", "cutoff", "cutoffEnd", "resonance"},
//          "fixedPitch", "seed"}
// Music:  {"tempo", "stepsPerBeat", "loop", "loopFromStep", "loudness": LUFS,
//          "tracks": [track...]  or  "parts": {"<part>": [track...]}, "arrangement": ["<part>", ...]}
// Track:  {"instrument", "volume", "pan", "transpose", "pattern": "C4 - E4 ." or ["C4 - E4 .", "G4 . . ."]}
std::optional<SynthSound> SynthSoundFromJson(const nlohmann::json& value, std::string_view name,
                                             std::vector<std::string>& errors);
std::optional<MusicPiece> MusicPieceFromJson(const nlohmann::json& value, std::string_view name,
                                             std::vector<std::string>& errors);
