// Drives the built lanedash executable with its window: offscreen for pictures, under Xvfb with
// xdotool for real key presses.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/Support/ChildProcess.h"
#include "tests/Support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // Share of the pixels in the region (fractions of the picture) that pass the test.
    template <class Test>
    double Share(double x0, double y0, double x1, double y1, Test test) const {
        int passed = 0, total = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                passed += test(At(x, y)) ? 1 : 0;
                ++total;
            }
        }
        return total ? static_cast<double>(passed) / total : 0.0;
    }
};

Picture Load(const fs::path& path) {
    Picture picture;
    int channels = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3)) {
        picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
        stbi_image_free(data);
    }
    return picture;
}

bool Sky(const Rgb& c) { return c.b > 200 && c.b > c.r + 30; }
// Skin of the runner's face and hands: warm, light, red above green above blue.
bool Skin(const Rgb& c) { return c.r > 170 && c.r > c.g + 15 && c.g > c.b + 10 && c.b > 60; }

// The executable under test; LANEDASH_EXECUTABLE in the environment points at another build.
std::string Executable() {
    const char* chosen = std::getenv("LANEDASH_EXECUTABLE");
    return chosen && *chosen ? chosen : LANEDASH_EXECUTABLE;
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// How long a wait on another process may take before the test gives up: generous, so a busy
// machine only makes the test slower, never fail; a wait ends as soon as its condition holds.
constexpr int kPatienceSeconds = 60;

// Whether the file, written as things happen (the game's trace), comes to hold `text`.
bool FileComesToHold(const fs::path& path, std::string_view text) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(kPatienceSeconds);
    while (ReadText(path).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The output's first line, once it has one; empty when it has none.
std::string FirstLine(const std::string& output) {
    const size_t end = output.find('\n');
    return end == std::string::npos ? std::string() : output.substr(0, end);
}

// Xvfb on a display number it finds free itself, so parallel tests never meet. It writes the
// number once it takes connections, which is when the display is ready. Stopped with the object.
class VirtualDisplay {
public:
    VirtualDisplay()
        : server({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {}),
          number(FirstLine(server.OutputUntil("\n", kPatienceSeconds))) {}
    ~VirtualDisplay() { server.Signal(SIGTERM); }  // lets it remove its socket and lock file
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Ready() const { return !number.empty(); }
    std::string Name() const { return ":" + number; }

private:
    ChildProcess server;
    const std::string number;
};

int Xdotool(const VirtualDisplay& display, const std::string& arguments) {
    return std::system(("timeout " + std::to_string(kPatienceSeconds) + " env DISPLAY=" + display.Name() +
                        " xdotool " + arguments + " >/dev/null 2>&1")
                           .c_str());
}

class Windowed : public ::testing::Test {
protected:
    std::string Command(const std::string& environment, const std::string& arguments) const {
        return "XDG_DATA_HOME='" + dir.string() + "' XDG_CONFIG_HOME='" + dir.string() + "' XDG_CACHE_HOME='" +
               dir.string() + "' SDL_AUDIODRIVER=dummy " + environment + " '" + Executable() + "' --store '" +
               (dir / "store.db").string() + "' " + arguments + " 2>'" + (dir / "stderr.txt").string() + "'";
    }
    int Run(const std::string& environment, const std::string& arguments) const {
        const int status = std::system(Command(environment, arguments).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Stderr() const { return ReadText(dir / "stderr.txt"); }
    // Until the executable is built with its window, there is nothing to drive here.
    bool Headless() const { return Stderr().find("this build has no window") != std::string::npos; }

    // Plays the run scene in a window on the display (its trace in trace.jsonl): once the runner
    // runs, Escape pauses the run, so nothing ends it before the dump, and Right picks the right
    // lane. Then the game is asked to leave, and writes its dump and whatever else it was asked
    // for. Its exit code is not looked at: under the sanitizers the leak check fails it over what
    // the system's libraries leave behind. Empty, or what went wrong.
    std::string PlayEscapeRight(const VirtualDisplay& display, const std::string& arguments) const {
        const fs::path trace = dir / "trace.jsonl";
        // No time limit of its own beyond a cap for when this test itself is killed: the game runs
        // until it is asked to leave.
        ChildProcess game({"sh", "-c",
                           "exec env " + Command("DISPLAY=" + display.Name() + " SDL_VIDEODRIVER=x11",
                                                 "--scene 2 --seed 3 --seconds 600 --trace '" + trace.string() +
                                                     "' " + arguments)},
                          {});
        const std::string window = [&] {
            ChildProcess search({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Lanedash"},
                                {"DISPLAY=" + display.Name()});
            return FirstLine(search.OutputUntil("\n", kPatienceSeconds));
        }();
        if (window.empty()) return "no game window appeared\n" + Stderr();
        // The runner's first sound (a footstep) says it runs.
        if (!FileComesToHold(trace, "\"object\":\"Runner")) return "the runner never ran\n" + Stderr();
        if (Xdotool(display, "windowfocus --sync " + window) != 0) return "xdotool could not focus the window";
        if (Xdotool(display, "key --window " + window + " Escape Right") != 0) return "xdotool could not press keys";
        // The keys arrive in order, so once the lane change is heard the game has taken both.
        if (!FileComesToHold(trace, "\"clip\":\"LaneChange\"")) return "Right did not reach the runner\n" + Stderr();
        game.Signal(SIGTERM);
        return {};
    }

    // A fresh directory of this test's own, so nothing another run left behind is ever read.
    const TemporaryDirectory scratch{"lanedash-render-e2e"};
    const fs::path dir = scratch.path;
};

bool HasTool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

TEST_F(Windowed, RunSceneScreenshotShowsSkyTrackAndRunner) {
    const fs::path png = dir / "run.png";
    const int code =
        Run("SDL_VIDEODRIVER=offscreen", "--scene 2 --seed 7 --screenshot '" + png.string() + "' --frames 40");
    if (Headless()) GTEST_SKIP() << "lanedash was built without its window";
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_TRUE(fs::exists(png)) << "no screenshot written";
    const Picture picture = Load(png);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);

    // Not blank: the picture has many colours.
    const Rgb first = picture.At(0, 0);
    EXPECT_LT(
        picture.Share(0, 0, 1, 1, [&](const Rgb& c) { return c.r == first.r && c.g == first.g && c.b == first.b; }),
        0.5);
    // Sky across the top.
    EXPECT_GT(picture.Share(0.0, 0.0, 1.0, 0.12, Sky), 0.8);
    // The track fills the bottom middle: none of it is sky, and most of it is one surface (the
    // commonest colour there, give or take the shading; lane lines and dust are the rest).
    EXPECT_EQ(picture.Share(0.3, 0.9, 0.7, 1.0, Sky), 0.0);
    std::map<int, int> counts;
    for (int y = picture.height * 9 / 10; y < picture.height; ++y) {
        for (int x = picture.width * 3 / 10; x < picture.width * 7 / 10; ++x) {
            const Rgb c = picture.At(x, y);
            ++counts[(c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16];
        }
    }
    const int common = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                           return a.second < b.second;
                       })->first;
    const Rgb track{(common / 256) * 16 + 8, ((common / 16) % 16) * 16 + 8, (common % 16) * 16 + 8};
    EXPECT_GT(picture.Share(0.3, 0.9, 0.7, 1.0,
                            [&](const Rgb& c) {
                                return std::abs(c.r - track.r) + std::abs(c.g - track.g) + std::abs(c.b - track.b) < 60;
                            }),
              0.6);
    // The runner stands in the middle, seen from behind and above: its skin shows on arms and neck.
    EXPECT_GT(picture.Share(0.4, 0.45, 0.6, 0.85, Skin), 0.002);
}

TEST_F(Windowed, BenchFramesPrintsOneLineOfFigures) {
    const fs::path out = dir / "bench.txt";
    const int code = Run("SDL_VIDEODRIVER=offscreen", "--scene 2 --bench-frames 30 >'" + out.string() + "'");
    if (Headless()) GTEST_SKIP() << "lanedash was built without its window";
    ASSERT_EQ(code, 0) << Stderr();
    std::ifstream file(out);
    std::string line, last;
    while (std::getline(file, line)) last = line;
    std::istringstream words(last);
    std::string frames, p50, p99, max, draws, triangles, floor, ratio;
    long count = 0, drawCalls = 0, triangleCount = 0;
    double p50ms = 0, p99ms = 0, maxms = 0, floorms = 0, ratioValue = 0;
    words >> frames >> count >> p50 >> p50ms >> p99 >> p99ms >> max >> maxms >> draws >> drawCalls >> triangles >>
        triangleCount >> floor >> floorms >> ratio >> ratioValue;
    EXPECT_EQ(frames, "frames");
    EXPECT_EQ(count, 30);
    EXPECT_EQ(p50, "p50_ms");
    EXPECT_EQ(triangles, "triangles");
    EXPECT_GT(p50ms, 0.0);
    EXPECT_LE(p50ms, p99ms);
    EXPECT_LE(p99ms, maxms);
    EXPECT_GT(drawCalls, 3);
    EXPECT_LE(drawCalls, 150);
    EXPECT_GT(triangleCount, 1000);
    EXPECT_EQ(floor, "floor_ms") << "the empty frame on the same window";
    EXPECT_GT(floorms, 0.0);
    EXPECT_EQ(ratio, "ratio");
    // Each figure is printed rounded: two decimals for the times, one for the ratio.
    const double rounding = 0.05 + ratioValue * (0.005 / floorms + 0.005 / p50ms);
    EXPECT_NEAR(ratioValue, p50ms / floorms, rounding) << "the median frame over the empty one";
    // The slowest frames, slowest first: the first of them is the maximum.
    std::string slowest, worst;
    words >> slowest >> worst;
    EXPECT_EQ(slowest, "slowest");
    long worstFrame = 0;
    double worstMs = 0;
    ASSERT_EQ(std::sscanf(worst.c_str(), "%ld:%lf", &worstFrame, &worstMs), 2) << worst;
    EXPECT_GE(worstFrame, 1);
    EXPECT_LE(worstFrame, 30);
    EXPECT_NEAR(worstMs, maxms, 0.051);
    EXPECT_EQ(std::count(worst.begin(), worst.end(), ','), 2) << "three frames";
}

TEST_F(Windowed, BenchStartupEndsAtTheFirstFrameAndSaysWhereTheTimeWent) {
    const fs::path out = dir / "startup.txt";
    const fs::path dump = dir / "dump.json";
    const int code =
        Run("SDL_VIDEODRIVER=offscreen", "--bench-startup --dump '" + dump.string() + "' >'" + out.string() + "'");
    if (Headless()) GTEST_SKIP() << "lanedash was built without its window";
    ASSERT_EQ(code, 0) << Stderr();
    std::ifstream file(out);
    std::string line;
    std::getline(file, line);
    std::istringstream words(line);
    std::string name;
    double whole = 0, parts = 0, value = 0;
    words >> name >> whole;
    EXPECT_EQ(name, "first_frame_ms");
    for (const char* expected : {"window_ms", "renderer_ms", "game_ms", "frame_ms"}) {
        words >> name >> value;
        EXPECT_EQ(name, expected);
        EXPECT_GE(value, 0.0) << name;
        parts += value;
    }
    EXPECT_GT(whole, 0.0);
    EXPECT_NEAR(parts, whole, 0.25) << "the spans follow one another and make up the whole";
    std::ifstream dumped(dump);
    EXPECT_EQ(nlohmann::json::parse(dumped, nullptr, false).value("frames", -1), 1) << "ends after the first frame";
}

TEST_F(Windowed, NoDisplayExitsWithOneLinePointingToHeadless) {
    const int code = Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--scene 2 --frames 5");
    if (Headless()) GTEST_SKIP() << "lanedash was built without its window";
    EXPECT_NE(code, 0);
    const std::string text = Stderr();
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(Windowed, KeyPressUnderXvfbChangesTheLane) {
    if (!HasTool("Xvfb") || !HasTool("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    Run("SDL_VIDEODRIVER=offscreen", "--scene 0 --frames 1 --screenshot '" + (dir / "probe.png").string() + "'");
    if (Headless()) GTEST_SKIP() << "lanedash was built without its window";
    const VirtualDisplay display;
    ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
    const fs::path dump = dir / "dump.json";
    ASSERT_EQ(PlayEscapeRight(display, "--dump '" + dump.string() + "'"), "");
    ASSERT_TRUE(fs::exists(dump)) << Stderr();
    std::ifstream file(dump);
    const nlohmann::json world = nlohmann::json::parse(file);
    ASSERT_FALSE(world["runner"].is_null()) << "the runner did not survive until the dump";
    EXPECT_EQ(world["runner"]["desiredLane"].get<int>(), 2);
    EXPECT_EQ(world["runner"]["timeScale"].get<float>(), 0.0f) << "Escape paused the run";
}

// A run played in the window, with real key presses and real frame times, is recorded; played
// again, headless or in a window, it ends the same.
TEST_F(Windowed, ARunPlayedInTheWindowReplaysHeadlessAndInTheWindowToTheSameEnd) {
    if (!HasTool("Xvfb") || !HasTool("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    Run("SDL_VIDEODRIVER=offscreen", "--scene 0 --frames 1 --screenshot '" + (dir / "probe.png").string() + "'");
    if (Headless()) GTEST_SKIP() << "lanedash was built without its window";
    const VirtualDisplay display;
    ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
    const fs::path played = dir / "played.json";
    const fs::path recording = dir / "run.txt";
    ASSERT_EQ(PlayEscapeRight(display, "--dump '" + played.string() + "' --record '" + recording.string() + "'"), "");
    ASSERT_TRUE(fs::exists(played)) << Stderr();
    ASSERT_TRUE(fs::exists(recording)) << Stderr();
    const std::string savedGame = ReadText(dir / "store.db");

    const fs::path replayed = dir / "replayed.json";
    ASSERT_EQ(Run("", "--headless --replay '" + recording.string() + "' --dump '" + replayed.string() + "'"), 0)
        << Stderr();
    // And in a window again (offscreen), where the viewer's own input is not the run's.
    const fs::path rewatched = dir / "rewatched.json";
    ASSERT_EQ(Run("SDL_VIDEODRIVER=offscreen", "--replay '" + recording.string() + "' --dump '" + rewatched.string() + "'"),
              0)
        << Stderr();
    std::ifstream playedFile(played);
    const nlohmann::json a = nlohmann::json::parse(playedFile);
    ASSERT_FALSE(a["runner"].is_null());
    EXPECT_EQ(a["runner"]["desiredLane"].get<int>(), 2);
    for (const fs::path& again : {replayed, rewatched}) {
        std::ifstream file(again);
        const nlohmann::json b = nlohmann::json::parse(file);
        EXPECT_EQ(b["frames"], a["frames"]) << again;
        EXPECT_EQ(b["runner"]["score"], a["runner"]["score"]) << again;
        EXPECT_EQ(b["runner"]["rings"], a["runner"]["rings"]) << again;
        EXPECT_EQ(b["runner"]["position"], a["runner"]["position"]) << again;  // the distance run, and the lane
        EXPECT_EQ(b["runner"]["timeScale"], a["runner"]["timeScale"]) << again;  // paused as it was
        EXPECT_EQ(b["store"], a["store"]) << again;
        EXPECT_EQ(b["ui"]["texts"], a["ui"]["texts"]) << again;  // laid out on the screen it had
    }
    EXPECT_EQ(ReadText(dir / "store.db"), savedGame) << "a replay wrote to the saved game";
}
