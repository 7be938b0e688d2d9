/*
 * Turns locale strings and command-line names into Language values, and Language values back into
 * English names. Three constant tables hold the data, and each lookup is a linear search through
 * one of them, so the order of rows matters only if a key is repeated. ParseLanguage is the widest
 * entry: it tries the game's table names, then the English names, then falls back on
 * LanguageFromLocale. Input is lowered before it is compared, so the keys in the code and
 * table-name lists must be lower case. Nothing here changes after start-up, so the functions share
 * no mutable state.
 */
#include "engine/platform/Language.h"

#include <utility>

#include "engine/core/Ascii.h"

namespace eng {
namespace {
// One row per enumerator, used in both directions: LanguageEnglishName searches by value,
// ParseLanguage by name.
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
    {Language::Arabic, "Arabic"},
    {Language::Bulgarian, "Bulgarian"},
    {Language::Catalan, "Catalan"},
    {Language::Czech, "Czech"},
    {Language::Danish, "Danish"},
    {Language::Dutch, "Dutch"},
    {Language::Finnish, "Finnish"},
    {Language::Greek, "Greek"},
    {Language::Hebrew, "Hebrew"},
    {Language::Hindi, "Hindi"},
    {Language::Hungarian, "Hungarian"},
    {Language::Italian, "Italian"},
    {Language::Malay, "Malay"},
    {Language::Norwegian, "Norwegian"},
    {Language::Polish, "Polish"},
    {Language::Romanian, "Romanian"},
    {Language::Slovak, "Slovak"},
    {Language::Swedish, "Swedish"},
    {Language::Turkish, "Turkish"},
    {Language::Ukrainian, "Ukrainian"},
};
// Stops the build when an enumerator is added without a row here. It compares counts only, so a
// repeated row would hide a missing one. kLanguageCount is computed from Ukrainian, so that must
// stay the last enumerator for the check to hold.
static_assert(std::size(kNames) == kLanguageCount);

// ISO 639-1 codes, with the old codes still seen in locales ("in", "iw").
constexpr std::pair<std::string_view, Language> kCodes[] = {
    {"ar", Language::Arabic},     {"bg", Language::Bulgarian},  {"ca", Language::Catalan},
    {"cs", Language::Czech},      {"da", Language::Danish},     {"nl", Language::Dutch},
    {"en", Language::English},    {"fi", Language::Finnish},    {"fr", Language::French},
    {"de", Language::German},     {"el", Language::Greek},      {"he", Language::Hebrew},
    {"iw", Language::Hebrew},     {"hi", Language::Hindi},      {"hu", Language::Hungarian},
    {"id", Language::Indonesian}, {"in", Language::Indonesian}, {"it", Language::Italian},
    {"ja", Language::Japanese},   {"ko", Language::Korean},     {"ms", Language::Malay},
    {"nb", Language::Norwegian},  {"nn", Language::Norwegian},  {"no", Language::Norwegian},
    {"pl", Language::Polish},     {"pt", Language::Portuguese}, {"ro", Language::Romanian},
    {"ru", Language::Russian},    {"sk", Language::Slovak},     {"es", Language::Spanish},
    {"sv", Language::Swedish},    {"th", Language::Thai},       {"tr", Language::Turkish},
    {"uk", Language::Ukrainian},  {"vi", Language::Vietnamese},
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

// Chinese by script or region: `rest` is what follows "zh", lower case, separators kept ("_tw", "-hant-hk").
Language ChineseVariant(std::string_view rest) {
    // Finds `part` only as a whole subtag, with a separator before it and a separator or the end
    // after it. In "_tw" the match starts at 1, follows '_' and ends at the string's end, so it
    // counts; in "_twx" the 'x' after it rules it out.
    auto has = [rest](std::string_view part) {
        // A rejected match moves the search past itself, so a later whole subtag is still found.
        for (std::size_t pos = 0; (pos = rest.find(part, pos)) != std::string_view::npos; pos += part.size()) {
            std::size_t end = pos + part.size();
            // The test for pos > 0 keeps rest[pos - 1] inside the string.
            bool startOk = pos > 0 && (rest[pos - 1] == '_' || rest[pos - 1] == '-');
            bool endOk = end == rest.size() || rest[end] == '_' || rest[end] == '-';
            if (startOk && endOk) return true;
        }
        return false;
    };
    // Taiwan, Hong Kong and Macau write traditional characters, as does an explicit Hant script.
    if (has("hant") || has("tw") || has("hk") || has("mo")) return Language::ChineseTraditional;
    if (has("hans") || has("cn") || has("sg") || has("my")) return Language::ChineseSimplified;
    // Reached for a bare "zh" and for regions not listed above.
    return Language::Chinese;
}
}  // namespace

// The returned pointer is to a string literal, so it stays valid for the whole run and must not be
// freed.
const char* LanguageEnglishName(Language language) {
    for (auto& [l, n] : kNames)
        if (l == language) return n;
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

// "zh_TW.UTF-8" is cut to "zh_TW" and lowered to "zh_tw"; the code is "zh" and "_tw" goes to
// ChineseVariant, which gives ChineseTraditional. "pt-BR" gives the code "pt", and its region is
// ignored.
Language LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or a tag with '-'
    std::string s = Ascii::Lower(locale.substr(0, locale.find_first_of(".@")));
    // Without a separator this is npos, and the substr below then takes the whole string.
    std::size_t codeEnd = s.find_first_of("_-");
    std::string code = s.substr(0, codeEnd);
    // Chinese has no row in kCodes, because its code alone does not settle which of the three
    // values applies.
    if (code == "zh")
        return ChineseVariant(codeEnd == std::string::npos ? std::string_view{} : std::string_view(s).substr(codeEnd));
    // The whole code must match, so "fil" is not taken for "fi", and "c" from the "C" locale ends
    // as Unknown.
    for (auto& [iso, l] : kCodes)
        if (code == iso) return l;
    return Language::Unknown;
}

// The input "unknown" matches a row of kNames and gives an optional that holds Language::Unknown;
// text that matches nothing gives an empty optional.
std::optional<Language> ParseLanguage(std::string_view name) {
    std::string n = Ascii::Lower(name);
    if (n.empty()) return std::nullopt;
    for (auto& [table, l] : kTableNames)
        if (n == table) return l;
    // The names are stored in mixed case, so each is lowered to meet the already lowered input:
    // "chinesesimplified" matches "ChineseSimplified".
    for (auto& [l, english] : kNames)
        if (n == Ascii::Lower(english)) return l;
    Language fromLocale = LanguageFromLocale(n);
    // LanguageFromLocale reports failure as Unknown, which is turned into an empty optional here
    // so callers can tell that the name was not understood.
    if (fromLocale != Language::Unknown) return fromLocale;
    return std::nullopt;
}

}  // namespace eng
