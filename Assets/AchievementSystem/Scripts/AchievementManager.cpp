/*
 * Turns game events into stored achievement progress, and paints the records into the unlock
 * notice and the list rows. Start loads the saved values and then translates the texts; after that
 * ReportProgress passes events to the one registry, where AddAchievementProgress updates a record,
 * announces an unlock and saves. The same store also keeps the completion count, which drives the
 * perfectionist unlock, and the gems paid for prizes. Rows are filled from the records in memory,
 * so loading and translating have to come before the list is built.
 */
#include "Assets/AchievementSystem/Scripts/AchievementManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Assets/Scripts/AchPrizeButton.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Services/Localization.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "SavedState/SavedState.h"

namespace {
// Completion counts above this report progress on the perfectionist achievement: only the
// thirteen others unlocking can take it there.
constexpr int kPerfectionistThreshold = 12;

// The terms of the table's titles and descriptions, by index.
struct AchievementTerms {
    std::string_view title;
    std::string_view suffix;
    std::string_view description;
};
// Entries pair with the achievements table by position, not by ID, so reordering either one alone
// gives records the wrong texts.
constexpr std::array<AchievementTerms, 14> kTerms{{
    {"UI.ACH.Master.text", " 1", "UI.ACH.MasterDescription1"},
    {"UI.ACH.Master.text", " 2", "UI.ACH.MasterDescription2"},
    {"UI.ACH.Master.text", " 3", "UI.ACH.MasterDescription3"},
    {"UI.ACH.CollectorText", " 1", "UI.ACH.CollectorDescription1"},
    {"UI.ACH.CollectorText", " 2", "UI.ACH.CollectorDescription2"},
    {"UI.ACH.CollectorText", " 3", "UI.ACH.CollectorDescription3"},
    {"UI.ACH.SpendthriftText", "", "UI.ACH.SpendthriftDescription"},
    {"UI.ACH.PowerfulText", "", "UI.ACH.PowerfulDescription"},
    {"UI.ACH.WealthyText", "", "UI.ACH.WealthyDescription"},
    {"UI.ACH.CompletistText", "", "UI.ACH.CompletistDescription"},
    {"UI.ACH.VeteranText", "", "UI.ACH.VeteranDescription"},
    {"UI.ACH.MaxspeedText", "", "UI.ACH.MaxspeedDescription"},
    {"UI.ACH.RelentlessText", "", "UI.ACH.RelentlessDescription"},
    {"UI.ACH.PerfectionistText", "", "UI.ACH.PerfectionistDescription"},
}};

// The component on a named child (or a path of names) of the notice or a list row.
template <class T>
T* ChildComponent(const GameObject& parent, std::string_view path) {
    // A missing child gives null just as a missing component does, so callers test once and skip
    // that piece of the layout.
    Transform* child = parent.transform.Find(path);
    return child ? child->gameObject.GetComponent<T>() : nullptr;
}

SavedState& Saved(const Component& component) { return component.world().Server<SavedState>(); }

// The two stored values of a record: "current" and "unlocked".
std::optional<FamilyKey> PrefKey(const std::string& type, const std::string& achID) {
    // These two names are the only ones accepted; any other gives no key, which the callers log.
    if (type == "current") return AchievementCurrentKey(achID);
    if (type == "unlocked") return AchievementUnlockedKey(achID);
    return std::nullopt;
}
}  // namespace

void AchievementManager::Awake() { KeepFirstInstance(*this, achievementManagerInstance); }

void AchievementManager::Start() {
    LoadAchievementData();
    // When the scene has no such object, the reference stays as it was instead of being cleared.
    if (GameObject* notice = world().Find("AchievementUnlocked")) achievementUnlockedNotif = notice;
    TranslateAchievements();
}

void AchievementManager::ReportProgress(const std::string& ID, int value) {
    // Without a registry the amount is dropped, not queued for later.
    if (AchievementManager* registry = achievementManagerInstance.Target()) registry->AddAchievementProgress(ID, value);
}

AchievementManager::Achievement* AchievementManager::FindAchievement(const std::string& ID) {
    // A linear search in which the first match wins. The pointer leads into the vector, so it must
    // not be kept across a change to the table's size.
    for (Achievement& achievement : achievements) {
        if (achievement.ID == ID) return &achievement;
    }
    return nullptr;
}

void AchievementManager::AddAchievementProgress(const std::string& ID, int value) {
    Achievement* achievement = FindAchievement(ID);
    // An earned record takes no more progress. This also ends the recursion below: when the
    // perfectionist achievement unlocks, its own call for itself stops here.
    if (!achievement || achievement->unlocked) return;
    achievement->current += value;
    // Overshoot is cut to the goal: with 8 of 10 done, a report of 5 makes 13, which is stored as
    // 10. The unlocked flag is set before the nested call, which relies on it.
    if (achievement->current >= achievement->goal) {
        achievement->current = achievement->goal;
        achievement->unlocked = true;
        world().trace.Record("achievement", {{"id", achievement->ID}});
        log().Info("Achievement unlocked: " + achievement->ID);
        ShowUnlockedTic(*achievement);
        // Every unlock counts here, the perfectionist one included. With twelve earned the test 12
        // > 12 fails; the thirteenth makes 13 > 12 and reports to the perfectionist record.
        Saved(*this).Add(SavedKeys::GameCompletion, 1);
        // Read back, as the count may have been written elsewhere since.
        if (Saved(*this).Get(SavedKeys::GameCompletion) > kPerfectionistThreshold) {
            AddAchievementProgress("ACH_PERFECTIONIST", 1);
        }
    }
    // Reached for partial progress as well as for an unlock, so each accepted report is written. A
    // nested perfectionist call has already saved its own record by now.
    SaveAchievementData(ID);
}

void AchievementManager::ShowUnlockedTic(const Achievement& achievement) {
    GameObject* notice = achievementUnlockedNotif.Get();
    if (!notice) return;  // a scene without a notice still unlocks, silently
    // The panel is switched on and filled before the trigger is set, so the animation starts with
    // this achievement's picture and texts in place.
    if (Transform* ui = notice->transform.Find("UI")) {
        ui->gameObject.SetActive(true);
        const GameObject& panel = ui->gameObject;
        if (Image* icon = ChildComponent<Image>(panel, "AchievementIcon")) icon->sprite = achievement.icon;
        if (Text* name = ChildComponent<Text>(panel, "AchievementName")) name->text = achievement.display;
        if (Text* description = ChildComponent<Text>(panel, "AchievementDescription")) {
            description->text = achievement.description;
        }
    }
    if (Animator* animator = notice->GetComponent<Animator>()) animator->SetTrigger("Unlocked");
}

void AchievementManager::PopulateAchievementList(GameObject* parent) {
    if (parent) PopulateAchievementList(parent->transform);
}

void AchievementManager::PopulateAchievementList(Transform& parent) {
    // The old rows leave the list at once, so that nothing finds them before they are gone.
    const std::vector<Transform*> oldRows = parent.Children();
    // The loop walks a copy of the children, because detaching a row changes the parent's own
    // list.
    for (Transform* row : oldRows) {
        row->gameObject.SetActive(false);
        row->SetParent(nullptr, false);
        Destroy(row->gameObject);
    }
    const int tableLength = static_cast<int>(achievements.size());
    for (const Achievement& achievement : achievements) {
        // The counter is a member and carries over between rebuilds. With 14 records it ends at
        // 14, and the next rebuild wraps it to 1, so the rows are again numbered 1 to 14.
        achCount = achCount >= tableLength ? 1 : achCount + 1;
        GameObject& row = Instantiate(achievementObj, Vectors::zero, kIdentityRotation, &parent);
        row.name = "AchievementRow" + std::to_string(achCount);
        FillRow(row, achievement, achCount);
    }
}

// Each child is optional, so a template lacking one still gives a usable row. Texts, bar and prize
// are set for every record; the code after the early return applies only to earned ones.
void AchievementManager::FillRow(GameObject& row, const Achievement& achievement, int rowNumber) const {
    if (Text* name = ChildComponent<Text>(row, "AchievementName")) name->text = achievement.display;
    if (Text* description = ChildComponent<Text>(row, "AchievementDescription")) {
        description->text = achievement.description;
    }
    if (Text* progress = ChildComponent<Text>(row, "AchievementProgress")) {
        progress->text = std::to_string(achievement.current) + "/" + std::to_string(achievement.goal);
    }
    if (Image* icon = ChildComponent<Image>(row, "AchievementIcon")) icon->sprite = achievement.icon;
    if (Slider* bar = ChildComponent<Slider>(row, "AchievementProgressBar")) {
        bar->maxValue = static_cast<float>(achievement.goal);
        bar->SetValueWithoutNotify(static_cast<float>(achievement.current));
    }
    AchPrizeButton* prize = ChildComponent<AchPrizeButton>(row, "Prize_Button");
    if (prize) {
        // The index is set before the check, so that the check runs for this row's prize; it is
        // the row number and starts at 1, not 0.
        prize->AchIndex = rowNumber;
        prize->CheckIfCollected();
    }
    // The cover goes on for a hidden record and comes off again once it is earned. A locked record
    // that is not hidden leaves the cover as the template has it.
    Transform* overlay = row.transform.Find("Hidden/HiddenUI");
    if (achievement.hidden && overlay) overlay->gameObject.SetActive(true);
    if (!achievement.unlocked) return;
    if (overlay) overlay->gameObject.SetActive(false);
    if (Text* name = ChildComponent<Text>(row, "AchievementName")) name->color = unlockedColor;
    if (Image* outline = ChildComponent<Image>(row, "Outline")) outline->color = unlockedColor;
    if (prize) prize->UnlockButton();
}

void AchievementManager::GiveAchReward() {
    // The gems are added before the menu refreshes its texts, and they are added even when no menu
    // is found. Each call pays again; no record of the claim is kept here.
    Saved(*this).Add(SavedKeys::Gems, kPrizeGems);
    // The registry outlives scenes, so it looks for the menu at the claim rather than holding it.
    if (MainMenuManager* menu = FindObjectOfType<MainMenuManager>()) {
        menu->EnableAchievementsPrizeUI();
        menu->UpdateCoinsAndGemsText();
    }
}

void AchievementManager::TranslateAchievements() {
    Localization& texts = world().Server<Localization>();
    // The shorter of the two tables sets the limit, so extra records keep the texts they had and
    // extra terms are ignored.
    const size_t count = std::min(achievements.size(), kTerms.size());
    for (size_t i = 0; i < count; ++i) {
        // The number stays outside the translated term: index 1 gives the translation of
        // "UI.ACH.Master.text" followed by " 2". Both texts are replaced, not extended, so this
        // can run again.
        achievements[i].display = texts.Translate(kTerms[i].title) + std::string(kTerms[i].suffix);
        achievements[i].description = texts.Translate(kTerms[i].description);
    }
}

void AchievementManager::LoadAchievementData() {
    for (Achievement& achievement : achievements) {
        // Stored values replace those in memory, so progress that was not saved is lost on a
        // reload. Only a stored 1 counts as unlocked.
        achievement.current = GetAchievementPref("current", achievement.ID);
        achievement.unlocked = GetAchievementPref("unlocked", achievement.ID) == 1;
    }
}

void AchievementManager::SaveAchievementData(const std::string& achID) {
    const Achievement* achievement = FindAchievement(achID);
    if (!achievement) return;
    // Both values are written together, with the flag as 1 or 0 to match the test in
    // LoadAchievementData. An unknown ID writes nothing.
    SetAchievementPref("current", achID, achievement->current);
    SetAchievementPref("unlocked", achID, achievement->unlocked ? 1 : 0);
}

int AchievementManager::GetAchievementPref(const std::string& type, const std::string& achID) const {
    const std::optional<FamilyKey> key = PrefKey(type, achID);
    if (!key) {
        log().Error("Unknown achievement value \"" + type + "\"");
        // An unknown type reads as 0, which LoadAchievementData would take as no progress or still
        // locked.
        return 0;
    }
    return Saved(*this).Get(*key);
}

void AchievementManager::SetAchievementPref(const std::string& type, const std::string& achID, int value) {
    const std::optional<FamilyKey> key = PrefKey(type, achID);
    if (!key) {
        log().Error("Unknown achievement value \"" + type + "\"");
        return;
    }
    Saved(*this).Set(*key, value);
}

const OperationTable* AchievementManager::GetOperations() const {
    // Built on the first call and shared by all instances, so the returned pointer stays valid
    // after the call.
    static const Operations<AchievementManager> operations{
        {"TranslateAchievements", &AchievementManager::TranslateAchievements},
        {"LoadAchievementData", &AchievementManager::LoadAchievementData},
        {"PopulateAchievementList", &AchievementManager::PopulateAchievementList},
        {"GiveAchReward", &AchievementManager::GiveAchReward},
    };
    return &operations;
}
