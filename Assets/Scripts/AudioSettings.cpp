/*
 * Turns two slider positions into mixer levels, icons and stored values. Start puts the stored
 * positions on the sliders and then runs the same two setters that are offered as operations, so
 * launch and later changes share one path.
 */
#include "Assets/Scripts/AudioSettings.h"

#include <cmath>

#include "Platform/Audio/AudioMixer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "SavedState/SavedState.h"

namespace {
// Up to this position a slider reads as muted.
constexpr float kMutedPosition = 0.0001f;

void ShowIcon(const Ref<Image>& icon, const Slider& slider, const std::string& on, const std::string& off) {
    // The comparison is strict: exactly 0.0001 shows the off picture, while 0.001 already shows
    // the on picture.
    if (Image* image = icon.Get()) image->sprite = slider.value() > kMutedPosition ? on : off;
}

void Restore(const Ref<Slider>& slider, float value) {
    // Without notifying: start-up applies both levels itself, each once.
    if (Slider* shown = slider.Get()) shown->SetValueWithoutNotify(value);
}
}  // namespace

// Halving the position lowers the level by about 6 dB: 0.5 gives 20 * -0.301, or -6.02 dB. The
// position must be above 0 for a finite level.
float AudioSettings::LevelOf(float sliderValue) { return 20.0f * std::log10(sliderValue); }

void AudioSettings::Start() {
    SavedState& saved = world().Server<SavedState>();
    Restore(musicSlider, saved.Get(SavedKeys::MusicSlider));
    Restore(soundSlider, saved.Get(SavedKeys::SoundSlider));
    // The setters read the sliders and store what they find, so they must follow both restores;
    // run earlier, they would overwrite the saved positions.
    SetMusicVolume();
    SetSoundVolume();
    if (const Slider* music = musicSlider.Get()) ShowIcon(musicImg, *music, musicOn, musicOff);
    if (const Slider* sound = soundSlider.Get()) ShowIcon(soundImg, *sound, soundOn, soundOff);
}

void AudioSettings::SetMusicVolume() {
    const Slider* music = musicSlider.Get();
    if (!music) return;
    if (mainMixer) mainMixer->SetFloat("MusicVolume", LevelOf(music->value()));
    ShowIcon(musicImg, *music, musicOn, musicOff);
    world().Server<SavedState>().Set(SavedKeys::MusicSlider, music->value());
}

void AudioSettings::SetSoundVolume() {
    const Slider* sound = soundSlider.Get();
    if (!sound) return;
    if (mainMixer) mainMixer->SetFloat("SoundVolume", LevelOf(sound->value()));
    ShowIcon(soundImg, *sound, soundOn, soundOff);
    world().Server<SavedState>().Set(SavedKeys::SoundSlider, sound->value());
}

const OperationTable* AudioSettings::GetOperations() const {
    static const Operations<AudioSettings> operations{
        {"SetMusicVolume", &AudioSettings::SetMusicVolume},
        {"SetSoundVolume", &AudioSettings::SetSoundVolume},
    };
    return &operations;
}
