#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Text/FontFaces.h"
#include "Platform/Text/TextMeasure.h"

// Glyphs of the game's fonts rasterised at the exact pixel size they are drawn at, packed into one
// single-channel texture.
class GlyphAtlas final : public TextMeasure {
public:
    struct Glyph {
        Vector2 uvMin{0.0f}, uvMax{0.0f};
        glm::ivec2 size{0};  // bitmap pixels
        glm::ivec2 bearing{0};  // from the pen position to the bitmap's top left (y up)
        float advance = 0.0f;  // pixels
        bool drawable = false;  // false: space or the atlas was full
    };
    GlyphAtlas();
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Loads both fonts and makes the texture; false with `error` when the text font is missing.
    bool Init(std::string& error);

    const Glyph& Get(char32_t codePoint, int pixelSize);
    // The pen advance alone, for measuring without rasterising.
    float Advance(char32_t codePoint, int pixelSize) override;
    float Kerning(char32_t left, char32_t right, int pixelSize) override;
    LineMetrics Metrics(int pixelSize) override;

    // Sends newly rasterised glyphs to the texture; call before drawing with it.
    void Upload();
    unsigned Texture() const { return texture; }
    // When the atlas filled up, it starts over empty at the next frame.
    void BeginFrame();

    static constexpr int kSize = 2048;

private:
    bool Place(glm::ivec2 size, glm::ivec2& at);
    void Clear();

    FontFaces fonts;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::vector<uint8_t> pixels;
    unsigned texture = 0;
    glm::ivec2 shelf{1, 1};  // pen of the current shelf
    int shelfHeight = 0;
    int dirtyTop = kSize, dirtyBottom = 0;
    bool full = false;
};
