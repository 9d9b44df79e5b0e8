/*
 * Fills the run's labels, switches its canvases and settles the finished run in the saved game.
 * SetGameOverUI adds the collected rings to the balance and, on the first settlement, uses up one
 * of each owned run item. When the run goes on after that, WithdrawRingsCredit takes the rings
 * back and sets isRunSettled, so that the next SetGameOverUI credits rings again but leaves the
 * items alone. That flag is static and outlives this component, until a Start without
 * GameManager::isRevived clears it.
 */
#include "Assets/Scripts/UIManager.h"

#include <algorithm>
#include <cmath>

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Scripts/ADManager.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/ScoreBoard/HighScores.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Services/RatingPrompt.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "SavedState/SavedState.h"

namespace {
constexpr float kInterstitialDelay = 0.5f;

// A label the scene does not have is skipped, so callers need no check of their own.
void SetText(const Ref<Text>& label, std::string value) {
    if (Text* text = label.Get()) text->text = std::move(value);
}
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) target->SetActive(shown);
}
// Whole points, rounded half away from zero: 12.6 shows as 13.
std::string WholeNumber(float value) { return std::to_string(std::llround(static_cast<double>(value))); }
}  // namespace

void UIManager::Start() {
    if (!GameManager::isRevived) isRunSettled = false;
    myAudioSource = GetComponent<AudioSource>();
    SetText(scoreText, "0m");
    SetText(ringsText, "= 0");
    if (world().Server<SavedState>().Get(SavedKeys::RingMultiplier) >= 1) {
        if (Image* icon = coinImg.Get()) icon->sprite = coinMultiplierSprite;
    }
}

void UIManager::UpdateScoreText(float score) { SetText(scoreText, "= " + WholeNumber(score)); }

void UIManager::UpdateRingsText(int rings) { SetText(ringsText, "= " + std::to_string(rings)); }

void UIManager::ControleDoubleScoreUI(const std::string& picture) {
    if (Image* badge = scoreImg.Get()) badge->sprite = picture;
}

void UIManager::EnablePauseCanvas() { SetShown(pauseCanvas, true); }

void UIManager::DisablePauseCanvas() { SetShown(pauseCanvas, false); }

void UIManager::ShowResumeCountdown(int seconds) {
    Text* label = resumeCountdownText.Get();
    if (!label) return;
    label->text = std::to_string(seconds);
    // The label's own object is switched, and a negative count hides it just as 0 does.
    label->gameObject().SetActive(seconds > 0);
}

void UIManager::SetReviveUI() {
    const int hearts = world().Server<SavedState>().Get(SavedKeys::Heart);
    SetText(heartText, "= " + std::to_string(hearts));
    // Without a heart the press could only fail: the button shows it cannot be used.
    if (Button* useHeart = reviveHeartButton.Get()) useHeart->interactable = hearts >= 1;
    SetShown(pauseButton, false);
    SetShown(GUICanvas, false);
    SetShown(reviveCanvas, true);
}

void UIManager::SetGameOverUI() {
    SavedState& saved = world().Server<SavedState>();
    // A run revived after its first results already counted as finished and used up its items.
    const bool settledBefore = isRunSettled;
    // The prompt's own rules decide whether and when it shows.
    if (!settledBefore) world().Server<RatingPrompt>().CountEvent();
    if (isNewHighScore) {
        PlayOneShot(myAudioSource, newHighScoreSFX);
        SetText(newHighScoreText, std::to_string(saved.Get(SavedKeys::HighScore)));
        SetShown(newHighscoreBg, true);
        SetShown(newHighScoreSafeArea, true);
    }
    if (!settledBefore) {
        AchievementManager::ReportProgress("ACH_STUBBORN", 1);
        // Each item is taken only while at least one is owned: 3 magnets become 2, and 0 stays 0
        // rather than going negative.
        for (const IntKey& item : {SavedKeys::RingMultiplier, SavedKeys::ScoreMultiplier, SavedKeys::Magnet}) {
            if (saved.Get(item) >= 1) saved.Add(item, -1);
        }
    }
    // Done at every settlement, unlike the items. With 100 rings saved and 30 collected the
    // balance becomes 130; a late revive brings it back to 100, and an end with 45 collected makes
    // it 145.
    saved.Add(SavedKeys::Rings, saved.Get(SavedKeys::RingsCollected));
    ringsCredited = true;
    // Both scores are only read here, so the run's final values must be in the saved game before
    // this method is called.
    SetText(gameOverScoreText, std::to_string(saved.Get(SavedKeys::Score)));
    SetText(highScoreText, std::to_string(saved.Get(SavedKeys::HighScore)));
    HighScores::UploadScore(saved.Get(SavedKeys::Username), saved.Get(SavedKeys::HighScore));
    SetShown(reviveCanvas, false);
    SetShown(gameOverCanvas, true);
    // The advertisement is left out when the run set a new high score.
    if (!isNewHighScore) ShowIntAd();
}

void UIManager::WithdrawRingsCredit() {
    // A second call, or one before any results were settled, takes nothing, so one credit cannot
    // be withdrawn twice.
    if (!ringsCredited) return;
    ringsCredited = false;
    isRunSettled = true;
    SavedState& saved = world().Server<SavedState>();
    // RingsCollected must still hold the amount SetGameOverUI added: no copy of that amount is
    // kept, only the fact that it was credited.
    const int credited = saved.Get(SavedKeys::RingsCollected);
    // The balance stops at zero: with 20 rings left and 30 to withdraw it becomes 0, not -10.
    saved.Set(SavedKeys::Rings, std::max(0, saved.Get(SavedKeys::Rings) - credited));
}

void UIManager::ShowIntAd() {
    // The call belongs to the ads bridge, which outlives this scene: leaving the results screen
    // within the delay does not cancel it.
    if (ADManager* ads = ADManager::Instance.Target()) ads->ShowInterstitialAfter(kInterstitialDelay);
}

void UIManager::ClickSFX() { PlayOneShot(myAudioSource, clickSFX); }

const OperationTable* UIManager::GetOperations() const {
    static const Operations<UIManager> operations{
        {"ControleDoubleScoreUI", &UIManager::ControleDoubleScoreUI},
        {"EnablePauseCanvas", &UIManager::EnablePauseCanvas},
        {"DisablePauseCanvas", &UIManager::DisablePauseCanvas},
        {"SetReviveUI", &UIManager::SetReviveUI},
        {"SetGameOverUI", &UIManager::SetGameOverUI},
        {"ShowIntAd", &UIManager::ShowIntAd},
        {"ClickSFX", &UIManager::ClickSFX},
        {"UpdateScoreText", &UIManager::UpdateScoreText},
        {"UpdateRingsText", &UIManager::UpdateRingsText},
    };
    return &operations;
}
