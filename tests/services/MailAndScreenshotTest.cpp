/*
 * Covers the support mail and store links, the names and saving of screenshots, and the choice of
 * the folder they go to. Fixtures point the settings at test values and a temporary folder; opened
 * links and log lines are collected in lists that the tests compare. The folder lookup is tested
 * apart from the screenshot component, with its inputs passed in a Lookup, so the desktop's real
 * folders have no influence. Settings have to be in place before the component that uses them is
 * created or clicked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "ShareTestSupport.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/Image.h"
#include "services/EmailManager.h"
#include "services/PicturesFolder.h"
#include "services/ScreenShot.h"
#include "services/ServicesSettings.h"
#include "ui/templates/UIBuilder.h"

namespace {

using servicestest::ShareFixture;
namespace fs = std::filesystem;

class MailTest : public ShareFixture {
protected:
    // Call this after changing ServicesSettings: the component returned already has its address
    // and app id filled in from there.
    EmailManager& Mail() { return *eng::Node::Create("mail")->AddComponent<EmailManager>(); }
};

// Escaping works on the UTF-8 bytes, so one Chinese character becomes three escapes: 邮 gives
// %E9%82%AE. Letters, digits and * - . _ pass unchanged, while ~ is escaped.
TEST(EscapeUrl, IsFormEncodingWithSpacesAsPercentTwenty) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a b", "a%20b"},
        {"MergePlumora", "MergePlumora"},
        {"a+b", "a%2Bb"},  // a plus of the text stays a plus
        {"  ", "%20%20"},
        {"Az09*-._", "Az09*-._"},
        {"~!&=?/@#%", "%7E%21%26%3D%3F%2F%40%23%25"},
        {"邮件预设内容", "%E9%82%AE%E4%BB%B6%E9%A2%84%E8%AE%BE%E5%86%85%E5%AE%B9"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EmailManager::MyEscapeURL(c.in), c.out) << c.in;
}

TEST_F(MailTest, TheMailAndStoreLinksAreBuiltFromTheConfigurationAndOpened) {
    ServicesSettings::Current().supportEmail = "help@plumora.example";
    ServicesSettings::Current().storeAppId = "com.plumora.test";
    EmailManager& mail = Mail();
    EXPECT_EQ(mail.emailaddres, "help@plumora.example");
    EXPECT_EQ(mail.appid, "com.plumora.test");
    // The address stays unescaped, and the body is the escaped preset text followed directly by
    // the plain product name.
    const std::string mailto =
        "mailto:help@plumora.example?subject=MergePlumora&body=%E9%82%AE%E4%BB%B6%E9%A2%84%E8%AE%BE%E5%86%85%E5%AE%B9"
        "MergePlumora";

    mail.SendEmail_OP();
    mail.openAPPinMarket();
    EXPECT_EQ(opened, (std::vector<std::string>{mailto, "market://details?id=com.plumora.test"}));

    // The intent form: the same mail link between its two log lines.
    logs.clear();
    // Both lists are emptied so that the comparisons below see the second way of sending alone.
    opened.clear();
    mail.SendEmail();
    EXPECT_EQ(opened, std::vector<std::string>{mailto});
    std::vector<std::string> lines;
    // Levels are ignored but each line is collected, so an additional log line fails the test.
    for (const auto& [level, text] : logs) lines.push_back(text);
    EXPECT_EQ(lines, (std::vector<std::string>{"==============================help@plumora.example",
                                               ">>>>>>>>>>>>>>>>>>>>>help@plumora.example"}));
}

// The Unix epoch lies 11,644,473,600 seconds after the start of 1601, which times 10,000,000 steps
// gives the first number. A microsecond is ten steps, so 123,456 microseconds end the second
// number with 1234560.
TEST(FileTime, CountsHundredNanosecondStepsSince1601) {
    using namespace std::chrono;
    EXPECT_EQ(ScreenShot::ToFileTime(eng::Clock::TimePoint{}), 116444736000000000LL);
    const eng::Clock::TimePoint t = sys_days{2024y / March / 5} + hours(12) + microseconds(123456);
    EXPECT_EQ(ScreenShot::ToFileTime(t), 133541136001234560LL);
}

class ScreenShotTest : public ShareFixture {
protected:
    ScreenShotTest() {
        // A small fixed size makes the picture's dimensions and the pixel offset below
        // predictable.
        eng::Screen::SetSizeOverride(eng::Vec2{90, 160});
        // Keeps the saved pictures inside the test's temporary folder and out of the user's own.
        ServicesSettings::Current().picturesDir = (dir / "pictures").string();
    }
    ScreenShot& Shot() { return *eng::Node::Create("screenshot button")->AddComponent<ScreenShot>(); }
};

TEST_F(ScreenShotTest, TwoShotsInOneSecondHaveDifferentNames) {
    // With the clock held still, time alone cannot tell two names apart. Equal names would let the
    // second shot replace the first.
    eng::Clock::SetOverride(eng::Clock::FromCivil({.year = 2024, .month = 3, .day = 5, .hour = 12}));
    const std::string a = ScreenShot::NextFileName();
    const std::string b = ScreenShot::NextFileName();
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.starts_with("ARScreenShot") && a.ends_with(".png")) << a;

    ScreenShot& shot = Shot();
    shot.OnScreenShotClick();
    shot.OnScreenShotClick();
    // No frame runs between the clicks and this check, so the file must be written by the time the
    // click handler returns.
    EXPECT_EQ(FilesIn(dir / "pictures").size(), 2u);
}

TEST_F(ScreenShotTest, TheScreenIsSavedInThePicturesFolderAndScanned) {
    // Something on screen: a red panel over the whole canvas.
    eng::Node* root = ui::WindowRoot(nullptr, "Scene canvas");
    ui::Image(root, "red", ui::Stretch(), {.color = {1, 0, 0, 1}, .fallback = {1, 0, 0, 1}});
    Frames(1);

    ScreenShot& shot = Shot();
    shot.OnScreenShotClick();
    const auto files = FilesIn(dir / "pictures");
    // Stops the test if there is no file, since the following lines use files[0].
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], shot.LastSaved());
    EXPECT_TRUE(files[0].filename().string().starts_with("ARScreenShot"));
    EXPECT_TRUE(Logged("media scanner: scanFile " + files[0].string() + " " + ScreenShot::kScanMessage));

    auto picture = eng::ImageCodec::DecodeFile(files[0]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 90);
    EXPECT_EQ(picture->height, 160);
    // Pixels are stored row by row with four bytes each: row 80, column 45 of a picture 90 wide is
    // (80 * 90 + 45) * 4 = 28980. Offsets 0, 1 and 3 from there are red, green and alpha.
    const std::size_t centre = (static_cast<std::size_t>(80) * 90 + 45) * 4;
    EXPECT_EQ(picture->Pixels()[centre], 255);
    EXPECT_EQ(picture->Pixels()[centre + 1], 0);
    EXPECT_EQ(picture->Pixels()[centre + 3], 255);

    // Screenshots must not land among the game's assets. The error code form of the iterator turns
    // a missing folder into an empty walk instead of an exception.
    for (const std::string& assets : {eng::Paths::GeneratedAssetsDir(), eng::Paths::SourceAssetsDir()}) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(assets, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            EXPECT_FALSE(it->path().filename().string().starts_with("ARScreenShot")) << it->path();
    }
}

// The lookup against folders of a temporary home.
class PicturesFolderTest : public ::testing::Test {
protected:
    PicturesFolderTest() {
        lookup.home = tmp / "home";
        lookup.dataDir = tmp / "data";
        lookup.userDirsFile = tmp / "home/.config/user-dirs.dirs";
        lookup.assetFolders = {tmp / "assets"};
        // The folders exist from the start, so a candidate that is passed over is rejected by a
        // rule and not for being absent. home/Bilder can be found through the user-dirs file
        // alone.
        for (const char* d : {"home/.config", "home/Pictures", "home/Bilder", "xdg", "assets/pics"})
            fs::create_directories(tmp / d);
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before a lookup reads it.
    void UserDirs(const std::string& text) { std::ofstream(lookup.userDirsFile) << text; }

    testsupport::TempDir tmp;
    PicturesFolder::Lookup lookup;
};

// The order shown is the XDG value, the user-dirs entry, Pictures in the home folder, then
// screenshots in the data folder. Each step disables the current winner while the later candidates
// still exist.
TEST_F(PicturesFolderTest, TheFirstUsableFolderWins) {
    UserDirs(
        "# written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    lookup.xdgPicturesDir = (tmp / "xdg").string();
    EXPECT_EQ(PicturesFolder::Resolve(lookup), tmp / "xdg");

    lookup.xdgPicturesDir = (tmp / "missing").string();
    EXPECT_EQ(PicturesFolder::Resolve(lookup), tmp / "home/Bilder");

    UserDirs("XDG_PICTURES_DIR=\"$HOME/\"\n");  // switched off: the home folder itself
    EXPECT_EQ(PicturesFolder::Resolve(lookup), tmp / "home/Pictures");

    fs::remove(tmp / "home/Pictures");
    // The data folder is the last resort and is created when it is needed.
    EXPECT_EQ(PicturesFolder::Resolve(lookup), tmp / "data/screenshots");
    EXPECT_TRUE(fs::is_directory(tmp / "data/screenshots"));
    EXPECT_FALSE(fs::exists(tmp / "missing")) << "a pictures folder of the desktop is never made";

    // A configured folder is created too, including its missing parent, and wins over the data
    // folder that now exists.
    lookup.configured = tmp / "chosen/pictures";
    EXPECT_EQ(PicturesFolder::Resolve(lookup), tmp / "chosen/pictures");
    EXPECT_TRUE(fs::is_directory(tmp / "chosen/pictures"));
}

// Three sources point into the asset tree: a subfolder, a path leading through "..", and the
// tree's root. All of them exist, so they are refused for where they lie, and the lookup goes on
// to the next source.
TEST_F(PicturesFolderTest, AssetFoldersAreNeverChosen) {
    lookup.configured = tmp / "assets/pics";
    lookup.xdgPicturesDir = (tmp / "assets/../assets/pics").string();
    UserDirs("XDG_PICTURES_DIR=\"" + (tmp / "assets").string() + "\"\n");
    EXPECT_EQ(PicturesFolder::Resolve(lookup), tmp / "home/Pictures");
}

// The value must be in quotes and either absolute or start with $HOME as a whole word, which is
// replaced by the home folder passed in. Leading spaces are accepted; a commented line, a relative
// path or $HOMEPAGE gives an empty path.
TEST(UserDirs, ReadsThePicturesEntry) {
    testsupport::TempDir tmp;
    struct Case {
        const char* text;
        fs::path expected;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/p/Pictures"},
        {"  XDG_PICTURES_DIR=\"/srv/pics\"\n", "/srv/pics"},
        {"#XDG_PICTURES_DIR=\"/srv/pics\"\n", ""},
        {"XDG_PICTURES_DIR=\"relative\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEPAGE\"\n", ""},
        {"XDG_PICTURES_DIR=/srv/unquoted\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
    };
    for (const Case& c : cases) {
        std::ofstream(tmp / "user-dirs.dirs") << c.text;
        EXPECT_EQ(PicturesFolder::ReadUserDirs(tmp / "user-dirs.dirs", "/home/p"), c.expected) << c.text;
    }
    // A file that does not exist gives the same empty path as one without a usable entry.
    EXPECT_EQ(PicturesFolder::ReadUserDirs(tmp / "none.dirs", "/home/p"), fs::path());
}

}  // namespace
