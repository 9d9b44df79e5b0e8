// The run's counters read against the brightest things behind them: at least 4.5:1 (the
// contrast asked of text) over the sky and over snow, as they are drawn with their plates.
#include <cmath>
#include <string>

#include "Platform/UI/Text.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
float Luminance(const Color& c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
Color Over(const Color& top, const Color& under) {
    const auto mix = [&](float a, float b) { return a * top.a + b * (1.0f - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1.0f};
}
float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

const Color kBrightSky{204.0f / 255.0f, 224.0f / 255.0f, 250.0f / 255.0f, 1.0f};
const Color kSnow{1.0f, 1.0f, 1.0f, 1.0f};

TEST(HudContrastTest, EveryCounterReadsOverSkyAndSnowInBothHuds) {
    for (const int highContrast : {0, 1}) {
        SCOPED_TRACE(highContrast);
        FlowTestWorld game;
        game.saved().Set(SavedKeys::HighContrastHud, highContrast);
        game.StartRun();
        for (const char* counter : {"ScoreText", "RingsText", "GemsOwnedText", "HeartsOwnedText"}) {
            const Text& text = *game.FindAny(counter)->GetComponent<Text>();
            for (const Color& behind : {kBrightSky, kSnow}) {
                const Color plate = Over(text.plate, behind);
                EXPECT_GE(Contrast(text.color, plate), 4.5f) << counter;
            }
        }
    }
}

}  // namespace
