/*
 * Keeps definitions of sounds and music by name and turns them into clips when asked, or ahead of
 * time once a preparer exists. A clip carries a function that renders it from copies of its
 * definition, through the disk cache if one was set when the clip was made. The clips map holds
 * what has been made, so repeated requests share one clip. Changing a definition raises
 * definitionsChanged, and the next Find hands the new work to the preparer.
 */
#include "Platform/Audio/SoundBank.h"

#include "Platform/Audio/ClipKey.h"
#include "Platform/Core/World.h"

namespace {

// Samples from the cache when it holds them under the clip's key, else rendered and kept there.
// The key is worked out only when the clip is made, off the frame loop when a job makes it.
AudioClip::Render ThroughCache(std::shared_ptr<const ClipCache> cache, ClipShape shape, std::function<uint64_t()> key,
                               AudioClip::Render render) {
    // The returned function shares ownership of the cache, so it stays alive for renders that run
    // after the bank has switched to another.
    if (!cache) return render;
    return [cache = std::move(cache), shape, key = std::move(key), render = std::move(render)] {
        const uint64_t clipKey = key();
        if (std::optional<std::vector<float>> kept = cache->Load(clipKey, shape)) return std::move(*kept);
        std::vector<float> samples = render();
        // The stored samples must match the shape they are filed under, so a short render is
        // padded with silence and a long one cut.
        samples.resize(static_cast<size_t>(shape.frames) * static_cast<size_t>(shape.channels), 0.0f);
        cache->Store(clipKey, shape, samples);
        return samples;
    };
}

}  // namespace

// Only a pointer to the log is kept, so the world must outlive the bank's use of it.
SoundBank::SoundBank(World& world) : log(&world.log) {}

void SoundBank::DefineSound(std::string name, SynthSound sound) {
    // Dropping the made clip makes the next Find build one from the new definition; holders of the
    // old clip keep it. Erasing the name from music leaves it with one meaning.
    clips.erase(name);
    music.erase(name);
    sounds.insert_or_assign(std::move(name), std::move(sound));
    definitionsChanged = true;
}

void SoundBank::DefineInstrument(std::string name, SynthSound instrument) {
    // Music clips made earlier stay as they are, with the copy of the kit they were given.
    instruments.insert_or_assign(std::move(name), std::move(instrument));
    definitionsChanged = true;
}

void SoundBank::DefineMusic(std::string name, MusicPiece piece) {
    clips.erase(name);
    sounds.erase(name);
    music.insert_or_assign(std::move(name), std::move(piece));
    definitionsChanged = true;
}

void SoundBank::AddClip(AudioClipPtr clip) {
    if (!clip) return;
    // A ready clip replaces a definition of the same name. The flag is not raised, as there is
    // nothing to make.
    sounds.erase(clip->name());
    music.erase(clip->name());
    clips.insert_or_assign(clip->name(), std::move(clip));
}

bool SoundBank::Has(std::string_view name) const {
    return sounds.contains(name) || music.contains(name) || clips.contains(name);
}

std::vector<std::string> SoundBank::Names() const {
    // The map sorts the names and merges repeats: a defined sound that has been made is in both
    // sounds and clips.
    std::map<std::string, bool, std::less<>> all;
    for (const auto& [name, unused] : sounds) all[name] = true;
    for (const auto& [name, unused] : music) all[name] = true;
    for (const auto& [name, unused] : clips) all[name] = true;
    std::vector<std::string> names;
    for (const auto& [name, unused] : all) names.push_back(name);
    return names;
}

AudioClipPtr SoundBank::Find(std::string_view name) {
    // Goes before the lookup, so a newly defined name is queued with the others and then found in
    // clips.
    if (preparer && definitionsChanged) HandOverUnmade();
    AudioClipPtr clip;
    if (const auto made = clips.find(name); made != clips.end()) {
        clip = made->second;
    } else {
        clip = Make(name);
        if (clip) clips.emplace(std::string(name), clip);
    }
    // Asked for now, heard soon: it goes before everything merely ahead.
    if (preparer) preparer->Want(clip);
    return clip;
}

// Make passes the current cache into each clip, so clips made before this call do not use the new
// folder. Set it before the first Find or PrepareAhead.
void SoundBank::UseCache(std::filesystem::path folder) { cache = std::make_shared<const ClipCache>(std::move(folder)); }

void SoundBank::PrepareAhead() {
    if (preparer) return;
    preparer = std::make_unique<ClipPreparer>();
    // What was asked for already is needed soonest.
    for (const auto& [name, clip] : clips) preparer->Want(clip);
    HandOverUnmade();
}

void SoundBank::WaitUntilPrepared() {
    if (preparer) preparer->WaitUntilIdle();
}

#ifdef __EMSCRIPTEN__
bool SoundBank::PrepareNext() {
    if (!preparer) return false;
    // Definitions changed since the last step join the queue first, so they are not missed when
    // nobody calls Find.
    if (definitionsChanged) HandOverUnmade();
    return preparer->MakeNext();
}
#endif

// Needs a preparer; its callers check or create one first.
void SoundBank::HandOverUnmade() {
    // Music first: the longest to make.
    definitionsChanged = false;
    const auto handOver = [this](const auto& definitions) {
        for (const auto& [name, unused] : definitions) {
            // Clips made already are skipped, so a name is not queued again on later calls.
            if (clips.contains(name)) continue;
            AudioClipPtr clip = Make(name);
            clips.emplace(name, clip);
            preparer->Ahead(std::move(clip));
        }
    };
    handOver(music);
    handOver(sounds);
}

// Unlike Find, this logs a name that is not known; both return null for it.
AudioClipPtr SoundBank::Get(std::string_view name) {
    AudioClipPtr clip = Find(name);
    if (!clip && log) log->Error("Unknown sound clip \"" + std::string(name) + "\"");
    return clip;
}

// A clip added ready-made has no definition here, so it has no target.
std::optional<float> SoundBank::TargetLoudness(std::string_view name) const {
    if (const auto sound = sounds.find(name); sound != sounds.end()) return sound->second.loudness;
    if (const auto piece = music.find(name); piece != music.end()) return piece->second.loudness;
    return std::nullopt;
}

AudioClipPtr SoundBank::Make(std::string_view name) {
    // The clip renders from its own copy of the definition, so redefining a name later, or the
    // background job, never races with it.
    if (const auto sound = sounds.find(name); sound != sounds.end()) {
        const SynthSound definition = sound->second;
        // The length is worked out without rendering, so the clip and its cache shape know it from
        // the start. It must agree with what RenderSynth gives for the same definition.
        const int frames = static_cast<int>(SynthFrameCount(definition, kSampleRate));
        AudioClip::Render render = [definition] {
            std::vector<float> samples = RenderSynth(definition, kSampleRate);
            NormaliseLoudness(samples, 1, kSampleRate, definition.loudness);
            return samples;
        };
        return std::make_shared<const AudioClip>(
            std::string(name), kSampleRate, 1, frames, 0,
            ThroughCache(
                cache, {kSampleRate, 1, frames}, [definition] { return SoundKey(definition, kSampleRate); },
                std::move(render)));
    }
    if (const auto piece = music.find(name); piece != music.end()) {
        const MusicPiece definition = piece->second;
        std::string error;  // told when the piece is asked for, not when it happens to be rendered
        // Laying the piece out here finds its problems early; the later RenderMusic call passes no
        // error string, so they are not logged again.
        const MusicLayout layout = LayOutMusic(definition, instruments, kSampleRate, &error);
        if (!error.empty() && log) log->Error("Music \"" + std::string(name) + "\": " + error);
        const int frames = static_cast<int>(layout.frames);
        return std::make_shared<const AudioClip>(
            std::string(name), kSampleRate, 2, frames, layout.loopStartFrame,
            ThroughCache(
                cache, {kSampleRate, 2, frames},
                [definition, kit = instruments] { return MusicKey(definition, kit, kSampleRate); },
                [definition, kit = instruments] { return RenderMusic(definition, kit, kSampleRate).stereo; }));
    }
    return nullptr;
}
