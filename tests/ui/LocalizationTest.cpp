/*
 * Checks the way from a device language to the text on a label. A locale string, an override or
 * the engine's device setting gives a SystemLanguage; CheckSystemLanguage maps it to a text table
 * and makes that current, and GetString looks keys up there. Labels refresh when OnLocalLize is
 * raised, which the tests do by hand after changing the language. Tables, current language and
 * override are shared static state, so the fixture resets them around each test, while the
 * environment test, which has no fixture, puts back what it changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "config/LanguageName.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"
#include "support/LogCapture.h"
#include "ui/DeviceLanguage.h"
#include "ui/LocalizationMgr.h"
#include "ui/LocalizationText.h"

namespace {

using testsupport::LogCapture;

// The localization tables are process-wide: every test starts from none, in English, with no device set.
class LocalizationTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps a test independent of whatever ran before it, tests outside
    // this fixture included, and leaves nothing behind for the next one.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        LocalizationMgr::Clear();
        LocalizationMgr::ChangeLanguage(LanguageName::c_english);
        LocalizationMgr::currentSysLanguage = SystemLanguage::Unknown;
        DeviceLanguage::SetOverride(std::nullopt);
    }
    // Acts like a start-up on a device with that language. The override must come first, because
    // CheckSystemLanguage picks the table from the device language set at that moment.
    static void Device(SystemLanguage language) {
        DeviceLanguage::SetOverride(language);
        LocalizationMgr::CheckSystemLanguage();
    }
    // The framework builds a new fixture object for each test, so captured lines do not carry over
    // from one test to another.
    LogCapture log;
};

TEST_F(LocalizationTest, DeviceLanguageMapsToItsTextTable) {
    struct Case {
        SystemLanguage device;
        LanguageName table;
    };
    // Languages without a table of their own fall back to English, as does Unknown. The device's
    // real language is still kept: for Italian the table is c_english while currentSysLanguage
    // stays Italian.
    const Case cases[] = {
        {SystemLanguage::Indonesian, LanguageName::c_indonesia},
        {SystemLanguage::Chinese, LanguageName::c_chs},  // no script: simplified
        {SystemLanguage::ChineseSimplified, LanguageName::c_chs},
        {SystemLanguage::ChineseTraditional, LanguageName::c_cht},
        {SystemLanguage::Japanese, LanguageName::c_japanese},
        {SystemLanguage::Korean, LanguageName::c_korean},
        {SystemLanguage::Thai, LanguageName::c_thai},
        {SystemLanguage::Vietnamese, LanguageName::c_vietnamese},
        {SystemLanguage::Spanish, LanguageName::c_spanish},
        {SystemLanguage::Portuguese, LanguageName::c_portuguese},
        {SystemLanguage::French, LanguageName::c_french},
        {SystemLanguage::Russian, LanguageName::c_russian},
        {SystemLanguage::German, LanguageName::c_german},
        {SystemLanguage::English, LanguageName::c_english},
        {SystemLanguage::Italian, LanguageName::c_english},  // no texts of its own
        {SystemLanguage::Arabic, LanguageName::c_english},
        {SystemLanguage::Unknown, LanguageName::c_english},
    };
    for (const Case& c : cases) {
        // Adds the device language to a failure message, since the checks in this loop would
        // otherwise not tell which row failed.
        SCOPED_TRACE(std::string(ToString(c.device)));
        Device(c.device);
        EXPECT_EQ(LocalizationMgr::GetCurrentLanguageType(), c.table);
        EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), ToString(c.table));
        EXPECT_EQ(LocalizationMgr::currentSysLanguage, c.device);
    }
}

TEST_F(LocalizationTest, CheckSystemLanguageLogsTheDeviceLanguageAndNeedsNoTable) {
    Device(SystemLanguage::Indonesian);
    EXPECT_EQ(log.Count("检测到当前的系统语言是Indonesian"), 1);
    // No Indonesian rows were loaded: the language is still current and keys show themselves.
    EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_indonesia");
    EXPECT_EQ(LocalizationMgr::GetString("Level"), "Level");
}

TEST_F(LocalizationTest, GetStringAnswersTheCurrentLanguageOrTheKeyWithOneRedLine) {
    LocalizationMgr::AddLanguage("c_english", "Level", "Level");
    LocalizationMgr::AddLanguage("c_french", "Level", "Niveau");
    LocalizationMgr::AddLanguage("c_french", "Empty", "");
    Device(SystemLanguage::French);
    // Drops the lines written while loading the tables and checking the device, so that the checks
    // below see what GetString itself logs.
    log.Clear();

    EXPECT_EQ(LocalizationMgr::GetString("Level"), "Niveau");
    EXPECT_EQ(LocalizationMgr::GetString("Empty"), "");  // an empty text is a text
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(LocalizationMgr::GetString("Video not ready"), "Video not ready");
    auto lines = log.Lines();
    // An ASSERT, because lines[0] below would be read out of range if nothing had been logged.
    ASSERT_EQ(lines.size(), 1u);
    // The red comes from the colour tag inside the text; the level is that of an ordinary message,
    // not an error.
    EXPECT_EQ(lines[0].level, eng::LogLevel::Message);
    EXPECT_EQ(lines[0].text, "<color=#FF0000>Video not ready 当前语言没有配置</color>");
}

TEST_F(LocalizationTest, FirstTextOfAKeyWinsAndEachTableIsAnnouncedOnce) {
    LocalizationMgr::AddLanguage("c_german", "Quit", "Verlassen");
    LocalizationMgr::AddLanguage("c_german", "Quit", "Beenden");
    LocalizationMgr::AddLanguage("c_german", "Restart", "Neu starten");
    EXPECT_EQ(log.Count("获取配置表语言类型c_german"), 1);
    // The second "Quit" row is dropped, so the order in which rows are added decides which text is
    // used.
    EXPECT_EQ(LocalizationMgr::FindTable("c_german")->at("Quit"), "Verlassen");
    // IsInit follows the loaded tables: true once rows were added, false again after Clear.
    EXPECT_TRUE(LocalizationMgr::IsInit());
    LocalizationMgr::Clear();
    EXPECT_FALSE(LocalizationMgr::IsInit());
}

TEST_F(LocalizationTest, LanguageTestsFollowTheCurrentLanguage) {
    EXPECT_FALSE(LocalizationMgr::IsJapanese());  // English until the device is checked
    EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_english");
    Device(SystemLanguage::Japanese);
    EXPECT_TRUE(LocalizationMgr::IsJapanese());
    EXPECT_FALSE(LocalizationMgr::IsKorea());
    Device(SystemLanguage::Korean);
    EXPECT_TRUE(LocalizationMgr::IsKorea());

    int raised = 0;
    auto sub = LocalizationMgr::OnLocalLize.Subscribe([&] { ++raised; });
    LocalizationMgr::ChangeLanguage(LanguageName::c_thai);
    EXPECT_EQ(LocalizationMgr::GetCurrentLanguageType(), LanguageName::c_thai);
    // ChangeLanguage switches the lookup silently. Code that changes the language has to raise
    // OnLocalLize as well, or labels already on screen keep their old text.
    EXPECT_EQ(raised, 0);
}

TEST_F(LocalizationTest, DynamicKeysFormatTheOriginalTextInEveryLanguage) {
    LocalizationMgr::AddLanguage("c_english", "Level {0}", "Level {0}");
    LocalizationMgr::AddLanguage("c_french", "Level {0}", "Niveau {0}");
    LocalizationMgr::AddLanguage("c_french", "Level 7", "already there");

    // For each table the text under the original key is formatted with the value and stored under
    // the new key: "Level {0}" with 7 gives "Level 7" in English. French already has that key, so
    // its text is kept and the duplicate is logged.
    LocalizationMgr::DynamicAddKeyToAllLauguage("Level {0}", "Level 7", "7");
    EXPECT_EQ(LocalizationMgr::FindTable("c_english")->at("Level 7"), "Level 7");
    EXPECT_EQ(LocalizationMgr::FindTable("c_french")->at("Level 7"), "already there");
    EXPECT_EQ(log.Count("动态添加多语言:重复添加了语言key值-->key:Level 7"), 1);

    LocalizationMgr::DynamicAddKeyToAllLauguage("No such key", "x", "1");
    // An unknown original key gives one error line for the whole call, not one for each of the two
    // loaded tables.
    auto errors = log.With("动态添加多语言出错originalKey: No such key,targetKey:x,targetvalue:1");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, eng::LogLevel::Error);
}

TEST(DeviceLanguageTest, LocalesAndSettingsName) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Case does not matter, "-" and "_" both separate, and what follows a dot is dropped. For
    // Chinese the script beats the region: zh-Hant-CN is traditional in spite of CN. Without a
    // script, TW and HK mean traditional, CN and SG simplified, and a bare zh stays plain Chinese.
    const Case locales[] = {
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"zh.UTF-8", SystemLanguage::Chinese},
        {"id_ID.UTF-8", SystemLanguage::Indonesian},
        {"in_ID", SystemLanguage::Indonesian},
        {"it_IT.UTF-8", SystemLanguage::Italian},
        {"pt_BR.UTF-8@euro", SystemLanguage::Portuguese},
        {"EN_us", SystemLanguage::English},
        {"ja", SystemLanguage::Japanese},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const Case& c : locales) EXPECT_EQ(DeviceLanguage::FromLocale(c.locale), c.language) << c.locale;

    // Parse takes table names and plain language names as well as locales. Text it cannot place
    // gives nullopt, where FromLocale answers Unknown, so a caller can reject a bad option.
    EXPECT_EQ(DeviceLanguage::Parse("c_japanese"), SystemLanguage::Japanese);
    EXPECT_EQ(DeviceLanguage::Parse("c_chs"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(DeviceLanguage::Parse("c_cht"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(DeviceLanguage::Parse("c_indonesia"), SystemLanguage::Indonesian);
    EXPECT_EQ(DeviceLanguage::Parse("italian"), SystemLanguage::Italian);
    EXPECT_EQ(DeviceLanguage::Parse("ko_KR.UTF-8"), SystemLanguage::Korean);
    EXPECT_EQ(DeviceLanguage::Parse("klingon"), std::nullopt);
    EXPECT_EQ(DeviceLanguage::Parse(""), std::nullopt);
    // Every table language is reachable by its table name and comes back to that table.
    for (LanguageName table : kAllLanguageNames) {
        auto device = DeviceLanguage::Parse(ToString(table));
        // An ASSERT, because the next check dereferences the optional.
        ASSERT_TRUE(device.has_value()) << ToString(table);
        EXPECT_EQ(LocalizationMgr::MapSystemLanguage(*device), table);
    }
}

TEST(DeviceLanguageTest, EnvironmentOrderAndOverride) {
    // Keeps an unset variable (nullopt) apart from one that is set but empty, since the two have
    // to be restored in different ways.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    Saved saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    for (Saved& s : saved)
        if (const char* v = std::getenv(s.name)) s.value = v;

    // The final 1 makes setenv replace an existing value. With LC_ALL empty, LC_MESSAGES wins over
    // LANG and gives German; once it is unset, LANG decides and gives French.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(DeviceLanguage::FromEnvironment(), SystemLanguage::German);  // an empty LC_ALL does not count
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(DeviceLanguage::FromEnvironment(), SystemLanguage::French);
    DeviceLanguage::SetOverride(SystemLanguage::Thai);
    // The override beats the environment, and clearing it brings back LANG, which still says
    // French.
    EXPECT_EQ(DeviceLanguage::Get(), SystemLanguage::Thai);
    DeviceLanguage::SetOverride(std::nullopt);
    EXPECT_EQ(DeviceLanguage::Get(), SystemLanguage::French);

    // A failed EXPECT does not leave the test, so this restore is reached even then. An ASSERT
    // placed above it could skip it and leak the changed variables into later tests.
    for (Saved& s : saved) {
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
    }
}

TEST(DeviceLanguageTest, EveryLanguageMapsToTheEngineAndBackUnderItsName) {
    // Walks the enum by number, which relies on its values running from 0 to Vietnamese without
    // gaps. A language added behind Vietnamese would not be visited until this bound is moved.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Vietnamese); ++i) {
        auto language = static_cast<SystemLanguage>(i);
        eng::Language engine = DeviceLanguage::ToEngine(language);
        // Three things must agree for each value: the trip to the engine and back, the name on
        // both sides, and the name as read by Parse.
        EXPECT_EQ(DeviceLanguage::FromEngine(engine), language) << ToString(language);
        EXPECT_EQ(ToString(language), eng::LanguageEnglishName(engine));
        EXPECT_EQ(DeviceLanguage::Parse(ToString(language)), language) << ToString(language);
    }
    EXPECT_EQ(ToString(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(ToString(SystemLanguage::Unknown), "Unknown");
}

// The start-up hands --language to the engine's device (as the executable does) or to ApplyLanguageOption;
// either way the localization picks it.
TEST_F(LocalizationTest, TheLanguageOptionReachesTheLocalization) {
    // Set on the engine's device, yet seen through DeviceLanguage::Override. It works the other
    // way too: ApplyLanguageOption below changes what eng::Device reports.
    eng::Device::SetLanguageOverride(eng::Language::Korean);
    EXPECT_EQ(DeviceLanguage::Override(), SystemLanguage::Korean);
    LocalizationMgr::CheckSystemLanguage();
    EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_korean");
    EXPECT_EQ(LocalizationMgr::currentSysLanguage, SystemLanguage::Korean);

    LocalizationMgr::AddLanguage("c_french", "Level", "Niveau");
    // A table is loaded by now, so this call also makes the new language current, and no
    // CheckSystemLanguage is needed after it.
    EXPECT_TRUE(DeviceLanguage::ApplyLanguageOption("c_french"));
    EXPECT_EQ(eng::Device::GetLanguage(), eng::Language::French);
    EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_french") << "tables loaded: picked again at once";
    EXPECT_EQ(LocalizationMgr::GetString("Level"), "Niveau");

    // A name that cannot be parsed is refused with one log line, and the earlier French stays in
    // force for the device as well as for the texts.
    EXPECT_FALSE(DeviceLanguage::ApplyLanguageOption("klingon"));
    EXPECT_EQ(log.Count("unknown language \"klingon\""), 1);
    EXPECT_EQ(DeviceLanguage::Get(), SystemLanguage::French);
    EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_french");
}

// Adds a headless scene for tests that create nodes. As a member of the derived class it is built
// after the log capture and destroyed before it.
class LocalizationTextTest : public LocalizationTest {
protected:
    eng::testing::HeadlessScene scene;
};

TEST_F(LocalizationTextTest, ShowsTheTrimmedKeysTextBetweenPrefixAndSuffix) {
    LocalizationMgr::AddLanguage("c_german", "Get Success", "Erhalten!");
    Device(SystemLanguage::German);
    eng::Node* node = eng::Node::Create("label");
    auto* text = node->AddComponent<LocalizationText>();
    // Prefix and suffix are set before the key, because SetKeyString writes the finished text at
    // once.
    text->prefix = "[";
    text->suffix = "]";
    text->SetKeyString(" Get Success ");
    EXPECT_EQ(text->keyString(), "Get Success");
    EXPECT_EQ(text->CurrentText(), "[Erhalten!]");

    // Whatever is written, reading shows the localized key.
    text->SetText("something else");
    // CurrentText is what was last written, while GetText answers from the key again, so the two
    // differ after a direct SetText.
    EXPECT_EQ(text->CurrentText(), "something else");
    EXPECT_EQ(text->GetText(), "[Erhalten!]");
}

TEST_F(LocalizationTextTest, WritingMarksForRedrawOnlyOnChange) {
    eng::Node* node = eng::Node::Create("label");
    auto* text = node->AddComponent<LocalizationText>();
    // Later counts are compared with this value, since creating the component may already have
    // marked it.
    auto before = text->DirtyCount();
    text->SetText("");  // empty over empty: nothing
    EXPECT_EQ(text->DirtyCount(), before);
    text->SetText("a");
    text->SetText("a");
    // The second "a" equals the text already there, so two writes count as one change. Going back
    // to empty below is a change again and makes it two.
    EXPECT_EQ(text->DirtyCount(), before + 1);
    text->SetText("");
    EXPECT_EQ(text->CurrentText(), "");
    EXPECT_EQ(text->DirtyCount(), before + 2);
}

TEST_F(LocalizationTextTest, RefreshesOnLanguageChangeOnlyWhileEnabled) {
    LocalizationMgr::AddLanguage("c_english", "Level", "Level");
    LocalizationMgr::AddLanguage("c_japanese", "Level", "レベル");
    eng::Node* node = eng::Node::Create("label");
    auto* text = node->AddComponent<LocalizationText>();
    text->SetKeyString("Level");
    EXPECT_EQ(text->CurrentText(), "Level");

    LocalizationMgr::ChangeLanguage(LanguageName::c_japanese);
    // Raising the event is what rewrites the label; after the language change alone it would still
    // show the English text.
    LocalizationMgr::OnLocalLize.Invoke();
    EXPECT_EQ(text->CurrentText(), "レベル");

    node->SetActive(false);
    LocalizationMgr::ChangeLanguage(LanguageName::c_english);
    LocalizationMgr::OnLocalLize.Invoke();
    // The inactive label ignored the event and keeps its Japanese text, although English is
    // current.
    EXPECT_EQ(text->CurrentText(), "レベル");
    node->SetActive(true);
    LocalizationMgr::OnLocalLize.Invoke();
    EXPECT_EQ(text->CurrentText(), "Level");
}

TEST_F(LocalizationTextTest, DrivesTheLabelOnItsNodeAndCatchesUpWhenEnabled) {
    LocalizationMgr::AddLanguage("c_english", "Play", "Play");
    LocalizationMgr::AddLanguage("c_japanese", "Play", "プレイ");
    eng::Node* node = eng::Node::Create("btn_label");
    auto* label = node->AddComponent<eng::Text>();
    // With an eng::Text on the same node, setting the key also writes the localized text into that
    // label.
    node->AddComponent<LocalizationText>()->SetKeyString("Play");
    EXPECT_EQ(label->GetText(), "Play");

    node->SetActive(false);
    LocalizationMgr::ChangeLanguage(LanguageName::c_japanese);
    LocalizationMgr::OnLocalLize.Invoke();  // missed while off
    node->SetActive(true);
    // No event was raised after the node came back, so it is the enabling itself that fetches the
    // current text.
    EXPECT_EQ(label->GetText(), "プレイ");
}

}  // namespace
