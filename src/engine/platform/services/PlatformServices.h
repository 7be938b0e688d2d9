#pragma once
#include <memory>

namespace eng {

class AnalyticsService;
class RemoteConfigService;
class AdMediationService;
class AttributionService;
class AttributionSdkService;
class InstallReferrerService;
class DeepLinkService;

// The outside services the game's facades talk to, one of each. Start-up (or a test) installs the ones to
// use; a service nobody installed is made on first access as the local stand-in with default options
// (memory only: nothing is written anywhere). Installing a service replaces and destroys the previous one,
// whose pending answers are then dropped. Main thread only.
class PlatformServices {
public:
    static AnalyticsService& Analytics();
    static RemoteConfigService& RemoteConfig();
    static AdMediationService& Ads();
    static AttributionService& Attribution();
    static AttributionSdkService& AttributionSdk();
    static InstallReferrerService& InstallReferrer();
    static DeepLinkService& DeepLinks();

    static void SetAnalytics(std::unique_ptr<AnalyticsService> service);
    static void SetRemoteConfig(std::unique_ptr<RemoteConfigService> service);
    static void SetAds(std::unique_ptr<AdMediationService> service);
    static void SetAttribution(std::unique_ptr<AttributionService> service);
    static void SetAttributionSdk(std::unique_ptr<AttributionSdkService> service);
    static void SetInstallReferrer(std::unique_ptr<InstallReferrerService> service);
    static void SetDeepLinks(std::unique_ptr<DeepLinkService> service);

    // Destroys every installed service (tests).
    static void Reset();
};

}  // namespace eng
