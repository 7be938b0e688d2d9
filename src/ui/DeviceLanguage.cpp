#include "ui/DeviceLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "ui/LanguageName.h"

namespace {

struct NamedLanguage {
    SystemLanguage language;
    std::string_view name;
};

constexpr std::array<NamedLanguage, 35> kNames{{
    {SystemLanguage::Unknown, "Unknown"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hindi, "Hindi"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Malay, "Malay"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
}};

// ISO 639-1 codes (and the old codes still seen in locales: "in", "iw").
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 36> kCodes{{
    {"ar", SystemLanguage::Arabic},     {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},     {"hi", SystemLanguage::Hindi},
    {"hu", SystemLanguage::Hungarian},  {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
    {"ms", SystemLanguage::Malay},      {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},    {"sk", SystemLanguage::Slovak},
    {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
}};

constexpr std::array<std::pair<LanguageName, SystemLanguage>, kLanguageNameCount> kTableLanguages{{
    {LanguageName::c_english, SystemLanguage::English},
    {LanguageName::c_chs, SystemLanguage::ChineseSimplified},
    {LanguageName::c_cht, SystemLanguage::ChineseTraditional},
    {LanguageName::c_japanese, SystemLanguage::Japanese},
    {LanguageName::c_korean, SystemLanguage::Korean},
    {LanguageName::c_thai, SystemLanguage::Thai},
    {LanguageName::c_vietnamese, SystemLanguage::Vietnamese},
    {LanguageName::c_indonesia, SystemLanguage::Indonesian},
    {LanguageName::c_spanish, SystemLanguage::Spanish},
    {LanguageName::c_portuguese, SystemLanguage::Portuguese},
    {LanguageName::c_french, SystemLanguage::French},
    {LanguageName::c_russian, SystemLanguage::Russian},
    {LanguageName::c_german, SystemLanguage::German},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::mutex& OverrideLock() {
    static std::mutex lock;
    return lock;
}
std::optional<SystemLanguage>& OverrideSlot() {
    static std::optional<SystemLanguage> slot;
    return slot;
}

// Chinese by script or region; plain "zh" stays Chinese without a script.
SystemLanguage ChineseVariant(const std::string& rest) {
    // rest is everything after "zh", lower case, separators kept: "_tw", "-hant-hk", "_cn.utf-8".
    std::string tail = rest.substr(0, rest.find_first_of(".@"));
    auto has = [&](std::string_view part) {
        for (std::size_t pos = 0; (pos = tail.find(part, pos)) != std::string::npos; pos += part.size()) {
            std::size_t end = pos + part.size();
            bool startOk = pos > 0 && (tail[pos - 1] == '_' || tail[pos - 1] == '-');
            bool endOk = end == tail.size() || tail[end] == '_' || tail[end] == '-';
            if (startOk && endOk) return true;
        }
        return false;
    };
    if (has("hant") || has("tw") || has("hk") || has("mo")) return SystemLanguage::ChineseTraditional;
    if (has("hans") || has("cn") || has("sg") || has("my")) return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

}  // namespace

std::string_view ToString(SystemLanguage language) {
    for (const NamedLanguage& n : kNames)
        if (n.language == language) return n.name;
    return "Unknown";
}

SystemLanguage DeviceLanguage::Get() {
    if (auto set = Override()) return *set;
    return FromEnvironment();
}

void DeviceLanguage::SetOverride(std::optional<SystemLanguage> language) {
    std::lock_guard lock(OverrideLock());
    OverrideSlot() = language;
}

std::optional<SystemLanguage> DeviceLanguage::Override() {
    std::lock_guard lock(OverrideLock());
    return OverrideSlot();
}

SystemLanguage DeviceLanguage::FromLocale(std::string_view locale) {
    std::string lower = Lower(locale);
    std::size_t codeEnd = lower.find_first_of("_-.@");
    std::string code = lower.substr(0, codeEnd);
    std::string rest = codeEnd == std::string::npos ? std::string() : lower.substr(codeEnd);
    if (code == "zh") return ChineseVariant(rest);
    for (const auto& [iso, language] : kCodes)
        if (iso == code) return language;
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceLanguage::FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return FromLocale(value);
    }
    return SystemLanguage::Unknown;
}

std::optional<SystemLanguage> DeviceLanguage::Parse(std::string_view setting) {
    if (setting.empty()) return std::nullopt;
    if (auto table = ParseLanguageName(setting)) {
        for (const auto& [name, language] : kTableLanguages)
            if (name == *table) return language;
    }
    std::string lower = Lower(setting);
    for (const NamedLanguage& n : kNames)
        if (Lower(n.name) == lower) return n.language;
    SystemLanguage fromLocale = FromLocale(setting);
    if (fromLocale != SystemLanguage::Unknown) return fromLocale;
    return std::nullopt;
}
