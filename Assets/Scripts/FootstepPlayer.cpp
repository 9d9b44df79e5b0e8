/*
 * Handles calls made by name on the character model: PlayFootstepSFX plays a varied step through
 * an AudioSource found by Start, and StopRoll passes the end of a roll to the Player. Start also
 * picks the skin material from the saved choice.
 */
#include "Assets/Scripts/FootstepPlayer.h"

#include "Assets/Scripts/Player.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Render/MeshRenderer.h"
#include "SavedState/SavedState.h"

const OperationTable* FootstepPlayer::GetOperations() const {
    static const Operations<FootstepPlayer> operations{
        {"PlayFootstepSFX", &FootstepPlayer::PlayFootstepSFX},
        {"StopRoll", &FootstepPlayer::StopRoll},
    };
    return &operations;
}

void FootstepPlayer::Start() {
    myRenderer = GetComponentInChildren<SkinnedMeshRenderer>();
    parentAudioSource = gameObject().GetComponentInParent<AudioSource>();
    player = gameObject().GetComponentInParent<Player>();

    isDarkSkin = world().Server<SavedState>().WearsDarkSkin(playerIndex);
    if (myRenderer) myRenderer->sharedMaterial = isDarkSkin ? darkSkinMat : defaultSkinMat;
}

void FootstepPlayer::PlayFootstepSFX() {
    if (footstepSFX.empty() || !parentAudioSource) return;
    // Never the same step twice in a row: pick among the others (one draw, as a free pick took).
    const int count = static_cast<int>(footstepSFX.size());
    int pick = random().Range(0, lastFootstep >= 0 && count > 1 ? count - 1 : count);
    // Skips over the last sound. With four sounds and 1 played last, the draws 0, 1 and 2 become
    // 0, 2 and 3. A single sound has to repeat.
    if (lastFootstep >= 0 && count > 1 && pick >= lastFootstep) ++pick;
    lastFootstep = pick;
    parentAudioSource->PlayOneShot(footstepSFX[static_cast<size_t>(pick)]);
}

void FootstepPlayer::StopRoll() {
    if (player) player->StopRolling();
}
