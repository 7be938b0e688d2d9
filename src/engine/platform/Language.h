#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The device's language. Each value's English name is its member name ("ChineseSimplified").
// Chinese without a script or region is its own value.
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
    Arabic,
    Bulgarian,
    Catalan,
    Czech,
    Danish,
    Dutch,
    Finnish,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Italian,
    Malay,
    Norwegian,
    Polish,
    Romanian,
    Slovak,
    Swedish,
    Turkish,
    Ukrainian,
};

// Values run from 0 to kLanguageCount - 1.
inline constexpr int kLanguageCount = static_cast<int>(Language::Ukrainian) + 1;

const char* LanguageEnglishName(Language language);

// A POSIX locale or language tag ("zh_TW.UTF-8", "fr_FR@euro", "pt-BR", "zh-Hans") to a language: the
// ISO 639-1 code (and the old "in", "iw"), for Chinese the script or region. "C", "POSIX", "" and unknown
// codes are Unknown.
Language LanguageFromLocale(std::string_view locale);

// Names a person may give on the command line, case-insensitive: the English name ("French"),
// the game's language table name ("c_french", "c_chs", "c_cht", "c_indonesia") or a locale ("fr_FR").
std::optional<Language> ParseLanguage(std::string_view name);

}  // namespace eng
