#pragma once
#include <string>

#include "Platform/Core/Core.h"

class AudioMixer;
class Image;
class Slider;

// The music and sound volume sliders: each position is a level in decibels on the mixer, an on or
// off icon beside the slider, and a stored value that the next launch restores.
class AudioSettings : public Component {
public:
    AudioMixer* mainMixer = nullptr;  // the audio server's, which outlives every scene
    Ref<Slider> musicSlider;
    Ref<Slider> soundSlider;
    Ref<Image> musicImg;
    std::string musicOn;
    std::string musicOff;
    Ref<Image> soundImg;
    std::string soundOn;
    std::string soundOff;

    void Start() override;

    void SetMusicVolume();
    void SetSoundVolume();

    // 20 log10(value): 1 is 0 dB, 0.0001 is -80 dB.
    static float LevelOf(float sliderValue);

    const OperationTable* GetOperations() const override;
};
