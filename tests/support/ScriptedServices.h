#pragma once

namespace eng {
class ScriptedAnalytics;
class ScriptedRemoteConfig;
class ScriptedAds;
class ScriptedAttribution;
class LocalAttributionSdk;
class LocalInstallReferrer;
class LocalDeepLinks;
}  // namespace eng

namespace testsupport {

// The stand-ins of every outside service a test drives, installed in place of whatever was there; the
// pointers stay valid until the next Install or eng::PlatformServices::Reset.
struct ScriptedServices {
    eng::ScriptedAnalytics* analytics = nullptr;
    eng::ScriptedRemoteConfig* remote = nullptr;
    eng::ScriptedAds* ads = nullptr;
    eng::ScriptedAttribution* attribution = nullptr;
    eng::LocalAttributionSdk* attributionSdk = nullptr;
    eng::LocalInstallReferrer* referrer = nullptr;
    eng::LocalDeepLinks* links = nullptr;

    static ScriptedServices Install();
};

}  // namespace testsupport
