#include "player/PlayerServiceHooks.h"

#include <utility>

#include "engine/platform/Device.h"
#include "engine/platform/Language.h"
#include "player/SaveStore.h"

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
    return eng::LanguageEnglishName(eng::Device::GetLanguage());
}

bool PlayerServiceHooks::CanRewardAdReady() { return canRewardAdReady && canRewardAdReady(); }

bool PlayerServiceHooks::ShowRewardAd(std::function<void(bool)> callback, const std::string& placement) {
    return showRewardAd && showRewardAd(std::move(callback), placement);
}

void PlayerServiceHooks::Reset() {
    canRewardAdReady = nullptr;
    showRewardAd = nullptr;
    startAnalytics = nullptr;
    sendEvent = nullptr;
    isAdsFromZAZE = nullptr;
    systemLanguage = nullptr;
}
