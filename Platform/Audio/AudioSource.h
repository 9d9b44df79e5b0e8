#pragma once
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

// Plays clips from a game object: its own clip with Play/Stop, and any number of overlapping
// one-shots. Everything it plays goes through its mixer group ("" plays straight to the output).
// Disabling the source or its object stops all of it.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool playOnAwake = true;  // plays clip whenever the source is enabled
    bool loop = false;  // applies to clip, never to one-shots
    float pitch = 1.0f;  // playback speed
    // Where its sounds sit between the speakers, -1 left to 1 right; the playing ones follow.
    float panStereo = 0.0f;
    // Seconds over which a clip that Play replaces fades out under the new one (0: at once).
    float crossfadeSeconds = 0.0f;
    std::string outputGroup;  // a mixer group name

    float volume() const { return level; }
    // Kept within [0, 1]; the playing sounds follow at once.
    void SetVolume(float newVolume);

    // Plays clip from the start (again, when it already plays). One-shots are left alone.
    void Play();
    // Stops clip and every one-shot of this source.
    void Stop();
    // Plays another clip over whatever plays, at volume() x volumeScale and pitch x pitchScale.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f, float pitchScale = 1.0f);
    // True while clip or a one-shot of this source is playing.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    const OperationTable* GetOperations() const override;

private:
    bool CanPlay(const char* what) const;
    float level = 1.0f;
};

// A one-shot through a source that may be gone, of a clip the content may leave unset: either
// plays nothing, quietly.
void PlayOneShot(const Ref<AudioSource>& source, const AudioClipPtr& clip, float pitchScale = 1.0f);
