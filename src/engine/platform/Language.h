#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The device's language. Each value's English name is its member name ("ChineseSimplified").
enum class Language {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Korean,
    Thai,
    Vietnamese,
    Indonesian,
    Spanish,
    Portuguese,
    French,
    Russian,
    German,
};

const char* LanguageEnglishName(Language language);

// A POSIX locale ("zh_TW.UTF-8", "fr_FR@euro", "pt-BR") to a language; "C", "POSIX" and others are Unknown.
Language LanguageFromLocale(std::string_view locale);

// Names a person may give on the command line, case-insensitive: the English name ("French"),
// the game's language table name ("c_french", "c_chs", "c_cht", "c_indonesia") or a locale ("fr_FR").
std::optional<Language> ParseLanguage(std::string_view name);

}  // namespace eng
