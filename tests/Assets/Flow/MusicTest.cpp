// The music player that lives across scenes: each scene's music, and the fade into the game-over
// music at the end of a run.
#include "Assets/Prefabs/LaunchPrefabs.h"
#include "Assets/Scripts/AudioManager.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/SoundBank.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

class MusicTest : public ::testing::Test {
protected:
    // Both accessors go through the shared instance on each call, so a scene with a music player
    // must be loaded before they are used.
    AudioManager& music() { return *AudioManager::instance.Target(); }
    AudioSource& source() { return *music().audioSource.Get(); }
    // This names the clip the source holds, whether or not it is sounding, which is why tests also
    // ask isPlaying. Without a clip it is empty.
    std::string Playing() { return source().clip ? source().clip->name() : ""; }
    AudioClipPtr Clip(std::string_view name) { return game.world.Server<SoundBank>().Get(name); }

    FlowTestWorld game;
};

TEST_F(MusicTest, TheRunMusicPlaysOnAcrossTheReloadOfARevive) {
    game.StartRun();
    EXPECT_EQ(Playing(), "RunMusic");
    EXPECT_TRUE(source().isPlaying());
    game.KillRunner();
    game.RunSeconds(1.5f);
    ASSERT_TRUE(game.Click("ReviveHeartButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.ScenesLoaded().size() == 2; }, 3.0f));
    game.Step(2);
    EXPECT_EQ(Playing(), "RunMusic");
    // The clip's name would be the same after a restart, so only the number of times it was
    // started can tell the two apart.
    EXPECT_EQ(game.CountSound("RunMusic"), 1);  // never restarted
}

TEST_F(MusicTest, GameOverFadesTheMusicOutOverThreeQuartersOfASecondIntoTheGameOverMusic) {
    game.StartRun();
    // The volume is set to a known value so that the end of the test can tell a restored volume
    // from a faded one.
    source().SetVolume(0.5f);
    game.KillRunner();
    game.RunSeconds(5.5f);
    ASSERT_TRUE(game.Shown("ResultsScreen"));
    // The fade begins when the results open. After 0.65 s of its 0.75 s the old music is still on
    // but quieter; 0.15 s more makes 0.80 s, past the switch.
    game.RunSeconds(0.65f);
    EXPECT_EQ(Playing(), "RunMusic");
    EXPECT_GT(source().volume(), 0.0f);
    EXPECT_LT(source().volume(), 0.5f);
    game.RunSeconds(0.15f);
    EXPECT_EQ(Playing(), "GameOverMusic");
    EXPECT_FLOAT_EQ(source().volume(), 0.5f);
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(MusicTest, ASilentSourceSwitchesToTheGameOverMusicAtOnce) {
    game.Launch(1);
    game.Step();
    music().ChangeMusic(Clip("RunMusic"));
    source().SetVolume(0.0f);
    // With nothing to fade, the switch must happen inside this call: no frame runs before the
    // checks, and the volume stays at zero.
    music().FadeToGameOverMusic();
    EXPECT_EQ(Playing(), "GameOverMusic");
    EXPECT_EQ(source().volume(), 0.0f);
}

// Music asked for while the run music fades into the game-over music: another scene's music
// (leaving for the menu), or the run music itself ("Run again" pressed during the fade).
class MusicDuringTheFade : public MusicTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MusicDuringTheFade, ReplacesTheFadeAtTheFormerVolume) {
    game.Launch(1);
    game.Step();
    music().ChangeMusic(Clip("RunMusic"));
    source().SetVolume(0.8f);
    music().FadeToGameOverMusic();
    game.RunSeconds(0.3f);
    // At 0.3 s the fade has already lowered the volume, so the new music must get back the 0.8
    // from before the fade, not the current level. For "RunMusic" the clip asked for is the one
    // still playing, and the fade must be dropped all the same.
    music().ChangeMusic(Clip(GetParam()));
    EXPECT_EQ(Playing(), GetParam());
    EXPECT_FLOAT_EQ(source().volume(), 0.8f);
    // Another second goes well past the fade's end, where a fade still running would bring in the
    // game-over music.
    game.RunSeconds(1.0f);
    EXPECT_EQ(Playing(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Music, MusicDuringTheFade, ::testing::Values("MenuMusic", "RunMusic"));

TEST_F(MusicTest, ALaterMusicPlayerStandsDownAndTheFirstKeepsPlaying) {
    game.StartRun();
    AudioManager* first = &music();
    game.world.Instantiate(kMusicPlayerTemplate, Vectors::zero, kIdentityRotation);
    // The extra player gets one frame to remove itself; the shared instance must still be the very
    // same object.
    game.Step();
    EXPECT_EQ(&music(), first);
    EXPECT_EQ(game.world.FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(Playing(), "RunMusic");
    EXPECT_TRUE(source().isPlaying());
}

}  // namespace
