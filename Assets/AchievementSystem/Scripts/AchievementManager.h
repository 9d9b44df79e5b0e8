#pragma once
#include <string>
#include <vector>

#include "Assets/AchievementSystem/Scripts/Achievement.h"
#include "Platform/Core/Core.h"

// The achievement registry: one for the whole launch. It holds the table of fourteen, keeps their
// progress in the store and shows the unlock notice of the current scene.
class AchievementManager : public Component {
public:
    using Achievement = ::Achievement;

    static inline StaticField<Ref<AchievementManager>> achievementManagerInstance;

    Ref<GameObject> achievementUnlockedNotif;
    std::string achievementObj;  // template of one list row
    std::vector<Achievement> achievements;
    Color unlockedColor{1.0f, 0.84f, 0.2f, 1.0f};
    int achCount = 0;

    void Awake() override;
    void Start() override;

    // The only entry point for game events; callers pass positive amounts.
    void AddAchievementProgress(const std::string& ID, int value);
    // Reports to the launch's registry, when there is one.
    static void ReportProgress(const std::string& ID, int value);
    void ShowUnlockedTic(const Achievement& achievement);
    // Rebuilds the list under `parent`: one row per record, numbered 1 to 14, named
    // "AchievementRow<n>".
    void PopulateAchievementList(Transform& parent);
    void PopulateAchievementList(GameObject* parent);
    void TranslateAchievements();
    void LoadAchievementData();
    void SaveAchievementData(const std::string& achID);
    // One claimed prize: two gems.
    void GiveAchReward();
    int GetAchievementPref(const std::string& type, const std::string& achID) const;
    void SetAchievementPref(const std::string& type, const std::string& achID, int value);

    Achievement* FindAchievement(const std::string& ID);

    static constexpr int kPrizeGems = 2;

    const OperationTable* GetOperations() const override;

private:
    void FillRow(GameObject& row, const Achievement& achievement, int rowNumber) const;
};
