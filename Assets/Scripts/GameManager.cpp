#include "Assets/Scripts/GameManager.h"

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Scripts/ADManager.h"
#include "Assets/Scripts/AnimatorModeController.h"
#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/LateralPan.h"
#include "Assets/Scripts/LevelFader.h"
#include "Assets/Scripts/Player.h"
#include "Assets/Scripts/UIManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Services/AdService.h"
#include "SavedState/SavedState.h"

namespace {
constexpr float kReviveScreenDelay = 1.5f;
constexpr float kRestartDelay = 0.75f;
constexpr float kGameOverMusicFade = 0.75f;
// A revive always continues in the normal run scene, also from the first-run scene.
constexpr int kRunScene = 2;
}  // namespace

void GameManager::Start() {
    SavedState& saved = world().Server<SavedState>();
    myAudioSource = GetComponent<AudioSource>();
    saved.Add(SavedKeys::PlayCount, 1);
    // These two are static and outlive the scene, so values left by the run before are reset here.
    // isRevived is left alone, since it has to survive the reload.
    isGamePaused = false;
    gameTimeScale = 1.0f;
    if (AchievementManager* registry = AchievementManager::achievementManagerInstance.Target()) {
        registry->achievementUnlockedNotif = world().Find("AchievementUnlocked");
    }
    uiManager = FindObjectOfType<UIManager>();
    if (AudioManager* music = AudioManager::instance.Target()) music->ChangeMusic(gameplayMusic);
}

void GameManager::GameOver() {
    // The crash is heard where the runner went down.
    if (const Player* runner = Player::Instance.Target(); runner && myAudioSource)
        myAudioSource->panStereo = LateralPan(runner->GetPosition().x);
    PlayMemeSFX();
    isPlayerDead = true;
    PlayOneShot(myAudioSource, explosionSFX);
    StartCoroutine(ReviveRoutine());
}

void GameManager::PlayMemeSFX() {
    if (memeSFX.empty()) {
        log().Error("GameManager has no death sounds");
        return;
    }
    // The upper bound is exclusive: 5 sounds give an index from 0 to 4. An empty list has already
    // returned above.
    const int index = random().Range(0, static_cast<int>(memeSFX.size()));
    PlayOneShot(myAudioSource, memeSFX[static_cast<size_t>(index)]);
}

Routine GameManager::ReviveRoutine() {
    co_await WaitForSeconds(kReviveScreenDelay);
    if (uiManager) uiManager->SetReviveUI();
    co_await WaitForSeconds(kReviveWindowSeconds);
    // The video decides, not the clock: results flashing up before a revive it pays for would
    // read as a reward that failed.
    while (isReviveVideoShowing) co_await NextFrame();
    // A granted revive is already reloading; a run ended early from the revive screen is settled.
    if (!isRevived && !isGameOver) SetGameOver();
}

void GameManager::SetGameOver() {
    // Settles once, and never while a granted revive is reloading the run.
    if (isGameOver || isRevived) return;
    isGameOver = true;
    if (uiManager) uiManager->SetGameOverUI();
    if (AudioManager* music = AudioManager::instance.Target()) {
        // The music manager hosts this coroutine, so the fade is tied to it and not to this
        // scene's GameManager.
        music->StartCoroutine(music->FadeOutToGameOver(music->audioSource, kGameOverMusicFade));
    }
}

void GameManager::Revive() {
    SavedState& saved = world().Server<SavedState>();
    // A press after a grant, or without a heart, costs nothing and only plays the error sound.
    // Testing isRevived before the heart is taken keeps a double press from costing two.
    if (isRevived || saved.Get(SavedKeys::Heart) < 1) {
        PlayOneShot(myAudioSource, errorSFX);
        return;
    }
    AchievementManager::ReportProgress("ACH_RELENTLESS", 1);
    saved.Add(SavedKeys::Heart, -1);
    GrantRevive();
}

void GameManager::WatchADRevive() {
    ADManager* ads = ADManager::Instance.Target();
    if (!ads) return;
    ads->isReviveGift = true;
    ads->ShowRewarded();
    // Only a video that shows will report its end (none comes when no advertisement fills).
    isReviveVideoShowing = world().Server<AdService>().IsShowing();
}

void GameManager::ReviveVideoEnded(bool watched) {
    isReviveVideoShowing = false;
    if (watched) GiftRevive();
}

// Takes no heart and doesn't look at isGameOver, so a reward that comes after the results screen
// still revives.
void GameManager::GiftRevive() {
    AchievementManager::ReportProgress("ACH_RELENTLESS", 1);
    GrantRevive();
}

void GameManager::GrantRevive() {
    if (reviveCanvasAnim) reviveCanvasAnim->SetTrigger("Revived");
    // Must be set before the delayed reload: if ReviveRoutine wakes within those 0.75 s, this flag
    // stops it from settling the run.
    isRevived = true;
    // When the results screen has already credited the run's rings (an advertisement that ended
    // late), the run is not over after all: the final game over credits them.
    if (uiManager) uiManager->WithdrawRingsCredit();
    PlayOneShot(myAudioSource, ReviveSFX);
    Invoke("RestartScene", kRestartDelay);
}

void GameManager::RestartScene() {
    if (LevelFader* fader = FindObjectOfType<LevelFader>()) {
        fader->HeartFadeToLevel(kRunScene);
        return;
    }
    log().Error("The run scene has no LevelFader; reloading without a fade");
    // LevelFader resets the time scale itself; this path has to do it too, or the reloaded scene
    // would begin at the old speed.
    time().timeScale = 1.0f;
    world().LoadScene(kRunScene);
}

void GameManager::PauseGame() {
    if (isPlayerDead) return;
    if (isResuming) {
        ++resumeCount;  // the running count ends where it is
        isResuming = false;
        if (uiManager) uiManager->ShowResumeCountdown(0);
    }
    for (AnimatorModeController* controller : FindObjectsOfType<AnimatorModeController>()) {
        if (controller->isActiveAndEnabled()) controller->ControleAnimMode(true);
    }
    time().timeScale = 0.0f;
    isGamePaused = true;
    if (uiManager) uiManager->EnablePauseCanvas();
}

void GameManager::ContinueGame() {
    if (isResuming) return;
    if (uiManager) uiManager->DisablePauseCanvas();
    // A run that is not paused has nothing to count back in.
    if (!isGamePaused || time().timeScale > 0.0f) {
        Resume();
        return;
    }
    isResuming = true;
    StartCoroutine(ResumeRoutine(++resumeCount));
}

Routine GameManager::ResumeRoutine(int resume) {
    for (int left = kResumeCountdownSeconds; left > 0; --left) {
        if (uiManager) uiManager->ShowResumeCountdown(left);
        co_await WaitForSecondsRealtime(1.0f);
        if (resume != resumeCount) co_return;
    }
    if (uiManager) uiManager->ShowResumeCountdown(0);
    isResuming = false;
    Resume();
}

void GameManager::Resume() {
    for (AnimatorModeController* controller : FindObjectsOfType<AnimatorModeController>()) {
        if (controller->isActiveAndEnabled()) controller->ControleAnimMode(false);
    }
    isGamePaused = false;
    time().timeScale = gameTimeScale;
}

void GameManager::SetGameTimeScale(float value) { gameTimeScale = value; }

const OperationTable* GameManager::GetOperations() const {
    static const Operations<GameManager> operations{
        {"GameOver", &GameManager::GameOver},           {"PlayMemeSFX", &GameManager::PlayMemeSFX},
        {"SetGameOver", &GameManager::SetGameOver},     {"Revive", &GameManager::Revive},
        {"WatchADRevive", &GameManager::WatchADRevive}, {"GiftRevive", &GameManager::GiftRevive},
        {"RestartScene", &GameManager::RestartScene},   {"PauseGame", &GameManager::PauseGame},
        {"ContinueGame", &GameManager::ContinueGame},   {"SetGameTimeScale", &GameManager::SetGameTimeScale},
    };
    return &operations;
}
