/*
 * Drives the menu's two volume sliders and checks what follows from a position: the mixer level in
 * decibels, the icon and the stored value. Each test fills the store if it needs to, opens the
 * menu, which reads the store, and then looks at the scene and the mixer.
 */
#include "Assets/Scripts/AudioSettings.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

class AudioSettingsTest : public ::testing::Test {
protected:
    void OpenMenu() {
        game.Launch(1);
        game.Step();
    }
    // Reads the level back from the mixer itself, so a test sees what is applied to the sound and
    // not only what the slider shows.
    float Level(std::string_view parameter) { return *game.world.Server<AudioServer>().Mixer().GetFloat(parameter); }
    Slider& SliderNamed(std::string_view name) { return *game.FindAny(name)->GetComponent<Slider>(); }
    std::string Icon(std::string_view name) { return game.FindAny(name)->GetComponent<Image>()->sprite; }

    FlowTestWorld game;
};

TEST_F(AudioSettingsTest, AnEmptyStoreStartsBothSlidersHalfWayAtAboutMinus6Decibels) {
    OpenMenu();
    EXPECT_FLOAT_EQ(SliderNamed("MusicSlider").value(), 0.5f);
    EXPECT_FLOAT_EQ(SliderNamed("SoundSlider").value(), 0.5f);
    // The level is 20 * log10(position): log10(0.5) is -0.30103, which gives -6.0206.
    EXPECT_NEAR(Level("MusicVolume"), -6.0206f, 1e-3f);
    EXPECT_NEAR(Level("SoundVolume"), -6.0206f, 1e-3f);
    EXPECT_EQ(Icon("MusicIcon"), "Music");
}

struct LevelCase {
    float position;
    float decibels;
    bool muted;
};

TEST_F(AudioSettingsTest, APositionBecomesItsLevelItsIconAndItsStoredValue) {
    // By the same formula 0.1 gives -20 and 0.0001 gives -80. Only that lowest position counts as
    // muted: 0.00011 is just above it and keeps the normal icon.
    const LevelCase cases[] = {
        {1.0f, 0.0f, false},         {0.5f, -6.0206f, false}, {0.1f, -20.0f, false}, {0.0001f, -80.0f, true},
        {0.00011f, -79.172f, false}, {0.0f, -80.0f, true},  // below the range: held at its lower end
    };
    OpenMenu();
    for (const LevelCase& level : cases) {
        SCOPED_TRACE(level.position);
        SliderNamed("MusicSlider").SetValue(level.position);
        SliderNamed("SoundSlider").SetValue(level.position);
        EXPECT_NEAR(Level("MusicVolume"), level.decibels, 1e-2f);
        EXPECT_NEAR(Level("SoundVolume"), level.decibels, 1e-2f);
        EXPECT_EQ(Icon("MusicIcon"), level.muted ? "MusicOff" : "Music");
        EXPECT_EQ(Icon("SoundIcon"), level.muted ? "SoundOff" : "Sound");
        // Compared with the slider's own value and not with level.position, because a position of
        // 0 is raised to the lower end before it is stored.
        EXPECT_FLOAT_EQ(game.saved().Get(SavedKeys::MusicSlider), SliderNamed("MusicSlider").value());
        EXPECT_FLOAT_EQ(game.saved().Get(SavedKeys::SoundSlider), SliderNamed("SoundSlider").value());
    }
}

TEST_F(AudioSettingsTest, TheStoredPositionsAreRestoredAndAppliedWhenTheMenuStarts) {
    // Both values must be in the store before the menu opens, since they are applied as it starts.
    game.saved().Set(SavedKeys::MusicSlider, 0.1f);
    game.saved().Set(SavedKeys::SoundSlider, 0.0001f);
    OpenMenu();
    EXPECT_FLOAT_EQ(SliderNamed("MusicSlider").value(), 0.1f);
    EXPECT_NEAR(Level("MusicVolume"), -20.0f, 1e-3f);
    EXPECT_NEAR(Level("SoundVolume"), -80.0f, 1e-3f);
    EXPECT_EQ(Icon("SoundIcon"), "SoundOff");
}

}  // namespace
