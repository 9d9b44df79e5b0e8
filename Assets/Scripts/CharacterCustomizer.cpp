/*
 * Keeps two character numbers apart: selectedPlayer is the one on view, savedPlayer the stored
 * choice. ShowPlayer moves the first and redraws the buttons, and SelectPlayer copies it to the
 * second and to SavedState. A purchase runs through both, so it ends with the new character
 * stored. The vectors of models, select buttons and show buttons run in parallel, indexed by
 * character number, and At turns a bad index into null so that the helpers can skip it.
 */
#include "Assets/Scripts/UnsavedNotice.h"
#include "Assets/Scripts/CharacterCustomizer.h"

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/SkinCustomizer.h"
#include "Platform/Services/LocalizedText.h"
#include "Platform/UI/Button.h"
#include "SavedState/SavedState.h"

namespace {
constexpr int kGirl = 1;
constexpr int kHero = 2;

// Where character 1 and 2 keep their purchase; character 0 has none.
const IntKey* PurchaseKey(int playerIndex) {
    if (playerIndex == kGirl) return &SavedKeys::Girl;
    if (playerIndex == kHero) return &SavedKeys::Hero;
    return nullptr;
}

// A null object, or one with no button below it, is skipped, which lets callers pass the result of
// At unchecked.
void SetInteractable(GameObject* object, bool interactable) {
    if (!object) return;
    if (Button* button = object->GetComponentInChildren<Button>(true)) button->interactable = interactable;
}

// The select button's picture, the first image below it.
void ShowLook(GameObject* select, const ImageLook& look) {
    if (!select) return;
    if (Image* image = select->GetComponentInChildren<Image>(true)) look.ApplyTo(*image);
}

// GetChild(0) is reached only when there is a child, so a show button without a marker yields
// null.
GameObject* FirstChild(GameObject* object) {
    if (!object || object->transform.ChildCount() == 0) return nullptr;
    return &object->transform.GetChild(0).gameObject;
}
}  // namespace

// The size is cast to int so that a negative index is compared as a signed number and rejected.
GameObject* CharacterCustomizer::At(const std::vector<Ref<GameObject>>& objects, int index) const {
    if (index < 0 || index >= static_cast<int>(objects.size())) return nullptr;
    return objects[static_cast<size_t>(index)].Get();
}

const Ref<GameObject>* CharacterCustomizer::BuyButtonOf(int playerIndex) const {
    if (playerIndex == kGirl) return &buyGirlButton;
    if (playerIndex == kHero) return &buyHeroButton;
    return nullptr;
}

// Only a stored value of exactly 1 counts as bought. An index other than 0, 1 or 2 has no key and
// is reported as not owned.
bool CharacterCustomizer::IsOwned(int playerIndex) const {
    if (playerIndex == 0) return true;
    const IntKey* key = PurchaseKey(playerIndex);
    return key && world().Server<SavedState>().Get(*key) == 1;
}

void CharacterCustomizer::Start() {
    mainMenuManager = FindObjectOfType<MainMenuManager>();
    myAudioSource = GetComponent<AudioSource>();
    selectedPlayer = savedPlayer = world().Server<SavedState>().SelectedCharacter();
    if (GameObject* model = At(playerModels, savedPlayer)) model->SetActive(true);
    for (int i = 0; i < static_cast<int>(playerSelectButtons.size()); ++i) {
        GameObject* model = At(playerModels, i);
        if (!model) continue;
        model->SetActive(false);
        if (SkinCustomizer* skin = model->GetComponent<SkinCustomizer>()) skin->ShowStoredSkinOnCard();
    }
    // The reset hides the select buttons and the markers, so it has to come before the saved
    // character gets its own back.
    ResetButtons();
    MarkAsSaved(savedPlayer, "UI.SelectedText");
    // The loop above switched off the models it reached, the saved one included, so that one is
    // switched on again here.
    if (GameObject* model = At(playerModels, savedPlayer)) model->SetActive(true);
}

// Changes only what is visible. Whether a button can be pressed stays as it was, and no select
// button is left showing, so Start and SetSavedPlayer follow it with MarkAsSaved.
void CharacterCustomizer::ResetButtons() {
    for (int i = 0; i < static_cast<int>(playerSelectButtons.size()); ++i) {
        if (GameObject* select = At(playerSelectButtons, i)) select->SetActive(false);
        GameObject* show = At(playerShowButtons, i);
        if (show) show->SetActive(true);
        if (GameObject* marker = FirstChild(show)) marker->SetActive(false);
    }
    SetShown(buyGirlButton, false);
    SetShown(buyHeroButton, false);
}

void CharacterCustomizer::LabelSelectButton(int index, std::string_view term) {
    GameObject* select = At(playerSelectButtons, index);
    if (!select) return;
    SetCaptionTerm(*select, term);
}

// Locks both the select and the show button, since choosing the saved character again would change
// nothing. Markers of other characters are not cleared here: callers do that first, except
// ShowPlayer, which passes only savedPlayer. Without a select button at this index, the show
// button and marker are left alone too.
void CharacterCustomizer::MarkAsSaved(int index, std::string_view term) {
    GameObject* select = At(playerSelectButtons, index);
    if (!select) return;
    select->SetActive(true);
    LabelSelectButton(index, term);
    ShowLook(select, greenSelecteImg);
    SetInteractable(select, false);
    GameObject* show = At(playerShowButtons, index);
    SetInteractable(show, false);
    if (GameObject* marker = FirstChild(show)) marker->SetActive(true);
}

void CharacterCustomizer::SetSelectedPlayerText() {
    LabelSelectButton(world().Server<SavedState>().SelectedCharacter(), "UI.Characters.SelectedText");
}

void CharacterCustomizer::SetSavedPlayer() {
    ResetButtons();
    MarkAsSaved(savedPlayer, "UI.Characters.SelectedText");
}

// Works from general to particular: all characters are first put in the same unlocked, hidden
// state, then the chosen one is shown as selectable, and last the saved or for-sale state
// overrides that. Nothing is stored.
void CharacterCustomizer::ShowPlayer(int playerIndex) {
    for (int i = 0; i < static_cast<int>(playerModels.size()); ++i) {
        if (GameObject* model = At(playerModels, i)) model->SetActive(false);
        GameObject* select = At(playerSelectButtons, i);
        SetInteractable(select, true);
        if (select) select->SetActive(false);
        SetInteractable(At(playerShowButtons, i), true);
    }
    // This caption is provisional. For character 1, not owned, with 300 rings in hand,
    // ShowBuyButtonFor replaces it with "UI.Common.NotEnoughRings", because 300 is below the price
    // of 500.
    LabelSelectButton(playerIndex, "UI.SelectText");
    ShowLook(At(playerSelectButtons, playerIndex), regularSelecteImg);
    SetShown(buyGirlButton, false);
    SetShown(buyHeroButton, false);
    if (GameObject* model = At(playerModels, playerIndex)) model->SetActive(true);
    if (GameObject* select = At(playerSelectButtons, playerIndex)) select->SetActive(true);
    if (playerIndex == savedPlayer) MarkAsSaved(playerIndex, "UI.Characters.SelectedText");
    // SelectPlayer takes no argument and acts on this value, so it must follow the character on
    // view.
    selectedPlayer = playerIndex;
    ShowBuyButtonFor(playerIndex);
}

// Characters without a buy button return at once, and owned ones only have theirs hidden; both
// keep the select button as ShowPlayer left it. Call it after the general state is set, or its
// lock and caption would be overwritten.
void CharacterCustomizer::ShowBuyButtonFor(int playerIndex) {
    const Ref<GameObject>* buyButton = BuyButtonOf(playerIndex);
    if (!buyButton) return;
    const bool forSale = !IsOwned(playerIndex);
    SetShown(*buyButton, forSale);
    if (!forSale) return;
    // A character on sale cannot be picked before it is bought; its select button says why.
    SetInteractable(At(playerSelectButtons, playerIndex), false);
    // The price itself is enough: 500 rings give "UI.Characters.BuyToSelect", 499 give
    // "UI.Common.NotEnoughRings". The buy button is shown in either case, and BuyCharacter answers
    // a press without the rings with the error sound.
    const bool affordable = world().Server<SavedState>().Get(SavedKeys::Rings) >= kCharacterPrice;
    LabelSelectButton(playerIndex, affordable ? "UI.Characters.BuyToSelect" : "UI.Common.NotEnoughRings");
}

void CharacterCustomizer::SelectPlayer() {
    if (!IsOwned(selectedPlayer)) {
        PlayErrorSFX();
        return;
    }
    world().Server<SavedState>().Set(SavedKeys::SelectedPlayer, selectedPlayer);
    savedPlayer = selectedPlayer;
    // The marker may still be on the previously saved character, so all are cleared before
    // MarkAsSaved lights the new one.
    for (int i = 0; i < static_cast<int>(playerShowButtons.size()); ++i) {
        if (GameObject* marker = FirstChild(At(playerShowButtons, i))) marker->SetActive(false);
    }
    MarkAsSaved(selectedPlayer, "UI.Characters.SelectedText");
    if (MainMenuManager* menu = mainMenuManager.Get()) menu->ChangePlayerImg(savedPlayer);
    PlaySelectSFX();
}

// playerIndex must be 1 or 2: PurchaseKey and BuyButtonOf return null for other numbers, and both
// results are dereferenced below.
void CharacterCustomizer::BuyCharacter(int playerIndex) {
    // Comes first because it sets selectedPlayer, which SelectPlayer stores further down. It also
    // means that a refused purchase still leaves the character on view.
    ShowPlayer(playerIndex);
    if (UnsavedNotice::Refuses(*this)) return;
    SavedState& saved = world().Server<SavedState>();
    const int rings = saved.Get(SavedKeys::Rings);
    if (rings < kCharacterPrice) {
        PlayErrorSFX();
        return;
    }
    // With 740 rings, 240 remain. The check above keeps the balance from going below zero.
    saved.Set(SavedKeys::Rings, rings - kCharacterPrice);
    // Must be stored before SelectPlayer runs, whose IsOwned check reads this key and would
    // otherwise refuse the character just paid for.
    saved.Set(*PurchaseKey(playerIndex), 1);
    if (MainMenuManager* menu = mainMenuManager.Get()) menu->UpdateCoinsAndGemsText();
    SetShown(*BuyButtonOf(playerIndex), false);
    SelectPlayer();
    PlayBuySFX();
    AchievementManager::ReportProgress("ACH_COMPLETIST", 1);
    AchievementManager::ReportProgress("ACH_SPENDTHRIFT", kCharacterPrice);
}

void CharacterCustomizer::BuyGirl() { BuyCharacter(kGirl); }

void CharacterCustomizer::BuyHero() { BuyCharacter(kHero); }

void CharacterCustomizer::PlaySelectSFX() { PlayOneShot(myAudioSource, selectSFX); }

void CharacterCustomizer::PlayBuySFX() { PlayOneShot(myAudioSource, buySFX); }

void CharacterCustomizer::PlayErrorSFX() { PlayOneShot(myAudioSource, errorSFX); }

const OperationTable* CharacterCustomizer::GetOperations() const {
    static const Operations<CharacterCustomizer> operations{
        {"ShowPlayer", &CharacterCustomizer::ShowPlayer},
        {"SelectPlayer", &CharacterCustomizer::SelectPlayer},
        {"BuyGirl", &CharacterCustomizer::BuyGirl},
        {"BuyHero", &CharacterCustomizer::BuyHero},
        {"SetSavedPlayer", &CharacterCustomizer::SetSavedPlayer},
        {"SetSelectedPlayerText", &CharacterCustomizer::SetSelectedPlayerText},
        {"PlaySelectSFX", &CharacterCustomizer::PlaySelectSFX},
        {"PlayBuySFX", &CharacterCustomizer::PlayBuySFX},
        {"PlayErrorSFX", &CharacterCustomizer::PlayErrorSFX},
    };
    return &operations;
}
