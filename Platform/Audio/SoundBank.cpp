#include "Platform/Audio/SoundBank.h"

#include "Platform/Core/World.h"

SoundBank::SoundBank(World& world) : log(&world.log) {}

void SoundBank::DefineSound(std::string name, SynthSound sound) {
    clips.erase(name);
    music.erase(name);
    sounds.insert_or_assign(std::move(name), std::move(sound));
}

void SoundBank::DefineInstrument(std::string name, SynthSound instrument) {
    instruments.insert_or_assign(std::move(name), std::move(instrument));
}

void SoundBank::DefineMusic(std::string name, MusicPiece piece) {
    clips.erase(name);
    sounds.erase(name);
    music.insert_or_assign(std::move(name), std::move(piece));
}

void SoundBank::AddClip(AudioClipPtr clip) {
    if (!clip) return;
    sounds.erase(clip->name());
    music.erase(clip->name());
    clips.insert_or_assign(clip->name(), std::move(clip));
}

bool SoundBank::Has(std::string_view name) const {
    return sounds.contains(name) || music.contains(name) || clips.contains(name);
}

std::vector<std::string> SoundBank::Names() const {
    std::map<std::string, bool, std::less<>> all;
    for (const auto& [name, unused] : sounds) all[name] = true;
    for (const auto& [name, unused] : music) all[name] = true;
    for (const auto& [name, unused] : clips) all[name] = true;
    std::vector<std::string> names;
    for (const auto& [name, unused] : all) names.push_back(name);
    return names;
}

AudioClipPtr SoundBank::Find(std::string_view name) {
    if (const auto made = clips.find(name); made != clips.end()) return made->second;
    AudioClipPtr clip = Make(name);
    if (clip) clips.emplace(std::string(name), clip);
    return clip;
}

AudioClipPtr SoundBank::Get(std::string_view name) {
    AudioClipPtr clip = Find(name);
    if (!clip && log) log->Error("Unknown sound clip \"" + std::string(name) + "\"");
    return clip;
}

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
        const int frames = static_cast<int>(SynthFrameCount(definition, kSampleRate));
        return std::make_shared<const AudioClip>(std::string(name), kSampleRate, 1, frames, 0, [definition] {
            std::vector<float> samples = RenderSynth(definition, kSampleRate);
            NormaliseLoudness(samples, 1, kSampleRate, definition.loudness);
            return samples;
        });
    }
    if (const auto piece = music.find(name); piece != music.end()) {
        const MusicPiece definition = piece->second;
        std::string error;  // told when the piece is asked for, not when it happens to be rendered
        const MusicLayout layout = LayOutMusic(definition, instruments, kSampleRate, &error);
        if (!error.empty() && log) log->Error("Music \"" + std::string(name) + "\": " + error);
        return std::make_shared<const AudioClip>(
            std::string(name), kSampleRate, 2, static_cast<int>(layout.frames), layout.loopStartFrame,
            [definition, kit = instruments] { return RenderMusic(definition, kit, kSampleRate).stereo; });
    }
    return nullptr;
}
