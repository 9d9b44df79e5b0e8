#pragma once
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Core.h"

class Animator;
class AudioSource;
class UIManager;

// The life of one run in the run scene: counts the play, switches to the gameplay music, offers a
// revive after a death, settles the run with the results screen, and pauses and continues.
class GameManager : public Component {
public:
    // How long the revive screen offers a revive, in scaled time. A rewarded video the player
    // started from it holds the window open until the video ends, however long it runs.
    static constexpr float kReviveWindowSeconds = 4.0f;
    // A paused run goes on after a count of this many seconds of real time, so the player has
    // the runner back in hand before anything moves.
    static constexpr int kResumeCountdownSeconds = 3;

    // A revive has been granted for the current death; carried into the reloaded run scene.
    static inline StaticField<bool> isRevived{false};
    static inline StaticField<bool> isGamePaused{false};
    // The time scale of the running game (the speed gear's), restored by ContinueGame. The runner
    // writes it; it belongs to the run scene and starts at 1 with each.
    static inline StaticField<float> gameTimeScale{1.0f};

    AudioClipPtr gameplayMusic;
    AudioClipPtr ReviveSFX;
    AudioClipPtr errorSFX;
    AudioClipPtr explosionSFX;
    std::vector<AudioClipPtr> memeSFX;
    Ref<Animator> reviveCanvasAnim;
    bool isPlayerDead = false;
    Ref<UIManager> uiManager;
    Ref<AudioSource> myAudioSource;

    void Start() override;

    void GameOver();
    void PlayMemeSFX();
    Routine ReviveRoutine();
    void SetGameOver();
    void Revive();
    void WatchADRevive();
    void GiftRevive();
    // The revive video the player started has ended: a video watched to the end revives.
    void ReviveVideoEnded(bool watched);
    void RestartScene();
    void PauseGame();
    // Counts the player back in, then continues the run.
    void ContinueGame();
    void SetGameTimeScale(float value);

    // The results screen is up: the run has been settled once.
    bool IsGameOver() const { return isGameOver; }

    const OperationTable* GetOperations() const override;

private:
    void GrantRevive();
    Routine ResumeRoutine(int resume);
    void Resume();

    bool isGameOver = false;
    bool isReviveVideoShowing = false;
    // Which count is running; a pause during it starts the count again from its top.
    int resumeCount = 0;
    bool isResuming = false;
};
