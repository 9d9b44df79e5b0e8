// A run's recording as text: what is written reads back the same, and a file that is not one is
// refused with one line that names it.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "Platform/App/RunRecording.h"
#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

namespace {

using Kind = Input::Event::Kind;

// Fills a recording with values that are easy to lose in text, so that a round trip which returns
// them all shows the format keeps them.
RunRecording Sample() {
    RunRecording recording;
    // The largest 64-bit unsigned value, 2^64 - 1, which a reader going through a signed type or a
    // double would not return.
    recording.seed = 18446744073709551615ULL;
    recording.clock = 1700000000;
    recording.scene = 2;
    recording.screenWidth = 390;
    recording.screenHeight = 844;
    recording.autoplay = true;
    // 0.1f has no exact decimal form, and the name holds spaces, a percent sign, a non-ASCII
    // letter and a line break, each of which could upset a format made of lines and words.
    recording.store = {{"Rings", 250}, {"MusicVolume", 0.1f}, {"UserName", std::string("Ann Lee 100% \xc3\xa9\n")}};
    // Timeline lines have to come back as typed, with the comment and its double spaces.
    recording.timeline = {"3.5 text Ann", "# a comment  with  spaces"};
    // Five equal frames of which only index 1 is changed below. That leaves a run of one, the odd
    // frame and a run of three, the grouping the format test looks for.
    recording.frames.resize(5, RunRecording::Frame{1.0f / 60.0f});
    recording.frames[1].delta = 0.0213456f;
    recording.frames[1].resize = std::pair{1280, 720};
    recording.frames[1].events = {{Kind::KeyDown, Key::Left},
                                  {Kind::KeyUp, Key::Left},
                                  {Kind::PointerDown, Key::None, 0, {10.25f, 700.5f}},
                                  {Kind::TouchMove, Key::None, 3, {-1.0f, 1e-7f}},
                                  {Kind::Text, Key::None, 0, {}, "a b%c"},
                                  {Kind::Device, Key::None, 2, {}}};
    return recording;
}

// Sizes are asserted before elements are indexed. A failed ASSERT leaves only this helper, not the
// test that called it, though the test still counts as failed.
void ExpectSame(const RunRecording& a, const RunRecording& b) {
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.clock, b.clock);
    EXPECT_EQ(a.scene, b.scene);
    EXPECT_EQ(a.screenWidth, b.screenWidth);
    EXPECT_EQ(a.screenHeight, b.screenHeight);
    EXPECT_EQ(a.autoplay, b.autoplay);
    ASSERT_EQ(a.store.size(), b.store.size());
    for (size_t i = 0; i < a.store.size(); ++i) {
        EXPECT_EQ(a.store[i].key, b.store[i].key);
        EXPECT_EQ(a.store[i].value, b.store[i].value) << a.store[i].key;
    }
    EXPECT_EQ(a.timeline, b.timeline);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (size_t i = 0; i < a.frames.size(); ++i) {
        EXPECT_EQ(a.frames[i].delta, b.frames[i].delta) << "frame " << i;  // exactly: the run depends on it
        EXPECT_EQ(a.frames[i].resize, b.frames[i].resize);
        ASSERT_EQ(a.frames[i].events.size(), b.frames[i].events.size());
        for (size_t e = 0; e < a.frames[i].events.size(); ++e) {
            const Input::Event& x = a.frames[i].events[e];
            const Input::Event& y = b.frames[i].events[e];
            EXPECT_EQ(x.kind, y.kind);
            EXPECT_EQ(x.key, y.key);
            EXPECT_EQ(x.fingerId, y.fingerId);
            // Positions are compared for exact equality too, so 1e-7f must not be rounded to zero
            // on the way.
            EXPECT_EQ(x.position.x, y.position.x);
            EXPECT_EQ(x.position.y, y.position.y);
            EXPECT_EQ(x.text, y.text);
        }
    }
}

TEST(RunRecording, WhatIsWrittenReadsBackExactly) {
    const RunRecording recording = Sample();
    const std::string text = FormatRecording(recording);
    // Frames alike are one line; a frame with events has its own.
    EXPECT_NE(text.find("\nframes 1 0.0166666675\nframe 0.0213456"), std::string::npos) << text;
    EXPECT_NE(text.find("\nframes 3 0.0166666675\nend\n"), std::string::npos) << text;
    auto read = ParseRecording(text, "run.txt");
    // When the variant does not hold a recording it holds the error text. The streamed get runs
    // only if the assertion fails, so it cannot throw on success.
    ASSERT_TRUE(std::holds_alternative<RunRecording>(read)) << std::get<std::string>(read);
    ExpectSame(recording, std::get<RunRecording>(read));

    // The same round trip again through a real file, which also covers the writer and the loader.
    const TemporaryDirectory dir;
    std::string error;
    ASSERT_TRUE(WriteRecording(dir / "run.txt", recording, error)) << error;
    auto loaded = LoadRecording(dir / "run.txt");
    ASSERT_TRUE(std::holds_alternative<RunRecording>(loaded)) << std::get<std::string>(loaded);
    ExpectSame(recording, std::get<RunRecording>(loaded));
}

TEST(RunRecording, AFileThatIsNotOneIsRefusedWithOneLineNamingIt) {
    const std::string good = FormatRecording(Sample());
    // Cuts the sample just before its second frame. What remains is well formed line by line and
    // lacks only the closing "end", so the missing end alone must give it away.
    const std::string cut = good.substr(0, good.find("frame 0.02"));
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"", "run.txt is not a Lanedash run recording"},
        {"SQLite format 3\n", "run.txt is not a Lanedash run recording"},
        {"# only a comment\n", "run.txt is not a Lanedash run recording"},
        {"lanedash-recording 2\nend\n", "run.txt is a run recording of version 2; this game reads version 1"},
        {cut, "run.txt ends before its \"end\" line: it was cut short"},
        {"lanedash-recording 1\nseed seven\nend\n", "run.txt line 2: cannot read \"seed seven\""},
        {"lanedash-recording 1\nevent key-down Left\nend\n", "run.txt line 2: cannot read \"event key-down Left\""},
        {"lanedash-recording 1\nframe 0.1\nevent key-down Nope\nend\n",
         "run.txt line 3: cannot read \"event key-down Nope\""},
        {"lanedash-recording 1\nstore string Name bad%zz\nend\n",
         "run.txt line 2: cannot read \"store string Name bad%zz\""},
        {"lanedash-recording 1\nframes -1 0.1\nend\n", "run.txt line 2: cannot read \"frames -1 0.1\""},
        // A damaged count is refused before anything is made of it.
        {"lanedash-recording 1\nframes 99999999999 0.1\nend\n",
         "run.txt line 2: cannot read \"frames 99999999999 0.1\""},
    };
    for (const auto& c : cases) {
        auto read = ParseRecording(c.text, "run.txt");
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.line;
        EXPECT_EQ(std::get<std::string>(read), c.line);
    }
    const TemporaryDirectory dir;
    // A file that cannot be read gets a message of its own with the full path, distinct from those
    // about bad content.
    auto missing = LoadRecording(dir / "none.txt");
    ASSERT_TRUE(std::holds_alternative<std::string>(missing));
    EXPECT_EQ(std::get<std::string>(missing), "cannot read recording " + (dir / "none.txt").string());
}

}  // namespace
