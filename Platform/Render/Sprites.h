#pragma once
#include <string_view>

// The shapes an Image can name in its `sprite`, drawn in the image's rectangle and tinted by its
// colour. An empty sprite is a plain rectangle of the colour (fades, backdrops); "glyph:<characters>"
// draws those characters as large as the rectangle allows; other names are the pictures of the
// SpriteRegistry (white keeps their own colours), and an unknown name draws a Panel and logs once.
namespace Sprites {

inline constexpr std::string_view kPanel = "Panel";  // rounded, soft top-to-bottom gradient, drop shadow
inline constexpr std::string_view kButton = "Button";  // raised rounded button; pressed and disabled looks
inline constexpr std::string_view kPill = "Pill";  // fully rounded ends
inline constexpr std::string_view kCircle = "Circle";
inline constexpr std::string_view kFrame = "Frame";  // rounded outline only
inline constexpr std::string_view kGradient = "Gradient";  // the colour at the top, darker at the bottom
inline constexpr std::string_view kField = "Field";  // a text entry box
inline constexpr std::string_view kVignette = "Vignette";  // darkened screen edges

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
