/*
 * Runs the include checker as a child process and judges it by exit status and output. The
 * parameterised cases point it at prepared trees: one that keeps the layers, one with an upward
 * include and one with a cycle. The other tests break a copied tree and check the default one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestPaths.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

testsupport::CommandRun RunCheck(const std::string& args) {
    return testsupport::RunCommand(std::string(PLUMORA_PYTHON) + " " + PLUMORA_CHECK_INCLUDES + " " + args);
}

std::string Fixture(const char* name) { return std::string(PLUMORA_TEST_DATA) + "/include_check/" + name; }

struct FixtureCase {
    const char* tree;
    int status;
    const char* reported;  // empty: nothing may be reported
};

class IncludeCheckTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(IncludeCheckTest, ReportsWhatBreaksTheLayers) {
    const auto& c = GetParam();
    testsupport::ExpectCheckResult(RunCheck("--root " + Fixture(c.tree)), c.status, c.reported);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, IncludeCheckTest,
    ::testing::Values(FixtureCase{"clean", 0, ""},
                      FixtureCase{"upward", 1, "src/app/Timer.h:3: app includes play/Plumora.h, which is in play"},
                      FixtureCase{"cycle", 1, "include cycle across engine/core, engine/scene"}));

// Works on a copy so that the shared fixture stays unchanged. The first run must return 0, which
// ties the later failure to the appended line alone. The expected "Clock.h:3" holds only while the
// fixture's Clock.h has two lines.
TEST(IncludeCheck, OneNewUpwardIncludeInACleanTreeFailsIt) {
    testsupport::TempDir dir;
    std::filesystem::copy(Fixture("clean"), dir.Path(), std::filesystem::copy_options::recursive);
    ASSERT_EQ(RunCheck("--root " + dir.Path().string()).status, 0);
    std::ofstream(dir / "src/engine/core/Clock.h", std::ios::app) << "#include \"app/Timer.h\"\n";
    testsupport::CommandRun run = RunCheck("--root " + dir.Path().string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("src/engine/core/Clock.h:3: engine includes app/Timer.h"), std::string::npos)
        << run.output;
}

// With no --root the script falls back on its own default tree.
TEST(IncludeCheck, TheRepositoryKeepsItsLayers) {
    testsupport::CommandRun run = RunCheck("");
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
