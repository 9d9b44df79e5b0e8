// Installs the build into a temporary prefix and checks what a player's desktop and a packager get.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <regex>

#include <nlohmann/json.hpp>

#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

namespace {

namespace fs = std::filesystem;

// Installed file names are built from this id: desktop entry, metainfo and icons. The entry's Icon
// key must equal it too, since that is how a desktop finds the picture.
const std::string kAppId = "org.lanedash.Lanedash";

// Appended, not `"'" + path.string()`, whose inlined insert GCC 12 misreads as an overlapping copy.
std::string Quoted(const fs::path& path) {
    // Single quotes keep spaces and dollar signs in a path literal for the shell. The path itself
    // must hold no single quote, which would end the quoting early.
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

int Shell(const std::string& command) {
    // std::system gives a wait status, not an exit code, so the code has to be unpacked. A shell
    // that was killed, or could not be started, comes back as -1, which no caller takes for
    // success.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& path) {
    // A file that cannot be opened yields an empty string, the same as an empty file, so callers
    // notice a missing file through the content they expect.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& path) {
    const std::string bytes = ReadText(path);
    // Width sits at byte 16 and height at byte 20, four bytes each, so 24 bytes are the least that
    // can be read. A missing or foreign file gives 0 by 0, which matches no icon size.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](size_t at) {
        int value = 0;
        // The numbers are big-endian: bytes 0, 0, 2, 0 build up as 0, 0, 2, 512. Without the cast,
        // a byte of 128 would count as -128 where char is signed, and the 128-pixel icon would
        // fail.
        for (size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

// Each test installs the build afresh into a prefix of its own.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The prefix given here overrides the one the build was configured with. A failed install
        // ends the test before its body runs, with the log as the message.
        const int code = Shell(Quoted(LANEDASH_CMAKE) + " --install " + Quoted(LANEDASH_BUILD_DIR) + " --prefix " +
                               Quoted(prefix) + " >" + Quoted(root / "install.log") + " 2>&1");
        ASSERT_EQ(code, 0) << ReadText(root / "install.log");
    }

    // Runs an installed program with a home of its own and no content folder named; stderr is
    // kept in `errors`.
    int RunInstalled(const fs::path& program, const std::string& arguments, const std::string& environment = "") const {
        const fs::path home = root.path / "home";
        fs::create_directories(home);
        // Unsetting these variables keeps the settings of whoever runs the tests out of the
        // result. Each call overwrites stdout.txt and stderr.txt, so Output() and Errors() speak
        // of the latest run.
        return Shell("env -u LANEDASH_CONTENT_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME=" + Quoted(home) + " " +
                     environment + " " + Quoted(program) + " " + arguments + " >" + Quoted(root.path / "stdout.txt") +
                     " 2>" + Quoted(root.path / "stderr.txt"));
    }
    std::string Output() const { return ReadText(root.path / "stdout.txt"); }
    std::string Errors() const { return ReadText(root.path / "stderr.txt"); }

    const TemporaryDirectory root{"lanedash-install"};
    // Must stay below `root`, because members are initialised in the order they are declared and
    // this path is made from it. It is not const: a test that moves the install points it at the
    // new place.
    fs::path prefix = root / "prefix";
};

TEST_F(InstallTest, TheTreeHoldsWhatADesktopAndAPackagerNeed) {
    for (const std::string& file : std::vector<std::string>{
             "bin/lanedash", "bin/lanedash-leaderboard", "share/lanedash/sounds/sounds.json",
             "share/lanedash/localization/terms.json", "share/lanedash/levels/start/RunStart.json",
             "share/applications/" + kAppId + ".desktop", "share/metainfo/" + kAppId + ".metainfo.xml",
             "lib/systemd/system/lanedash-leaderboard.service", "lib/systemd/system/lanedash-leaderboard@.service",
             "share/doc/lanedash/copyright", "share/doc/lanedash-leaderboard/copyright"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        const fs::path icon = prefix / "share/icons/hicolor" / (side + "x" + side) / "apps" / (kAppId + ".png");
        // The directory name promises a size to the icon theme; this holds the actual pixels to
        // that promise.
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
    const std::string scalable = ReadText(prefix / "share/icons/hicolor/scalable/apps" / (kAppId + ".svg"));
    EXPECT_TRUE(scalable.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\"")) << scalable.substr(0, 80);
    // The tools a desktop and a software centre judge these files by.
    EXPECT_EQ(Shell("desktop-file-validate " + Quoted(prefix / "share/applications" / (kAppId + ".desktop"))), 0);
    // Without --no-net the result would depend on the network, as the validator would try the
    // links in the file.
    EXPECT_EQ(Shell("appstreamcli validate --no-net " + Quoted(prefix / "share/metainfo" / (kAppId + ".metainfo.xml")) +
                    " >/dev/null"),
              0);
    // The newline is part of the search, so a longer value, such as the id with a file extension,
    // does not pass.
    EXPECT_NE(ReadText(prefix / "share/applications" / (kAppId + ".desktop")).find("Icon=" + kAppId + "\n"),
              std::string::npos);
}

// The ExecStart line of a unit.
std::string StartCommand(const std::string& unit) {
    const size_t start = unit.find("\nExecStart=");
    // Skips the newline that was matched and stops before the next one. In
    // "[Service]\nExecStart=/a b\n" the match is at 9 and the next newline at 24, so 14 characters
    // are taken from 10. On a last line without a newline the length is cut to what is left.
    return start == std::string::npos ? "" : unit.substr(start + 1, unit.find('\n', start + 1) - start - 1);
}

TEST_F(InstallTest, TheServiceRunsAsAUserOfItsOwnWithItsCodesOutOfTheCommandLine) {
    for (const char* name : {"lanedash-leaderboard.service", "lanedash-leaderboard@.service"}) {
        const std::string unit = ReadText(prefix / "lib/systemd/system" / name);
        // The first two must be whole lines. The third has no newline in front, so a key may
        // precede the path.
        for (const char* line :
             {"\nDynamicUser=yes\n", "\nStateDirectory=lanedash\n", "/etc/lanedash/leaderboard.env\n"}) {
            EXPECT_NE(unit.find(line), std::string::npos) << name << ": " << line;
        }
        const std::string command = StartCommand(unit);
        // An empty command would pass the check below without proving anything, so it stops the
        // test here.
        ASSERT_FALSE(command.empty()) << name;
        // Other users of a machine can usually read a process's arguments, so no option ending in
        // "-code" may appear there.
        EXPECT_EQ(command.find("-code"), std::string::npos) << command;
    }
    // The single instance works without the environment file and names the prefix it was installed in.
    const std::string command = StartCommand(ReadText(prefix / "lib/systemd/system/lanedash-leaderboard.service"));
    // ${STATE_DIRECTORY} is literal text here; systemd fills it in from StateDirectory= at start.
    // Comparing just the beginning leaves room for further options.
    EXPECT_TRUE(command.starts_with("ExecStart=" + (prefix / "bin/lanedash-leaderboard").string() +
                                    " --db ${STATE_DIRECTORY}/leaderboard.db"))
        << command;
}

// Every "LANEDASH_…" name the sources under `folder` read.
std::set<std::string> VariablesIn(const fs::path& folder) {
    std::set<std::string> names;
    // The quotes belong to the pattern, so a macro of the same form used bare is passed over; the
    // group leaves them out of the stored name.
    const std::regex variable("\"(LANEDASH_[A-Z_]+)\"");
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        // The match iterators point into this string, so it has to be a named variable that
        // outlives the loop below.
        const std::string text = ReadText(entry.path());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), variable); match != std::sregex_iterator();
             ++match) {
            names.insert((*match)[1]);
        }
    }
    return names;
}

// The text of one section (".SH NAME" up to the next) of a manual page's source.
std::string Section(const std::string& page, const std::string& name) {
    const size_t start = page.find("\n.SH " + name + "\n");
    if (start == std::string::npos) return "";
    // The search starts one past the match, or it would find this same heading again. For the last
    // section nothing is found, and substr runs to the end of the page.
    return page.substr(start, page.find("\n.SH ", start + 1) - start);
}

TEST_F(InstallTest, TheManualPagesSayWhereTheFilesAreAndWhichVariablesExist) {
    const fs::path pages = prefix / "share/man/man1";
    if (!fs::exists(pages / "lanedash.1.gz")) GTEST_SKIP() << "built without help2man";
    const std::string source = LANEDASH_SOURCE_DIR;
    const std::set<std::string> gameVariables = [&] {
        std::set<std::string> names = VariablesIn(source + "/Platform");
        // Names found in both folders stay single, since merge leaves behind those already
        // present.
        names.merge(VariablesIn(source + "/Assets"));
        return names;
    }();
    const std::vector<std::pair<std::string, std::set<std::string>>> programs{
        {"lanedash", gameVariables}, {"lanedash-leaderboard", VariablesIn(source + "/Server/Leaderboard")}};
    for (const auto& [program, variables] : programs) {
        ASSERT_EQ(Shell("gzip -dc " + Quoted(pages / (program + ".1.gz")) + " >" + Quoted(root.path / "page.1")), 0);
        const std::string page = ReadText(root.path / "page.1");
        EXPECT_NE(Section(page, "FILES").find("$XDG_DATA_HOME/lanedash/"), std::string::npos) << program;
        const std::string environment = Section(page, "ENVIRONMENT");
        EXPECT_NE(environment.find("XDG_CONFIG_HOME"), std::string::npos) << program;
        for (const std::string& variable : variables) {
            EXPECT_NE(environment.find(variable), std::string::npos) << program << " does not name " << variable;
        }
    }

    // Each timeline event of --help stands as a paragraph of its own.
    ASSERT_EQ(RunInstalled(prefix / "bin/lanedash", "--help"), 0);
    const std::string help = Output();
    ASSERT_EQ(Shell("gzip -dc " + Quoted(pages / "lanedash.1.gz") + " >" + Quoted(root.path / "page.1")), 0);
    const std::string page = ReadText(root.path / "page.1");
    // If the heading is missing, find returns npos and substr throws, which fails the test. The
    // first getline then drops the heading itself.
    std::istringstream events(help.substr(help.find("Input timeline events:")));
    std::string line;
    std::getline(events, line);
    int eventCount = 0;
    // Reads to the end of the help text, so the events must be its last section: any later line
    // with text in its third column would count as an event.
    while (std::getline(events, line)) {
        if (line.size() < 3 || line[2] == ' ') continue;  // a description's second line
        // The name runs from column 2 to the next double space: "  jump  Leaps" has its gap at 6,
        // so 4 characters give "jump". With no gap, the rest of the line is the name.
        const std::string event = line.substr(2, line.find("  ", 2) - 2);
        // In manual page source .TP opens a tagged paragraph and the line after it is the tag, so
        // the event must stand alone there.
        EXPECT_NE(page.find(".TP\n" + event + "\n"), std::string::npos) << event;
        ++eventCount;
    }
    // Guards against a change of layout that makes the loop skip every line and pass.
    EXPECT_GE(eventCount, 9);
}

// systemd-analyze's exposure score of each unit, where systemd-analyze is installed: 2.0 or better.
TEST_F(InstallTest, TheServiceUnitsAreSandboxedTightly) {
    if (Shell("command -v systemd-analyze >/dev/null") != 0) GTEST_SKIP() << "no systemd-analyze";
    for (const char* name : {"lanedash-leaderboard.service", "lanedash-leaderboard@.service"}) {
        // A template is rated as an instance of it.
        const fs::path unit = root.path / (std::string(name) == "lanedash-leaderboard@.service"
                                               ? "lanedash-leaderboard@8765.service"
                                               : name);
        fs::copy_file(prefix / "lib/systemd/system" / name, unit);
        // Offline mode rates the unit file at the given path, so the service need not be loaded or
        // running.
        ASSERT_EQ(Shell("systemd-analyze security --offline=yes " + Quoted(unit) + " >" +
                        Quoted(root.path / "security.txt") + " 2>&1"),
                  0)
            << ReadText(root.path / "security.txt");
        const std::string report = ReadText(root.path / "security.txt");
        const size_t at = report.find("Overall exposure level for ");
        ASSERT_NE(at, std::string::npos) << report;
        // The score follows the first ": " after the heading, and stod stops at the word behind
        // it: "…: 1.5 OK" gives 1.5. A lower score means less exposure.
        const double exposure = std::stod(report.substr(report.find(": ", at) + 2));
        EXPECT_LE(exposure, 2.0) << name << "\n" << report;
    }
}

TEST_F(InstallTest, BothProgramsSayTheirVersionAndHelp) {
    for (const char* program : {"lanedash", "lanedash-leaderboard"}) {
        EXPECT_EQ(RunInstalled(prefix / "bin" / program, "--version"), 0) << Errors();
        // Has to be read before the -h run below, which overwrites the same file.
        EXPECT_EQ(Output(), std::string(program) + " " + LANEDASH_EXPECTED_VERSION + "\n");
        EXPECT_EQ(RunInstalled(prefix / "bin" / program, "-h"), 0) << Errors();
        EXPECT_NE(Output().find("--version"), std::string::npos) << program;
    }
}

TEST_F(InstallTest, AMovedInstallRunsHeadlessOnTheContentBesideIt) {
    const fs::path moved = root.path / "moved";
    // After the move, nothing exists at the prefix the install was given, so a program relying on
    // that path would find no content.
    fs::rename(prefix, moved);
    prefix = moved;
    // A sound only the installed copy has: the run's log names it when that copy is the one read.
    const fs::path sounds = moved / "share/lanedash/sounds/sounds.json";
    nlohmann::json bank = nlohmann::json::parse(ReadText(sounds));
    // A string where a list belongs makes the entry faulty, and the complaint about it in the log
    // carries its name.
    bank["sounds"]["InstalledCopyProbe"] = {{"layers", "not a list"}};
    WriteTestFile(sounds, bank.dump());

    const fs::path dump = root.path / "dump.json";
    ASSERT_EQ(RunInstalled(moved / "bin/lanedash", "--headless --scene 2 --frames 30 --dump " + Quoted(dump)), 0)
        << Errors();
    const nlohmann::json state = nlohmann::json::parse(ReadText(dump));
    EXPECT_EQ(state["scene"], 2);
    EXPECT_TRUE(state["runner"].is_object());
    EXPECT_NE(state["log"].dump().find("InstalledCopyProbe"), std::string::npos) << state["log"].dump();
}

TEST(InstalledContent, MissingContentStopsTheLaunchWithOneLineNamingWhereItLooked) {
    const TemporaryDirectory home("lanedash-nocontent");
    const fs::path nowhere = home / "no-content-here";
    // Runs the program from the build tree, so this test needs no install and no fixture. The
    // variable names a folder that was not created.
    const int code = Shell("HOME=" + Quoted(home.path) + " LANEDASH_CONTENT_DIR=" + Quoted(nowhere) + " " +
                           Quoted(LANEDASH_BUILD_DIR "/Assets/lanedash") + " --headless --frames 5 --dump " +
                           Quoted(home / "dump.json") + " 2>" + Quoted(home / "stderr.txt"));
    // Exactly 1 tells an orderly refusal from a crash or from the shell's 127 for a program it
    // cannot find.
    EXPECT_EQ(code, 1);
    const std::string errors = ReadText(home / "stderr.txt");
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find(nowhere.string()), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(home / "dump.json")) << "a run went ahead without its content";
}

}  // namespace
