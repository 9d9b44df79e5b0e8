// Includes run only along the dependencies the targets declare: first on the repository itself,
// then on a small tree where each case adds one include.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/Layers/LayerRules.h"
#include "tests/Layers/ModuleGraph.h"
#include "tests/Layers/SourceTree.h"
#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

namespace {

namespace fs = std::filesystem;

TEST(LayerRules, EveryIncludeInTheRepositoryRunsAlongADeclaredDependency) {
    const ModuleGraph graph = ModuleGraph::Read(LANEDASH_MODULE_GRAPH);
    SourceTree tree(LANEDASH_SOURCE_DIR);
    const LayerCheck check = CheckIncludes(graph, tree);
    for (const std::string& fault : check.faults) ADD_FAILURE() << fault;
    // An empty walk would give no faults and pass the loop above, so the count needs a floor. An
    // include counts again for each target that reaches it.
    EXPECT_GT(check.arrowsChecked, 1000);  // the graph and the tree were both found
}

// low <- high, low <- side; quiet links side privately; help is header-only; check is the test of
// high, with help and quiet. Stray/ belongs to no target.
constexpr const char* kGraph =
    "target low STATIC_LIBRARY\nsource Low/Low.cpp\n"
    "target high STATIC_LIBRARY\nsource High/High.cpp\nlinks low\npasses low\n"
    "target side STATIC_LIBRARY\nsource Side/Side.cpp\nlinks low\npasses low\n"
    "target quiet STATIC_LIBRARY\nsource Quiet/Quiet.cpp\nlinks side\n"
    "target help INTERFACE_LIBRARY\nsource Help/Help.h\n"
    "target check EXECUTABLE\nsource Check/CheckTest.cpp\nlinks high\nlinks help\nlinks quiet\n";

// One added include and its outcome. The fault is compared as a whole string, so new wording in
// LayerRules.cpp must be copied into the cases.
struct IncludeCase {
    const char* name;
    const char* file;  // gets the include as its second line
    const char* include;
    const char* fault;  // what the one fault says, or nothing when the include is allowed
};

// googletest builds a new fixture for each case, so root and the files in it are made again each
// time.
class IncludeArrows : public ::testing::TestWithParam<IncludeCase> {
protected:
    void SetUp() override {
        // These files include nothing, so they add no fault of their own to the case.
        for (const char* file : {"Low/Low.h", "Low/Low.cpp", "High/High.h", "High/High.cpp", "Side/Side.h",
                                 "Side/Side.cpp", "Quiet/Quiet.h", "Quiet/Quiet.cpp", "Help/Help.h", "Stray/Stray.h"})
            Write(file, "#pragma once\n");
        Write("Check/CheckTest.cpp", "#include \"High/High.h\"\n#include \"Help/Help.h\"\n");
    }

    void Write(const fs::path& file, const std::string& text) const {
        fs::create_directories((root / file).parent_path());
        WriteTestFile(root / file, text);
    }

    // Reads the tree from disk, so it has to run after the case has written its file.
    LayerCheck Check() {
        std::istringstream graph(kGraph);
        SourceTree tree(root.path);
        return CheckIncludes(ModuleGraph::Parse(graph), tree);
    }

    const TemporaryDirectory root{"lanedash-layers"};
};

TEST_P(IncludeArrows, AreAllowedOnlyAlongDeclaredLinks) {
    const IncludeCase& arrow = GetParam();
    Write(arrow.file, std::string("#pragma once\n") + arrow.include + "\n");
    const LayerCheck check = Check();
    if (std::string(arrow.fault).empty()) {
        // The message is evaluated only when the expectation fails, and then front() has an entry
        // to return.
        EXPECT_TRUE(check.faults.empty()) << check.faults.front();
    } else {
        // ASSERT ends the test here on an empty list, which front() below could not take.
        ASSERT_EQ(check.faults.size(), 1u);
        EXPECT_EQ(check.faults.front(), arrow.fault);
    }
}

// PassedOn is allowed because check links high and high passes low. ThroughAPrivateLink fails
// because quiet links side without passing it, so side never enters what check sees. In their
// cases no file includes Low/Low.h or Low/Unused.h, so those faults come from the second loop of
// CheckIncludes. The lambda turns each name into the test's suffix, so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeArrows,
    ::testing::Values(IncludeCase{"DownALink", "High/High.cpp", "#include \"Low/Low.h\"", ""},
                      IncludeCase{"PassedOn", "Check/CheckTest.cpp", "#include \"Low/Low.h\"", ""},
                      IncludeCase{"BesideItself", "Low/Low.cpp", "#include \"Low.h\"", ""},
                      IncludeCase{"SystemHeader", "Low/Low.cpp", "#include <vector>", ""},
                      IncludeCase{"BackUp", "Low/Low.cpp", "#include \"High/High.h\"",
                                  "Low/Low.cpp:2 includes High/High.h, of high, which low does not link"},
                      IncludeCase{"BackUpFromTheRoot", "Low/Low.cpp", "#include <High/High.h>",
                                  "Low/Low.cpp:2 includes High/High.h, of high, which low does not link"},
                      IncludeCase{"BackUpByARelativePath", "Low/Low.cpp", "#include \"../High/High.h\"",
                                  "Low/Low.cpp:2 includes High/High.h, of high, which low does not link"},
                      IncludeCase{"Across", "Side/Side.cpp", "#include \"High/High.h\"",
                                  "Side/Side.cpp:2 includes High/High.h, of high, which side does not link"},
                      IncludeCase{"IntoATestHelperItDoesNotLink", "Low/Low.h", "#include \"Help/Help.h\"",
                                  "Low/Low.h:2 includes Help/Help.h, of help, which low does not link"},
                      IncludeCase{"FromAHeaderOnlyTargetForItsIncluder", "Help/Help.h", "#include \"Side/Side.h\"",
                                  "Help/Help.h:2 includes Side/Side.h, of side, which check does not link"},
                      IncludeCase{"ThroughAPrivateLink", "Check/CheckTest.cpp", "#include \"Side/Side.h\"",
                                  "Check/CheckTest.cpp:2 includes Side/Side.h, of side, which check does not link"},
                      IncludeCase{"FromAHeaderNothingIncludes", "Low/Unused.h", "#include \"High/High.h\"",
                                  "Low/Unused.h:2 includes High/High.h, of high, which low does not link"},
                      IncludeCase{"IntoAFolderOfNoTarget", "Low/Low.cpp", "#include \"Stray/Stray.h\"",
                                  "Low/Low.cpp:2 includes Stray/Stray.h, in a folder where no target has a source"}),
    [](const ::testing::TestParamInfo<IncludeCase>& info) { return std::string(info.param.name); });

// The second line follows a target and has a value, so it gets past the first check in Parse and
// reaches the final branch, which throws.
TEST(ModuleGraphFile, ALineItDoesNotKnowIsAnError) {
    std::istringstream text("target low STATIC_LIBRARY\nneeds high\n");
    EXPECT_THROW(ModuleGraph::Parse(text), std::runtime_error);
}

}  // namespace
