/*
 * Options are registered first, each with a handler, in one list that both parsing and the help
 * text read. Parsing walks the arguments left to right and calls each handler as soon as its value
 * is known, so options before a bad argument have already taken effect when the error is returned.
 */
#include "Platform/Core/CommandLineParser.h"

#include <algorithm>

CommandLineParser::CommandLineParser(std::string program, std::string version)
    : program(std::move(program)), version(std::move(version)) {}

void CommandLineParser::Flag(std::string name, std::string help, std::function<void()> set) {
    // The handler is wrapped to ignore its value and succeed, so Parse can treat flags like other
    // entries. The empty value name keeps a value out of the help.
    entries.push_back({std::move(name), "", std::move(help), "", [set = std::move(set)](const std::string&) {
                           set();
                           return true;
                       }});
}

void CommandLineParser::Option(std::string name, std::string valueName, std::string help, std::string expected,
                               Apply apply, bool secret) {
    entries.push_back(
        {std::move(name), std::move(valueName), std::move(help), std::move(expected), std::move(apply), true, secret});
}

void CommandLineParser::OptionalValue(std::string name, std::string valueName, std::string help, std::string expected,
                                      Apply apply) {
    entries.push_back({std::move(name), std::move(valueName), std::move(help), std::move(expected), std::move(apply),
                       true, false, true});
}

// Compares the whole name, dashes included; of two entries with the same name the first wins. The
// pointer holds only until another option is added.
const CommandLineParser::Entry* CommandLineParser::Find(const std::string& name) const {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

CommandLineParser::Result CommandLineParser::Parse(const std::vector<std::string>& arguments) const {
    auto error = [](std::string line) { return Result{Outcome::Error, std::move(line)}; };
    bool help = false, versionAsked = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Splits at the first equals sign, so "--out=a=b" gives the value "a=b". Arguments without
        // a double dash are looked up whole.
        const size_t equals = argument.starts_with("--") ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        if (name == "--help" || name == "-h" || name == "--version") {
            if (equals != std::string::npos) return error(name + " takes no value");
            (name == "--version" ? versionAsked : help) = true;
            continue;
        }
        const Entry* entry = Find(name);
        if (!entry) return error("unknown option " + name + " (see --help)");
        std::string value;
        if (!entry->takesValue) {
            if (equals != std::string::npos) return error(name + " takes no value");
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size() && !(entry->valueOptional && arguments[i + 1].starts_with("-"))) {
            // Consumes the next argument too. A required value may start with a dash, such as -5;
            // an optional one then needs the equals form.
            value = arguments[++i];
        } else if (entry->valueOptional) {
            value.clear();
        } else {
            return error(name + " needs " + entry->expected);
        }
        if (!entry->apply(value)) {
            // A secret value is left out, since the error line may be shown or logged.
            return error(name + " expects " + entry->expected + (entry->secret ? "" : ", not \"" + value + "\""));
        }
    }
    // Answered only after all arguments have parsed, so an error anywhere comes first. Help wins
    // over version.
    if (help) return {Outcome::Help, {}};
    if (versionAsked) return {Outcome::Version, {}};
    return {};
}

std::string CommandLineParser::OptionsHelp() const {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const Entry& entry : entries) {
        const std::string value = entry.valueOptional ? " [" + entry.valueName + "]" : " " + entry.valueName;
        lines.emplace_back(entry.name + (entry.valueName.empty() ? "" : value), entry.help);
    }
    lines.emplace_back("-h, --help", "this text");
    lines.emplace_back("--version", "the program's name and version");
    // The longest left column sets the width, and two spaces follow it: at width 10, a 6-character
    // entry gets 6.
    size_t width = 0;
    for (const auto& [left, right] : lines) width = std::max(width, left.size());
    std::string text = "Options (--name value or --name=value):\n";
    for (const auto& [left, right] : lines)
        text += "  " + left + std::string(width + 2 - left.size(), ' ') + right + "\n";
    return text;
}

std::string CommandLineParser::VersionLine() const { return program + " " + version; }

const char* ProjectVersion() { return LANEDASH_VERSION; }
