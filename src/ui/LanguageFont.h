#pragma once
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "ui/LanguageName.h"

// Which system fonts draw a language's texts (the Debian font packages that scripts/deps installs).
// A text is drawn glyph by glyph with the first font of the list that has the glyph, so numbers and
// Latin names inside a Thai or Chinese text still show.
class LanguageFont {
public:
    // Font files for the language, best first, as installed on a Debian system.
    static std::span<const std::string_view> Candidates(LanguageName language);
    // The candidates that exist on this machine, best first.
    static std::vector<std::filesystem::path> Files(LanguageName language);
};
