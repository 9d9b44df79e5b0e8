/*
 * Turns a recorded run into text and back, and keeps that text in files. FormatRecording writes
 * the starting values, the store, the timeline and then the frames; Reader takes the same lines
 * apart. The helpers come in pairs that must change together: Escaped with Unescaped, EventName
 * with EventKind, StoreLine with Reader::Store, EventLine with Reader::Event. LoadRecording and
 * WriteRecording wrap the two directions in file access. Parsing gives either a whole recording or
 * one line of explanation, not a partial result.
 */
#include "Platform/App/RunRecording.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Platform/Core/ParseNumber.h"

namespace {

// Has to be the first word of the first line that is neither blank nor a comment.
constexpr std::string_view kMagic = "lanedash-recording";
// About two days of frames at 60 a second: more is a damaged file, not a run.
constexpr size_t kMostFrames = 10'000'000;

using Kind = Input::Event::Kind;
// One table serves both directions, so a name written by EventName reads back through EventKind.
// The names are part of the file format: renaming one makes existing recordings unreadable. A new
// kind needs an entry here, a larger array size, and a case in both EventLine and Reader::Event.
constexpr std::array<std::pair<Kind, std::string_view>, 10> kEventNames{{
    {Kind::KeyDown, "key-down"},
    {Kind::KeyUp, "key-up"},
    {Kind::PointerDown, "pointer-down"},
    {Kind::PointerMove, "pointer-move"},
    {Kind::PointerUp, "pointer-up"},
    {Kind::TouchBegin, "touch-begin"},
    {Kind::TouchMove, "touch-move"},
    {Kind::TouchEnd, "touch-end"},
    {Kind::Text, "text"},
    {Kind::Device, "device"},
}};

std::string_view EventName(Kind kind) {
    for (const auto& [k, name] : kEventNames) {
        if (k == kind) return name;
    }
    return "?";
}

std::optional<Kind> EventKind(std::string_view name) {
    for (const auto& [k, n] : kEventNames) {
        if (n == name) return k;
    }
    return std::nullopt;
}

// Nine significant digits bring a float back exactly.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Makes any bytes fit in a single word of a line: "Gold Rings" becomes "Gold%20Rings". Spaces and
// newlines would otherwise split the word or the line, and a bare '%' would read back as the start
// of a code.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Through unsigned char, since a plain char may be negative for bytes from 0x80 up and
        // would then not print as two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte < 0x7f && c != '%') {
            out += c;
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            out += code;
        }
    }
    return out;
}

// Undoes Escaped, and gives nothing when a code is cut short or is not hexadecimal.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two characters must follow the '%': in "%4", i is 0 and the size 2, so 0 + 2 >= 2
        // refuses it.
        if (i + 2 >= text.size()) return std::nullopt;
        int byte = 0;
        // Both digits have to be used up. For "%4G" the conversion succeeds with 4 but stops one
        // character early, which the check on `end` catches.
        const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16);
        if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
        out += static_cast<char>(byte);
        i += 2;
    }
    return out;
}

// Splits at every single space and keeps empty words, so a trailing space yields a last word "".
// That is how an empty string value survives: "store string Name " still has four words. Two
// spaces in a row also make an extra word, which fails the callers' counts. The result has at
// least one word, even for an empty line, and its views point into `line`.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    // With <= rather than <, the empty word after a trailing space is still reached.
    while (start <= line.size()) {
        const size_t space = line.find(' ', start);
        const size_t end = space == std::string_view::npos ? line.size() : space;
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Writes only the fields that the event's kind uses, in the order Reader::Event expects: a touch
// gives "event touch-begin 3 10 20", finger first, then x and y.
std::string EventLine(const Input::Event& event) {
    std::string line = "event " + std::string(EventName(event.kind));
    auto at = [&] {
        char text[64];
        std::snprintf(text, sizeof text, " %.9g %.9g", static_cast<double>(event.position.x),
                      static_cast<double>(event.position.y));
        return std::string(text);
    };
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: return line + " " + std::string(KeyName(event.key));
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp: return line + at();
        case Kind::TouchBegin:
        case Kind::TouchMove:
        case Kind::TouchEnd: return line + " " + std::to_string(event.fingerId) + at();
        case Kind::Text: return line + " " + Escaped(event.text);
        case Kind::Device: return line + " " + std::to_string(event.fingerId);
    }
    return line;
}

// Gives the four words that Reader::Store counts on. Key and string value are escaped so that
// neither can add a word; numbers need no escaping.
std::string StoreLine(const StoreEntry& entry) {
    std::string value;
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) value = std::to_string(*i);
    if (const auto* f = std::get_if<float>(&entry.value)) value = Number(*f);
    if (const auto* s = std::get_if<std::string>(&entry.value)) value = Escaped(*s);
    return "store " + std::string(StoreKindName(entry.value)) + " " + Escaped(entry.key) + " " + value;
}

// Reads one recording line by line; the first problem ends it.
class Reader {
public:
    explicit Reader(const std::string& origin) : origin(origin) {}

    // Goes through the text once, stopping at the "end" line, so whatever follows that line is
    // ignored. Lines before the version line are not interpreted, apart from blanks and comments,
    // because their meaning depends on the version.
    std::variant<RunRecording, std::string> Read(std::string_view text) {
        bool ended = false;
        for (size_t start = 0; start < text.size() && !ended;) {
            const size_t newline = text.find('\n', start);
            const size_t end = newline == std::string_view::npos ? text.size() : newline;
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Without a final newline `end` is the text's size, so this steps past it and the loop
            // finishes.
            start = end + 1;
            // Counted before blanks and comments are skipped, so the number in a message matches
            // the one an editor shows.
            ++lineNumber;
            if (line.empty() || line.front() == '#') continue;
            // Taken before the split into words, because the rest of the line is kept as it is,
            // spaces included. The 9 is the length of "timeline " with its space.
            if (versionRead && line.starts_with("timeline ")) {
                recording.timeline.emplace_back(line.substr(9));
                continue;
            }
            const std::vector<std::string_view> words = Words(line);
            if (!versionRead) {
                if (std::string problem = Version(words); !problem.empty()) return problem;
                versionRead = true;
                continue;
            }
            if (words[0] == "end") {
                ended = true;
                continue;
            }
            if (!Line(words)) return Problem("cannot read \"" + std::string(line) + "\"");
        }
        if (!versionRead) return origin + " is not a Lanedash run recording";
        if (!ended) return origin + " ends before its \"end\" line: it was cut short";
        // Moves the result out of the member, so a Reader is good for one Read.
        return std::move(recording);
    }

private:
    std::string Problem(const std::string& what) const {
        return origin + " line " + std::to_string(lineNumber) + ": " + what;
    }

    std::string Version(const std::vector<std::string_view>& words) const {
        if (words.size() != 2 || words[0] != kMagic) return origin + " is not a Lanedash run recording";
        const auto version = ParseNumber<int>(words[1]);
        // An unreadable number leaves `version` empty, and an empty optional differs from
        // kVersion, so that case gets this message too.
        if (version != RunRecording::kVersion) {
            return origin + " is a run recording of version " + std::string(words[1]) + "; this game reads version " +
                   std::to_string(RunRecording::kVersion);
        }
        return {};
    }

    // Handles one line after the version line and returns false for an unknown name, a wrong word
    // count or a bad value. Values may be partly stored by then, which does no harm because Read
    // gives up the whole recording on false.
    bool Line(const std::vector<std::string_view>& words) {
        const std::string_view name = words[0];
        const size_t count = words.size();
        if (name == "seed" && count == 2) return Set(recording.seed, words[1]);
        if (name == "clock" && count == 2) return Set(recording.clock, words[1]);
        if (name == "scene" && count == 2) {
            // The optional stays empty, which FormatRecording writes as "none" again.
            if (words[1] == "none") return true;
            recording.scene = ParseNumber<int>(words[1]);
            return recording.scene && *recording.scene >= 0;
        }
        if (name == "screen" && count == 3) {
            return Set(recording.screenWidth, words[1]) && Set(recording.screenHeight, words[2]) &&
                   recording.screenWidth > 0 && recording.screenHeight > 0;
        }
        if (name == "autoplay" && count == 2) {
            recording.autoplay = words[1] == "1";
            return words[1] == "0" || words[1] == "1";
        }
        if (name == "store" && count == 4) return Store(words);
        if (name == "frames" && count == 3) {
            const auto frames = ParseNumber<long>(words[1]);
            const auto delta = ParseNumber<float>(words[2]);
            // Written as !(delta >= 0) rather than delta < 0 so that NaN is refused as well.
            if (!frames || *frames < 0 || !delta || !(*delta >= 0.0f)) return false;
            // Subtracting from the limit avoids an overflowing sum and checks before any memory is
            // taken: with 9,999,990 frames already read, "frames 11 0.01" is refused. The
            // difference cannot go below zero, since both kinds of frame line keep the total
            // within the limit.
            if (static_cast<size_t>(*frames) > kMostFrames - recording.frames.size()) return false;
            recording.frames.insert(recording.frames.end(), static_cast<size_t>(*frames), RunRecording::Frame{*delta});
            return true;
        }
        if (name == "frame" && count == 2) {
            const auto delta = ParseNumber<float>(words[1]);
            if (!delta || !(*delta >= 0.0f) || recording.frames.size() >= kMostFrames) return false;
            recording.frames.push_back({*delta});
            return true;
        }
        // Frame lines must come first: resize and event lines attach to the latest frame added.
        if (recording.frames.empty()) return false;  // what follows belongs to a frame
        RunRecording::Frame& frame = recording.frames.back();
        if (name == "resize" && count == 3) {
            const auto w = ParseNumber<int>(words[1]);
            const auto h = ParseNumber<int>(words[2]);
            if (!w || !h || *w <= 0 || *h <= 0) return false;
            frame.resize = {*w, *h};
            return true;
        }
        if (name == "event" && count >= 2) return Event(words, frame);
        return false;
    }

    // Leaves `into` untouched when the text is not a number of its type.
    template <class Number>
    static bool Set(Number& into, std::string_view text) {
        const auto value = ParseNumber<Number>(text);
        if (value) into = *value;
        return value.has_value();
    }

    // The kind word picks the type the value is parsed as, so an int and a float with the same
    // digits stay distinct in the store.
    bool Store(const std::vector<std::string_view>& words) {
        const auto key = Unescaped(words[2]);
        if (!key) return false;
        if (words[1] == "int") {
            const auto value = ParseNumber<std::int32_t>(words[3]);
            if (value) recording.store.push_back({*key, *value});
            return value.has_value();
        }
        if (words[1] == "float") {
            const auto value = ParseNumber<float>(words[3]);
            if (value) recording.store.push_back({*key, *value});
            return value.has_value();
        }
        if (words[1] == "string") {
            auto value = Unescaped(words[3]);
            if (value) recording.store.push_back({*key, std::move(*value)});
            return value.has_value();
        }
        return false;
    }

    // Builds the event aside and adds it to the frame only once all of its words have been read.
    static bool Event(const std::vector<std::string_view>& words, RunRecording::Frame& frame) {
        const std::optional<Kind> kind = EventKind(words[1]);
        if (!kind) return false;
        Input::Event event{*kind};
        // Needs words[from + 1] to exist, so the callers check the word count first and rely on &&
        // to stop there.
        auto position = [&](size_t from) {
            const auto x = ParseNumber<float>(words[from]);
            const auto y = ParseNumber<float>(words[from + 1]);
            if (x && y) event.position = {*x, *y};
            return x && y;
        };
        bool read = false;
        switch (*kind) {
            case Kind::KeyDown:
            case Kind::KeyUp:
                event.key = KeyFromName(words.size() == 3 ? words[2] : "");
                read = event.key != Key::None;
                break;
            case Kind::PointerDown:
            case Kind::PointerMove:
            case Kind::PointerUp: read = words.size() == 4 && position(2); break;
            case Kind::TouchBegin:
            case Kind::TouchMove:
            case Kind::TouchEnd: read = words.size() == 5 && Set(event.fingerId, words[2]) && position(3); break;
            case Kind::Text: {
                auto text = words.size() == 3 ? Unescaped(words[2]) : std::nullopt;
                if (text) event.text = std::move(*text);
                read = text.has_value();
                break;
            }
            case Kind::Device: read = words.size() == 3 && Set(event.fingerId, words[2]); break;
        }
        if (read) frame.events.push_back(std::move(event));
        return read;
    }

    // Only a reference: the string has to outlive the reader. ParseRecording uses its reader up
    // within one expression.
    const std::string& origin;
    RunRecording recording;
    int lineNumber = 0;
    bool versionRead = false;
};

}  // namespace

// Line order matters where the reader depends on it: the version before the values, and each frame
// before its own resize and events.
std::string FormatRecording(const RunRecording& recording) {
    std::ostringstream out;
    out << "# A Lanedash run: lanedash --replay FILE plays it again (see RunRecording.h for the format).\n";
    out << kMagic << ' ' << RunRecording::kVersion << '\n';
    out << "seed " << recording.seed << '\n';
    out << "clock " << recording.clock << '\n';
    out << "scene " << (recording.scene ? std::to_string(*recording.scene) : "none") << '\n';
    out << "screen " << recording.screenWidth << ' ' << recording.screenHeight << '\n';
    out << "autoplay " << (recording.autoplay ? 1 : 0) << '\n';
    for (const StoreEntry& entry : recording.store) out << StoreLine(entry) << '\n';
    for (const std::string& line : recording.timeline) out << "timeline " << line << '\n';
    // Frames without events or a resize are written as runs of one step.
    const auto& frames = recording.frames;
    for (size_t i = 0; i < frames.size();) {
        const RunRecording::Frame& frame = frames[i];
        if (frame.events.empty() && !frame.resize) {
            // Steps are compared exactly, so merging loses nothing: 600 quiet frames of 1/60 s
            // become "frames 600 0.0166666675", and a key press in the next frame starts a
            // separate "frame" line.
            size_t same = i;
            while (same < frames.size() && frames[same].events.empty() && !frames[same].resize &&
                   frames[same].delta == frame.delta) {
                ++same;
            }
            out << "frames " << same - i << ' ' << Number(frame.delta) << '\n';
            i = same;
            continue;
        }
        out << "frame " << Number(frame.delta) << '\n';
        if (frame.resize) out << "resize " << frame.resize->first << ' ' << frame.resize->second << '\n';
        for (const Input::Event& event : frame.events) out << EventLine(event) << '\n';
        ++i;
    }
    // Lets the reader tell a complete file from one that was cut short between two lines.
    out << "end\n";
    return out.str();
}

std::variant<RunRecording, std::string> ParseRecording(std::string_view text, const std::string& origin) {
    return Reader(origin).Read(text);
}

// Replaces the file name only: "saves/game.txt" gives "saves/best-run.txt".
std::filesystem::path BestRunPath(const std::filesystem::path& storePath) {
    return storePath.parent_path() / "best-run.txt";
}

std::variant<RunRecording, std::string> LoadRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read recording " + file.string();
    std::ostringstream text;
    // An empty file leaves `text` empty, which the reader then reports as not being a recording.
    text << in.rdbuf();
    if (in.bad()) return "cannot read recording " + file.string();
    return ParseRecording(text.str(), file.string());
}

bool WriteRecording(const std::filesystem::path& file, const RunRecording& recording, std::string& error) {
    // In the same folder as the target, so the rename stays within one file system.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << FormatRecording(recording);
        // Closed before the check, because buffered bytes may fail to reach the file only at this
        // point. A failed open shows up in the same check, and the earlier recording is still in
        // place.
        out.close();
        if (!out) {
            error = "cannot write recording " + file.string();
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(partial, file, failed);
    if (failed) {
        error = "cannot write recording " + file.string() + ": " + failed.message();
        return false;
    }
    return true;
}
