/*
 * Answers the language and identifier queries by looking at a process-wide override first, then at
 * the environment or the preference store. One mutex guards both overrides.
 */
#include "engine/platform/Device.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/Guid.h"
#include "engine/prefs/PrefStore.h"

namespace eng {
namespace {
std::mutex gMutex;
std::optional<Language> gLanguageOverride;
std::optional<std::string> gUniqueIdOverride;
// Changing this key would give existing installations a new identifier.
constexpr const char* kUniqueIdKey = "eng.deviceUniqueIdentifier";
}  // namespace

// The first non-empty value decides, even if its locale is not recognised. With LC_ALL empty and
// LANG "de_DE.UTF-8", LANG is used.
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

std::string Device::UniqueIdentifier() {
    {
        // The lock covers only the override and is released before the store is used.
        std::lock_guard lock(gMutex);
        if (gUniqueIdOverride) return *gUniqueIdOverride;
    }
    if (!PrefStore::HasCurrent()) return "n/a";
    PrefStore& store = PrefStore::Current();
    std::string id = store.GetString(kUniqueIdKey);
    // An empty stored value counts as none.
    if (id.empty()) {
        id = NewGuid();
        store.SetString(kUniqueIdKey, id);
    }
    return id;
}

void Device::SetUniqueIdentifierOverride(std::optional<std::string> id) {
    std::lock_guard lock(gMutex);
    gUniqueIdOverride = std::move(id);
}

}  // namespace eng
