#pragma once
#include <optional>
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Core.h"

class AudioSource;

// The game's one music player. It lives across scene loads; each scene asks for its music.
class AudioManager : public Component {
public:
    static inline StaticField<Ref<AudioManager>> instance;

    AudioClipPtr gameOverMusic;
    Ref<AudioSource> audioSource;

    void Awake() override;

    // A request for the clip already playing changes nothing.
    void ChangeMusic(const AudioClipPtr& clip);
    void FadeToGameOverMusic();
    Routine FadeOutToGameOver(Ref<AudioSource> source, float FadeTime);

    const OperationTable* GetOperations() const override;

private:
    // The volume a running fade started from, so a new piece of music cuts it short cleanly.
    std::optional<float> fadeStartVolume;
};
