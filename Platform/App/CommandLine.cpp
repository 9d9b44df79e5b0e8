#include "Platform/App/CommandLine.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string_view>

#include "Platform/Core/ParseNumber.h"

namespace {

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
        if ((comma == std::string_view::npos) != (i == 3)) return false;
        const std::optional<float> value = ParseNumber<float>(text.substr(start, comma - start));
        if (!value) return false;
        rect[i] = *value;
        start = comma + 1;
    }
    return rect[2] > 0.0f && rect[3] > 0.0f;
}

// One option: whether a value follows it, what it does with that value (false: the value is not
// one it takes) and, for the error line, what a good value looks like.
struct Option {
    bool takesValue;
    std::function<bool(LaunchOptions&, const std::string&)> apply;
    const char* expected;
};

Option Flag(bool LaunchOptions::*member) {
    return {false, [member](LaunchOptions& o, const std::string&) { return o.*member = true; }, ""};
}

Option Path(std::filesystem::path LaunchOptions::*member, const char* expected = "a file path") {
    return {true,
            [member](LaunchOptions& o, const std::string& v) {
                o.*member = v;
                return !v.empty();
            },
            expected};
}

// A whole number of at least `least`.
template <class Number>
Option WholeNumber(std::optional<Number> LaunchOptions::*member, Number least, const char* expected) {
    return {true,
            [member, least](LaunchOptions& o, const std::string& v) {
                const std::optional<Number> n = ParseNumber<Number>(v);
                if (!n || *n < least) return false;
                o.*member = *n;
                return true;
            },
            expected};
}

const std::map<std::string, Option>& KnownOptions() {
    static const std::map<std::string, Option> options = {
        {"--headless", Flag(&LaunchOptions::headless)},
        {"--help", Flag(&LaunchOptions::help)},
        {"--autoplay", Flag(&LaunchOptions::autoplay)},
        {"--scene", WholeNumber(&LaunchOptions::scene, 0, "a build index (0 or more)")},
        {"--store", Path(&LaunchOptions::storePath)},
        {"--seed", {true, [](LaunchOptions& o, const std::string& v) {
             o.seedGiven = true;
             const std::optional<uint64_t> seed = ParseNumber<uint64_t>(v);
             if (seed) o.seed = *seed;
             return seed.has_value();
         }, "a whole number"}},
        {"--fps", {true, [](LaunchOptions& o, const std::string& v) {
             const std::optional<int> fps = ParseNumber<int>(v);
             if (!fps || *fps < 1 || *fps > 1000) return false;
             o.fps = *fps;
             return true;
         }, "frames per second from 1 to 1000"}},
        {"--frames", WholeNumber(&LaunchOptions::frames, 0L, "a number of frames (0 or more)")},
        {"--seconds", {true, [](LaunchOptions& o, const std::string& v) {
             const std::optional<double> s = ParseNumber<double>(v);
             if (!s || !(*s >= 0.0) || *s > 1e7) return false;
             o.seconds = *s;
             return true;
         }, "a number of seconds (0 or more)"}},
        {"--input", Path(&LaunchOptions::inputPath)},
        {"--dump", Path(&LaunchOptions::dumpPath)},
        {"--trace", Path(&LaunchOptions::tracePath)},
        {"--screen", {true, [](LaunchOptions& o, const std::string& v) {
             o.screenGiven = true;
             return ParseSize(v, o.screenWidth, o.screenHeight);
         }, "WIDTHxHEIGHT, such as 1280x720"}},
        {"--screenshot", Path(&LaunchOptions::screenshotPath, "a PNG file path")},
        {"--bench-frames", WholeNumber(&LaunchOptions::benchFrames, 1L, "a number of frames (1 or more)")},
        {"--safe-area", {true, [](LaunchOptions& o, const std::string& v) {
             std::array<float, 4> rect{};
             if (!ParseRect(v, rect)) return false;
             o.safeArea = rect;
             return true;
         }, "x,y,w,h in pixels"}},
    };
    return options;
}

}  // namespace

std::variant<LaunchOptions, CommandLineError> ParseCommandLine(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        const auto known = KnownOptions().find(name);
        if (known == KnownOptions().end()) return CommandLineError{"unknown option " + name + " (see --help)"};
        const Option& option = known->second;
        std::string value;
        if (option.takesValue) {
            if (i + 1 >= arguments.size()) return CommandLineError{name + " needs " + option.expected};
            value = arguments[++i];
        }
        if (!option.apply(options, value)) {
            return CommandLineError{name + " expects " + option.expected + ", not \"" + value + "\""};
        }
    }
    if (options.frames && options.seconds) return CommandLineError{"give --frames or --seconds, not both"};
    return options;
}

std::string CommandLineHelp() {
    return R"(Lanedash, a 3D endless runner.

Usage:
  lanedash [options]              play in a window
  lanedash --headless [options]   run without a window (tests, tools, benchmarks)

Options:
  --headless          no window, fixed time step, silent audio that records what it plays
  --scene N           start as a launch does, then load build index N instead of the loading scene
  --store FILE        the saved game (default $XDG_DATA_HOME/lanedash/store.db)
  --seed N            seed of the game's random generator (default 1)
  --fps N             headless frames per simulated second (default 60)
  --frames N          stop after N frames
  --seconds S         stop after S seconds of real (simulated) time
  --input FILE        scripted input timeline: one "<seconds> <event>" a line
  --dump FILE         write the final state as JSON at exit
  --trace FILE        write JSON lines as things happen
  --autoplay          let the bot play the run
  --screen WxH        screen size in pixels (headless default 1920x1080)
  --screenshot FILE   windowed: write a PNG of frame N (with --frames N) and exit
  --bench-frames N    windowed: play N frames and print frame-time figures
  --safe-area x,y,w,h windowed: the screen's safe area in pixels
  --help              this text

Input timeline events:
  key press|down|up <Name>     Left Right Up Down Space Escape Return Backspace, letters
  tap <x> <y>                  touch and release at a pixel (origin bottom-left)
  touch begin|move|end <id> <x> <y>
  swipe left|right|up|down     one finger, over three frames
  click <object name>          press the active, interactable button of that name (waits up to 30 s)
  text <characters>            type into the focused input field
  ad complete|skip             end the advertisement being shown
  quit                         end the run
)";
}
