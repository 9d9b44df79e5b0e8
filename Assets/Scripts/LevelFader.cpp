/*
 * Splits a scene change in two: a fade method resets the time scale, stores the target in
 * levelToLoad and fires an animator trigger, and OnFadeComplete later loads the stored scene. The
 * plain and the heart fade differ only in their trigger.
 */
#include "Assets/Scripts/LevelFader.h"

#include "Platform/Animation/Animator.h"
#include "SavedState/SavedState.h"

namespace {
constexpr int kRunScene = 2;
constexpr int kFirstRunScene = 3;
}  // namespace

void LevelFader::Start() { myAnimator = GetComponent<Animator>(); }

void LevelFader::StartGame() {
    // GameManager raises PlayCount as a run starts, so a count of 0 leads to scene 3 and a count
    // of 1 to scene 2.
    const bool neverPlayed = world().Server<SavedState>().Get(SavedKeys::PlayCount) == 0;
    FadeToLevel(neverPlayed ? kFirstRunScene : kRunScene);
}

void LevelFader::FadeToLevel(int levelIndex) {
    // From the pause screen or a fast gear alike, the fade plays at normal speed.
    time().timeScale = 1.0f;
    // A second request before the load overwrites the first, and the last one wins.
    levelToLoad = levelIndex;
    if (myAnimator) myAnimator->SetTrigger("FadeOut");
}

void LevelFader::FadeToNextLevel() { FadeToLevel(world().ActiveSceneIndex() + 1); }

void LevelFader::HeartFadeToLevel(int levelIndex) {
    time().timeScale = 1.0f;
    levelToLoad = levelIndex;
    if (myAnimator) myAnimator->SetTrigger("HeartFadeOut");
}

void LevelFader::HeartFadeIn(bool isRevived) {
    time().timeScale = 1.0f;
    // A bool, unlike a trigger, keeps its value in the animator until it is set again.
    if (myAnimator) myAnimator->SetBool("IsRevived", isRevived);
}

void LevelFader::QuitGame() { world().Quit(); }

void LevelFader::OnFadeComplete() { world().LoadScene(levelToLoad); }

const OperationTable* LevelFader::GetOperations() const {
    static const Operations<LevelFader> operations{
        {"StartGame", &LevelFader::StartGame},
        {"FadeToLevel", &LevelFader::FadeToLevel},
        {"FadeToNextLevel", &LevelFader::FadeToNextLevel},
        {"HeartFadeToLevel", &LevelFader::HeartFadeToLevel},
        {"HeartFadeIn", &LevelFader::HeartFadeIn},
        {"QuitGame", &LevelFader::QuitGame},
        {"OnFadeComplete", &LevelFader::OnFadeComplete},
    };
    return &operations;
}
