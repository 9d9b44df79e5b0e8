#include "Assets/AchievementSystem/Scripts/AchievementManager.h"

#include "SavedState/SavedState.h"

namespace {
// Completion counts above this report progress on the perfectionist achievement: only the
// thirteen others unlocking can take it there.
constexpr int kPerfectionistThreshold = 12;

SavedState& Saved(const Component& component) { return component.world().Server<SavedState>(); }

// The two stored values of a record: "current" and "unlocked".
std::optional<FamilyKey> PrefKey(const std::string& type, const std::string& achID) {
    if (type == "current") return AchievementCurrentKey(achID);
    if (type == "unlocked") return AchievementUnlockedKey(achID);
    return std::nullopt;
}
}  // namespace

void AchievementManager::Awake() {
    if (achievementManagerInstance.Get()) {
        Destroy(gameObject());
        return;
    }
    achievementManagerInstance = Ref<AchievementManager>(this);
    world().DontDestroyOnLoad(gameObject());
}

void AchievementManager::Start() {
    LoadAchievementData();
    if (GameObject* notice = world().Find("AchievementUnlocked")) achievementUnlockedNotif = notice;
    TranslateAchievements();
}

AchievementManager::Achievement* AchievementManager::FindAchievement(const std::string& ID) {
    for (Achievement& achievement : achievements) {
        if (achievement.ID == ID) return &achievement;
    }
    return nullptr;
}

void AchievementManager::AddAchievementProgress(const std::string& ID, int value) {
    Achievement* achievement = FindAchievement(ID);
    if (!achievement || achievement->unlocked) return;
    achievement->current += value;
    if (achievement->current >= achievement->goal) {
        achievement->current = achievement->goal;
        achievement->unlocked = true;
        world().trace.Record("achievement", {{"id", achievement->ID}});
        log().Info("Achievement unlocked: " + achievement->ID);
        ShowUnlockedTic(*achievement);
        Saved(*this).Add(SavedKeys::GameCompletion, 1);
        // Read back, as the count may have been written elsewhere since.
        if (Saved(*this).Get(SavedKeys::GameCompletion) > kPerfectionistThreshold) {
            AddAchievementProgress("ACH_PERFECTIONIST", 1);
        }
    }
    SaveAchievementData(ID);
}

void AchievementManager::ShowUnlockedTic(const Achievement& achievement) {
    GameObject* notice = achievementUnlockedNotif.Get();
    if (!notice) return;  // a scene without a notice still unlocks, silently
    Transform* ui = notice->transform.Find("UI");
    if (ui) ui->gameObject.SetActive(true);
}

void AchievementManager::TranslateAchievements() {}

void AchievementManager::LoadAchievementData() {
    for (Achievement& achievement : achievements) {
        achievement.current = GetAchievementPref("current", achievement.ID);
        achievement.unlocked = GetAchievementPref("unlocked", achievement.ID) == 1;
    }
}

void AchievementManager::SaveAchievementData(const std::string& achID) {
    const Achievement* achievement = FindAchievement(achID);
    if (!achievement) return;
    SetAchievementPref("current", achID, achievement->current);
    SetAchievementPref("unlocked", achID, achievement->unlocked ? 1 : 0);
}

int AchievementManager::GetAchievementPref(const std::string& type, const std::string& achID) const {
    const std::optional<FamilyKey> key = PrefKey(type, achID);
    if (!key) {
        log().Error("Unknown achievement value \"" + type + "\"");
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
    static const Operations<AchievementManager> operations{
        {"TranslateAchievements", &AchievementManager::TranslateAchievements},
        {"LoadAchievementData", &AchievementManager::LoadAchievementData},
    };
    return &operations;
}
