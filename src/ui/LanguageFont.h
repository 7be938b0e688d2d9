#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "config/LanguageName.h"

// Which system fonts draw a language's texts (the Debian font packages that scripts/deps installs).
// A text is drawn glyph by glyph with the first font of the list that has the glyph, so numbers and
// Latin names inside a Thai or Chinese text still show.
class LanguageFont {
public:
    // Font files for the language, best first, as installed on a Debian system.
    static std::span<const std::string_view> Candidates(LanguageName language);
    // The candidates that exist on this machine, best first.
    static std::vector<std::filesystem::path> Files(LanguageName language);

    // A stretch of a UTF-8 text drawn with one font of the list.
    struct Run {
        std::size_t font;    // index into the font list
        std::size_t offset;  // bytes into the text
        std::size_t length;  // bytes
        bool operator==(const Run&) const = default;
    };
    using HasGlyph = std::function<bool(std::size_t font, char32_t codePoint)>;
    // Splits a text into runs, each character going to the first font that has it (font 0 when none
    // has it, so it shows as that font's missing-glyph box). Invalid UTF-8 bytes count as U+FFFD.
    static std::vector<Run> SplitRuns(std::string_view utf8, std::size_t fontCount, const HasGlyph& hasGlyph);
};
