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

    isDarkSkin = world().Server<SavedState>().Get(PlayerSkinSelectedKey(playerIndex)) != 0;
    if (myRenderer) myRenderer->sharedMaterial = isDarkSkin ? darkSkinMat : defaultSkinMat;
}

void FootstepPlayer::PlayFootstepSFX() {
    if (footstepSFX.empty() || !parentAudioSource) return;
    const int pick = random().Range(0, static_cast<int>(footstepSFX.size()));
    parentAudioSource->PlayOneShot(footstepSFX[static_cast<size_t>(pick)]);
}

void FootstepPlayer::StopRoll() {
    if (player) player->StopRolling();
}
