#include "Assets/Scripts/AudioManager.h"

#include <algorithm>

#include "Platform/Audio/AudioSource.h"

namespace {
constexpr float kGameOverFade = 0.75f;
// A new scene's music starts at once while the last one fades out under it.
constexpr float kSceneCrossfade = 0.5f;
}  // namespace

void AudioManager::Awake() {
    if (!KeepFirstInstance(*this, instance)) return;
    audioSource = GetComponent<AudioSource>();
    if (AudioSource* source = audioSource.Get()) source->crossfadeSeconds = kSceneCrossfade;
}

void AudioManager::ChangeMusic(const AudioClipPtr& clip) {
    AudioSource* source = audioSource.Get();
    if (!source) return;
    // Music asked for now replaces a fade to the game-over music that is still running, also when
    // it is the clip that is fading out (a new run started during the fade).
    if (fadeStartVolume) {
        StopAllCoroutines();
        source->SetVolume(*fadeStartVolume);
        fadeStartVolume.reset();
    }
    if (source->clip == clip) return;
    source->clip = clip;
    source->Play();
}

void AudioManager::FadeToGameOverMusic() { StartCoroutine(FadeOutToGameOver(audioSource, kGameOverFade)); }

Routine AudioManager::FadeOutToGameOver(Ref<AudioSource> source, float FadeTime) {
    if (!source) co_return;
    const float startVolume = source->volume();
    fadeStartVolume = startVolume;
    while (source && source->volume() > 0.0f) {
        const float step = FadeTime > 0.0f ? startVolume * time().deltaTime / FadeTime : startVolume;
        source->SetVolume(std::clamp(source->volume() - step, 0.0f, 1.0f));
        co_await NextFrame();
    }
    fadeStartVolume.reset();
    if (!source) co_return;
    source->Stop();
    source->SetVolume(startVolume);
    source->clip = gameOverMusic;
    source->Play();
}

const OperationTable* AudioManager::GetOperations() const {
    static const Operations<AudioManager> operations{
        {"FadeToGameOverMusic", &AudioManager::FadeToGameOverMusic},
    };
    return &operations;
}
