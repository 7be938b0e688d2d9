/*
 * Covers the packed table format from bytes to texts in use: the writer, the header check, the
 * body reader, and the manager that loads the asset and passes its texts to localization. Reader
 * tests build a file, check its header to learn where the body starts, then read rows from there.
 * A bad header comes back as a HeaderCheck value, whereas a body that overruns throws
 * PackedTableError. Manager tests register the bytes as the asset "Config" and run InitData frame
 * by frame. LocalizationMgr and DeviceLanguage are reached through static calls, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ExcelDataMgr.h"
#include "config/table/PackedTableReader.h"
#include "config/table/PackedTableWriter.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/testing/Headless.h"
#include "support/LogCapture.h"
#include "ui/DeviceLanguage.h"
#include "ui/LocalizationMgr.h"

namespace {

using testsupport::LogCapture;

using table::PackedBytes;
using table::PackedHeader;
using table::PackedTableWriter;
namespace packed = table::packed;

// Returns a view without copying, so the string must stay alive and unchanged while the span is
// used.
std::span<const std::uint8_t> Span(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Fills only the id and two languages; the other language columns stay empty, which the German
// check further down relies on.
table::languageDefine Text(std::string id, std::string english, std::string french) {
    table::languageDefine row;
    row.ID = std::move(id);
    row.c_english = std::move(english);
    row.c_french = std::move(french);
    return row;
}

table::Table Sample() {
    table::Table t;
    table::languageDefine full;
    // Every column gets a text containing its own field name, so two swapped columns or a lost one
    // break the comparison. The check mark takes three bytes in UTF-8, so a length counted in
    // characters would be wrong.
    for (int i = 0; i < table::languageDefine::kFieldCount; ++i)
        *full.FieldAt(i) = "text " + std::string(table::languageDefine::FieldName(i)) + " {0} \xE2\x9C\x93";
    full.ID = "Video not ready";
    t.language.push_back(full);
    t.language.push_back(Text("Level", "Level", ""));  // an empty text stays empty
    t.LevelData.push_back({1, 10, "collect_targets", 2, 25});
    // Negative numbers, zeros and an empty string have to survive the round trip too.
    t.LevelData.push_back({-3, 0, "", 0, -1});
    return t;
}

// Reads a whole file the way the loader does; the error text when the body fails.
std::optional<std::string> ReadAll(const std::string& file, table::Table& out) {
    std::size_t body = 0;
    // This has to be EXPECT: the fatal ASSERT macros can only be used in functions returning void.
    // A failed check is recorded and reading still goes on.
    EXPECT_EQ(table::PackedTableReader::CheckHeader(Span(file), &body), table::HeaderCheck::Ok);
    try {
        // Only PackedTableError is turned into text; an exception of another type leaves the
        // function and fails the test.
        table::PackedTableReader::ReadBody(Span(file), body, out);
    } catch (const table::PackedTableError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

TEST(PackedTableTest, WriterAndReaderRoundTrip) {
    table::Table written = Sample();
    table::Table read;
    ASSERT_EQ(ReadAll(PackedTableWriter::Write(written), read), std::nullopt);
    // A round trip cannot notice a mistake that writer and reader share, so the exact bytes of the
    // header are pinned in the next test.
    EXPECT_EQ(read, written);
}

TEST(PackedTableTest, HeaderLayoutIsExact) {
    std::string file = PackedTableWriter::WriteFile("");
    PackedBytes expected;
    // The digest of no bytes happens to equal the build id.
    expected.String("TT")
        .Int32(4)
        .String("d41d8cd98f00b204e9800998ecf8427e")
        .String("d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(file, expected.Bytes());
    EXPECT_EQ(packed::kLanguageRowTag, 0x000A0000);
    EXPECT_EQ(packed::kLevelRowTag, 0x000A0001);
    // A tag holds the value type in its upper 16 bits and the field index in the lower 16: type 6
    // with index 13 gives 0x0006000D.
    EXPECT_EQ(packed::Tag(packed::kString, 13), 0x0006000D);
}

TEST(PackedTableTest, HeaderFailures) {
    std::string body = PackedTableWriter::WriteBody(Sample());
    std::string good = PackedTableWriter::WriteFile(body);
    std::string changedBody = good;
    // The body is the end of the file, so the third byte from the end belongs to it. The stored
    // digest is left as it was and no longer matches.
    changedBody[changedBody.size() - 3] ^= 0x01;
    // Each header starts from the valid defaults and changes one field, so the expected result can
    // be traced to that field.
    PackedHeader tx, v3, otherBuild, upper;
    tx.tag = "TX";
    v3.version = 3;
    otherBuild.buildId = "00000000000000000000000000000000";
    upper.dataCheck = "D41D8CD98F00B204E9800998ECF8427E";
    struct Case {
        const char* name;
        std::string file;
        table::HeaderCheck expect;
    };
    // A string is a four-byte length followed by its bytes. The tag takes 6 bytes, the version 4
    // and the next length 4, so a cut at 20 leaves 6 characters of the build id. The digest is
    // compared as text, so letter case counts.
    const Case cases[] = {
        {"tag TX", PackedTableWriter::WriteFile(body, tx), table::HeaderCheck::BadTag},
        {"version 3", PackedTableWriter::WriteFile(body, v3), table::HeaderCheck::BadVersion},
        {"other build id", PackedTableWriter::WriteFile(body, otherBuild), table::HeaderCheck::BadBuildId},
        {"one body byte changed", changedBody, table::HeaderCheck::BadDataCheck},
        {"check in upper case", PackedTableWriter::WriteFile("", upper), table::HeaderCheck::BadDataCheck},
        {"empty file", "", table::HeaderCheck::Truncated},
        {"cut inside the build id", good.substr(0, 20), table::HeaderCheck::Truncated},
        {"negative tag length", PackedBytes().Int32(-1).Raw("TT").Bytes(), table::HeaderCheck::Truncated},
        {"tag length past the end", PackedBytes().Int32(1000).Raw("TT").Bytes(), table::HeaderCheck::Truncated},
    };
    for (const Case& c : cases) {
        // This is the offset the check fills in; it hides the body string of the same name above.
        std::size_t body = 0;
        EXPECT_EQ(table::PackedTableReader::CheckHeader(Span(c.file), &body), c.expect) << c.name;
    }
}

TEST(PackedTableTest, EveryOneByteChangeFailsTheHeaderCheck) {
    std::string good = PackedTableWriter::Write(Sample());
    // Runs over header and body alike. Header bytes are caught by the length, tag, version or
    // build id checks, and body bytes by the digest.
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string file = good;
        file[i] = static_cast<char>(file[i] ^ 0x20);
        std::size_t body = 0;
        EXPECT_NE(table::PackedTableReader::CheckHeader(Span(file), &body), table::HeaderCheck::Ok) << "byte " << i;
    }
}

TEST(PackedTableTest, OverrunsAreOutOfStructBound) {
    // Wraps the fields in a row whose own length is right, so only the field inside it overruns.
    auto languageRow = [](const PackedBytes& fields) {
        return PackedBytes().Row(packed::kLanguageRowTag, fields.Bytes());
    };
    struct Case {
        const char* name;
        std::string body;
    };
    // The lengths promise more than is there: 50 bytes where 5 follow, an int with 2 of its 4
    // bytes, a row of 64 with 8 left. Negative lengths must be refused as well, before they are
    // used as a size.
    const Case cases[] = {
        {"string longer than its row",
         languageRow(PackedBytes().Int32(packed::Tag(packed::kString, 0)).Int32(50).Raw("short")).Bytes()},
        {"negative string length",
         languageRow(PackedBytes().Int32(packed::Tag(packed::kString, 1)).Int32(-4).Raw("abcd")).Bytes()},
        {"int cut by the row end",
         PackedBytes()
             .Row(packed::kLevelRowTag, PackedBytes().Int32(packed::Tag(packed::kInt32, 4)).Raw("\x01\x02").Bytes())
             .Bytes()},
        {"row longer than the file", PackedBytes().Int32(packed::kLevelRowTag).Int32(64).Raw("12345678").Bytes()},
        {"negative row length", PackedBytes().Int32(packed::kLanguageRowTag).Int32(-8).Raw("12345678").Bytes()},
        {"row length missing", PackedBytes().Int32(packed::kLanguageRowTag).Raw("\x01").Bytes()},
    };
    for (const Case& c : cases) {
        table::Table read;
        // WriteFile computes the digest over the broken body, so the header check passes and the
        // failure has to come from ReadBody.
        EXPECT_EQ(ReadAll(PackedTableWriter::WriteFile(c.body), read), "Out of struct bound") << c.name;
    }
}

TEST(PackedTableTest, UnknownTagsAreSkippedAloneAndFieldsMayBeAbsentOrOutOfOrder) {
    PackedBytes level;
    // Unknown tags are written here without a value. The reader must step over the four tag bytes
    // alone; if it also skipped a value, it would swallow the tag that follows.
    level
        .Int32(packed::Tag(packed::kInt32, 9))   // unknown index: skipped by itself
        .Int32(packed::Tag(packed::kString, 4))  // Level_step is an int: a string tag there is unknown
        .IntField(packed::kLevelStep, 30)
        .IntField(packed::kLevelID, 7)
        .Raw("\x01\x02");  // fewer than four bytes left in the row: ignored
    PackedBytes text;
    // Index 12 is c_french and index 0 is ID, written in reverse order with an unknown tag between
    // them.
    text.StringField(12, "Niveau").Int32(packed::Tag(packed::kInt32, 0)).StringField(0, "Level");
    PackedBytes body;
    body.Int32(0x00090000)  // a top-level tag that is not a row: skipped by itself
        .Row(packed::kLevelRowTag, level.Bytes())
        .Row(packed::kLanguageRowTag, text.Bytes())
        .Raw("\xFF\xFF\xFF");  // trailing bytes shorter than a tag
    table::Table read;
    ASSERT_EQ(ReadAll(PackedTableWriter::WriteFile(body.Bytes()), read), std::nullopt);
    ASSERT_EQ(read.LevelData.size(), 1u);
    EXPECT_EQ(read.LevelData[0], (table::LevelDataDefine{0, 7, "", 0, 30}));  // no List: level 0
    ASSERT_EQ(read.language.size(), 1u);
    EXPECT_EQ(read.language[0].ID, "Level");
    EXPECT_EQ(read.language[0].c_french, "Niveau");
    EXPECT_EQ(read.language[0].c_english, "");
}

TEST(PackedTableTest, LevelLookupTakesTheFirstRowOfALevel) {
    table::Table t;
    // Level 3 is listed twice, with steps 20 and 40. The lookup must return 20, so the order of
    // rows in the file matters.
    t.LevelData = {{3, 1, "", 0, 20}, {3, 2, "", 0, 40}, {4, 3, "", 0, 50}};
    ASSERT_NE(t.FindLevel(3), nullptr);
    EXPECT_EQ(t.FindLevel(3)->Level_step, 20);
    EXPECT_EQ(t.FindLevel(4)->Level_step, 50);
    EXPECT_EQ(t.FindLevel(5), nullptr);
}

// Runs the manager on assets held in memory. The statics are reset before a test, so that it does
// not depend on what ran earlier, and again afterwards, so that its language and texts do not leak
// into later tests.
class ExcelDataMgrTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        LocalizationMgr::ReceiveTableTexts();
        LocalizationMgr::Clear();
        LocalizationMgr::ChangeLanguage(LanguageName::c_english);
        DeviceLanguage::SetOverride(std::nullopt);
    }

    void Install(const std::string& bytes) {
        assets.Register("Config", std::make_shared<eng::TextAsset>("Config", bytes));
    }

    // Runs InitData to its end; the error text when it failed.
    std::optional<std::string> Run() {
        eng::Task<void> task = manager.InitData();
        // The frame limit turns a task that never finishes into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) eng::testing::Frames(1);
        EXPECT_TRUE(task.IsCompleted());
        try {
            // GetResult rethrows what the task failed with, which is how an error inside InitData
            // reaches this function.
            task.GetResult();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }

    eng::testing::HeadlessScene scene;
    // With no root directories the registry has only what Install registers, so a test that skips
    // Install sees a missing file.
    eng::AssetRegistry assets{std::vector<std::filesystem::path>{}};
    ExcelDataMgr manager{assets};
    LogCapture log;
};

TEST_F(ExcelDataMgrTest, HandsEveryTextOverAndPicksTheDeviceLanguage) {
    table::Table t;
    t.language = {Text("Level", "Level", "Niveau"), Text("Quit", "Quit", "Quitter"),
                  Text("Level", "Level!", "Niveau!")};
    t.LevelData = {{1, 1, "", 1, 22}};
    Install(PackedTableWriter::Write(t));
    // The override has to be set before Run, because InitData picks the language while it runs.
    DeviceLanguage::SetOverride(SystemLanguage::French);

    ASSERT_EQ(Run(), std::nullopt);
    ASSERT_NE(manager.Config(), nullptr);
    EXPECT_EQ(manager.Config()->language.size(), 3u);
    EXPECT_EQ(manager.GetLevelInfo(1)->Level_step, 22);
    EXPECT_EQ(manager.GetLevelInfo(2), nullptr);
    EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_french");
    EXPECT_EQ(LocalizationMgr::GetString("Level"), "Niveau");  // the first row of a repeated key wins
    EXPECT_EQ(LocalizationMgr::GetString("Quit"), "Quitter");
    // A row that leaves a language out hands an empty text for it.
    LocalizationMgr::ChangeLanguage(LanguageName::c_german);
    EXPECT_EQ(LocalizationMgr::GetString("Level"), "");

    auto warnings = log.With("多语言初始化");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, eng::LogLevel::Warning);
    // Tables are created in language order, one announcement each.
    std::vector<std::string> created;
    for (const auto& line : log.With("获取配置表语言类型")) created.push_back(line.text);
    // Fatal on purpose: front, back and index 1 are read below and need a filled list.
    ASSERT_EQ(created.size(), 13u);
    EXPECT_NE(created.front().find("获取配置表语言类型c_english"), std::string::npos);
    EXPECT_NE(created[1].find("获取配置表语言类型c_chs"), std::string::npos);
    EXPECT_NE(created.back().find("获取配置表语言类型c_german"), std::string::npos);
}

TEST_F(ExcelDataMgrTest, MissingFileCostsOnlyItsTexts) {
    DeviceLanguage::SetOverride(SystemLanguage::Japanese);
    ASSERT_EQ(Run(), std::nullopt);
    EXPECT_EQ(manager.Config(), nullptr);
    EXPECT_EQ(manager.GetLevelInfo(1), nullptr);
    EXPECT_FALSE(LocalizationMgr::IsInit());
    // Without texts the device language is not applied: the override says Japanese, yet the
    // language stays English.
    EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_english");
    auto lines = log.With("Failed to load Config");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Warning);
}

TEST_F(ExcelDataMgrTest, CrackedFileLogsOnceAndRunsOnWithoutTexts) {
    std::string file = PackedTableWriter::Write(Sample());
    file[file.size() / 2] ^= 0x10;
    Install(file);
    DeviceLanguage::SetOverride(SystemLanguage::Japanese);
    ASSERT_EQ(Run(), std::nullopt);
    // A damaged file leaves an empty table, unlike a missing one, which leaves a null Config.
    ASSERT_NE(manager.Config(), nullptr);
    EXPECT_TRUE(manager.Config()->language.empty());
    EXPECT_TRUE(manager.Config()->LevelData.empty());
    EXPECT_FALSE(LocalizationMgr::IsInit());
    EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_english");
    auto lines = log.With("combine file crack!");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Message);
}

TEST_F(ExcelDataMgrTest, EmptyBodyLoadsAndStillChecksTheDevice) {
    Install(PackedTableWriter::WriteFile(""));
    DeviceLanguage::SetOverride(SystemLanguage::Korean);
    ASSERT_EQ(Run(), std::nullopt);
    ASSERT_NE(manager.Config(), nullptr);
    EXPECT_TRUE(manager.Config()->language.empty());
    // The table is as empty as after a damaged file, but this file is valid, so the Korean device
    // setting does take effect.
    EXPECT_TRUE(LocalizationMgr::IsKorea());
}

// The step's failure names the file, the row and where it starts, so a damaged install can be found.
TEST_F(ExcelDataMgrTest, BodyOverrunFailsTheStepNamingTheFileAndRow) {
    // An intact first row puts the broken one at index 1, which proves that the error counts rows
    // from zero and names the right one.
    std::string good = PackedBytes().Row(packed::kLanguageRowTag, "").Bytes();
    std::string bad =
        PackedBytes()
            .Row(packed::kLanguageRowTag, PackedBytes().Int32(packed::Tag(packed::kString, 0)).Int32(99).Bytes())
            .Bytes();
    Install(PackedTableWriter::WriteFile(good + bad));
    std::optional<std::string> failure = Run();
    ASSERT_TRUE(failure);
    // Searching backwards from position 0 with rfind is a prefix test. The byte offset after the
    // prefix is left out of the comparison.
    EXPECT_EQ(
        failure->rfind("packed table file \"Config\" is damaged: Out of struct bound (language row 1 at byte ", 0), 0u)
        << *failure;
    // A body that fails to read leaves no table at all, not even the intact first row.
    EXPECT_EQ(manager.Config(), nullptr);
}

}  // namespace
