#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Platform/Text/TextMeasure.h"

// The game's two fonts loaded in FreeType: the text font (DejaVu Sans: Latin, Greek, Cyrillic and
// the icons' symbols) and the East Asian one (Noto Sans CJK: Hangul, kana, kanji), which fontconfig
// finds. A character neither has falls back to the text font's box. Measuring needs no window, so
// the headless face lays text out with the very metrics the windowed one draws with.
class FontFaces final : public TextMeasure {
public:
    // A glyph's coverage bitmap, valid until the next call that loads a glyph.
    struct Bitmap {
        const unsigned char* pixels = nullptr;
        int width = 0;
        int rows = 0;
        int pitch = 0;
        int left = 0;  // from the pen position to the bitmap's top left (y up)
        int top = 0;
        float advance = 0.0f;
    };

    FontFaces();
    ~FontFaces() override;
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // False with `error` when the text font is missing; the East Asian font is optional.
    bool Load(std::string& error);
    bool Loaded() const;

    float Advance(char32_t codePoint, int pixelSize) override;
    float Kerning(char32_t left, char32_t right, int pixelSize) override;
    LineMetrics Metrics(int pixelSize) override;
    std::optional<Bitmap> Render(char32_t codePoint, int pixelSize);

    static constexpr int kSmallest = 4;
    static constexpr int kLargest = 400;

private:
    struct Faces;
    std::unique_ptr<Faces> faces;
    std::unordered_map<uint64_t, float> advances;
};
