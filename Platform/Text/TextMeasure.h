#pragma once

// How tall a line of text is at a pixel size, in pixels.
struct LineMetrics {
    float ascender = 0.0f;  // above the baseline
    float descender = 0.0f;  // below it (positive)
    float lineHeight = 0.0f;
};

// What laying text out needs to know of a font: pen advances, kerning and line heights at a pixel
// size. The fonts themselves implement it; tests give every letter a fixed width.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float Advance(char32_t codePoint, int pixelSize) = 0;
    virtual float Kerning(char32_t left, char32_t right, int pixelSize) = 0;
    virtual LineMetrics Metrics(int pixelSize) = 0;
};
