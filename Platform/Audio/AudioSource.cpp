/*
 * Turns calls on one source into requests to the world's AudioServer, which keeps the record of
 * what plays. Play and PlayOneShot pass through CanPlay first and sanitise their numbers before
 * Start; Stop and isPlaying tolerate a world without a server. Enabling may start the clip, and
 * disabling goes through the same Stop.
 */
#include "Platform/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioServer.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"

void AudioSource::SetVolume(float newVolume) {
    // NaN needs its own test, since clamp's comparisons are all false for it and would let it
    // through.
    level = std::isnan(newVolume) ? 0.0f : std::clamp(newVolume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    AudioServer& server = world().Server<AudioServer>();
    // Stopping comes first, or it would also end the playback just started; false spares the
    // one-shots.
    server.Stop(*this, false, crossfadeSeconds);
    server.Start(*this, clip, 1.0f, false);
}

void AudioSource::Stop() {
    if (AudioServer* server = world().FindServer<AudioServer>()) server->Stop(*this, true);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale, float pitchScale) {
    if (!oneShot) {
        log().Error("PlayOneShot without a clip on \"" + gameObject().name + "\"");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    // Unusable pitches become 1 instead of being clamped: -2, 0 and infinity all play at the
    // source's own pitch.
    const float pitched = std::isfinite(pitchScale) && pitchScale > 0.0f ? pitchScale : 1.0f;
    world().Server<AudioServer>().Start(*this, oneShot, scale, true, pitched);
}

void PlayOneShot(const Ref<AudioSource>& source, const AudioClipPtr& clip, float pitchScale) {
    if (source && clip) source->PlayOneShot(clip, 1.0f, pitchScale);
}

bool AudioSource::isPlaying() const {
    const AudioServer* server = world().FindServer<AudioServer>();
    return server && server->IsPlaying(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

const OperationTable* AudioSource::GetOperations() const {
    static const Operations<AudioSource> operations{{"Play", &AudioSource::Play}, {"Stop", &AudioSource::Stop}};
    return &operations;
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled() && !IsDestroyPending() && !gameObject().IsDestroyPending()) return true;
    log().Info(std::string(what) + " on the disabled audio source of \"" + gameObject().name + "\" is ignored");
    return false;
}
