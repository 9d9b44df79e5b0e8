#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioStream.h"
#include "Platform/Audio/ClipCache.h"
#include "Platform/Audio/ClipPreparer.h"
#include "Platform/Audio/Music.h"
#include "Platform/Audio/Synth.h"

class Log;
class World;

// Named clips made from synth and music definitions, each normalised to its loudness. Asking for a
// clip gives it at once with its length; its samples are synthesised when it is first heard, so a
// run that plays three sounds pays for three. Where sound is heard in real time the bank can make
// its clips ahead of need on a background job instead, and keep them in a cache folder between
// launches.
class SoundBank {
public:
    // The output's rate: the mixer plays these clips without resampling.
    static constexpr int kSampleRate = AudioStream::kSampleRate;

    SoundBank() = default;
    explicit SoundBank(World& world);

    // Adding under a name already used replaces that definition (and its clip).
    void DefineSound(std::string name, SynthSound sound);
    void DefineInstrument(std::string name, SynthSound instrument);
    void DefineMusic(std::string name, MusicPiece piece);
    void AddClip(AudioClipPtr clip);

    bool Has(std::string_view name) const;
    // Every clip name: sounds, music and added clips, in name order.
    std::vector<std::string> Names() const;

    // The clip, made on first use; nullptr when no clip has that name.
    AudioClipPtr Find(std::string_view name);
    // As Find, and an unknown name is logged as a content error.
    AudioClipPtr Get(std::string_view name);
    // The loudness in LUFS a synthesised clip is made at; nothing for added clips and unknown names.
    std::optional<float> TargetLoudness(std::string_view name) const;

    // Synthesised clips made from now on are read from, and kept in, this folder.
    void UseCache(std::filesystem::path folder);
    // From now on every clip is made on a background job, so that it is ready before anything
    // plays it: the ones asked for (until now in name order, from now on in the order asked)
    // before all the others.
    void PrepareAhead();
    // Returns once the background job has made everything it has (at once when there is none).
    void WaitUntilPrepared();
#ifdef __EMSCRIPTEN__
    // A page has no thread to make clips ahead on: the frame loop makes the next one in line with
    // what is left of its frame. False when none is waiting.
    bool PrepareNext();
#endif

private:
    AudioClipPtr Make(std::string_view name);
    void HandOverUnmade();

    Log* log = nullptr;
    std::map<std::string, SynthSound, std::less<>> sounds;
    InstrumentKit instruments;
    std::map<std::string, MusicPiece, std::less<>> music;
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::shared_ptr<const ClipCache> cache;
    bool definitionsChanged = false;  // since the preparer last had every definition
    std::unique_ptr<ClipPreparer> preparer;  // last: its job ends before the clips go
};
