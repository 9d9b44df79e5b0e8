#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// A key of the saved game and the default that every read of it passes.
template <class T>
struct SavedKey {
    std::string_view name;
    T fallback;
};
using IntKey = SavedKey<std::int32_t>;
using FloatKey = SavedKey<float>;
using StringKey = SavedKey<std::string_view>;

// A key of a family (achievement progress, prizes, skins). Its name is built from an identifier or
// a number, so it owns it. Every family is an int that defaults to 0.
struct FamilyKey {
    std::string name;
    std::int32_t fallback = 0;
};

// The one table of the saved game's fixed keys.
struct SavedKeys {
    static constexpr IntKey Rings{"Rings", 0};
    static constexpr IntKey Gems{"Gems", 0};
    static constexpr IntKey Heart{"Heart", 1};  // a fresh game holds one heart
    static constexpr IntKey RingMultiplier{"RingMultiplier", 0};
    static constexpr IntKey ScoreMultiplier{"ScoreMultiplier", 0};
    static constexpr IntKey Magnet{"Magnet", 0};
    static constexpr IntKey Score{"Score", 0};
    static constexpr IntKey HighScore{"HighScore", 0};
    static constexpr IntKey RingsCollected{"RingsCollected", 0};
    static constexpr IntKey PlayCount{"PlayCount", 0};
    static constexpr IntKey SelectedPlayer{"SelectedPlayer", 0};
    static constexpr IntKey Girl{"Girl", 0};
    static constexpr IntKey Hero{"Hero", 0};
    static constexpr IntKey GameCompletion{"GameCompletion", 0};
    static constexpr FloatKey MusicSlider{"MusicSlider", 0.5f};
    static constexpr FloatKey SoundSlider{"SoundSlider", 0.5f};
    static constexpr StringKey Username{"Username", "Username"};
    static constexpr int kLongestUsername = 16;  // characters
    static constexpr IntKey IsUsernameSet{"IsUsernameSet", 0};
    static constexpr IntKey WelcomReward{"WelcomReward", 0};
    // The player's options: 1 turns one on.
    static constexpr IntKey ReducedMotion{"ReducedMotion", 0};
    static constexpr IntKey HighContrastHud{"HighContrastHud", 0};
    static constexpr IntKey SafeHazardColours{"SafeHazardColours", 0};
    static constexpr IntKey TextSize{"TextSize", 100};  // per cent: 100, 125 or 150
    // The keys that steer the runner, by the names the input timeline uses.
    static constexpr StringKey KeyLeft{"KeyLeft", "Left"};
    static constexpr StringKey KeyRight{"KeyRight", "Right"};
    static constexpr StringKey KeyJump{"KeyJump", "Up"};
    static constexpr StringKey KeyRoll{"KeyRoll", "Down"};

    using AnyKey = std::variant<IntKey, FloatKey, StringKey>;
    static constexpr std::array<AnyKey, 27> all{
        Rings,          Gems,     Heart,         RingMultiplier, ScoreMultiplier,
        Magnet,         Score,    HighScore,     RingsCollected, PlayCount,
        SelectedPlayer, Girl,     Hero,          GameCompletion, MusicSlider,
        SoundSlider,    Username, IsUsernameSet, WelcomReward,   ReducedMotion,
        HighContrastHud, SafeHazardColours, TextSize, KeyLeft, KeyRight,
        KeyJump,        KeyRoll,
    };
};

// "ACH_STUBBORN" -> ACH_STUBBORN_CURRENT: that achievement's progress.
FamilyKey AchievementCurrentKey(std::string_view achievementId);
// "ACH_STUBBORN" -> ACH_STUBBORN_UNLOCKED: 1 once unlocked.
FamilyKey AchievementUnlockedKey(std::string_view achievementId);
// 1 -> AchPrize1: 1 once the prize of that row of the achievements list (counted from 1) is claimed.
FamilyKey AchPrizeKey(int row);
// 1 -> Player1Skin: 1 once that character's dark skin is bought.
FamilyKey PlayerSkinKey(int characterIndex);
// 1 -> Player1SkinSelected: 1 while that character wears its dark skin.
FamilyKey PlayerSkinSelectedKey(int characterIndex);
