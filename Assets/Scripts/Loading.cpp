/*
 * Runs the loading screen from the first bar value to the fade into the next scene. Update pushes
 * the bar forward and raises isLoadingFinished, while EndLoading, first called by a timer, keeps
 * calling itself until it sees that flag. It then either fades on at once or opens the name popup,
 * in which case SetUserName does the fade after storing the name. The bar measures no real work;
 * it moves by random steps.
 */
#include "Assets/Scripts/Loading.h"

#include <cmath>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/LevelFader.h"
#include "Assets/Scripts/MenuCalls.h"
#include "Platform/Core/Utf8.h"
#include "Platform/Services/ConsentService.h"
#include "Platform/Services/LocalizedText.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "SavedState/SavedState.h"

namespace {
constexpr float kBarStart = 10.0f;
constexpr float kBarFull = 100.0f;
constexpr float kSmallestStep = 0.005f;
constexpr float kLargestStep = 1.0f;
// The first look at the bar comes after this time, so a bar that fills sooner still waits for it.
constexpr float kShortestLoading = 2.5f;
constexpr float kLookAgainAfter = 0.25f;
}  // namespace

void Loading::Start() {
    myAudioSource = GetComponent<AudioSource>();
    levelFader = FindObjectOfType<LevelFader>();
    if (Slider* bar = loadingSlider.Get()) bar->SetValue(kBarStart);
    // The menu asks for the same piece, so it goes on from here without a restart.
    if (AudioManager* music = AudioManager::instance.Target(); music && menuMusic) music->ChangeMusic(menuMusic);
    Invoke("EndLoading", kShortestLoading);
}

void Loading::Update() {
    KeepTheNameFieldFocused();
    Slider* bar = loadingSlider.Get();
    if (!bar) return;
    // The exact comparison relies on the slider holding its value at 100 when a step would pass
    // it. A step is taken per frame, not per second: from 10, with steps of at most 1, the bar
    // needs at least 90 updates. The flag is raised on the update after the one that filled the
    // bar.
    if (bar->value() != kBarFull) {
        bar->SetValue(bar->value() + world().random.Range(kSmallestStep, kLargestStep));
        ShowPercentage(std::to_string(std::lround(bar->value())) + "%");
    } else {
        isLoadingFinished = true;
        ShowPercentage("100%");
    }
}

// After the caption, on its line: the caption fills itself again when the language changes.
void Loading::ShowPercentage(const std::string& percentage) {
    Text* label = percentageText.Get();
    if (!label) return;
    const std::string suffix = " " + percentage;
    LocalizedText* caption = label->GetComponent<LocalizedText>();
    if (!caption) {
        label->text = percentage;
    } else if (caption->suffix != suffix) {
        caption->suffix = suffix;
        caption->Refresh();
    }
}

void Loading::EndLoading() {
    if (!isLoadingFinished) {
        Invoke("EndLoading", kLookAgainAfter);
        return;
    }
    // The flag is stored by SetUserName, so the popup is skipped on launches after a name was
    // accepted.
    if (world().Server<SavedState>().Get(SavedKeys::IsUsernameSet) != 0) {
        if (LevelFader* fader = levelFader.Get()) fader->FadeToNextLevel();
        return;
    }
    SetShown(NamePOPUP, true);
    SetShown(LanguageUI, true);
    // The player can type at once, without first pressing the field.
    if (InputField* field = nameInputField.Get()) field->ActivateInputField();
}

// The popup's only field takes the typing back whenever nothing holds it: after the consent dialog
// (which covers it) is answered, or after a press on a language, the player types without a click.
void Loading::KeepTheNameFieldFocused() {
    InputField* field = nameInputField.Get();
    const GameObject* popup = NamePOPUP.Get();
    if (!field || !popup || !popup->activeInHierarchy()) return;
    // The service may be absent, which counts as no form showing. While the form is up the field
    // must not take the focus from it.
    const ConsentService* consent = world().FindServer<ConsentService>();
    if (consent && consent->IsFormShowing()) return;
    if (!world().Server<EventSystem>().Focused()) field->ActivateInputField();
}

// A refused name returns before anything is stored, so the popup stays open for another try. An
// empty name, or a missing field, is accepted and stored as the key's fallback name.
void Loading::SetUserName() {
    const InputField* field = nameInputField.Get();
    const std::string name = field ? field->text : std::string();
    const std::string lowered = LowerCase(name);
    // The whole lowered name is compared, not parts of it: an entry "abc" refuses "ABC" but lets
    // "abcd" through.
    for (const std::string& word : badWords) {
        if (lowered == word) {
            PlayErrorSFX();
            return;
        }
    }
    SavedState& saved = world().Server<SavedState>();
    saved.Set(SavedKeys::Username, name.empty() ? std::string(SavedKeys::Username.fallback) : name);
    saved.Set(SavedKeys::IsUsernameSet, 1);
    PlaySelectSFX();
    if (LevelFader* fader = levelFader.Get()) fader->FadeToNextLevel();
}

void Loading::PlaySelectSFX() { PlayOneShot(myAudioSource, selectSFX); }

void Loading::PlayClickSFX() { PlayOneShot(myAudioSource, clickSFX); }

void Loading::PlayErrorSFX() { PlayOneShot(myAudioSource, errorSFX); }

// EndLoading is listed under the same string that Invoke is given above, so a rename has to change
// both.
const OperationTable* Loading::GetOperations() const {
    static const Operations<Loading> operations{
        {"EndLoading", &Loading::EndLoading},       {"SetUserName", &Loading::SetUserName},
        {"PlaySelectSFX", &Loading::PlaySelectSFX}, {"PlayClickSFX", &Loading::PlayClickSFX},
        {"PlayErrorSFX", &Loading::PlayErrorSFX},
    };
    return &operations;
}
