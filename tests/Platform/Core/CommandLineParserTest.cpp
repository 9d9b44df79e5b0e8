/*
 * Checks how CommandLineParser turns arguments into handler calls, an outcome and help text.
 * Grammar builds a parser with a flag, a checked option and a secret option, whose handlers write
 * into the caller's Parsed. Parse runs the handlers and returns a Result with the outcome and an
 * error text; a handler that returns false makes the outcome Error. The last test builds its own
 * parser, for an option whose value may be left out.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Platform/Core/CommandLineParser.h"
#include "Platform/Core/ParseNumber.h"

namespace {

struct Parsed {
    bool verbose = false;
    std::optional<int> count;
    std::string code;
};

// The handlers hold p by reference, so the Parsed has to outlive the returned parser. The tests
// pair each parse with a fresh Parsed, so no value is left over from an earlier one.
CommandLineParser Grammar(Parsed& p) {
    CommandLineParser line("tool", "1.2");
    line.Flag("--verbose", "say more", [&p] { p.verbose = true; });
    line.Option("--count", "N", "how many", "a number", [&p](const std::string& v) {
        // Text that is not a number leaves count empty, and has_value() then returns false, which
        // refuses the option.
        p.count = ParseNumber<int>(v);
        return p.count.has_value();
    });
    line.Option(
        "--code", "C", "the secret", "a code without spaces",
        [&p](const std::string& v) {
            // Stored before the check, so p.code also holds a value that the handler goes on to
            // refuse.
            p.code = v;
            return v.find(' ') == std::string::npos;
        },
        true);
    return line;
}

TEST(CommandLineParserTest, ValuesFollowAsTheNextArgumentOrAfterAnEqualsSign) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--count", "3", "--verbose", "--code", "a=b"},
          std::vector<std::string>{"--count=3", "--verbose", "--code=a=b"}}) {
        Parsed p;
        const CommandLineParser::Result result = Grammar(p).Parse(arguments);
        EXPECT_EQ(result.outcome, CommandLineParser::Outcome::Run) << result.error;
        EXPECT_TRUE(p.verbose);
        EXPECT_EQ(p.count, 3);
        EXPECT_EQ(p.code, "a=b");  // only the first "=" splits
    }
    Parsed p;
    EXPECT_EQ(Grammar(p).Parse({"--code="}).outcome, CommandLineParser::Outcome::Run)
        << "an empty value is the option's to judge";
}

TEST(CommandLineParserTest, HelpAndVersionWinOverARunAndBadArgumentsAreOneLine) {
    using Outcome = CommandLineParser::Outcome;
    // The fourth row puts --version first, so help wins there by rank and not by position.
    const std::vector<std::pair<std::vector<std::string>, Outcome>> outcomes = {
        {{"-h"}, Outcome::Help},
        {{"--help", "--count", "2"}, Outcome::Help},
        {{"--version"}, Outcome::Version},
        {{"--version", "--help"}, Outcome::Help},
        {{}, Outcome::Run},
    };
    for (const auto& [arguments, outcome] : outcomes) {
        Parsed p;
        EXPECT_EQ(Grammar(p).Parse(arguments).outcome, outcome) << (arguments.empty() ? "" : arguments[0]);
    }
    // The texts are compared whole: a missing value gives "needs", a refused one "expects", and an
    // unknown option is named without its "=red" part.
    const std::vector<std::pair<std::vector<std::string>, std::string>> errors = {
        {{"--count"}, "--count needs a number"},
        {{"--count", "many"}, "--count expects a number, not \"many\""},
        {{"--count=many"}, "--count expects a number, not \"many\""},
        {{"--verbose=yes"}, "--verbose takes no value"},
        {{"--help=me"}, "--help takes no value"},
        {{"--colour"}, "unknown option --colour (see --help)"},
        {{"--colour=red"}, "unknown option --colour (see --help)"},
        {{"count"}, "unknown option count (see --help)"},
        // A secret is never repeated back, not even when it is refused.
        {{"--code", "my secret"}, "--code expects a code without spaces"},
    };
    for (const auto& [arguments, error] : errors) {
        Parsed p;
        const CommandLineParser::Result result = Grammar(p).Parse(arguments);
        EXPECT_EQ(result.outcome, Outcome::Error);
        EXPECT_EQ(result.error, error);
    }
}

TEST(CommandLineParserTest, HelpListsEveryOptionAlignedAndVersionNamesTheProgram) {
    Parsed p;
    const CommandLineParser line = Grammar(p);
    const std::string help = line.OptionsHelp();
    // The column of names is as wide as "-h, --help", 10 characters, plus two spaces, so "--code
    // C" with its 8 gets four. Each entry is searched for on its own, which leaves their order
    // free.
    for (const char* entry : {"  --verbose   say more\n", "  --count N   how many\n", "  --code C    the secret\n",
                              "  -h, --help  this text\n", "  --version   "}) {
        EXPECT_NE(help.find(entry), std::string::npos) << entry << "\n" << help;
    }
    EXPECT_EQ(line.VersionLine(), "tool 1.2");
}

TEST(CommandLineParserTest, AnOptionalValueIsTakenUnlessTheNextArgumentIsAnOption) {
    struct Case {
        std::vector<std::string> arguments;
        // Holds nullopt when the handler never ran, as in the last row. A bare --check still runs
        // it, so folder is set even without a value.
        std::optional<std::string> folder;
        bool verbose;
    };
    const Case cases[] = {
        {{"--check"}, "", false},
        {{"--check", "levels/"}, "levels/", false},
        {{"--check=levels/"}, "levels/", false},
        {{"--check", "--verbose"}, "", true},
        {{"--verbose"}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        std::optional<std::string> folder;
        bool verbose = false;
        CommandLineParser line("tool", "1.2");
        line.Flag("--verbose", "say more", [&verbose] { verbose = true; });
        line.OptionalValue("--check", "DIR", "check a folder", "a folder", [&folder](const std::string& v) {
            folder = v;
            return true;
        });
        const CommandLineParser::Result result = line.Parse(c.arguments);
        EXPECT_EQ(result.outcome, CommandLineParser::Outcome::Run) << result.error;
        EXPECT_EQ(folder, c.folder) << c.arguments[0];
        EXPECT_EQ(verbose, c.verbose) << c.arguments[0];
        EXPECT_NE(line.OptionsHelp().find("  --check [DIR]  check a folder\n"), std::string::npos) << line.OptionsHelp();
    }
}

}  // namespace
