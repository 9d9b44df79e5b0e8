/*
 * Covers the path of a synthesised sound from definition to key to file and back. The cache tests
 * store samples, damage or replace the file, and check that loading returns either exactly what
 * was kept or nothing. The key tests check that equal definitions share a key and that changed
 * ones do not. The sound bank tests join the two, using a second cache object on the same folder
 * to see what the bank wrote, and then follow clips made by the background job.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Audio/ClipCache.h"
#include "Platform/Audio/ClipKey.h"
#include "Platform/Audio/SoundBank.h"
#include "tests/Support/PlatformWorld.h"
#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

namespace {

std::string ReadBytes(const std::filesystem::path& file) {
    // Binary mode keeps every byte as stored, which the damage cases rely on when they write the
    // bytes back with one changed.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only the frequency varies, so two calls with the same value build equal but separate
// definitions.
SynthSound Beep(float freq) {
    SynthSound sound;
    SynthLayer layer;
    layer.freq = freq;
    layer.decay = 0.05f;
    sound.layers.push_back(layer);
    return sound;
}

}  // namespace

TEST(ClipCache, AKeptClipReadsBackOnlyWhenItsFileIsWholeAndItsOwn) {
    constexpr uint64_t kKey = 0x1234;
    // The shape is rate, channels and frames: 2 channels of 3 frames need the six samples below.
    const ClipShape shape{48000, 2, 3};
    const std::vector<float> samples{0.1f, -0.2f, 0.3f, -0.4f, 0.5f, -0.6f};
    // A row stores a good clip, applies its damage, then loads with the shape in asked; found
    // tells whether anything may come back.
    struct Case {
        const char* name;
        std::function<void(const ClipCache&)> damage;
        ClipShape asked;
        bool found;
    };
    // The last row asks for 1 channel of 6 frames, as many samples as 2 channels of 3, so
    // comparing sizes alone would wrongly accept it.
    const std::vector<Case> cases{
        {"intact", [](const ClipCache&) {}, shape, true},
        {"missing", [](const ClipCache& cache) { std::filesystem::remove(cache.FileFor(kKey)); }, shape, false},
        {"empty", [](const ClipCache& cache) { WriteTestFile(cache.FileFor(kKey), ""); }, shape, false},
        {"short",
         [](const ClipCache& cache) {
             // A single missing byte stands for a write that was cut off.
             const std::string bytes = ReadBytes(cache.FileFor(kKey));
             WriteTestFile(cache.FileFor(kKey), bytes.substr(0, bytes.size() - 1));
         },
         shape, false},
        {"not a clip file",
         [](const ClipCache& cache) {
             std::string bytes = ReadBytes(cache.FileFor(kKey));
             bytes[0] = 'X';
             WriteTestFile(cache.FileFor(kKey), bytes);
         },
         shape, false},
        {"a sample changed",
         [](const ClipCache& cache) {
             std::string bytes = ReadBytes(cache.FileFor(kKey));
             // Flipping one bit leaves the length and the opening bytes intact, so only a check
             // over the content can notice it.
             bytes[bytes.size() - 2] ^= 0x40;
             WriteTestFile(cache.FileFor(kKey), bytes);
         },
         shape, false},
        {"another key's file under this name",
         [&](const ClipCache& cache) {
             // The file moved here is whole and undamaged but was stored for kKey + 1, so its name
             // alone must not be enough to accept it.
             ASSERT_TRUE(cache.Store(kKey + 1, shape, samples));
             std::filesystem::rename(cache.FileFor(kKey + 1), cache.FileFor(kKey));
         },
         shape, false},
        {"asked at another rate", [](const ClipCache&) {}, {44100, 2, 3}, false},
        {"asked as mono of the same size", [](const ClipCache&) {}, {48000, 1, 6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each row keeps one row's damage away from the next.
        const TemporaryDirectory directory("lanedash-clip-cache");
        const ClipCache cache(directory / "sounds");  // made by the first store
        ASSERT_TRUE(cache.Store(kKey, shape, samples));
        c.damage(cache);
        const std::optional<std::vector<float>> loaded = cache.Load(kKey, c.asked);
        EXPECT_EQ(loaded.has_value(), c.found);
        if (loaded) {
            EXPECT_EQ(*loaded, samples);
        }
        // Whatever was there, storing again leaves a file that reads back, and no temporary beside it.
        ASSERT_TRUE(cache.Store(kKey, c.asked, std::vector<float>(6, 0.25f)));
        // Six values fit each row, because the shapes asked for hold 2 * 3 or 1 * 6 samples.
        EXPECT_EQ(cache.Load(kKey, c.asked), std::vector<float>(6, 0.25f));
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(cache.Folder())) files += entry.is_regular_file();
        // The renamed file replaced the one under kKey, so that row also ends with a single file.
        EXPECT_EQ(files, 1u);
    }
}

TEST(ClipCache, StoringIntoAFolderThatCannotBeMadeFailsQuietly) {
    const TemporaryDirectory directory("lanedash-clip-cache");
    // A regular file stands where a parent folder would have to be, so the cache folder cannot be
    // created below it.
    WriteTestFile(directory / "file", "x");
    const ClipCache cache(directory / "file" / "sounds");
    EXPECT_FALSE(cache.Store(7, {48000, 1, 1}, {0.5f}));
    EXPECT_FALSE(cache.Load(7, {48000, 1, 1}));
}

TEST(ClipKey, EveryPartOfADefinitionAndTheRateChangeTheKey) {
    const SynthSound beep = Beep(440.0f);
    SynthSound louder = beep;
    louder.loudness += 1.0f;
    SynthSound echoed = beep;
    echoed.echoMix = 0.1f;
    // The second definition is built anew: the key must depend on content, or a later launch would
    // never find its files.
    EXPECT_EQ(SoundKey(beep, 48000), SoundKey(Beep(440.0f), 48000));
    EXPECT_NE(SoundKey(beep, 48000), SoundKey(Beep(441.0f), 48000));
    EXPECT_NE(SoundKey(beep, 48000), SoundKey(beep, 44100));
    EXPECT_NE(SoundKey(beep, 48000), SoundKey(louder, 48000));
    EXPECT_NE(SoundKey(beep, 48000), SoundKey(echoed, 48000));

    MusicPiece piece;
    piece.sections.push_back({{MusicTrack{"Lead", {"C4", "-", "."}}}});
    const InstrumentKit kit{{"Lead", beep}};
    MusicPiece otherNote = piece;
    // The copy differs in one step of one track, which must be enough to change the key.
    otherNote.sections[0].tracks[0].steps[0] = "D4";
    // A piece sounds like its instruments, so they are part of its key.
    EXPECT_EQ(MusicKey(piece, kit, 48000), MusicKey(piece, InstrumentKit{{"Lead", Beep(440.0f)}}, 48000));
    EXPECT_NE(MusicKey(piece, kit, 48000), MusicKey(piece, InstrumentKit{{"Lead", Beep(220.0f)}}, 48000));
    // A kit without the named instrument still yields a key, and a different one.
    EXPECT_NE(MusicKey(piece, kit, 48000), MusicKey(piece, InstrumentKit{}, 48000));
    EXPECT_NE(MusicKey(piece, kit, 48000), MusicKey(otherNote, kit, 48000));
}

TEST(SoundBank, ACachedClipIsReadFromTheCacheAndAMissIsSynthesisedAndKept) {
    const TemporaryDirectory directory("lanedash-clip-cache");
    const SynthSound beep = Beep(440.0f);
    // Loading needs the exact shape, so the frame count is computed for the bank's own rate.
    const int frames = static_cast<int>(SynthFrameCount(beep, SoundBank::kSampleRate));
    const ClipCache cache(directory.path);
    const uint64_t key = SoundKey(beep, SoundBank::kSampleRate);

    PlatformWorld world;
    SoundBank& bank = world.Server<SoundBank>();
    bank.UseCache(directory.path);
    bank.DefineSound("Beep", beep);
    const AudioClipPtr made = bank.Find("Beep");
    // Reading the samples is what makes the clip, so this has to come before looking in the cache.
    // Squaring ignores the sign, and a point a quarter of the way in avoids the start, where a
    // wave may cross zero.
    EXPECT_GT(made->Samples()[frames / 4] * made->Samples()[frames / 4], 0.0f);  // synthesised: not silent
    const std::optional<std::vector<float>> kept = cache.Load(key, {SoundBank::kSampleRate, 1, frames});
    ASSERT_TRUE(kept);
    EXPECT_TRUE(std::equal(kept->begin(), kept->end(), made->Samples()));

    // A later launch reads the file rather than synthesising: planted samples come back.
    ASSERT_TRUE(cache.Store(key, {SoundBank::kSampleRate, 1, frames}, std::vector<float>(frames, 0.125f)));
    // A new world has its own bank, so the planted samples can only arrive through the file.
    PlatformWorld later;
    SoundBank& laterBank = later.Server<SoundBank>();
    laterBank.UseCache(directory.path);
    laterBank.DefineSound("Beep", beep);
    EXPECT_EQ(laterBank.Find("Beep")->Samples()[frames / 2], 0.125f);
}

TEST(SoundBank, PreparingAheadMakesEveryClipOnTheBackgroundJob) {
    PlatformWorld world;
    SoundBank& bank = world.Server<SoundBank>();
    bank.DefineSound("AskedEarly", Beep(440.0f));
    bank.DefineSound("NeverAsked", Beep(880.0f));
    bank.DefineInstrument("Lead", Beep(440.0f));
    MusicPiece piece;
    piece.sections.push_back({{MusicTrack{"Lead", {"C4", "E4"}}}});
    bank.DefineMusic("Tune", piece);
    const AudioClipPtr askedEarly = bank.Find("AskedEarly");
    bank.WaitUntilPrepared();  // no job yet: returns at once, and nothing is made
    // Find hands out a clip before its samples exist; the same object is filled by the job later,
    // as the check after PrepareAhead shows.
    EXPECT_FALSE(askedEarly->IsPrepared());

    bank.PrepareAhead();
    bank.WaitUntilPrepared();
    EXPECT_TRUE(askedEarly->IsPrepared());
    EXPECT_TRUE(bank.Find("NeverAsked")->IsPrepared());
    EXPECT_TRUE(bank.Find("Tune")->IsPrepared());

    // Content defined later goes to the job as soon as anything is asked for.
    bank.DefineSound("Later", Beep(660.0f));
    const AudioClipPtr again = bank.Find("AskedEarly");
    bank.WaitUntilPrepared();
    // This clip is first asked for by name after the wait, so finding it prepared shows that the
    // job had already taken it.
    EXPECT_TRUE(bank.Find("Later")->IsPrepared());
}
