/*
 * Turns note patterns into a stereo mix in two passes over the same walk. Tokens become steps,
 * steps become events with their holds counted in, and ForEachNote places each note in time, pitch
 * and pan and hands it to a visitor. LayOutMusic visits to find the length; RenderMusic takes its
 * buffers from that layout, then visits again to mix. Both passes must therefore agree on step
 * times and note lengths. Problems go into the caller's error string, where the first one stays.
 */
#include "Platform/Audio/Music.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "Platform/Audio/Pan.h"

namespace {
// Semitones above C within an octave, or -1 for other characters, lower-case letters included.
int SemitoneOf(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// A step that sounds, with its position counted from the start of its section. Frequencies are
// already transposed, and 0 still marks a hit at the instrument's own pitch.
struct NoteEvent {
    size_t step;
    int length;  // steps, holds included
    std::vector<float> frequencies;
    float velocity;
};

// Notes of one track laid over the whole piece, with the holds that follow them counted in.
std::vector<NoteEvent> TrackEvents(const MusicTrack& track, size_t totalSteps, std::string* error) {
    std::vector<NoteStep> steps;
    for (const std::string& token : track.steps) {
        std::optional<NoteStep> step = ParseNoteStep(token);
        if (!step) {
            // An error already recorded is kept, so the caller sees the first problem. One bad
            // token silences the whole track.
            if (error && error->empty())
                *error = "unknown step \"" + token + "\" in track \"" + track.instrument + "\"";
            return {};
        }
        steps.push_back(std::move(*step));
    }
    std::vector<NoteEvent> events;
    if (steps.empty()) return events;
    const float transpose = std::exp2(static_cast<float>(track.transpose) / 12.0f);
    for (size_t i = 0; i < totalSteps; ++i) {
        // The pattern repeats by remainder: 16 steps in a section of 64 play four times.
        const NoteStep& step = steps[i % steps.size()];
        // A hold counts only where the last event ends exactly at this step. In "C4 - . -" the
        // first hold makes the length 2; the second comes at step 3, where 0 + 2 no longer
        // matches, and acts as a rest. A hold that opens a pattern can lengthen the last note of
        // the previous repeat.
        if (step.kind == NoteStep::Kind::Hold && !events.empty() && events.back().step + events.back().length == i) {
            ++events.back().length;
        } else if (step.kind == NoteStep::Kind::Notes) {
            NoteEvent event{i, 1, step.frequencies, step.velocity};
            // A hit's 0 Hz stays 0 here, so transposing leaves it alone.
            for (float& hz : event.frequencies) hz *= transpose;
            events.push_back(std::move(event));
        }
    }
    return events;
}

// Renders of one note, kept while a piece is made: drums and bass lines repeat the same notes.
class NoteCache {
public:
    // The key holds the instrument's address, so the kit must stay in place while the cache lives.
    // The sample rate is not part of the key: one cache serves one rate. The returned reference
    // stays good as more notes are added, since map nodes do not move.
    const std::vector<float>& Get(const SynthSound& instrument, float pitchScale, float gate, int sampleRate) {
        const auto key = std::make_tuple(&instrument, pitchScale, gate);
        auto it = renders.find(key);
        if (it == renders.end())
            it = renders.emplace(key, RenderSynth(instrument, sampleRate, {pitchScale, gate})).first;
        return it->second;
    }

private:
    std::map<std::tuple<const SynthSound*, float, float>, std::vector<float>> renders;
};
}  // namespace

std::optional<float> NoteFrequency(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    int semitone = SemitoneOf(name[0]);
    if (semitone < 0) return std::nullopt;
    size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    // An accidental with no octave after it, such as "C#", ends here.
    if (at >= name.size()) return std::nullopt;
    bool negative = false;
    if (name[at] == '-') {
        negative = true;
        ++at;
    }
    // Exactly one digit may remain, so octaves run from -9 to 9 and "C10" is refused.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return std::nullopt;
    const int octave = (name[at] - '0') * (negative ? -1 : 1);
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 69, the 440 Hz reference. Accidentals may cross the
    // octave: Cb4 gives 59, the same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

std::optional<NoteStep> ParseNoteStep(std::string_view token) {
    NoteStep step;
    if (token == ".") return step;
    if (token == "-") {
        step.kind = NoteStep::Kind::Hold;
        return step;
    }
    step.kind = NoteStep::Kind::Notes;
    if (token == "x" || token == "o") {
        // 0 Hz stands for no pitch of its own; ForEachNote turns it into a pitch scale of 1.
        step.frequencies.push_back(0.0f);
        step.velocity = token == "x" ? 1.0f : 0.45f;
        return step;
    }
    size_t start = 0;
    // The bound includes token.size() so that a trailing '+' still yields an empty last part,
    // which NoteFrequency refuses. "C4+E4" reads parts at 0 and 3; "C4+" reads an empty one at 3
    // and fails. An empty token fails the same way.
    while (start <= token.size()) {
        const size_t plus = token.find('+', start);
        const std::string_view part =
            token.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        const std::optional<float> hz = NoteFrequency(part);
        if (!hz) return std::nullopt;
        step.frequencies.push_back(*hz);
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    return step;
}

namespace {
size_t SectionSteps(const MusicSection& section) {
    size_t steps = 0;
    for (const MusicTrack& track : section.tracks) steps = std::max(steps, track.steps.size());
    return steps;
}

// 120 beats a minute at 4 steps a beat gives 0.125 s. The tempo must be above zero, which
// LayOutMusic and RenderMusic check before they get here.
double StepSeconds(const MusicPiece& piece) { return 60.0 / piece.tempo / std::max(piece.stepsPerBeat, 1); }

// Rounds from the start of the piece, not step by step, so rounding errors do not add up. With
// 5538.46 frames to a step, step 2 lands on 11077 rather than 2 * 5538 = 11076.
size_t FrameOfStep(size_t step, double stepSeconds, int sampleRate) {
    return static_cast<size_t>(std::llround(static_cast<double>(step) * stepSeconds * sampleRate));
}

// Where note n of count sits in its track's fan, -1 to 1: a chord spreads evenly across it, and a
// track's single notes (event after event) take turns on either side.
float FanPosition(size_t n, size_t count, size_t event) {
    // Three notes sit at -1, 0 and 1.
    if (count > 1) return 2.0f * static_cast<float>(n) / static_cast<float>(count - 1) - 1.0f;
    return event % 2 == 0 ? -1.0f : 1.0f;
}

// Calls visit(frame, instrument, note, leftGain, rightGain) for every note of the piece, section by
// section. Reports the first unknown instrument or step in error and leaves that track out.
template <class Visit>
void ForEachNote(const MusicPiece& piece, const InstrumentKit& instruments, int sampleRate, std::string* error,
                 Visit visit) {
    const double stepSeconds = StepSeconds(piece);
    size_t offset = 0;
    for (const MusicSection& section : piece.sections) {
        const size_t steps = SectionSteps(section);
        for (const MusicTrack& track : section.tracks) {
            const auto instrument = instruments.find(track.instrument);
            if (instrument == instruments.end()) {
                if (error && error->empty()) *error = "unknown instrument \"" + track.instrument + "\"";
                continue;
            }
            const std::vector<NoteEvent> events = TrackEvents(track, steps, error);
            for (size_t e = 0; e < events.size(); ++e) {
                const NoteEvent& event = events[e];
                const float gate = static_cast<float>(event.length * stepSeconds);
                const size_t count = event.frequencies.size();
                for (size_t n = 0; n < count; ++n) {
                    const float hz = event.frequencies[n];
                    // Pitch is relative to the instrument's root: a 440 Hz note on a 220 Hz root
                    // plays at scale 2.
                    const float pitchScale = hz > 0.0f ? hz / instrument->second.rootFreq : 1.0f;
                    // Pan plus fan may pass the ends; GainsOfPan clamps it, so pan 0.5 with spread
                    // 0.8 puts one side at -0.3 and the other at 1.
                    const PanGains pan = GainsOfPan(track.pan + track.spread * FanPosition(n, count, e));
                    visit(FrameOfStep(offset + event.step, stepSeconds, sampleRate), instrument->second,
                          SynthNote{pitchScale, gate}, event.velocity * track.volume * pan.left,
                          event.velocity * track.volume * pan.right);
                }
            }
        }
        // The offset grows by the section's full length even if tracks were left out, so later
        // sections keep their time.
        offset += steps;
    }
}
}  // namespace

size_t MusicStepCount(const MusicPiece& piece) {
    size_t steps = 0;
    for (const MusicSection& section : piece.sections) steps += SectionSteps(section);
    return steps;
}

MusicLayout LayOutMusic(const MusicPiece& piece, const InstrumentKit& instruments, int sampleRate, std::string* error) {
    MusicLayout layout;
    const size_t totalSteps = MusicStepCount(piece);
    // Without steps or a positive tempo the layout stays at zero frames, and RenderMusic stops on
    // the same test.
    if (totalSteps == 0 || piece.tempo <= 0.0f) return layout;
    const double stepSeconds = StepSeconds(piece);
    layout.frames = FrameOfStep(totalSteps, stepSeconds, sampleRate);
    if (piece.loop) {
        // Held below totalSteps so that at least one step is left to loop over.
        const size_t loopStep = std::min<size_t>(static_cast<size_t>(std::max(piece.loopFromStep, 0)), totalSteps - 1);
        layout.loopStartFrame = static_cast<int>(FrameOfStep(loopStep, stepSeconds, sampleRate));
    }
    // A loop's tails wrap round to its start; a one-off piece lasts until its last note has rung.
    ForEachNote(piece, instruments, sampleRate, error,
                [&](size_t at, const SynthSound& instrument, const SynthNote& note, float, float) {
                    // RenderMusic writes a one-off piece's notes without a bounds check, so
                    // SynthFrameCount must cover all the samples RenderSynth gives for the same
                    // note. For a loop this walk only serves to report errors.
                    if (!piece.loop)
                        layout.frames = std::max(layout.frames, at + SynthFrameCount(instrument, sampleRate, note));
                });
    return layout;
}

RenderedMusic RenderMusic(const MusicPiece& piece, const InstrumentKit& instruments, int sampleRate,
                          std::string* error) {
    RenderedMusic music;
    const size_t totalSteps = MusicStepCount(piece);
    if (totalSteps == 0 || piece.tempo <= 0.0f) return music;

    // No error string is passed, as the walk below meets the same problems and reports them.
    const MusicLayout layout = LayOutMusic(piece, instruments, sampleRate);
    const size_t totalFrames = FrameOfStep(totalSteps, StepSeconds(piece), sampleRate);
    const size_t loopStart = static_cast<size_t>(layout.loopStartFrame);
    std::vector<float> left(layout.frames, 0.0f), right(layout.frames, 0.0f);

    // Past the end a loop's tails wrap round to the loop start; a one-off piece is long enough.
    const auto add = [&](size_t frame, float l, float r) {
        // With a loop from 6000 to 48000, frame 50000 lands on 6000 + 2000 = 8000. The remainder
        // also folds tails longer than the loop itself.
        if (piece.loop && frame >= totalFrames) frame = loopStart + (frame - totalFrames) % (totalFrames - loopStart);
        left[frame] += l;
        right[frame] += r;
    };

    NoteCache cache;
    ForEachNote(piece, instruments, sampleRate, error,
                [&](size_t at, const SynthSound& instrument, const SynthNote& note, float leftGain, float rightGain) {
                    const std::vector<float>& samples =
                        cache.Get(instrument, note.pitchScale, note.gateSeconds, sampleRate);
                    for (size_t i = 0; i < samples.size(); ++i)
                        add(at + i, samples[i] * leftGain, samples[i] * rightGain);
                });

    music.stereo.resize(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
        music.stereo[2 * i] = left[i];
        music.stereo[2 * i + 1] = right[i];
    }
    // Comes after the mix, so the target applies to the piece as a whole and not to its tracks one
    // by one.
    NormaliseLoudness(music.stereo, 2, sampleRate, piece.loudness);
    music.loopStartFrame = layout.loopStartFrame;
    return music;
}
