/*
 * Turns the command line into LaunchOptions and produces the version and help texts.
 * GameCommandLine declares every option once, and parsing, version and help each build their
 * parser from it, so the option list in the help follows the declarations. Each option carries a
 * callback that writes straight into the LaunchOptions it was built with and, where it takes a
 * value, returns false to refuse it. Rules that span two options are checked after parsing, since
 * a callback sees only its own value.
 */
#include "Platform/App/CommandLine.h"

#include <cstdio>
#include <string_view>

#include "Platform/Core/CommandLineParser.h"
#include "Platform/Core/ParseNumber.h"

namespace {

// Splits at the first 'x', so "1280x720" gives 1280 and 720. Each side must be from 1 to 16384,
// and the outputs are written only once both pass, so a refused text leaves them as they were.
bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const std::optional<int> w = ParseNumber<int>(text.substr(0, x));
    const std::optional<int> h = ParseNumber<int>(text.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384) return false;
    width = *w;
    height = *h;
    return true;
}

bool ParseRect(std::string_view text, std::array<float, 4>& rect) {
    size_t start = 0;
    for (size_t i = 0; i < 4; ++i) {
        const size_t comma = text.find(',', start);
        // A comma must follow each of the first three numbers and none the fourth: "1,2,3" fails
        // at i = 2, where the comma is missing, and "1,2,3,4,5" at i = 3, where there is one too
        // many.
        if ((comma == std::string_view::npos) != (i == 3)) return false;
        // For the last number `comma` is npos, so the count is huge and substr cuts it to the rest
        // of the text.
        const std::optional<float> value = ParseNumber<float>(text.substr(start, comma - start));
        if (!value) return false;
        rect[i] = *value;
        start = comma + 1;
    }
    // The position may be negative or zero, but the size must be positive. By now `rect` is
    // already filled, so the caller must ignore it on false.
    return rect[2] > 0.0f && rect[3] > 0.0f;
}

// A whole number of at least `least` into `into`.
template <class Number>
CommandLineParser::Apply WholeNumber(std::optional<Number>& into, Number least) {
    // The returned function runs after this call has ended: `least` is copied into it, while
    // `into` is held by reference and must outlive it. Being an optional, `into` can tell a given
    // 0 from no value at all.
    return [&into, least](const std::string& v) {
        const std::optional<Number> n = ParseNumber<Number>(v);
        if (!n || *n < least) return false;
        into = *n;
        return true;
    };
}

CommandLineParser::Apply Path(std::filesystem::path& into) {
    return [&into](const std::string& v) {
        into = v;
        return !v.empty();
    };
}

// The game's options, writing into `o`; the parser lives no longer than `o`.
CommandLineParser GameCommandLine(LaunchOptions& o) {
    CommandLineParser line("lanedash", ProjectVersion());
    line.Flag("--headless", "no window, fixed time step, silent audio that records what it plays",
              [&o] { o.headless = true; });
    line.Option("--scene", "N", "start as a launch does, then load build index N instead of the loading scene",
                "a build index (0 or more)", WholeNumber(o.scene, 0));
    line.Option("--store", "FILE", "the saved game (default $XDG_DATA_HOME/lanedash/store.db)", "a file path",
                Path(o.storePath));
    line.Option("--seed", "N", "seed of the game's random generator (default 1)", "a whole number",
                [&o](const std::string& v) {
                    // Noted separately because the seed alone can't show whether it was asked for:
                    // "--seed 1" gives the same number as the default.
                    o.seedGiven = true;
                    const std::optional<uint64_t> seed = ParseNumber<uint64_t>(v);
                    if (seed) o.seed = *seed;
                    return seed.has_value();
                });
    line.Option("--fps", "N", "frames per simulated second of headless runs, screenshots and benchmarks (default 60)",
                "frames per second from 1 to 1000", [&o](const std::string& v) {
                    const std::optional<int> fps = ParseNumber<int>(v);
                    if (!fps || *fps < 1 || *fps > 1000) return false;
                    o.fps = *fps;
                    return true;
                });
    // Number is deduced from both arguments, so the literal must have exactly the field's type, 0L
    // here and a plain 0 for the scene; a mismatch does not compile.
    line.Option("--frames", "N", "stop after N frames", "a number of frames (0 or more)", WholeNumber(o.frames, 0L));
    line.Option("--seconds", "S", "stop after S seconds of real (simulated) time", "a number of seconds (0 or more)",
                [&o](const std::string& v) {
                    const std::optional<double> s = ParseNumber<double>(v);
                    // Written as !(>= 0) rather than < 0 because NaN fails every comparison and
                    // would slip past the plain test. The upper limit also keeps out infinity.
                    if (!s || !(*s >= 0.0) || *s > 1e7) return false;
                    o.seconds = *s;
                    return true;
                });
    line.Option("--input", "FILE", "scripted input timeline: one \"<seconds> <event>\" a line", "a file path",
                Path(o.inputPath));
    line.Option("--dump", "FILE", "write the final state as JSON at exit", "a file path", Path(o.dumpPath));
    line.Option("--trace", "FILE", "write JSON lines as things happen", "a file path", Path(o.tracePath));
    line.Option("--audio-out", "FILE", "write what the mixer plays to a WAV file (headless too)", "a WAV file path",
                Path(o.audioOutPath));
    line.Flag("--autoplay", "let the bot play the run", [&o] { o.autoplay = true; });
    line.Option("--screen", "WxH", "screen size in pixels (headless default 1920x1080)",
                "WIDTHxHEIGHT, such as 1280x720", [&o](const std::string& v) {
                    o.screenGiven = true;
                    return ParseSize(v, o.screenWidth, o.screenHeight);
                });
    line.Option("--clock", "T",
                "the game's wall clock at launch in Unix seconds, advanced by simulated time (headless default: the "
                "real time at launch); reward timers count on it",
                "a time in Unix seconds (0 or more)", WholeNumber(o.clock, std::int64_t{0}));
    line.Option("--screenshot", "FILE", "windowed: write a PNG of frame N (with --frames N) and exit",
                "a PNG file path", Path(o.screenshotPath));
    line.Option("--bench-frames", "N", "windowed: play N frames and print frame-time figures",
                "a number of frames (1 or more)", WholeNumber(o.benchFrames, 1L));
    line.Flag("--bench-startup", "windowed: print how long the first frame took to reach the screen, and exit",
              [&o] { o.benchStartup = true; });
    line.Option("--safe-area", "x,y,w,h", "windowed: the screen's safe area in pixels", "x,y,w,h in pixels",
                [&o](const std::string& v) {
                    // Parsed into a local first, since ParseRect may have stored some numbers
                    // before it fails: "0,0,100,0" fills all four and is then refused for its
                    // height. The option is set only from a complete rectangle.
                    std::array<float, 4> rect{};
                    if (!ParseRect(v, rect)) return false;
                    o.safeArea = rect;
                    return true;
                });
    return line;
}

}  // namespace

std::variant<LaunchOptions, CommandLineError> ParseCommandLine(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    // The parser is a temporary that writes into `options` while it parses; `options` is declared
    // before it and so outlives it.
    const CommandLineParser::Result result = GameCommandLine(options).Parse(arguments);
    if (result.outcome == CommandLineParser::Outcome::Error) return CommandLineError{result.error};
    // Help and version answer with fresh options, so whatever else was on the command line is
    // dropped from the result.
    if (result.outcome == CommandLineParser::Outcome::Help) return LaunchOptions{.help = true};
    if (result.outcome == CommandLineParser::Outcome::Version) return LaunchOptions{.version = true};
    // Checked here so that the order of the two options doesn't matter. The test on frames asks
    // whether a count was given, not whether it is above zero: "--frames 0 --seconds 5" is refused
    // too.
    if (options.frames && options.seconds) return CommandLineError{"give --frames or --seconds, not both"};
    return options;
}

std::string CommandLineVersion() {
    // The parser can't be built without options for its callbacks to refer to; nothing is parsed
    // here, so their values don't matter.
    LaunchOptions unused;
    return GameCommandLine(unused).VersionLine();
}

std::string CommandLineHelp() {
    LaunchOptions unused;
    // The option list comes from the declarations, but the usage lines and the timeline events are
    // plain text that must be updated by hand when those change. Raw strings keep line breaks and
    // spaces as typed, so any re-indenting here shows in the printed help.
    return R"(Lanedash, a 3D endless runner.

Usage:
  lanedash [options]              play in a window
  lanedash --headless [options]   run without a window (tests, tools, benchmarks)

)" + GameCommandLine(unused).OptionsHelp() +
           R"(
Input timeline events:
  key press|down|up <Name>     Left Right Up Down Space Escape Return Backspace, letters
  tap <x> <y>                  touch and release at a pixel (origin bottom-left)
  touch begin|move|end <id> <x> <y>
                               a finger (by id) goes down, moves or lifts at a pixel
  swipe left|right|up|down     one finger, over three frames
  click <object name>          press the active, interactable button of that name, or of that path of names ("AchievementRow3/Prize_Button"); waits up to 30 s
  text <characters>            type into the focused input field
  set <slider name> <value>    move the slider to that value, as a drag would
  ad complete|skip             end the advertisement being shown
  quit                         end the run
)";
}
