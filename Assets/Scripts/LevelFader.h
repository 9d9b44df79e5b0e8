#pragma once
#include "Platform/Core/Core.h"

class Animator;

// The scene's fade overlay: every scene change fades out first and loads the next scene when the
// fade-out animation ends.
class LevelFader : public Component {
public:
    Ref<Animator> myAnimator;
    int levelToLoad = 0;

    void Start() override;

    void StartGame();
    void FadeToLevel(int levelIndex);
    void FadeToNextLevel();
    void HeartFadeToLevel(int levelIndex);
    void HeartFadeIn(bool isRevived);
    void QuitGame();
    void OnFadeComplete();

    const OperationTable* GetOperations() const override;
};
