/*
 * Runs well-formed and broken byte sequences through the validity check, the repair and the UTF-16
 * length, and checks that repaired text is valid.
 */
#include <gtest/gtest.h>

#include "player/Utf8Text.h"

namespace {

TEST(Utf8Text, IllFormedSequencesAreFoundAndReplaced) {
    // U+FFFD, the replacement character, in UTF-8: three bytes, but one UTF-16 unit.
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string text;
        bool valid;
        std::string sanitized;
        // Broken text is counted as if repaired, with one replacement per bad byte: "ok" and two
        // stranded bytes give 2 + 2 = 4. The valid multi-byte case also gives 4, as 1 + 1 + 2, its
        // last character needing a surrogate pair.
        std::size_t utf16;
    } cases[] = {
        {"ascii", "abc", true, "abc", 3},
        {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x92\x96", true,
         "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x92\x96", 4},
        {"stray continuation byte",
         "a\x80"
         "b",
         false, "a" + R + "b", 3},
        {"overlong slash", "\xC0\xAF", false, R + R, 2},
        {"surrogate half", "\xED\xA0\x80", false, R + R + R, 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, R + R + R + R, 4},
        {"cut short at the end", "ok\xE4\xB8", false, "ok" + R + R, 4},
        {"empty", "", true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Text::IsValid(c.text), c.valid);
        EXPECT_EQ(Utf8Text::Sanitize(c.text), c.sanitized);
        EXPECT_TRUE(Utf8Text::IsValid(Utf8Text::Sanitize(c.text)));
        EXPECT_EQ(Utf8Text::Utf16Length(c.text), c.utf16);
    }
}

}  // namespace
