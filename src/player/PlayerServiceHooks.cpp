#include "player/PlayerServiceHooks.h"

#include <cstdlib>
#include <string_view>

#include "player/SaveStore.h"

namespace {

// The language part of a POSIX locale ("de_DE.UTF-8" -> "de", "zh_TW" -> "zh_TW").
std::string LanguageFromLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX") {
            std::string s(value);
            if (auto dot = s.find_first_of(".@"); dot != s.npos) s.resize(dot);
            return s;
        }
    }
    return "en";
}

std::string LanguageName(const std::string& locale) {
    std::string lang = locale.substr(0, locale.find('_'));
    if (lang == "zh") {
        bool traditional = locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos ||
                           locale.find("MO") != std::string::npos || locale.find("Hant") != std::string::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    static const std::pair<const char*, const char*> kNames[] = {
        {"en", "English"},   {"fr", "French"},     {"de", "German"},     {"es", "Spanish"},
        {"it", "Italian"},   {"pt", "Portuguese"}, {"ru", "Russian"},    {"ja", "Japanese"},
        {"ko", "Korean"},    {"th", "Thai"},       {"vi", "Vietnamese"}, {"id", "Indonesian"},
        {"tr", "Turkish"},   {"ar", "Arabic"},     {"nl", "Dutch"},      {"pl", "Polish"},
        {"sv", "Swedish"},   {"uk", "Ukrainian"},  {"he", "Hebrew"},     {"hi", "Hindi"},
    };
    for (const auto& [code, name] : kNames)
        if (lang == code) return name;
    return "Unknown";
}

}  // namespace

void PlayerServiceHooks::StartAnalytics() {
    if (startAnalytics) startAnalytics();
}

void PlayerServiceHooks::SendEvent(const std::string& sender, const Params& params) {
    if (sendEvent) sendEvent(sender, params);
}

bool PlayerServiceHooks::IsAdsFromZAZE() {
    if (isAdsFromZAZE) return isAdsFromZAZE();
    return SaveStore::HasKey("zelmor_referrer_zaze");
}

std::string PlayerServiceHooks::SystemLanguage() {
    if (systemLanguage) return systemLanguage();
    return LanguageName(LanguageFromLocale());
}

void PlayerServiceHooks::Reset() {
    startAnalytics = nullptr;
    sendEvent = nullptr;
    isAdsFromZAZE = nullptr;
    systemLanguage = nullptr;
}
