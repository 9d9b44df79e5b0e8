#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Audio/Synth.h"

// Looping music from note patterns. A pattern is a list of steps: a note ("C4", "F#3", "Bb2"), a
// chord of notes joined by '+' ("C4+E4+G4"), a hit at the instrument's own pitch ("x", soft "o"),
// '-' to hold the previous step's notes one step longer, or '.' for a rest. A piece is a run of
// sections (intro, verse, breakdown, ...); each track repeats its pattern over its section.
struct MusicTrack {
    std::string instrument;
    std::vector<std::string> steps;
    float volume = 1.0f;
    float pan = 0.0f;  // -1 left to 1 right
    // How far the notes fan out round pan: a chord's notes spread across it, single notes take
    // turns on either side. Wide pads and chords; bass and kick stay at 0.
    float spread = 0.0f;
    int transpose = 0;  // semitones
};

// A stretch of a piece whose tracks repeat their patterns over its own length (its longest track).
struct MusicSection {
    std::vector<MusicTrack> tracks;
};

struct MusicPiece {
    // Music sits a little under the effects (their house level is -12 LUFS): they read over it,
    // and it is still heard under a run's many short sounds.
    static constexpr float kHouseLoudness = -15.0f;

    float tempo = 120.0f;  // beats per minute
    int stepsPerBeat = 4;
    bool loop = true;
    int loopFromStep = 0;  // counted over the whole piece; an intro before it plays once
    float loudness = kHouseLoudness;  // LUFS of the finished piece
    std::vector<MusicSection> sections;  // played one after another
};

struct NoteStep {
    enum class Kind { Rest, Hold, Notes };
    Kind kind = Kind::Rest;
    std::vector<float> frequencies;  // Hz; 0 for a hit at the instrument's own pitch
    float velocity = 1.0f;
};

// A pattern step, or nothing when it is not one of the forms above.
std::optional<NoteStep> ParseNoteStep(std::string_view token);
// Hz of a note name such as "A4" (440) or "C#5".
std::optional<float> NoteFrequency(std::string_view name);

struct RenderedMusic {
    std::vector<float> stereo;  // interleaved
    int loopStartFrame = 0;
};

size_t MusicStepCount(const MusicPiece& piece);

// Instruments by name, as the pieces' tracks name them.
using InstrumentKit = std::map<std::string, SynthSound, std::less<>>;

struct MusicLayout {
    size_t frames = 0;
    int loopStartFrame = 0;
};
// The length and loop start RenderMusic gives, known without rendering; reports problems as it does.
MusicLayout LayOutMusic(const MusicPiece& piece, const InstrumentKit& instruments, int sampleRate,
                        std::string* error = nullptr);

// Renders the piece with the named instruments, at the piece's loudness. Reports the first problem (an unknown instrument
// or step) in error and renders without that track.
RenderedMusic RenderMusic(const MusicPiece& piece, const InstrumentKit& instruments, int sampleRate,
                          std::string* error = nullptr);
