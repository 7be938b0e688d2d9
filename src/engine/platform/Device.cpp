#include "engine/platform/Device.h"

#include <cstdlib>
#include <mutex>

namespace eng {
namespace {
std::mutex gMutex;
std::optional<Language> gLanguageOverride;
}  // namespace

Language Device::LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) return LanguageFromLocale(v);
    return Language::Unknown;
}

Language Device::EnvironmentLanguage() {
    return LanguageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

Language Device::GetLanguage() {
    if (auto set = LanguageOverride()) return *set;
    return EnvironmentLanguage();
}

std::optional<Language> Device::LanguageOverride() {
    std::lock_guard lock(gMutex);
    return gLanguageOverride;
}

void Device::SetLanguageOverride(std::optional<Language> language) {
    std::lock_guard lock(gMutex);
    gLanguageOverride = language;
}

}  // namespace eng
