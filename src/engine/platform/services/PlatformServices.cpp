#include "engine/platform/services/PlatformServices.h"

#include "engine/platform/services/LocalAds.h"
#include "engine/platform/services/LocalAnalytics.h"
#include "engine/platform/services/LocalAttribution.h"
#include "engine/platform/services/LocalAttributionSdk.h"
#include "engine/platform/services/LocalDeepLinks.h"
#include "engine/platform/services/LocalInstallReferrer.h"
#include "engine/platform/services/LocalRemoteConfig.h"

namespace eng {
namespace {

struct Installed {
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<AdMediationService> ads;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<AttributionSdkService> attributionSdk;
    std::unique_ptr<InstallReferrerService> installReferrer;
    std::unique_ptr<DeepLinkService> deepLinks;
};

// Made on the first call, so the slots exist even when another static object asks for a service
// before main.
Installed& Services() {
    static Installed installed;
    return installed;
}

template <class Interface, class Default>
Interface& GetOrMake(std::unique_ptr<Interface>& slot) {
    if (!slot) slot = std::make_unique<Default>();
    return *slot;
}

// The old service goes only after the new one is in place, so nothing sees an empty slot meanwhile.
template <class Interface>
void Replace(std::unique_ptr<Interface>& slot, std::unique_ptr<Interface> service) {
    // After the swap `service` holds the old one, which is destroyed as the call ends. A null
    // argument empties the slot, and the next getter call makes the default again.
    std::swap(slot, service);
}

}  // namespace

AnalyticsService& PlatformServices::Analytics() {
    return GetOrMake<AnalyticsService, LocalAnalytics>(Services().analytics);
}
RemoteConfigService& PlatformServices::RemoteConfig() {
    return GetOrMake<RemoteConfigService, LocalRemoteConfig>(Services().remoteConfig);
}
AdMediationService& PlatformServices::Ads() { return GetOrMake<AdMediationService, LocalAds>(Services().ads); }
AttributionService& PlatformServices::Attribution() {
    return GetOrMake<AttributionService, LocalAttribution>(Services().attribution);
}
AttributionSdkService& PlatformServices::AttributionSdk() {
    return GetOrMake<AttributionSdkService, LocalAttributionSdk>(Services().attributionSdk);
}
InstallReferrerService& PlatformServices::InstallReferrer() {
    return GetOrMake<InstallReferrerService, LocalInstallReferrer>(Services().installReferrer);
}
DeepLinkService& PlatformServices::DeepLinks() {
    return GetOrMake<DeepLinkService, LocalDeepLinks>(Services().deepLinks);
}

void PlatformServices::SetAnalytics(std::unique_ptr<AnalyticsService> s) {
    Replace(Services().analytics, std::move(s));
}
void PlatformServices::SetRemoteConfig(std::unique_ptr<RemoteConfigService> s) {
    Replace(Services().remoteConfig, std::move(s));
}
void PlatformServices::SetAds(std::unique_ptr<AdMediationService> s) { Replace(Services().ads, std::move(s)); }
void PlatformServices::SetAttribution(std::unique_ptr<AttributionService> s) {
    Replace(Services().attribution, std::move(s));
}
void PlatformServices::SetAttributionSdk(std::unique_ptr<AttributionSdkService> s) {
    Replace(Services().attributionSdk, std::move(s));
}
void PlatformServices::SetInstallReferrer(std::unique_ptr<InstallReferrerService> s) {
    Replace(Services().installReferrer, std::move(s));
}
void PlatformServices::SetDeepLinks(std::unique_ptr<DeepLinkService> s) { Replace(Services().deepLinks, std::move(s)); }

void PlatformServices::Reset() {
    Installed old = std::move(Services());
    Services() = Installed{};
}

}  // namespace eng
