/*
 * Moves an enemy toward the runner and sounds its horn. Update waits until playerTransform is set,
 * then compares the same distance with two ranges: inside agroRange the enemy advances each frame,
 * inside hornRange the horn plays. Start gathers the figures that SetRunning animates.
 */
#include "Assets/Scripts/MovingEnemy.h"

#include "Assets/Scripts/LateralPan.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"

void MovingEnemy::Start() {
    StartCoroutine(FindPlayerRoutine());
    myAudioSource = GetComponent<AudioSource>();
    if (isUgandas) {
        for (Animator* figure : gameObject().GetComponentsInChildren<Animator>(true)) figures.emplace_back(figure);
    }
}

void MovingEnemy::Update() {
    if (!playerTransform) {
        if (isUgandas) SetRunning(false);
        return;
    }
    if (DistanceToRunner() <= agroRange) {
        // Along its own backward axis, so an enemy facing away from the runner comes at it.
        transform().Translate(transform().Rotation() * (Vectors::back * speed * time().deltaTime));
        if (isUgandas) SetRunning(true);
    }
    // The flag is set before playing, so the horn counts as spent even when there is no audio
    // source.
    if (DistanceToRunner() <= hornRange && !isHornPlayed && !isEmoji) {
        isHornPlayed = true;
        if (myAudioSource) myAudioSource->panStereo = LateralPan(transform().Position().x);
        PlayOneShot(myAudioSource, hornSFX);
    }
}

void MovingEnemy::SetRunning(bool running) {
    for (const Ref<Animator>& figure : figures) {
        if (figure) figure->SetBool("IsRunning", running);
    }
}

float MovingEnemy::DistanceToRunner() const {
    return glm::distance(playerTransform->transform.Position(), transform().Position());
}
