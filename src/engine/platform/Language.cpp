#include "engine/platform/Language.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace eng {
namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

constexpr std::pair<Language, const char*> kNames[] = {
    {Language::Unknown, "Unknown"},
    {Language::English, "English"},
    {Language::Chinese, "Chinese"},
    {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"},
    {Language::Japanese, "Japanese"},
    {Language::Korean, "Korean"},
    {Language::Thai, "Thai"},
    {Language::Vietnamese, "Vietnamese"},
    {Language::Indonesian, "Indonesian"},
    {Language::Spanish, "Spanish"},
    {Language::Portuguese, "Portuguese"},
    {Language::French, "French"},
    {Language::Russian, "Russian"},
    {Language::German, "German"},
};

// The game's language table names.
constexpr std::pair<const char*, Language> kTableNames[] = {
    {"c_english", Language::English},        {"c_chs", Language::ChineseSimplified},
    {"c_cht", Language::ChineseTraditional}, {"c_japanese", Language::Japanese},
    {"c_korean", Language::Korean},          {"c_thai", Language::Thai},
    {"c_vietnamese", Language::Vietnamese},  {"c_indonesia", Language::Indonesian},
    {"c_spanish", Language::Spanish},        {"c_portuguese", Language::Portuguese},
    {"c_french", Language::French},          {"c_russian", Language::Russian},
    {"c_german", Language::German},
};
}  // namespace

const char* LanguageEnglishName(Language language) {
    for (auto& [l, n] : kNames)
        if (l == language) return n;
    return "Unknown";
}

Language LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string s = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::replace(s.begin(), s.end(), '-', '_');
    std::string lang = s.substr(0, s.find('_'));
    std::string rest = s.size() > lang.size() ? s.substr(lang.size() + 1) : std::string();
    if (lang == "zh") {
        // Taiwan, Hong Kong and Macau write traditional characters, as does an explicit Hant script.
        if (rest == "tw" || rest == "hk" || rest == "mo" || rest.rfind("hant", 0) == 0)
            return Language::ChineseTraditional;
        return Language::ChineseSimplified;
    }
    static constexpr std::pair<const char*, Language> kCodes[] = {
        {"en", Language::English},    {"ja", Language::Japanese},   {"ko", Language::Korean},
        {"th", Language::Thai},       {"vi", Language::Vietnamese}, {"id", Language::Indonesian},
        {"in", Language::Indonesian}, {"es", Language::Spanish},    {"pt", Language::Portuguese},
        {"fr", Language::French},     {"ru", Language::Russian},    {"de", Language::German},
    };
    for (auto& [code, l] : kCodes)
        if (lang == code) return l;
    return Language::Unknown;
}

std::optional<Language> ParseLanguage(std::string_view name) {
    std::string n = Lower(name);
    if (n.empty()) return std::nullopt;
    for (auto& [l, english] : kNames)
        if (n == Lower(english)) return l;
    for (auto& [table, l] : kTableNames)
        if (n == table) return l;
    Language fromLocale = LanguageFromLocale(n);
    if (fromLocale != Language::Unknown) return fromLocale;
    return std::nullopt;
}

}  // namespace eng
