#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct CheckRun {
    int status = -1;
    std::string output;
};

CheckRun RunCheck(const std::string& args) {
    CheckRun run;
    std::string command = std::string(PLUMORA_PYTHON) + " " + PLUMORA_CHECK_INCLUDES + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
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
    CheckRun run = RunCheck("--root " + Fixture(c.tree));
    EXPECT_EQ(run.status, c.status) << run.output;
    if (*c.reported)
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
    else
        EXPECT_EQ(run.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    Trees, IncludeCheckTest,
    ::testing::Values(FixtureCase{"clean", 0, ""},
                      FixtureCase{"upward", 1, "src/app/Timer.h:3: app includes play/Plumora.h, which is in play"},
                      FixtureCase{"cycle", 1, "include cycle across engine/core, engine/scene"}));

TEST(IncludeCheck, OneNewUpwardIncludeInACleanTreeFailsIt) {
    testsupport::TempDir dir;
    std::filesystem::copy(Fixture("clean"), dir.Path(), std::filesystem::copy_options::recursive);
    ASSERT_EQ(RunCheck("--root " + dir.Path().string()).status, 0);
    std::ofstream(dir / "src/engine/core/Clock.h", std::ios::app) << "#include \"app/Timer.h\"\n";
    CheckRun run = RunCheck("--root " + dir.Path().string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("src/engine/core/Clock.h:3: engine includes app/Timer.h"), std::string::npos)
        << run.output;
}

TEST(IncludeCheck, TheRepositoryKeepsItsLayers) {
    CheckRun run = RunCheck("");
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
