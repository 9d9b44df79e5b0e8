#pragma once
#include <functional>
#include <string>
#include <vector>

// One command-line grammar for every program of ours: options are "--name value" or
// "--name=value", flags stand alone, and every program answers --help (or -h) and --version.
// A program lists its options once; the same list parses the arguments and writes the help.
class CommandLineParser {
public:
    // Takes the value; false when it is not one the option accepts.
    using Apply = std::function<bool(const std::string& value)>;

    enum class Outcome { Run, Help, Version, Error };
    struct Result {
        Outcome outcome = Outcome::Run;
        std::string error;  // one line naming the problem, for Outcome::Error
    };

    // `program` names it in the version line and the errors' context ("lanedash 0.1").
    CommandLineParser(std::string program, std::string version);

    void Flag(std::string name, std::string help, std::function<void()> set);
    // `valueName` stands for the value in the help ("N", "FILE"); `expected` describes a good one for
    // the error line ("a number of frames (0 or more)"). A value may be a secret: it is never quoted.
    void Option(std::string name, std::string valueName, std::string help, std::string expected, Apply apply,
                bool secret = false);

    // An option whose value may be left out ("--check-levels" or "--check-levels DIR"): the next
    // argument is its value unless it starts with "-"; left out, `apply` gets an empty string.
    void OptionalValue(std::string name, std::string valueName, std::string help, std::string expected, Apply apply);

    Result Parse(const std::vector<std::string>& arguments) const;

    // "Options:" and one aligned line per option, --help and --version included.
    std::string OptionsHelp() const;
    std::string VersionLine() const;

private:
    struct Entry {
        std::string name, valueName, help, expected;
        Apply apply;
        bool takesValue = false;
        bool secret = false;
        bool valueOptional = false;
    };
    const Entry* Find(const std::string& name) const;

    std::string program;
    std::string version;
    std::vector<Entry> entries;
};

// The project's version, as the build states it ("0.1").
const char* ProjectVersion();
