#pragma once
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Core.h"

class AudioSource;
class Button;
class Image;
class Text;

// The run scene's screens: the HUD, the pause screen, the revive screen and the results screen,
// which settles the finished run.
class UIManager : public Component {
public:
    bool isNewHighScore = false;
    Ref<Text> scoreText;
    Ref<Text> ringsText;
    Ref<Text> gameOverScoreText;
    Ref<Text> highScoreText;
    Ref<Text> newHighScoreText;
    Ref<Text> heartText;
    Ref<Button> reviveHeartButton;
    Ref<GameObject> newHighscoreBg;
    Ref<GameObject> newHighScoreSafeArea;
    Ref<Image> scoreImg;
    Ref<GameObject> GUICanvas;
    Ref<GameObject> gameOverCanvas;
    Ref<GameObject> reviveCanvas;
    Ref<Image> coinImg;
    std::string coinMultiplierSprite;
    Ref<GameObject> pauseCanvas;
    Ref<GameObject> pauseButton;
    Ref<Text> resumeCountdownText;
    bool isPlayerRevived = false;
    AudioClipPtr clickSFX;
    AudioClipPtr newHighScoreSFX;
    Ref<AudioSource> myAudioSource;

    void Start() override;

    void UpdateScoreText(float score);
    void UpdateRingsText(int rings);
    // Shows the given picture in the score badge.
    void ControleDoubleScoreUI(const std::string& picture);
    void EnablePauseCanvas();
    void DisablePauseCanvas();
    // The seconds before a paused run goes on; 0 hides the count.
    void ShowResumeCountdown(int seconds);
    void SetReviveUI();
    void SetGameOverUI();
    void ShowIntAd();
    void ClickSFX();

    // A revive granted after the results screen settled the run takes the rings' credit back: the
    // run goes on, and its final game over credits all of its rings once and uses up nothing more.
    void WithdrawRingsCredit();

    // The run's results were settled once and it went on after a late revive; cleared when a new
    // run starts.
    static inline StaticField<bool> isRunSettled{false};

    const OperationTable* GetOperations() const override;

private:
    bool ringsCredited = false;
};
