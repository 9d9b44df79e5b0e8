#pragma once
#include <string>
#include <vector>

#include "Assets/Scripts/Enemy.h"
#include "Platform/Audio/AudioClip.h"

class Animator;
class AudioSource;

// An enemy that comes toward the runner once it is within range and sounds its horn once, close by.
class MovingEnemy : public Enemy {
public:
    float speed = 6.0f;
    float agroRange = 60.0f;
    float hornRange = 5.0f;
    AudioClipPtr hornSFX;
    bool isUgandas = false;
    bool isEmoji = false;
    bool isHornPlayed = false;
    Ref<AudioSource> myAudioSource;

    void Start() override;
    void Update() override;

private:
    void SetRunning(bool running);
    // The figures' state machines, gathered once at start-up.
    std::vector<Ref<Animator>> figures;
    float DistanceToRunner() const;
};
