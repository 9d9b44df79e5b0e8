/*
 * Turns a script of timed input events into a list sorted by time. LoadTimeline reads the file and
 * passes its text to ParseTimeline, which strips a line's comment, reads the time and gives the
 * rest to ParseEvent, which chooses the event by its first word. The first bad line ends the
 * parse, so a caller gets the whole list or one error. The message grows on the way out:
 * ParseEvent gives the reason, ParseTimeline the line number, LoadTimeline the path.
 */
#include "Platform/App/InputTimeline.h"

#include "Platform/Core/TextFile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "Platform/Core/ParseNumber.h"

namespace {

// The set includes \r because getline leaves it at the end of a line that ends in CR LF. A string
// of nothing but blanks comes back empty.
std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Reads the whole word as a finite number into out; false (out untouched) when it is not one.
template <class Number>
bool ReadNumber(const std::string& word, Number& out) {
    const std::optional<Number> number = ParseNumber<Number>(word);
    // A NaN would slip through the range check in ParseTimeline, since both of its comparisons are
    // false for NaN, and would then upset the sort.
    if (!number || !std::isfinite(static_cast<double>(*number))) return false;
    out = *number;
    return true;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// Everything after the first n words, as typed (for click names and text with spaces).
std::string RestAfterWords(const std::string& text, int n) {
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        // Skips the blanks before a word, then the word itself: with "click Play Button" and n =
        // 1, pos goes 0, then 5, and the rest starts at 6 with "Play Button". A text that ends
        // with its nth word has no rest.
        pos = text.find_first_not_of(" \t", pos);
        pos = text.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    const size_t start = text.find_first_not_of(" \t", pos);
    return start == std::string::npos ? std::string() : text.substr(start);
}

// Returns the event, or the reason it was refused. The time and line number are not known here;
// ParseTimeline fills them in.
std::variant<TimelineEvent, std::string> ParseEvent(const std::string& body) {
    const std::vector<std::string> w = Words(body);
    TimelineEvent event;
    // Reached when a line holds a time and nothing else, such as "2.5".
    if (w.empty()) return std::string("missing event");
    const std::string& verb = w[0];
    if (verb == "key") {
        if (w.size() != 3) return std::string("expected: key press|down|up <Name>");
        if (w[1] == "press")
            event.kind = TimelineEvent::Kind::KeyPress;
        else if (w[1] == "down")
            event.kind = TimelineEvent::Kind::KeyDown;
        else if (w[1] == "up")
            event.kind = TimelineEvent::Kind::KeyUp;
        else
            return "unknown key action \"" + w[1] + "\" (press, down or up)";
        event.key = KeyFromName(w[2]);
        if (event.key == Key::None) return "unknown key \"" + w[2] + "\"";
        return event;
    }
    if (verb == "tap") {
        // The word count is tested first, so w[1] and w[2] exist by the time they are read.
        if (w.size() != 3 || !ReadNumber(w[1], event.position.x) || !ReadNumber(w[2], event.position.y)) {
            return std::string("expected: tap <x> <y>");
        }
        event.kind = TimelineEvent::Kind::Tap;
        return event;
    }
    if (verb == "touch") {
        if (w.size() != 5 || !ReadNumber(w[2], event.fingerId) || !ReadNumber(w[3], event.position.x) ||
            !ReadNumber(w[4], event.position.y)) {
            return std::string("expected: touch begin|move|end <id> <x> <y>");
        }
        if (w[1] == "begin")
            event.kind = TimelineEvent::Kind::TouchBegin;
        else if (w[1] == "move")
            event.kind = TimelineEvent::Kind::TouchMove;
        else if (w[1] == "end")
            event.kind = TimelineEvent::Kind::TouchEnd;
        else
            return "unknown touch phase \"" + w[1] + "\" (begin, move or end)";
        return event;
    }
    if (verb == "swipe") {
        if (w.size() != 2) return std::string("expected: swipe left|right|up|down");
        event.kind = TimelineEvent::Kind::Swipe;
        // Unit vectors with y pointing up, so "up" is (0, 1).
        if (w[1] == "left")
            event.direction = {-1.0f, 0.0f};
        else if (w[1] == "right")
            event.direction = {1.0f, 0.0f};
        else if (w[1] == "up")
            event.direction = {0.0f, 1.0f};
        else if (w[1] == "down")
            event.direction = {0.0f, -1.0f};
        else
            return "unknown swipe direction \"" + w[1] + "\"";
        return event;
    }
    if (verb == "click") {
        event.kind = TimelineEvent::Kind::Click;
        // Taken from the body and not from w, so a name of several words keeps its inner spaces.
        event.text = RestAfterWords(body, 1);
        if (event.text.empty()) return std::string("expected: click <object name>");
        return event;
    }
    if (verb == "text") {
        event.kind = TimelineEvent::Kind::Text;
        // Unlike a click, an empty rest is accepted here. Blanks at the end were already trimmed
        // off with the line.
        event.text = RestAfterWords(body, 1);
        return event;
    }
    if (verb == "set") {
        // The name has to be a single word: one with a space in it makes four words and is
        // refused.
        if (w.size() != 3 || !ReadNumber(w[2], event.value)) return std::string("expected: set <slider name> <value>");
        event.kind = TimelineEvent::Kind::Set;
        event.text = w[1];
        return event;
    }
    if (verb == "ad") {
        if (w.size() != 2 || (w[1] != "complete" && w[1] != "skip")) return std::string("expected: ad complete|skip");
        event.kind = TimelineEvent::Kind::Ad;
        event.text = w[1];
        return event;
    }
    if (verb == "quit") {
        if (w.size() != 1) return std::string("expected: quit");
        event.kind = TimelineEvent::Kind::Quit;
        return event;
    }
    return "unknown event \"" + verb + "\"";
}

}  // namespace

std::variant<std::vector<TimelineEvent>, TimelineError> ParseTimeline(const std::string& text) {
    std::vector<TimelineEvent> events;
    std::istringstream stream(text);
    int lineNumber = 0;
    for (std::string raw; std::getline(stream, raw);) {
        // Counted before blank lines are skipped, so the number in a message matches the file.
        ++lineNumber;
        std::string line = Trim(raw);
        // '#' starts a comment, except inside typed text, which is taken as it stands.
        const std::vector<std::string> words = Words(line);
        // The verb is the second word, after the time: "3 text a # b" types "a # b".
        const bool typedText = words.size() >= 2 && words[1] == "text";
        // Cuts a '#' inside a click name too: "1 click Lane #2" clicks "Lane". Without a '#', find
        // gives npos and substr keeps the whole line. The second Trim drops the blanks that stood
        // before the comment.
        if (!typedText) line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const size_t space = line.find_first_of(" \t");
        // When the line is one word, space is npos and that whole word is read as the time.
        const std::string when = line.substr(0, space);
        TimelineEvent event;
        double seconds = 0.0;
        // Both ends of the range are accepted, 0 and 10000000.
        if (!ReadNumber(when, seconds) || seconds < 0.0 || seconds > kLatestTimelineSeconds) {
            return TimelineError{"line " + std::to_string(lineNumber) + ": \"" + when +
                                 "\" is not a time in seconds from 0 to " +
                                 std::to_string(static_cast<long>(kLatestTimelineSeconds))};
        }
        const std::string body = space == std::string::npos ? std::string() : Trim(line.substr(space));
        auto parsed = ParseEvent(body);
        if (auto* error = std::get_if<std::string>(&parsed)) {
            return TimelineError{"line " + std::to_string(lineNumber) + ": " + *error};
        }
        // This replaces the whole event, so the time and line must be set after it.
        event = std::get<TimelineEvent>(parsed);
        event.seconds = seconds;
        event.line = lineNumber;
        events.push_back(std::move(event));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const TimelineEvent& a, const TimelineEvent& b) { return a.seconds < b.seconds; });
    return events;
}

std::variant<std::vector<TimelineEvent>, TimelineError> LoadTimeline(const std::filesystem::path& path) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) {
        // Shifting by 20 divides by 1048576, turning bytes into MiB.
        return TimelineError{"cannot read input file " + path.string() + " (unreadable, or longer than " +
                             std::to_string(kLongestTextFile >> 20) + " MiB)"};
    }
    auto result = ParseTimeline(*text);
    if (auto* error = std::get_if<TimelineError>(&result)) error->message = path.string() + ": " + error->message;
    return result;
}
