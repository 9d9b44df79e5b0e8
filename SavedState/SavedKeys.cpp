/*
 * Joins fixed text with an identifier or number to name a key, leaving the fallback at 0; changing
 * that text would leave values already saved under the old name unread.
 */
#include "SavedState/SavedKeys.h"

FamilyKey AchievementCurrentKey(std::string_view achievementId) { return {std::string(achievementId) + "_CURRENT"}; }

FamilyKey AchievementUnlockedKey(std::string_view achievementId) { return {std::string(achievementId) + "_UNLOCKED"}; }

FamilyKey AchPrizeKey(int row) { return {"AchPrize" + std::to_string(row)}; }

FamilyKey PlayerSkinKey(int characterIndex) { return {"Player" + std::to_string(characterIndex) + "Skin"}; }

FamilyKey PlayerSkinSelectedKey(int characterIndex) {
    return {"Player" + std::to_string(characterIndex) + "SkinSelected"};
}
