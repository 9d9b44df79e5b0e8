#pragma once
#include <string_view>

// The pictures an Image can name in its `sprite`. All are drawn from shapes and font glyphs in
// the image's rectangle and tinted by its colour (white keeps an icon's own colours). An empty
// sprite is a plain rectangle of the colour (fades, backdrops); "glyph:<characters>" draws those
// characters as large as the rectangle allows; an unknown name draws a Panel and logs once.
namespace Sprites {

// Shapes, in the image's colour.
inline constexpr std::string_view kPanel = "Panel";        // rounded, soft top-to-bottom gradient, drop shadow
inline constexpr std::string_view kButton = "Button";      // raised rounded button; pressed and disabled looks
inline constexpr std::string_view kPill = "Pill";          // fully rounded ends
inline constexpr std::string_view kCircle = "Circle";
inline constexpr std::string_view kFrame = "Frame";        // rounded outline only
inline constexpr std::string_view kGradient = "Gradient";  // the colour at the top, darker at the bottom
inline constexpr std::string_view kField = "Field";        // a text entry box
inline constexpr std::string_view kVignette = "Vignette";  // darkened screen edges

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

// Animated looks: an Animator on a UI object or one of its parents (up to the canvas) may carry
// these tracks; the renderer samples them every frame. "alpha" multiplies the colour's alpha of
// everything below it (fades), "scale" grows it about its centre (panels popping open), "offsetX"
// and "offsetY" move it in canvas units (sliding in).
namespace UiTracks {
inline constexpr std::string_view kAlpha = "alpha";
inline constexpr std::string_view kScale = "scale";
inline constexpr std::string_view kOffsetX = "offsetX";
inline constexpr std::string_view kOffsetY = "offsetY";
}  // namespace UiTracks
