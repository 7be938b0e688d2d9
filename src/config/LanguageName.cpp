/*
 * Converts between languages and their names through one array, which both directions share.
 */
#include "config/LanguageName.h"

namespace {

// Indexed by the enumeration's value, so the order here must match LanguageName's.
constexpr std::array<std::string_view, kLanguageNameCount> kNames{
    "c_english",   "c_chs",     "c_cht",        "c_japanese", "c_korean",  "c_thai",   "c_vietnamese",
    "c_indonesia", "c_spanish", "c_portuguese", "c_french",   "c_russian", "c_german",
};

}  // namespace

std::string_view ToString(LanguageName language) {
    auto index = static_cast<int>(language);
    if (index < 0 || index >= kLanguageNameCount) return {};
    return kNames[static_cast<std::size_t>(index)];
}

// Compares exactly, case included; an empty name matches nothing because each entry has text.
std::optional<LanguageName> ParseLanguageName(std::string_view name) {
    for (LanguageName language : kAllLanguageNames)
        if (ToString(language) == name) return language;
    return std::nullopt;
}
