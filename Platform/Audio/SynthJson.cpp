/*
 * Turns JSON definitions of sounds and music pieces into SynthSound and MusicPiece values. A
 * FieldReader wraps each object, hands out typed fields with a fallback and adds problems to the
 * caller's shared list under a path such as "name.layers[0]". A bad field yields its fallback so
 * that reading can go on and report more, but it also clears the reader's verdict, and the
 * functions here then return nullopt. Unknown keys add a message without clearing the verdict, so
 * a non-empty list does not by itself mean failure.
 */
#include "Platform/Audio/SynthJson.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <span>
#include <sstream>

using nlohmann::json;

namespace {
// Reads fields of one JSON object, collecting problems under a "name: " prefix.
class FieldReader {
public:
    // Keeps references to the object and the error list, so both must outlive the reader. A value
    // that is not an object fails right here, which is why callers test ok() before reading
    // fields.
    FieldReader(const json& object, std::string where, std::vector<std::string>& errorList)
        : value(object), prefix(std::move(where)), errors(errorList) {
        if (!value.is_object()) Fail("expected an object");
    }

    bool ok() const { return good; }

    void Fail(const std::string& problem) {
        errors.push_back(prefix + ": " + problem);
        good = false;
    }
    // Goes into the same list as a failure but leaves the verdict alone, so a definition with a
    // misspelt key still loads.
    void Warn(const std::string& problem) { errors.push_back(prefix + ": " + problem); }

    // Warns of every key that is in neither list.
    void AllowOnly(std::span<const std::string_view> keys, std::span<const std::string_view> moreKeys = {}) {
        // The constructor has already reported a value that is not an object.
        if (!value.is_object()) return;
        const auto known = [](std::span<const std::string_view> list, const std::string& key) {
            return std::find(list.begin(), list.end(), key) != list.end();
        };
        for (const auto& [key, unused] : value.items()) {
            if (!known(keys, key) && !known(moreKeys, key)) Warn("unknown key \"" + key + "\" ignored");
        }
    }
    void AllowOnly(std::initializer_list<std::string_view> keys) {
        AllowOnly(std::span<const std::string_view>(keys.begin(), keys.size()));
    }

    // A key set to null counts as present, so it goes on to fail the type check instead of quietly
    // taking the fallback.
    bool Has(const char* key) const { return value.is_object() && value.contains(key); }
    // Call it only after Has: at() throws when the key is missing.
    const json& At(const char* key) const { return value.at(key); }

    // A missing key takes the fallback silently and without a range check; a wrong type or a value
    // out of range is reported and takes the fallback too, so the caller can carry on with the
    // next field.
    float Number(const char* key, float fallback, float min, float max) {
        if (!Has(key)) return fallback;
        const json& field = value.at(key);
        if (!field.is_number()) {
            Fail(std::string("\"") + key + "\" must be a number");
            return fallback;
        }
        const double number = field.get<double>();
        if (number < min || number > max) {
            std::ostringstream range;
            range << "\"" << key << "\" must be within [" << min << ", " << max << "]";
            Fail(range.str());
            return fallback;
        }
        return static_cast<float>(number);
    }

    int Integer(const char* key, int fallback, int min, int max) {
        // Goes by how the number is written: 4 is accepted, while 4.0 is parsed as a
        // floating-point value and refused. The range check is left to Number.
        if (Has(key) && !value.at(key).is_number_integer()) {
            Fail(std::string("\"") + key + "\" must be a whole number");
            return fallback;
        }
        return static_cast<int>(
            Number(key, static_cast<float>(fallback), static_cast<float>(min), static_cast<float>(max)));
    }

    bool Boolean(const char* key, bool fallback) {
        if (!Has(key)) return fallback;
        if (!value.at(key).is_boolean()) {
            Fail(std::string("\"") + key + "\" must be true or false");
            return fallback;
        }
        return value.at(key).get<bool>();
    }

    // A key that is present with an empty string returns that empty string, not the fallback.
    std::string Text(const char* key, std::string fallback) {
        if (!Has(key)) return fallback;
        if (!value.at(key).is_string()) {
            Fail(std::string("\"") + key + "\" must be a string");
            return fallback;
        }
        return value.at(key).get<std::string>();
    }

    // A nested object read by its own reader, merged into this one's verdict.
    template <class Read>
    void Nested(const char* key, Read read) {
        // With the key absent the callback does not run, so the fallbacks inside it do not apply
        // and the struct's own defaults stand. No "echo" leaves the mix at 0, while an empty
        // "echo" object gets delay 0.1, feedback 0.3 and mix 0.3.
        if (!Has(key)) return;
        FieldReader inner(value.at(key), prefix + "." + key, errors);
        if (inner.ok()) read(inner);
        // Tested a second time because reading the fields may have failed since; the outer reader
        // has to learn of it, as callers look only at the outer verdict.
        if (!inner.ok()) good = false;
    }

private:
    const json& value;
    std::string prefix;
    std::vector<std::string>& errors;
    bool good = true;
};

// Limits each time field by itself, not their sum, so a whole layer can last longer than this.
constexpr float kMaxSeconds = 60.0f;
constexpr float kMaxHz = 24000.0f;

Waveform ReadWave(FieldReader& reader) {
    const std::string wave = reader.Text("wave", "sine");
    if (wave == "sine") return Waveform::Sine;
    if (wave == "triangle") return Waveform::Triangle;
    if (wave == "square") return Waveform::Square;
    if (wave == "saw") return Waveform::Saw;
    if (wave == "noise") return Waveform::Noise;
    reader.Fail("unknown wave \"" + wave + "\"");
    // The reader has already failed, so this value only lets the remaining fields be checked.
    return Waveform::Sine;
}

FilterType ReadFilterType(FieldReader& reader) {
    // Runs only when a "filter" object is present: one without a type is a low pass, while a layer
    // with no such object keeps FilterType::None.
    const std::string type = reader.Text("type", "lowpass");
    if (type == "lowpass") return FilterType::LowPass;
    if (type == "highpass") return FilterType::HighPass;
    if (type == "bandpass") return FilterType::BandPass;
    reader.Fail("unknown filter type \"" + type + "\"");
    return FilterType::None;
}

// Keep this in step with the fields ReadLayer reads: a key read there but absent here would take
// effect and still be reported as ignored.
constexpr std::string_view kLayerKeys[] = {
    "wave",    "freq", "freqEnd", "slideTime", "duty",   "vibrato", "tremolo", "attack",     "decay",
    "sustain", "hold", "release", "curve",     "volume", "delay",   "filter",  "fixedPitch", "seed",
};
// A sound of one layer writes the sound's own keys beside the layer's.
constexpr std::string_view kOneLayerSoundKeys[] = {"echo", "root", "loudness", "highPass"};

// With soundKeysToo the reader covers the whole sound object, so the sound's own keys are accepted
// here although SynthSoundFromJson reads them.
SynthLayer ReadLayer(FieldReader& reader, bool soundKeysToo) {
    if (soundKeysToo)
        reader.AllowOnly(kLayerKeys, kOneLayerSoundKeys);
    else
        reader.AllowOnly(kLayerKeys);
    SynthLayer layer;
    layer.wave = ReadWave(reader);
    // Depends on the wave having been read first: noise without a frequency is white noise, other
    // waves default to 440 Hz.
    layer.freq = reader.Number("freq", layer.wave == Waveform::Noise ? 0.0f : 440.0f, 0.0f, kMaxHz);
    layer.freqEnd = reader.Number("freqEnd", 0.0f, 0.0f, kMaxHz);
    layer.slideTime = reader.Number("slideTime", 0.0f, 0.0f, kMaxSeconds);
    layer.duty = reader.Number("duty", 0.5f, 0.05f, 0.95f);
    reader.Nested("vibrato", [&](FieldReader& vibrato) {
        vibrato.AllowOnly({"rate", "depth"});
        layer.vibratoRate = vibrato.Number("rate", 5.0f, 0.0f, 100.0f);
        // Depth defaults to 0, so a vibrato that gives only a rate has no effect; tremolo below
        // works the same way.
        layer.vibratoDepth = vibrato.Number("depth", 0.0f, -24.0f, 24.0f);
    });
    reader.Nested("tremolo", [&](FieldReader& tremolo) {
        tremolo.AllowOnly({"rate", "depth"});
        layer.tremoloRate = tremolo.Number("rate", 5.0f, 0.0f, 100.0f);
        layer.tremoloDepth = tremolo.Number("depth", 0.0f, 0.0f, 1.0f);
    });
    // The envelope fields pass the struct's own defaults as fallbacks, so those numbers are kept
    // in one place, SynthLayer.
    layer.attack = reader.Number("attack", layer.attack, 0.0f, kMaxSeconds);
    layer.decay = reader.Number("decay", layer.decay, 0.0f, kMaxSeconds);
    layer.sustain = reader.Number("sustain", layer.sustain, 0.0f, 1.0f);
    layer.hold = reader.Number("hold", layer.hold, 0.0f, kMaxSeconds);
    layer.release = reader.Number("release", layer.release, 0.0f, kMaxSeconds);
    layer.curve = reader.Number("curve", layer.curve, 0.1f, 10.0f);
    layer.volume = reader.Number("volume", 1.0f, 0.0f, 4.0f);
    layer.delay = reader.Number("delay", 0.0f, 0.0f, kMaxSeconds);
    reader.Nested("filter", [&](FieldReader& filter) {
        filter.AllowOnly({"type", "cutoff", "cutoffEnd", "resonance"});
        layer.filter = ReadFilterType(filter);
        // The lower limit of 20 matters to the renderer, which divides cutoffEnd by cutoff to work
        // out a sweep.
        layer.cutoff = filter.Number("cutoff", 1000.0f, 20.0f, kMaxHz);
        layer.cutoffEnd = filter.Number("cutoffEnd", 0.0f, 0.0f, kMaxHz);
        layer.resonance = filter.Number("resonance", 0.707f, 0.1f, 20.0f);
    });
    layer.fixedPitch = reader.Boolean("fixedPitch", false);
    layer.seed = static_cast<uint32_t>(reader.Integer("seed", 0, 0, 1 << 30));
    return layer;
}

// Reads the steps of one track from a string or a list of strings. The list is joined in order, so
// line breaks carry no meaning: two strings of 8 steps give the same result as one string of 16.
std::vector<std::string> ReadPattern(FieldReader& track) {
    std::vector<std::string> lines;
    if (!track.Has("pattern")) {
        track.Fail("\"pattern\" is missing");
        return {};
    }
    const json& pattern = track.At("pattern");
    if (pattern.is_string()) {
        lines.push_back(pattern.get<std::string>());
    } else if (pattern.is_array() &&
               std::all_of(pattern.begin(), pattern.end(), [](const json& l) { return l.is_string(); })) {
        for (const json& line : pattern) lines.push_back(line.get<std::string>());
    } else {
        track.Fail("\"pattern\" must be a string or a list of strings");
        return {};
    }
    std::vector<std::string> steps;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        for (std::string token; words >> token;) {
            // ParseNoteStep serves only as a check here; the step is stored as text. A bad step is
            // stored too, so that the rest of the pattern is still checked, and the failed reader
            // makes ReadSection drop the track.
            if (!ParseNoteStep(token)) track.Fail("unknown step \"" + token + "\"");
            steps.push_back(token);
        }
    }
    if (steps.empty()) track.Fail("\"pattern\" has no steps");
    return steps;
}
}  // namespace

std::optional<SynthSound> SynthSoundFromJson(const json& value, std::string_view name,
                                             std::vector<std::string>& errors) {
    FieldReader reader(value, std::string(name), errors);
    if (!reader.ok()) return std::nullopt;
    SynthSound sound;
    sound.loudness = reader.Number("loudness", SynthSound::kHouseLoudness, -60.0f, 0.0f);
    sound.rootFreq = reader.Number("root", 440.0f, 1.0f, kMaxHz);
    sound.highPass = reader.Number("highPass", 0.0f, 0.0f, 2000.0f);
    reader.Nested("echo", [&](FieldReader& echo) {
        echo.AllowOnly({"delay", "feedback", "mix"});
        sound.echoDelay = echo.Number("delay", 0.1f, 0.001f, 2.0f);
        sound.echoFeedback = echo.Number("feedback", 0.3f, 0.0f, 0.9f);
        sound.echoMix = echo.Number("mix", 0.3f, 0.0f, 1.0f);
    });
    // The presence of "layers" chooses the form. With it, layer keys written beside it are
    // reported as ignored; without it, the sound object itself is read as its single layer.
    if (reader.Has("layers")) {
        reader.AllowOnly({"loudness", "root", "echo", "highPass", "layers"});
        const json& layers = reader.At("layers");
        if (!layers.is_array() || layers.empty()) {
            reader.Fail("\"layers\" must be a non-empty list");
            return std::nullopt;
        }
        for (size_t i = 0; i < layers.size(); ++i) {
            // Layers are numbered from 0 in messages. Each has its own reader, whose failure does
            // not reach the outer one, so it is tested here; the first bad layer ends the reading.
            FieldReader layerReader(layers[i], std::string(name) + ".layers[" + std::to_string(i) + "]", errors);
            if (!layerReader.ok()) return std::nullopt;
            sound.layers.push_back(ReadLayer(layerReader, false));
            if (!layerReader.ok()) return std::nullopt;
        }
    } else {
        // Uses the sound's own reader, so a bad layer field is caught by the same final check as a
        // bad loudness or root.
        sound.layers.push_back(ReadLayer(reader, true));
    }
    if (!reader.ok()) return std::nullopt;
    return sound;
}

namespace {
// A list of tracks, as a piece's "tracks" or one of its "parts".
std::optional<MusicSection> ReadSection(const json& tracks, const std::string& where,
                                        std::vector<std::string>& errors) {
    if (!tracks.is_array() || tracks.empty()) {
        errors.push_back(where + ": must be a non-empty list of tracks");
        return std::nullopt;
    }
    MusicSection section;
    for (size_t i = 0; i < tracks.size(); ++i) {
        FieldReader trackReader(tracks[i], where + "[" + std::to_string(i) + "]", errors);
        if (!trackReader.ok()) return std::nullopt;
        trackReader.AllowOnly({"instrument", "volume", "pan", "spread", "transpose", "pattern"});
        MusicTrack track;
        track.instrument = trackReader.Text("instrument", "");
        // Catches both a missing key and an empty name. Whether an instrument of that name exists
        // is not checked here.
        if (track.instrument.empty()) trackReader.Fail("\"instrument\" is missing");
        track.volume = trackReader.Number("volume", 1.0f, 0.0f, 4.0f);
        track.pan = trackReader.Number("pan", 0.0f, -1.0f, 1.0f);
        track.spread = trackReader.Number("spread", 0.0f, 0.0f, 1.0f);
        track.transpose = trackReader.Integer("transpose", 0, -48, 48);
        track.steps = ReadPattern(trackReader);
        // Tested after all fields of the track, so its problems are reported together; the whole
        // section is then given up and later tracks are not read.
        if (!trackReader.ok()) return std::nullopt;
        section.tracks.push_back(std::move(track));
    }
    return section;
}

// "parts" names sections, "arrangement" plays them in order (a part may come back).
bool ReadArrangement(FieldReader& reader, const std::string& name, MusicPiece& piece,
                     std::vector<std::string>& errors) {
    // The order of these tests matters: each At comes after the Has for its key, because At throws
    // on a missing one.
    if (!reader.Has("parts") || !reader.At("parts").is_object() || !reader.Has("arrangement") ||
        !reader.At("arrangement").is_array() || reader.At("arrangement").empty()) {
        reader.Fail("needs \"tracks\", or \"parts\" with an \"arrangement\" (a non-empty list of part names)");
        return false;
    }
    std::map<std::string, MusicSection, std::less<>> parts;
    for (const auto& [part, tracks] : reader.At("parts").items()) {
        std::optional<MusicSection> section = ReadSection(tracks, name + ".parts." + part, errors);
        // ReadSection has already reported the problem but does not touch this reader's verdict,
        // so the false return is what stops the piece. A bad part does so even if the arrangement
        // never names it.
        if (!section) return false;
        parts.emplace(part, std::move(*section));
    }
    for (const json& part : reader.At("arrangement")) {
        // An entry that is not a string is treated like an unknown name, and dump() can print
        // either in the message.
        const auto found = part.is_string() ? parts.find(part.get<std::string>()) : parts.end();
        if (found == parts.end()) {
            reader.Fail("the arrangement names " + part.dump() + ", which is not one of the parts");
            return false;
        }
        // The section is copied, not moved, because the arrangement may name the part again: an
        // arrangement of A, B, A gives three sections.
        piece.sections.push_back(found->second);
    }
    return true;
}
}  // namespace

std::optional<MusicPiece> MusicPieceFromJson(const json& value, std::string_view name,
                                             std::vector<std::string>& errors) {
    FieldReader reader(value, std::string(name), errors);
    if (!reader.ok()) return std::nullopt;
    reader.AllowOnly({"tempo", "stepsPerBeat", "loop", "loopFromStep", "loudness", "tracks", "parts", "arrangement"});
    MusicPiece piece;
    piece.tempo = reader.Number("tempo", 120.0f, 20.0f, 400.0f);
    piece.stepsPerBeat = reader.Integer("stepsPerBeat", 4, 1, 16);
    piece.loop = reader.Boolean("loop", true);
    piece.loopFromStep = reader.Integer("loopFromStep", 0, 0, 1 << 20);
    piece.loudness = reader.Number("loudness", MusicPiece::kHouseLoudness, -60.0f, 0.0f);
    // "tracks" takes precedence: when it is present, "parts" and "arrangement" are not read. It
    // becomes a piece of one section.
    if (reader.Has("tracks")) {
        std::optional<MusicSection> section = ReadSection(reader.At("tracks"), std::string(name) + ".tracks", errors);
        if (!section) return std::nullopt;
        piece.sections.push_back(std::move(*section));
    } else if (!ReadArrangement(reader, std::string(name), piece, errors)) {
        return std::nullopt;
    }
    // Has to wait until the sections are in, since the step count comes from them. Steps count
    // from 0, so a piece of 64 steps accepts 63 and refuses 64. A piece that does not loop skips
    // the check.
    if (piece.loop && static_cast<size_t>(piece.loopFromStep) >= MusicStepCount(piece)) {
        reader.Fail("\"loopFromStep\" must be before the end of the piece");
    }
    if (!reader.ok()) return std::nullopt;
    return piece;
}
