/*
 * Follows a share from the call on ShareSheetMgr to the file under data/shared and the answer
 * given to the callback. The share tests pick a shareAnswer in the process-wide ServicesSettings,
 * share, run frames where an answer is due, and compare answers, files or pixels. In dialog mode
 * the answer for a written file waits for a press on the message box. The last two tests share
 * nothing and check how ServicesOptions fills those settings from services.json and from its own
 * fields.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ShareTestSupport.h"
#include "engine/assets/ImageCodec.h"
#include "services/LocalShareSheet.h"
#include "services/ServicesOptions.h"
#include "services/ServicesSettings.h"
#include "services/ShareScript.h"
#include "services/ShareSheetMgr.h"
#include "ui/LocalizationMgr.h"

namespace {

using servicestest::ShareFixture;

class ShareSheetTest : public ShareFixture {
protected:
    // Localization is static and outlives the test, so added texts and a changed language would
    // leak into the next one. This body runs before the base fixtures are torn down.
    ~ShareSheetTest() override {
        LocalizationMgr::Clear();
        LocalizationMgr::ChangeLanguage(LanguageName::c_english);
    }

    ShareSheetMgr& Mgr() { return *ShareSheetMgr::Instance(); }
    std::vector<std::filesystem::path> Shared() const { return FilesIn(DataDir() / "shared"); }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Collects the answers of the shares that take this as their callback.
    ShareSheetMgr::ResultCallback Record() {
        // The callback holds this and appends to results, so it must not be called after the
        // fixture is gone. Answers are kept in the order they arrive.
        return [this](ShareResult r) { results.push_back(r); };
    }
    std::vector<ShareResult> results;
};

TEST_F(ShareSheetTest, AutomaticAnswersAreMappedAndComeOnALaterFrame) {
    struct Case {
        const char* mode;
        std::vector<ShareResult> expected;
    };
    // Each mode gets one text share and one picture share, hence two equal answers per row. The
    // "never" row expects an empty list, which shows that no callback ran at all.
    const Case cases[] = {
        {"success", {ShareResult::Success, ShareResult::Success}},
        {"cancel", {ShareResult::Cancel, ShareResult::Cancel}},
        {"unknown", {ShareResult::Failed, ShareResult::Failed}},
        {"never", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // All rows run in one fixture, so the answers of the previous row have to go first.
        results.clear();
        ServicesSettings::Current().shareAnswer = c.mode;
        Mgr().DoShare("hello", Record());
        Mgr().SharePicture(Picture(3, 2), Record(), false);
        EXPECT_TRUE(results.empty()) << "the sheet answers later, never inside the call";
        Frames(30);
        EXPECT_EQ(results, c.expected);
    }
}

// The file is already written when the dialog comes up: it only confirms, with OK alone, and the share
// answers Success.
TEST_F(ShareSheetTest, TheDialogConfirmsTheWrittenFileWithOkAlone) {
    ServicesSettings::Current().shareAnswer = "dialog";
    Mgr().SharePicture(Picture(4, 4), Record(), false);
    Panel_Messagebox* box = Box();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsShown());
    EXPECT_EQ(box->txtDetial()->GetText(), "Shared locally to " + Mgr().Sheet().LastWritten().string());
    EXPECT_TRUE(box->btnYes()->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(box->btnNo()->GetNode()->ActiveInHierarchy()) << "no Cancel for a file already written";
    // Frames alone must not produce an answer here, unlike in the automatic modes; only the press
    // on OK does.
    Frames(5);
    EXPECT_TRUE(results.empty());
    Press(box->btnYes());
    EXPECT_EQ(results, std::vector<ShareResult>{ShareResult::Success});
    Frames(60);  // the box closes
    EXPECT_FALSE(box->IsShown());
}

TEST_F(ShareSheetTest, SharesDuringADialogWaitForItAndEachIsAnswered) {
    ServicesSettings::Current().shareAnswer = "dialog";
    std::vector<std::string> order;
    Mgr().DoShare("first", [&](ShareResult r) { order.push_back(r == ShareResult::Success ? "first ok" : "?"); });
    // LastWritten changes with every share, so the path is taken before the second call replaces
    // it.
    const std::filesystem::path first = Mgr().Sheet().LastWritten();
    Mgr().DoShare("second", [&](ShareResult r) { order.push_back(r == ShareResult::Success ? "second ok" : "?"); });
    const std::filesystem::path second = Mgr().Sheet().LastWritten();
    // The share whose box is on screen is not counted as waiting: two shares give a count of 1.
    // Both files are on disk already, because writing does not wait for the dialog.
    EXPECT_EQ(Mgr().Sheet().DialogsWaiting(), 1u);
    EXPECT_EQ(Shared().size(), 2u);
    EXPECT_NE(first, second);

    Panel_Messagebox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtDetial()->GetText(), "Shared locally to " + first.string());
    Press(box->btnYes());
    // Only the first callback has run: one press answers one share, and the second needs a box of
    // its own.
    EXPECT_EQ(order, std::vector<std::string>{"first ok"});

    Frames(60);  // the first box has closed; the second one comes up
    ASSERT_TRUE(box->IsShown());
    EXPECT_EQ(box->txtDetial()->GetText(), "Shared locally to " + second.string());
    Press(box->btnYes());
    EXPECT_EQ(order, (std::vector<std::string>{"first ok", "second ok"}));
    EXPECT_EQ(Mgr().Sheet().DialogsWaiting(), 0u);
}

TEST_F(ShareSheetTest, ATextShareIsWrittenWithItsSubjectAndWorksWithoutCallback) {
    ServicesSettings::Current().shareAnswer = "success";
    Mgr().DoShare("come and play");
    Frames(5);
    const auto files = Shared();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], Mgr().Sheet().LastWritten());
    EXPECT_EQ(files[0].extension(), ".txt");
    // The subject comes first, then an empty line, the text and a closing newline.
    EXPECT_EQ(Read(files[0]), "Plumora Merge\n\ncome and play\n");
    EXPECT_TRUE(Logged("Shared locally to " + files[0].string()));
}

TEST_F(ShareSheetTest, TheFlagDecidesWhetherThePictureOutlivesTheAnswer) {
    ServicesSettings::Current().shareAnswer = "cancel";
    auto kept = Picture(5, 3);
    // A copy, because a dropped picture loses its pixels. It serves for both pictures, since
    // Picture(5, 3) yields the same bytes on every call.
    const std::vector<std::uint8_t> pixels = kept->Pixels();
    Mgr().SharePicture(kept, nullptr, false);
    auto dropped = Picture(5, 3);
    Mgr().SharePicture(dropped, Record(), true);
    EXPECT_EQ(dropped->Pixels(), pixels) << "the picture stays until the sheet has answered";
    Frames(5);

    EXPECT_EQ(results, std::vector<ShareResult>{ShareResult::Cancel});
    EXPECT_EQ(kept->width, 5);
    EXPECT_EQ(kept->height, 3);
    EXPECT_EQ(kept->Pixels(), pixels);
    // Dropping empties the texture object itself, so the shared_ptr held here stays valid and
    // shows size 0 x 0.
    EXPECT_EQ(dropped->width, 0);
    EXPECT_EQ(dropped->height, 0);
    EXPECT_TRUE(dropped->Pixels().empty());
}

TEST_F(ShareSheetTest, TheWrittenPngIsTheSharedPicture) {
    ServicesSettings::Current().shareAnswer = "never";
    auto picture = Picture(6, 4);
    // The drop flag is set, yet the picture must survive: dropping is tied to the answer, and this
    // mode gives none.
    Mgr().SharePicture(picture, nullptr, true);
    ASSERT_EQ(Shared().size(), 1u);
    const std::filesystem::path file = Shared()[0];
    EXPECT_TRUE(file.filename().string().ends_with("-Image.png")) << file;
    auto decoded = eng::ImageCodec::DecodeFile(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 6);
    EXPECT_EQ(decoded->height, 4);
    // Alpha falls from 255 in column 0 to 205 in column 5 (255 - 5 * 10), so an encoder that lost
    // or flattened alpha would fail this comparison.
    EXPECT_EQ(decoded->Pixels(), picture->Pixels());
    Frames(10);
    EXPECT_EQ(picture->width, 6) << "a sheet that never answers never destroys the picture";
}

TEST_F(ShareSheetTest, ARenderTargetIsSharedAsACopyAndLeftAlone) {
    ServicesSettings::Current().shareAnswer = "success";
    auto target = Picture(4, 3);
    // Copied by value before the share, so a change to the target's pixels cannot also change what
    // it is compared with.
    const eng::Texture before = *target;
    // This overload takes the texture itself instead of a shared_ptr and has no drop flag.
    Mgr().SharePicture(*target, Record());
    Frames(5);
    EXPECT_EQ(results, std::vector<ShareResult>{ShareResult::Success});
    EXPECT_EQ(target->width, 4);
    EXPECT_EQ(target->Pixels(), before.Pixels());
    auto decoded = eng::ImageCodec::DecodeFile(Mgr().Sheet().LastWritten());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Pixels(), before.Pixels());
}

TEST_F(ShareSheetTest, NothingToShareIsAFailureWithoutDialog) {
    ServicesSettings::Current().shareAnswer = "dialog";
    Mgr().SharePicture(std::shared_ptr<eng::Texture>(), Record(), true);
    Mgr().SharePicture(std::make_shared<eng::Texture>(), Record(), true);  // 0 x 0: no PNG can be made
    Frames(5);
    EXPECT_EQ(results, (std::vector<ShareResult>{ShareResult::Failed, ShareResult::Failed}));
    EXPECT_TRUE(Shared().empty());
    // Box() is null while no UIManager exists, because the lookup does not create one. Both that
    // and a hidden box mean that no dialog came up.
    EXPECT_TRUE(Box() == nullptr || !Box()->IsShown());
    EXPECT_TRUE(Logged("share sheet", eng::LogLevel::Error));
}

TEST_F(ShareSheetTest, SharesInOneSecondGetNamesOfTheirOwn) {
    ServicesSettings::Current().shareAnswer = "never";
    // Fixes the time stamp at 20240305-140709, so all four shares fall in the same second. The
    // zero offset keeps the hour at 14 whatever the machine's time zone.
    eng::Clock::SetOverride(
        eng::Clock::FromCivil({.year = 2024, .month = 3, .day = 5, .hour = 14, .minute = 7, .second = 9}));
    eng::Clock::SetUtcOffsetOverride(std::chrono::hours(0));
    for (int i = 0; i < 3; ++i) Mgr().SharePicture(Picture(2, 2), nullptr, false);
    Mgr().DoShare("text");
    // Given back here because the ShareFixture destructor resets the clock override but not the
    // offset.
    eng::Clock::SetUtcOffsetOverride(std::nullopt);

    std::vector<std::string> names;
    for (const auto& f : Shared()) names.push_back(f.filename().string());
    // Sorted by name, not by time: '-' comes before '.', so "Image-2.png" and "Image-3.png"
    // precede the first picture, "Image.png". The text needs no number, as its own name was still
    // free.
    EXPECT_EQ(names, (std::vector<std::string>{"20240305-140709-Image-2.png", "20240305-140709-Image-3.png",
                                               "20240305-140709-Image.png", "20240305-140709-Text.txt"}));
}

TEST_F(ShareSheetTest, TheInvitationIsTheLocalizedTextAndTheClickLink) {
    ServicesSettings::Current().shareAnswer = "success";
    ServicesSettings::Current().clickLinkHost = "go.plumora.example";
    ServicesSettings::Current().clickLinkToken = "Ab3dEf6hIj9kLm2nOp5qRs";
    LocalizationMgr::AddLanguage("c_french", ShareScript::kInvitationKey, "Le meilleur jeu, téléchargez-le :");
    LocalizationMgr::ChangeLanguage(LanguageName::c_french);

    eng::Node* host = eng::Node::Create("share button");
    host->AddComponent<ShareScript>()->ShareBtnPress();
    Frames(5);
    const auto files = Shared();
    ASSERT_EQ(files.size(), 1u);
    // The localized text and the link are joined by one space, and the link is built from the host
    // and token set above.
    EXPECT_EQ(Read(files[0]),
              "Plumora Merge\n\nLe meilleur jeu, téléchargez-le : "
              "https://go.plumora.example/v0/click/Ab3dEf6hIj9kLm2nOp5qRs\n");
}

TEST_F(ShareSheetTest, SharingSettingsComeFromTheConfigurationAndTheCommandLine) {
    std::ofstream(dir / "services.json") << R"({"settings": {
        "supportEmail": "help@plumora.example", "storeAppId": "com.plumora.test",
        "clickLinkHost": "link.plumora.example", "clickLinkToken": "ZZZZZZZZZZZZZZZZZZZZZ9",
        "shareAnswer": "cancel", "picturesDir": "/tmp/plumora-pictures"}})";
    ServicesOptions options;
    options.dataDir = dir.Path();
    EXPECT_TRUE(options.Apply().empty());
    const ServicesSettings& s = ServicesSettings::Current();
    EXPECT_EQ(s.supportEmail, "help@plumora.example");
    EXPECT_EQ(s.storeAppId, "com.plumora.test");
    EXPECT_EQ(s.clickLinkHost, "link.plumora.example");
    EXPECT_EQ(s.clickLinkToken, "ZZZZZZZZZZZZZZZZZZZZZ9");
    EXPECT_EQ(s.shareAnswer, "cancel");
    EXPECT_EQ(s.picturesDir, "/tmp/plumora-pictures");

    // The file still says "cancel", so the second Apply shows that a value set in the options wins
    // over the one in services.json.
    options.shareAnswer = "unknown";
    options.picturesDir = dir / "pics";
    EXPECT_TRUE(options.Apply().empty());
    EXPECT_EQ(ServicesSettings::Current().shareAnswer, "unknown");
    EXPECT_EQ(ServicesSettings::Current().picturesDir, (dir / "pics").string());
}

TEST_F(ShareSheetTest, BadSharingSettingsKeepTheirDefaults) {
    std::ofstream(dir / "services.json") << R"({"settings": {
        "supportEmail": "help@plumora.example?cc=someone@else", "storeAppId": "com plumora",
        "clickLinkHost": "evil.example/path", "clickLinkToken": "short",
        "shareAnswer": "maybe", "picturesDir": 3}})";
    ServicesOptions options;
    options.dataDir = dir.Path();
    options.shareAnswer = "sometimes";
    // One problem for each of the six bad file values, plus one for the "sometimes" set in the
    // options, makes seven.
    EXPECT_EQ(options.Apply().size(), 7u);
    // Compared with a freshly built ServicesSettings, so the test holds when a default changes.
    // The fixture's constructor put Current() in that same state.
    EXPECT_EQ(ServicesSettings::Current().supportEmail, ServicesSettings{}.supportEmail);
    EXPECT_EQ(ServicesSettings::Current().storeAppId, ServicesSettings{}.storeAppId);
    EXPECT_EQ(ServicesSettings::Current().clickLinkHost, ServicesSettings{}.clickLinkHost);
    EXPECT_EQ(ServicesSettings::Current().clickLinkToken, ServicesSettings{}.clickLinkToken);
    EXPECT_EQ(ServicesSettings::Current().shareAnswer, "dialog");
    EXPECT_EQ(ServicesSettings::Current().picturesDir, "");
}

}  // namespace
