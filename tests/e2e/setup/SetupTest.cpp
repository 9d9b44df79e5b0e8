// scripts/setup's choice of how to install, seen through fake sudo, id, dpkg-query and apt-get: a
// user who may not use sudo gets the one line to run as root, never sudo's own refusal.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/Support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A copy of the script in a tree of its own (its log goes to that tree's build/), run with a PATH
// of the real tools it needs beside fakes the test writes; nothing is installed, so it always tries.
class SetupSandbox {
public:
    SetupSandbox() {
        fs::create_directories(root / "repo/scripts");
        fs::copy_file(fs::path(LANEDASH_SOURCE_DIR) / "scripts/setup", root / "repo/scripts/setup");
        fs::create_directories(bin);
        for (const char* tool : {"bash", "grep", "tr", "dirname", "basename", "mkdir", "tail", "cat", "env", "script"}) {
            for (const char* dir : {"/usr/bin", "/bin"}) {
                if (!fs::exists(bin / tool) && fs::exists(fs::path(dir) / tool)) {
                    fs::create_symlink(fs::path(dir) / tool, bin / tool);
                }
            }
        }
        Fake("dpkg-query", "exit 1\n");
    }

    void Fake(const std::string& program, const std::string& body) const {
        std::ofstream(bin / program) << "#!/bin/bash\n" << body;
        fs::permissions(bin / program, fs::perms::owner_all);
    }
    // Appends the fake's command line to calls.txt.
    std::string Record() const { return "echo \"$(basename \"$0\") $*\" >>" + (root / "calls.txt").string() + "\n"; }

    // The exit code; `script` gives the run a terminal of its own, else stdin is /dev/null.
    int Run(bool atTerminal) const {
        const std::string command = "env -i PATH=" + bin.string() + " bash " + (root / "repo/scripts/setup").string() +
                                    " test";
        const std::string run = atTerminal ? "script -qec '" + command + "' /dev/null" : command + " </dev/null";
        const int status = std::system((run + " >" + (root / "out.txt").string() + " 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return ReadText(root / "out.txt"); }
    std::string Calls() const { return ReadText(root / "calls.txt"); }
    fs::path Log() const { return root / "repo/build/setup.log"; }

private:
    const TemporaryDirectory root{"lanedash-setup"};
    const fs::path bin = root / "bin";
};

struct Account {
    const char* name;
    int uid;
    const char* groups;
    bool sudoInstalled;
    bool sudoWithoutPassword;
    bool atTerminal;
    const char* expectedRoute;  // "root", "sudo" or "line"
};

void PrintTo(const Account& account, std::ostream* out) { *out << account.name; }

class SetupRoute : public ::testing::TestWithParam<Account> {};

TEST_P(SetupRoute, InstallsOnlyWhereItMayAndOtherwisePrintsTheLineForRoot) {
    const Account& account = GetParam();
    const SetupSandbox sandbox;
    sandbox.Fake("id", "case \"$1\" in -u) echo " + std::to_string(account.uid) + ";; -nG) echo '" + account.groups +
                           "';; esac\n");
    sandbox.Fake("apt-get", sandbox.Record() + "echo 'Setting up libfoo (1.0)'\n");
    if (account.sudoInstalled) {
        sandbox.Fake("sudo", std::string("if [ \"$1\" = -n ]; then exit ") + (account.sudoWithoutPassword ? "0" : "1") +
                                 "; fi\n" + sandbox.Record() + "\"$@\"\n");
    }

    const int code = sandbox.Run(account.atTerminal);
    const std::string output = sandbox.Output();
    const std::string calls = sandbox.Calls();
    const std::string route = account.expectedRoute;
    if (route == "line") {
        EXPECT_EQ(code, 1) << output;
        EXPECT_NE(output.find("as root run: apt-get update && apt-get install -y"), std::string::npos) << output;
        EXPECT_EQ(calls, "") << "nothing may be tried";
        return;
    }
    EXPECT_EQ(code, 0) << output;
    // Through sudo the frontend is handed over explicitly, as sudo resets the environment.
    const std::string first = route == "sudo" ? "sudo env DEBIAN_FRONTEND=noninteractive apt-get update" : "apt-get update";
    EXPECT_EQ(calls.rfind(first, 0), 0u) << calls;
    EXPECT_NE(calls.find("apt-get install"), std::string::npos) << calls;
    // apt's own lines stay in the log; the terminal gets a short summary.
    EXPECT_EQ(output.find("Setting up"), std::string::npos) << output;
    EXPECT_NE(ReadText(sandbox.Log()).find("Setting up libfoo"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Accounts, SetupRoute,
                         ::testing::Values(Account{"Root", 0, "root", false, false, false, "root"},
                                           Account{"NoSudoProgram", 1000, "carol", false, false, true, "line"},
                                           Account{"SudoWithoutPassword", 1000, "ci", true, true, false, "sudo"},
                                           Account{"AdminAtTerminal", 1000, "ann sudo", true, false, true, "sudo"},
                                           Account{"AdminWithoutTerminal", 1000, "ann sudo", true, false, false,
                                                   "line"},
                                           Account{"NotInSudoers", 1000, "carol users", true, false, true, "line"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupFailure, ShowsTheEndOfTheLogAndWhereTheRestIs) {
    const SetupSandbox sandbox;
    sandbox.Fake("id", "echo 0\n");
    sandbox.Fake("apt-get", "echo 'E: Unable to locate package libfoo'; exit 100\n");
    EXPECT_EQ(sandbox.Run(false), 1);
    const std::string output = sandbox.Output();
    EXPECT_NE(output.find("E: Unable to locate package libfoo"), std::string::npos) << output;
    EXPECT_NE(output.find(sandbox.Log().string()), std::string::npos) << output;
}

}  // namespace
