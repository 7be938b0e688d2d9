/*
 * Holds the shipped texts and level rows against the sources they are authored in, then tests the
 * parser that reads those sources. The rows parsed from the source folders are the yardstick: the
 * built packed file must equal them, the started game must show them in each language, and the
 * fonts must be able to draw them. The start-up test works on language state shared by the whole
 * process, so it clears that state before each load and restores it at the end. The parser tests
 * feed small texts, mostly built by Row and Arr, and match fragments of the error message.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "config/ExcelDataMgr.h"
#include "config/table/PackSource.h"
#include "config/table/PackedTableReader.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/platform/AssetFolders.h"
#include "engine/testing/Headless.h"
#include "support/LogCapture.h"
#include "ui/DeviceLanguage.h"
#include "ui/LanguageFont.h"
#include "ui/LocalizationMgr.h"

namespace {

using testsupport::LogCapture;

namespace fs = std::filesystem;

// The build must define both macros. The two paths below are derived from this one, and constants
// in a file are initialised from top to bottom, so keep the order.
const fs::path kSourceAssets = PLUMORA_SOURCE_ASSETS;
const fs::path kBuildAssets = PLUMORA_BUILD_ASSETS;
const fs::path kTexts = kSourceAssets / "Texts";
// The rows lie beside the assets folder: parent_path() drops the last component, so /r/Assets
// leads to /r/tools/configpack. With a trailing slash in the macro it would drop just the slash.
const fs::path kLevelRows = kSourceAssets.parent_path() / "tools" / "configpack" / "LevelData.tsv";

// A file that cannot be opened comes back as an empty string, not as an error, so the caller has
// to test for that. Binary mode keeps the bytes from being translated on platforms that do so for
// text.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// This is a view without a copy: the string must stay alive and unchanged while the span is in
// use.
std::span<const std::uint8_t> Span(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Code points of UTF-8 text (the sources are checked as valid JSON, hence valid UTF-8).
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length n, and the mask keeps its payload bits. For C3 A9, n is 2
        // and the mask is 0xFF >> 3 = 0x1F, which leaves 3; then (3 << 6) | 0x29 = 0xE9.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        // The size test keeps a sequence cut off at the end of the text from being read past it.
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

TEST(ShippedTextsTest, BuiltPackedFileHoldsExactlyTheAuthoredRows) {
    std::string file = ReadFile(kBuildAssets / "Config.bytes");
    ASSERT_FALSE(file.empty()) << "the build writes " << (kBuildAssets / "Config.bytes");
    std::size_t body = 0;
    // The check also sets body, which ReadBody needs, so the header has to pass before the body is
    // read.
    ASSERT_EQ(table::PackedTableReader::CheckHeader(Span(file), &body), table::HeaderCheck::Ok);
    table::Table read;
    table::PackedTableReader::ReadBody(Span(file), body, read);

    // Whole lists are compared, so a missing, extra or reordered row fails just as a changed cell
    // does.
    EXPECT_EQ(read.language, table::source::ReadLanguageFolder(kTexts));
    EXPECT_EQ(read.LevelData, table::source::ReadLevelFile(kLevelRows));
    // Every checkpoint level of the level mode has its step count.
    for (int level = 1; level <= 100; ++level) {
        const table::LevelDataDefine* row = read.FindLevel(level);
        ASSERT_NE(row, nullptr) << level;
        EXPECT_GT(row->Level_step, 0) << level;
    }
}

// What a player sees: the start-up step over the game's assets, then one key in every language.
TEST(ShippedTextsTest, EveryLanguageShowsItsOwnTexts) {
    std::vector<table::languageDefine> rows = table::source::ReadLanguageFolder(kTexts);
    ASSERT_FALSE(rows.empty());
    eng::testing::HeadlessScene scene;
    LogCapture quiet;
    LocalizationMgr::ReceiveTableTexts();
    for (LanguageName language : kAllLanguageNames) {
        SCOPED_TRACE(std::string(ToString(language)));
        // Starting each pass from a cleared state, with a new registry and manager, keeps a
        // language from passing on texts loaded in the pass before.
        LocalizationMgr::Clear();
        // This must come before InitData, which loads for the language in force. The name goes
        // through Parse and back to the enum value, which the language check after the load
        // confirms.
        DeviceLanguage::SetOverride(DeviceLanguage::Parse(ToString(language)));
        eng::AssetRegistry assets(eng::AssetRegistry::DefaultRoots());
        ExcelDataMgr manager(assets);
        eng::Task<void> task = manager.InitData();
        // The load may need some frames to finish. At most five are run, so a load that never ends
        // fails the assertion below and does not hang the test.
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) eng::testing::Frames(1);
        ASSERT_TRUE(task.IsCompleted());
        task.GetResult();
        EXPECT_EQ(LocalizationMgr::GetCurrentLanguageType(), language);
        std::size_t translated = 0;
        for (const table::languageDefine& row : rows) {
            EXPECT_EQ(LocalizationMgr::GetString(row.ID), *row.Column(ToString(language))) << row.ID;
            // A text equal to its key counts as not translated. Single words may rightly look the
            // same in two languages, hence a share is asked for below and not the full number.
            if (LocalizationMgr::GetString(row.ID) != row.ID) ++translated;
        }
        // English is left out because its text is the key itself where a row gives no c_english.
        // The bound uses whole numbers: 10 rows give 30 / 4 = 7, so at least 8 must differ.
        if (language != LanguageName::c_english) {
            EXPECT_GT(translated, rows.size() * 3 / 4);
        }
        // The log text says that the current language has no configuration. The capture lives
        // outside the loop, so it spans the languages tried so far.
        EXPECT_EQ(quiet.Count("当前语言没有配置"), 0);
    }
    // The language and the override are static state, so later tests in the same program would
    // otherwise start with the last language of the loop.
    LocalizationMgr::Clear();
    LocalizationMgr::ChangeLanguage(LanguageName::c_english);
    DeviceLanguage::SetOverride(std::nullopt);
}

// Every character of every text has a glyph in the fonts its language is drawn with.
TEST(ShippedTextsTest, LanguageFontsHoldEveryGlyph) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    std::vector<table::languageDefine> rows = table::source::ReadLanguageFolder(kTexts);
    for (LanguageName language : kAllLanguageNames) {
        SCOPED_TRACE(std::string(ToString(language)));
        std::vector<fs::path> files = LanguageFont::Files(language);
        ASSERT_FALSE(files.empty()) << "install the fonts of scripts/deps";
        std::vector<TTF_Font*> fonts;
        for (const fs::path& f : files)
            if (TTF_Font* font = TTF_OpenFont(f.c_str(), 24)) fonts.push_back(font);
        // Fonts that fail to open are not added to the list, so comparing the sizes is what
        // reports them.
        ASSERT_EQ(fonts.size(), files.size());
        // A set reports a character once, however many texts use it.
        std::set<char32_t> missing;
        for (const table::languageDefine& row : rows)
            for (char32_t cp : CodePoints(*row.Column(ToString(language)))) {
                bool found = false;
                // One font with the glyph is enough; the files of a language complement each
                // other.
                for (TTF_Font* font : fonts) found = found || TTF_GlyphIsProvided32(font, cp);
                if (!found) missing.insert(cp);
            }
        for (char32_t cp : missing) ADD_FAILURE() << "no glyph for U+" << std::hex << static_cast<std::uint32_t>(cp);
        // Fonts must be closed before TTF_Quit shuts the library down.
        for (TTF_Font* font : fonts) TTF_CloseFont(font);
    }
    TTF_Quit();
}

// Writes one row as JSON text, with "<column> <id>" as the text of each language. To replace a
// column, name it in skip and give the new one in extra, or the object would hold the key twice.
// extra is pasted before the closing brace, so it starts with a comma. Nothing is escaped: an id
// with a quote or backslash would break the JSON.
std::string Row(const std::string& id, const std::string& extra = "", const std::string& skip = "") {
    std::string json = "{\"ID\": \"";
    json += id;
    json += "\"";
    for (LanguageName language : kAllLanguageNames) {
        std::string name(ToString(language));
        // English is left out so that rows rely on the parser's fallback to the key unless extra
        // supplies c_english.
        if (language == LanguageName::c_english || name == skip) continue;
        json.append(", \"").append(name).append("\": \"").append(name).append(" ").append(id).append("\"");
    }
    json += extra;
    json += "}";
    return json;
}

std::string Arr(std::initializer_list<std::string> rows) {
    std::string json = "[";
    for (const std::string& row : rows) {
        // The size is 1 while just the opening bracket is there, so the first row gets no comma.
        if (json.size() > 1) json += ", ";
        json += row;
    }
    json += "]";
    return json;
}

TEST(PackSourceTest, AcceptsCompleteRowsWithNotesAndAnEnglishOfTheirOwn) {
    auto rows = table::source::ParseLanguageRows(
        Arr({Row("In {0} seconds", ", \"#where\": \"countdown\""), Row("房间", ", \"c_english\": \"Room\"")}),
        "test.json");
    ASSERT_EQ(rows.size(), 2u);
    // Row 0 has no c_english and falls back to its ID; row 1 has a key that is not English and
    // brings its own.
    EXPECT_EQ(rows[0].c_english, "In {0} seconds");
    EXPECT_EQ(rows[0].c_thai, "c_thai In {0} seconds");
    EXPECT_EQ(rows[1].c_english, "Room");
}

TEST(PackSourceTest, RefusesRowsThatWouldShowWrongTexts) {
    struct Case {
        const char* name;
        std::string json;
        std::string expect;
    };
    // Each input breaks one rule, and expect is a fragment of the message that rule must give. The
    // placeholder cases cover both directions: {0} dropped from a text, and {0} added where the
    // key has none.
    const Case cases[] = {
        {"not an array", "{}", "must be an array"},
        {"not JSON", "[", "is not valid JSON"},
        {"no ID", "[{\"c_chs\": \"x\"}]", "has no ID"},
        {"missing language", Arr({Row("Quit", "", "c_german")}), "c_german is missing or empty"},
        {"empty language", Arr({Row("Quit", ", \"c_thai\": \"\"", "c_thai")}), "c_thai is missing or empty"},
        {"unknown column", Arr({Row("Quit", ", \"c_italian\": \"Esci\"")}), "\"c_italian\" is not a language column"},
        {"lost placeholder", Arr({Row("In {0} s", ", \"c_french\": \"Dans quelques secondes\"", "c_french")}),
         "c_french does not keep the key's {n} items"},
        {"extra placeholder", Arr({Row("Wait", ", \"c_korean\": \"{0}\"", "c_korean")}), "c_korean does not keep"},
        {"repeated key", Arr({Row("Quit"), Row("Quit")}), "repeats a key"},
        {"text not a string", Arr({Row("Quit", ", \"c_russian\": 5", "c_russian")}), "c_russian is not a text"},
    };
    for (const Case& c : cases) {
        try {
            table::source::ParseLanguageRows(c.json, "texts.json");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const table::source::SourceError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.expect), std::string::npos) << c.name << ": " << what;
            // Searching backwards from position 0 can match at the start only, so this tests that
            // the message begins with the source name.
            EXPECT_EQ(what.rfind("texts.json: ", 0), 0u) << c.name;
        }
    }
}

TEST(PackSourceTest, LevelRowsNeedTheHeaderAndWholeNumbers) {
    const std::string header = "List\tID\tSuccess_condition\tLevel_map\tLevel_step\n";
    auto rows =
        table::source::ParseLevelRows("# note\n" + header + "\n3\t1\tcollect\t2\t25\r\n4\t2\t\t2\t30\n", "l.tsv");
    // The input has a note before the header, a blank line, a CRLF line end and an empty cell. The
    // carriage return must be stripped, or "25\r" would not be a whole number.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (table::LevelDataDefine{3, 1, "collect", 2, 25}));
    EXPECT_EQ(rows[1].Success_condition, "");

    // Too few cells, a word and a number too large for 32 bits are refused; 99999999999 must not
    // wrap into some other step count.
    const std::pair<std::string, std::string> bad[] = {
        {"List,ID\n", "the header must be"},
        {header + "1\t2\tx\t3\n", "4 cells where 5 are needed"},
        {header + "1\t2\tx\t3\tmany\n", "Level_step \"many\" is not a 32-bit integer"},
        {header + "1\t2\tx\t3\t99999999999\n", "is not a 32-bit integer"},
        {"", "has no header line"},
    };
    for (const auto& [tsv, expect] : bad) {
        try {
            table::source::ParseLevelRows(tsv, "l.tsv");
            ADD_FAILURE() << expect << ": accepted";
        } catch (const table::source::SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(expect), std::string::npos) << e.what();
        }
    }
}

TEST(PackSourceTest, FormatItemsOfAText) {
    EXPECT_EQ(table::source::FormatItems("in {0}seconds"), (std::vector<int>{0}));
    // Numbers come in order of first appearance, without repeats and without the format after the
    // colon: 1, 0, then 1 again is dropped.
    EXPECT_EQ(table::source::FormatItems("{1:D2} and {0} and {1}"), (std::vector<int>{1, 0}));
    // Doubled braces are literal braces, {x} holds no number and the last brace is never closed,
    // so no item is found.
    EXPECT_EQ(table::source::FormatItems("{{0}} {x} {"), (std::vector<int>{}));
}

}  // namespace
