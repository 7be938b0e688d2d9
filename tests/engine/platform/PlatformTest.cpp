/*
 * Checks the engine's static platform helpers: choosing a language from locales, environment
 * values or names, the letterboxed screen size, the data folder, and opening links through an
 * external program. The language tests are mostly tables run through plain functions. The other
 * helpers keep process-wide settings, so a test that overrides the language, the network state or
 * the link opener puts it back afterwards. The link tests run a small shell script that records
 * its arguments, or install a handler that takes the place of the program.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/Language.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"
#include "support/TempDir.h"

namespace {

using eng::Language;

TEST(LanguageTest, LocalesMapToLanguages) {
    // For Chinese, the script or region picks the variant: Hant, TW, HK and MO give Traditional,
    // Hans, CN, SG and MY give Simplified. The encoding after a dot, the modifier after an @ and
    // the letter case make no difference. The older codes iw and in are still understood as Hebrew
    // and Indonesian, and nb counts as Norwegian.
    struct Case {
        const char* locale;
        Language language;
    } cases[] = {
        {"zh_TW.UTF-8", Language::ChineseTraditional},
        {"zh_HK", Language::ChineseTraditional},
        {"zh_MO.UTF-8", Language::ChineseTraditional},
        {"zh-Hant-TW", Language::ChineseTraditional},
        {"zh_CN.UTF-8", Language::ChineseSimplified},
        {"zh_SG", Language::ChineseSimplified},
        {"zh_MY", Language::ChineseSimplified},
        {"zh-Hans", Language::ChineseSimplified},
        {"zh", Language::Chinese},  // no script or region
        {"zh.UTF-8", Language::Chinese},
        {"ja_JP.UTF-8", Language::Japanese},
        {"ko_KR.eucKR", Language::Korean},
        {"th_TH", Language::Thai},
        {"vi_VN", Language::Vietnamese},
        {"id_ID.UTF-8", Language::Indonesian},
        {"es_MX", Language::Spanish},
        {"pt_BR", Language::Portuguese},
        {"fr_FR@euro", Language::French},
        {"ru_RU.KOI8-R", Language::Russian},
        {"de_AT", Language::German},
        {"en_GB.UTF-8", Language::English},
        {"EN_us", Language::English},
        {"it_IT", Language::Italian},
        {"ar_EG", Language::Arabic},
        {"iw_IL", Language::Hebrew},
        {"nb_NO.UTF-8", Language::Norwegian},
        {"in_ID", Language::Indonesian},
        {"xx_YY", Language::Unknown},
        {"C", Language::Unknown},
        {"C.UTF-8", Language::Unknown},
        {"POSIX", Language::Unknown},
        {"", Language::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(LanguageTest, EnvironmentIsReadInPosixOrder) {
    using eng::Device;
    // The arguments stand for LC_ALL, LC_MESSAGES and LANG, in that order, and the first one that
    // is set decides. Passing them in keeps the test independent of the real environment.
    EXPECT_EQ(Device::LanguageFromEnvironment("fr_FR.UTF-8", "de_DE", "en_US"), Language::French);
    EXPECT_EQ(Device::LanguageFromEnvironment("", "de_DE", "en_US"), Language::German);
    // Null stands for a variable that is not set, as getenv returns it.
    EXPECT_EQ(Device::LanguageFromEnvironment(nullptr, nullptr, "ja_JP"), Language::Japanese);
    EXPECT_EQ(Device::LanguageFromEnvironment(nullptr, nullptr, nullptr), Language::Unknown);
    // C is a set value, so the search stops there and Korean is not reached, even though C itself
    // names no language.
    EXPECT_EQ(Device::LanguageFromEnvironment("C", "ko_KR", nullptr), Language::Unknown) << "LC_ALL wins even as C";
}

TEST(LanguageTest, NamesOnTheCommandLine) {
    struct Case {
        const char* name;
        // Tells two results apart: the name Unknown parses to a language value, while a name that
        // is not recognised gives no value. The c_ names are a list of their own rather than a
        // prefix that is stripped: italian parses but c_italian does not.
        std::optional<Language> language;
    } cases[] = {
        {"c_french", Language::French},
        {"C_CHS", Language::ChineseSimplified},
        {"c_cht", Language::ChineseTraditional},
        {"c_indonesia", Language::Indonesian},
        {"c_english", Language::English},
        {"French", Language::French},
        {"chinesetraditional", Language::ChineseTraditional},
        {"Chinese", Language::Chinese},
        {"fr_CA", Language::French},
        {"zh_TW", Language::ChineseTraditional},
        {"Unknown", Language::Unknown},
        {"klingon", std::nullopt},
        {"italian", Language::Italian},
        {"c_italian", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::ParseLanguage(c.name), c.language) << c.name;
}

TEST(LanguageTest, EveryLanguageHasAnEnglishNameThatParsesBack) {
    // Relies on the enum values running from 0 to kLanguageCount - 1 without gaps.
    for (int i = 0; i < eng::kLanguageCount; ++i) {
        auto l = static_cast<Language>(i);
        std::string name = eng::LanguageEnglishName(l);
        EXPECT_FALSE(name.empty());
        // Going there and back also proves the names distinct: if two languages shared one, at
        // least one of them would parse back as the other.
        EXPECT_EQ(eng::ParseLanguage(name), l) << name;
    }
    EXPECT_STREQ(eng::LanguageEnglishName(Language::ChineseSimplified), "ChineseSimplified");
}

TEST(DeviceTest, OverridesWinAndReset) {
    eng::Device::SetLanguageOverride(Language::Korean);
    EXPECT_EQ(eng::Device::GetLanguage(), Language::Korean);
    EXPECT_STREQ(eng::Device::LanguageName(), "Korean");
    EXPECT_EQ(eng::Device::LanguageOverride(), Language::Korean);
    eng::Device::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(eng::Device::LanguageOverride(), std::nullopt);
    // Compared with the environment's answer instead of a fixed language, since that depends on
    // the machine running the test.
    EXPECT_EQ(eng::Device::GetLanguage(), eng::Device::EnvironmentLanguage());

    EXPECT_TRUE(eng::Device::IsNetworkReachable());
    eng::NetworkReachability::SetReachable(false);
    EXPECT_FALSE(eng::Device::IsNetworkReachable());
    // The flag is shared by the process, so leaving it false would make later tests see no
    // network.
    eng::NetworkReachability::SetReachable(true);
}

TEST(ScreenTest, LetterboxedSizeAndSafeAreaOverrides) {
    using eng::Screen;
    Screen::SetDisplaySize(540, 960);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    Screen::SetDisplaySize(1000, 1000);  // a square window shows a 9:16 view
    // The height is the limit here: 1000 * 9 / 16 = 562.5, which comes out as 563.
    EXPECT_EQ(Screen::Width(), 563);
    EXPECT_EQ(Screen::Height(), 1000);
    // Without an override the safe area is the whole letterboxed view, measured from the view's
    // own corner and not the window's.
    EXPECT_EQ(Screen::SafeArea(), (eng::Rect{0, 0, 563, 1000}));
    Screen::SetDisplaySize(0, 0);  // minimised: keeps the last size
    EXPECT_EQ(Screen::Width(), 563);

    Screen::SetSizeOverride(eng::Vec2{1080, 2340});
    // An overridden size is taken as it is. 1080 x 2340 is taller than 9:16, yet it is not cut
    // down to 1920.
    EXPECT_EQ(Screen::Height(), 2340);
    EXPECT_EQ(Screen::SafeArea(), (eng::Rect{0, 0, 1080, 2340}));
    Screen::SetSafeAreaOverride(eng::Rect{0, 102, 1080, 2118});
    EXPECT_EQ(Screen::SafeArea(), (eng::Rect{0, 102, 1080, 2118}));
    // Clears the size and the safe area together, so the next display size shows through in both.
    Screen::ResetOverrides();
    Screen::SetDisplaySize(1080, 1920);
    EXPECT_EQ(Screen::SafeArea(), (eng::Rect{0, 0, 1080, 1920}));
}

TEST(PathsTest, DataDirCanBeSetAndIsCreated) {
    testsupport::TempDir dir;
    // Neither of the two levels exists yet, so setting the folder has to create the parent as
    // well.
    std::string data = (dir / "saves" / "plumora").string();
    eng::Paths::SetDataDir(data);
    EXPECT_EQ(eng::Paths::DataDir(), data);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    eng::Paths::SetDataDir("");
}

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A stand-in opener: writes the number of its arguments after the first, then each on its own line.
        script = (dir / "fake-open").string();
        // The script writes to a .tmp file and renames it when complete, so a test polling for the
        // final name can't read half a list. The stream closes at the end of the statement, before
        // the script is run.
        std::ofstream(script)
            << "#!/bin/sh\nout=\"$1\"; shift\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$out.tmp\"\n"
               "mv \"$out.tmp\" \"$out\"\n";
        // The script is started as a program, which needs the execute permission.
        chmod(script.c_str(), 0755);
        out = (dir / "args.txt").string();
        // The command is a program with its leading arguments; the link is added after them. The
        // script therefore sees the output path first and the link second.
        eng::UrlOpener::SetCommand({script, out});
    }
    void TearDown() override {
        eng::UrlOpener::SetCommand({});
        eng::UrlOpener::SetHandler({});
    }
    // Gives the count line followed by the arguments, or an empty list when the file does not
    // exist.
    std::vector<std::string> ReadArgs() {
        std::ifstream in(out);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    testsupport::TempDir dir;
    std::string script, out;
};

TEST_F(UrlOpenerTest, UrlStaysOneArgumentAndNoShellRunsIt) {
    std::string marker = (dir / "pwned").string();
    // Holds a space, a semicolon, &&, command substitution and a pipe. If a shell parsed the line,
    // touch would create the marker file.
    std::string url = "https://example.test/a b;touch " + marker + " && echo $(id) `id` | cat";
    auto argv = eng::UrlOpener::ArgumentVector(url);
    // The script, the output path and the link, which stays in one piece despite its spaces.
    ASSERT_EQ(argv.size(), 3u);
    EXPECT_EQ(argv.back(), url);

    pid_t pid = eng::UrlOpener::Spawn(argv);
    ASSERT_GT(pid, 0);
    int status = 0;
    // Spawn hands back the child's process id and leaves the waiting to the caller. Once the child
    // has ended, its output file is ready to read.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(ReadArgs(), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(UrlOpenerTest, OpenStartsTheOpener) {
    ASSERT_TRUE(eng::UrlOpener::Open("mailto:help@example.test?subject=Hi there"));
    // The opener runs on its own; wait for its file.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above gives up after 500 waits of 10 ms, about 5 s. ReadArgs then returns an empty
    // list and this check fails instead of hanging.
    EXPECT_EQ(ReadArgs(), (std::vector<std::string>{"1", "mailto:help@example.test?subject=Hi there"}));
}

TEST_F(UrlOpenerTest, RefusesWhatAnOpenerWouldMisreadAndHonoursTheTestDouble) {
    std::vector<std::string> opened;
    eng::UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // A leading dash would be read as an option by the opener, and control characters such as a
    // newline or 0x7f are refused too. The refusal comes before the handler is called, so nothing
    // is recorded.
    for (const char* bad : {"", "--help", "-n", "https://a.test/\nrm -rf /", "https://a.test/\x7f"})
        EXPECT_FALSE(eng::UrlOpener::Open(bad)) << bad;
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(eng::UrlOpener::Open("https://a.test/x?y=1&z=2"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://a.test/x?y=1&z=2"});
    EXPECT_FALSE(std::filesystem::exists(out)) << "the double replaces the real opener";

    eng::UrlOpener::SetHandler({});
    // With the handler gone the real path is taken again, and a program that can't be started must
    // show up as a false result.
    eng::UrlOpener::SetCommand({(dir / "no-such-opener").string()});
    EXPECT_FALSE(eng::UrlOpener::Open("https://a.test/"));
}

}  // namespace
