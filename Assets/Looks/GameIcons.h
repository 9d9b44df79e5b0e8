#pragma once
#include <string_view>

#include "Platform/Render/Looks.h"
#include "Platform/Render/Sprites.h"

// The game's pictures an Image can name in its `sprite`, in their own colours (a white image keeps
// them), drawn from shapes and font glyphs.
namespace Sprites {

// Icons with their own colours.
inline constexpr std::string_view kRing = "Ring";
inline constexpr std::string_view kGem = "Gem";
inline constexpr std::string_view kHeart = "Heart";
inline constexpr std::string_view kMagnet = "Magnet";
inline constexpr std::string_view kDoubleScore = "DoubleScore";
inline constexpr std::string_view kScooter = "Scooter";
inline constexpr std::string_view kStar = "Star";
inline constexpr std::string_view kTrophy = "Trophy";
inline constexpr std::string_view kLock = "Lock";
inline constexpr std::string_view kCheck = "Check";
inline constexpr std::string_view kClose = "Close";
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kPlay = "Play";
inline constexpr std::string_view kBack = "Back";
inline constexpr std::string_view kHome = "Home";
inline constexpr std::string_view kSettings = "Settings";
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kSound = "Sound";
inline constexpr std::string_view kMusicOff = "MusicOff";  // muted: greyed, crossed out
inline constexpr std::string_view kSoundOff = "SoundOff";
inline constexpr std::string_view kShop = "Shop";
inline constexpr std::string_view kBag = "Bag";
inline constexpr std::string_view kGift = "Gift";
inline constexpr std::string_view kChest = "Chest";
inline constexpr std::string_view kVideo = "Video";
inline constexpr std::string_view kLeaderboard = "Leaderboard";
inline constexpr std::string_view kPerson = "Person";
inline constexpr std::string_view kGlobe = "Globe";
inline constexpr std::string_view kRestart = "Restart";
inline constexpr std::string_view kQuit = "Quit";

// The application's icon in the desktop's menu: a ring over the three lanes, on the menu's sky.
inline constexpr std::string_view kAppIcon = "AppIcon";

// The flags of the game's languages, at 3:2.
inline constexpr std::string_view kFlagEnglish = "FlagEnglish";
inline constexpr std::string_view kFlagSpanish = "FlagSpanish";
inline constexpr std::string_view kFlagPortuguese = "FlagPortuguese";
inline constexpr std::string_view kFlagRussian = "FlagRussian";
inline constexpr std::string_view kFlagJapanese = "FlagJapanese";
inline constexpr std::string_view kFlagKorean = "FlagKorean";

// The score badge: plain, doubled and quadrupled; the ring counter's icon with the ring multiplier.
inline constexpr std::string_view kScoreBadge = "ScoreBadge";
inline constexpr std::string_view kScoreBadgeX2 = "ScoreBadgeX2";
inline constexpr std::string_view kScoreBadgeX4 = "ScoreBadgeX4";
inline constexpr std::string_view kRingX2 = "RingX2";

// Character portraits (index 0, 1, 2), their dark skins, and the boy's two hair pictures.
inline constexpr std::string_view kCharacter0 = "Character0";
inline constexpr std::string_view kCharacter1 = "Character1";
inline constexpr std::string_view kCharacter2 = "Character2";
inline constexpr std::string_view kCharacter0Dark = "Character0Dark";
inline constexpr std::string_view kCharacter1Dark = "Character1Dark";
inline constexpr std::string_view kCharacter2Dark = "Character2Dark";
inline constexpr std::string_view kHairBlue = "HairBlue";
inline constexpr std::string_view kHairYellow = "HairYellow";

}  // namespace Sprites

void RegisterGameIcons(SpriteRegistry& sprites);
