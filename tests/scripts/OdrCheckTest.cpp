/*
 * Checks the script that looks for one name defined twice across object files. Each test writes
 * small sources into a temporary folder, compiles them with the real compiler and hands the
 * resulting objects to the script, then compares exit status and output. The order is write,
 * build, check, since a check passes on just the objects of the latest build. The cases cover
 * clashes, lookalikes that are no clash, builds without line tables, a reused cache and an absent
 * object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::CommandRun;
using testsupport::RunCommand;

// A tiny project: sources by path, each .cpp compiled with line tables into an object beside it.
class Project {
public:
    explicit Project(const std::map<std::string, std::string>& files) {
        for (const auto& [path, text] : files) Write(path, text);
    }

    // Creates missing parent folders first, so "level/Coin.h" needs no setup. An existing file is
    // truncated, which lets a test swap a source between two builds.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((dir_ / path).parent_path());
        std::ofstream(dir_ / path) << text;
    }

    // Compiles every .cpp; false with the compiler's words on failure.
    ::testing::AssertionResult Build(const std::string& flags = "-g1") {
        // Starts afresh so that a rebuild doesn't list an object twice. If a compile fails, the
        // list keeps just the objects built before it.
        objects_.clear();
        for (const auto& entry : fs::recursive_directory_iterator(dir_.Path())) {
            if (entry.path().extension() != ".cpp") continue;
            fs::path object = fs::path(entry.path()).replace_extension(".o");
            // The project root is the include path, so sources name headers as "play/Coin.h". At
            // -O0 the call to the inline Coin::Worth() isn't inlined away, so each object carries
            // its own copy for the script to compare.
            CommandRun cc = RunCommand(std::string(PLUMORA_CXX) + " -std=c++20 -O0 " + flags + " -I" + dir_.Path().string() +
                           " -c " + entry.path().string() + " -o " + object.string());
            if (cc.status != 0) return ::testing::AssertionFailure() << cc.output;
            objects_.push_back(object.string());
        }
        return ::testing::AssertionSuccess();
    }

    // Passes the project folder as --root, and the expected reports name files relative to it,
    // such as "level/Coin.h". Call Build first, or no objects are passed.
    CommandRun Check(const std::string& extra = "") const {
        std::string command = std::string(PLUMORA_PYTHON) + " " + PLUMORA_CHECK_ODR + " --root " +
                              dir_.Path().string() + " " + extra;
        for (const std::string& o : objects_) command += " " + o;
        return RunCommand(command);
    }

    fs::path operator/(const std::string& p) const { return dir_ / p; }

private:
    testsupport::TempDir dir_;
    std::vector<std::string> objects_;
};

// Two components of one name in two folders, as a flying coin once was: each folder's code uses its own.
const std::map<std::string, std::string> kTwoCoins = {
    {"play/Coin.h", "#pragma once\nstruct Coin {\n    virtual ~Coin() = default;\n"
                    "    virtual int Worth() const { return 1; }\n};\n"},
    {"level/Coin.h", "#pragma once\nstruct Coin {\n    virtual ~Coin() = default;\n"
                     "    virtual int Worth() const { return 5; }\n};\n"},
    {"play/Shower.cpp", "#include \"play/Coin.h\"\nint Shower() { Coin c; return c.Worth(); }\n"},
    {"level/Pack.cpp", "#include \"level/Coin.h\"\nint Pack() { Coin c; return c.Worth(); }\n"},
};

struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    int status;
    const char* reported;  // empty: nothing may be reported
};

class OdrCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(OdrCheckTest, ReportsNamesDefinedTwice) {
    const Case& c = GetParam();
    Project project(c.files);
    ASSERT_TRUE(project.Build());
    testsupport::ExpectCheckResult(project.Check(), c.status, c.reported);
}

// A shared header puts Coin::Worth() in both objects, yet from one place, so status 0 is expected;
// two headers make it 1. The last case has four distinct functions, play::Bonus(int),
// level::Bonus(int), Bonus(int) and Bonus(float), so nothing clashes. The names at the end become
// test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Projects, OdrCheckTest,
    ::testing::Values(
        Case{"OneHeaderUsedTwice",
             {{"play/Coin.h", kTwoCoins.at("play/Coin.h")},
              {"play/Shower.cpp", kTwoCoins.at("play/Shower.cpp")},
              {"level/Pack.cpp", "#include \"play/Coin.h\"\nint Pack() { Coin c; return c.Worth(); }\n"}},
             0,
             ""},
        Case{"TwoClassesOfOneName", kTwoCoins, 1, "level/Coin.h, play/Coin.h: two definitions of Coin::Worth() const"},
        Case{"OneFreeFunctionInTwoFiles",
             {{"play/Bonus.cpp", "int Bonus(int x) { return x + 1; }\n"},
              {"level/Bonus.cpp", "int Bonus(int x) { return x + 2; }\n"}},
             1,
             "level/Bonus.o, play/Bonus.o: two definitions of Bonus(int)"},
        Case{"SameNameInOtherNamespacesAndOverloads",
             {{"play/Bonus.cpp", "namespace play { int Bonus(int x) { return x; } }\nint Bonus(int x) { return x; }\n"},
              {"level/Bonus.cpp", "namespace level { int Bonus(int x) { return x; } }\nint Bonus(float x) { return 1; }\n"}},
             0,
             ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Both objects may rightly hold an inline Coin::Worth(), and without line tables nothing tells one
// header's body from the other's, so 0 is expected. Bonus() isn't inline, so two objects defining
// it clash whatever the debug information, giving 1.
TEST(OdrCheck, WithoutLineTablesOnlyOutOfLineTwinsAreSeen) {
    Project coins(kTwoCoins);
    ASSERT_TRUE(coins.Build("-g0"));
    EXPECT_EQ(coins.Check().status, 0) << "inline bodies carry no place without line tables";
    Project bonus({{"a/Bonus.cpp", "int Bonus() { return 1; }\n"}, {"b/Bonus.cpp", "int Bonus() { return 2; }\n"}});
    ASSERT_TRUE(bonus.Build("-g0"));
    EXPECT_EQ(bonus.Check().status, 1);
}

// The first run fills the cache with a clean result. Pack.cpp is then switched to the other Coin
// and rebuilt into the same level/Pack.o, so a cache that went by object path alone would still
// answer 0.
TEST(OdrCheck, ACachedCleanRunStillSeesARebuiltClash) {
    Project project({{"play/Coin.h", kTwoCoins.at("play/Coin.h")},
                     {"play/Shower.cpp", kTwoCoins.at("play/Shower.cpp")},
                     {"level/Pack.cpp", "#include \"play/Coin.h\"\nint Pack() { Coin c; return c.Worth(); }\n"}});
    ASSERT_TRUE(project.Build());
    const std::string cache = "--cache " + (project / "cache.json").string();
    ASSERT_EQ(project.Check(cache).status, 0);
    project.Write("level/Coin.h", kTwoCoins.at("level/Coin.h"));
    project.Write("level/Pack.cpp", kTwoCoins.at("level/Pack.cpp"));
    ASSERT_TRUE(project.Build());
    CommandRun run = project.Check(cache);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Coin::Worth() const"), std::string::npos) << run.output;
}

// Status 2 keeps a run that couldn't be done apart from 1, which means that clashes were found.
TEST(OdrCheck, AMissingObjectIsAnError) {
    CommandRun run = RunCommand(std::string(PLUMORA_PYTHON) + " " + PLUMORA_CHECK_ODR + " /nonexistent/a.o");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("no such object: /nonexistent/a.o"), std::string::npos) << run.output;
}

}  // namespace
