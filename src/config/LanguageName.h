#pragma once
#include <array>
#include <optional>
#include <string_view>

// The supported languages. A member's name is also the name of its text table and of its text column in
// the packed table file's language rows; both are matched by name, never by number.
enum class LanguageName {
    c_english = 0,
    c_chs = 1,
    c_cht = 2,
    c_japanese = 3,
    c_korean = 4,
    c_thai = 5,
    c_vietnamese = 6,
    c_indonesia = 7,
    c_spanish = 8,
    c_portuguese = 9,
    c_french = 10,
    c_russian = 11,
    c_german = 12,
};

inline constexpr int kLanguageNameCount = 13;

// Every member in value order.
inline constexpr std::array<LanguageName, kLanguageNameCount> kAllLanguageNames{
    LanguageName::c_english, LanguageName::c_chs,        LanguageName::c_cht,        LanguageName::c_japanese,
    LanguageName::c_korean,  LanguageName::c_thai,       LanguageName::c_vietnamese, LanguageName::c_indonesia,
    LanguageName::c_spanish, LanguageName::c_portuguese, LanguageName::c_french,     LanguageName::c_russian,
    LanguageName::c_german,
};

// "c_english" for c_english; "" for a value outside the enumeration.
std::string_view ToString(LanguageName language);
// The member of that exact name.
std::optional<LanguageName> ParseLanguageName(std::string_view name);
