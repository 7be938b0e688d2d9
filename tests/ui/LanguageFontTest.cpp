/*
 * Checks how a text is cut into runs by font and which font a language tries first. SplitRuns
 * takes the glyph test as a function, so no real font is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/LanguageFont.h"

namespace {

using FontRun = LanguageFont::Run;

// Font 0 draws only Thai, font 1 only ASCII: the shape of the Thai list.
bool ThaiThenLatin(std::size_t font, char32_t cp) { return font == 0 ? (cp >= 0x0E00 && cp <= 0x0E7F) : cp < 0x80; }

TEST(LanguageFontTest, TextsSplitIntoRunsOfTheFirstFontWithTheGlyph) {
    const std::string thai = "\xE0\xB8\x94\xE0\xB9\x88\xE0\xB8\xB2\xE0\xB8\x99";  // 4 code points, 12 bytes
    struct Case {
        const char* name;
        std::string text;
        std::vector<FontRun> runs;
    };
    // A run is the font, the first byte and the length in bytes, not characters. In "Lv " + Thai +
    // "!" the Latin takes bytes 0..2, the Thai 3..14 and the mark byte 15. The broken lead byte
    // becomes a one-byte run of font 0.
    const Case cases[] = {
        {"empty", "", {}},
        {"one font", thai, {{0, 0, 12}}},
        {"number after Thai", thai + " 7", {{0, 0, 12}, {1, 12, 2}}},
        {"Latin around Thai", "Lv " + thai + "!", {{1, 0, 3}, {0, 3, 12}, {1, 15, 1}}},
        // Nobody has the glyph: font 0, joined to its neighbour run.
        {"missing glyph", thai + "\xE2\x9C\x93", {{0, 0, 15}}},
        {"broken UTF-8", "a\xC3", {{1, 0, 1}, {0, 1, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageFont::SplitRuns(c.text, 2, ThaiThenLatin), c.runs) << c.name;
}

TEST(LanguageFontTest, EveryLanguageHasFontsAndTheScriptFontComesFirst) {
    for (LanguageName language : kAllLanguageNames) EXPECT_FALSE(LanguageFont::Candidates(language).empty());
    EXPECT_NE(LanguageFont::Candidates(LanguageName::c_thai).front().find("Thai"), std::string_view::npos);
    EXPECT_NE(LanguageFont::Candidates(LanguageName::c_japanese).front().find("wqy"), std::string_view::npos);
}

}  // namespace
