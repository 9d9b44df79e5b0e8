#pragma once
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Core.h"
#include "Platform/Render/Material.h"

class AudioSource;
class SkinnedMeshRenderer;
class Player;

// On the character model: footstep sounds from the run clip, the chosen skin, and the end of a
// roll raised by the roll clip.
class FootstepPlayer : public Component {
public:
    std::vector<AudioClipPtr> footstepSFX;
    Material defaultSkinMat;
    Material darkSkinMat;
    int playerIndex = 0;
    bool isDarkSkin = false;  // the skin the model wears this run
    Ref<Player> player;
    Ref<SkinnedMeshRenderer> myRenderer;
    Ref<AudioSource> parentAudioSource;

    void Start() override;
    void PlayFootstepSFX();
    void StopRoll();

    const OperationTable* GetOperations() const override;

private:
    int lastFootstep = -1;
};
