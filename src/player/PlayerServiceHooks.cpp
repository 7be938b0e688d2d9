/*
 * Reads the campaign mark by the mere presence of its key, whatever its value, and the device
 * language on each call.
 */
#include "player/PlayerServiceHooks.h"

#include "engine/platform/Device.h"
#include "engine/platform/Language.h"
#include "player/SaveStore.h"

bool PlayerServiceHooks::IsAdsFromZAZE() {
    // Written by the services' install-referrer check.
    return SaveStore::HasKey("zelmor_referrer_zaze");
}

std::string PlayerServiceHooks::SystemLanguage() { return eng::LanguageEnglishName(eng::Device::GetLanguage()); }
