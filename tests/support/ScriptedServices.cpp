#include "support/ScriptedServices.h"

#include <memory>
#include <utility>

#include "engine/platform/services/LocalAttributionSdk.h"
#include "engine/platform/services/LocalDeepLinks.h"
#include "engine/platform/services/LocalInstallReferrer.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/platform/services/ScriptedAds.h"
#include "engine/platform/services/ScriptedAnalytics.h"
#include "engine/platform/services/ScriptedAttribution.h"
#include "engine/platform/services/ScriptedRemoteConfig.h"

namespace testsupport {
namespace {

// Takes the plain pointer before the move, which empties the unique_ptr. T is named by the caller,
// because the setter's type alone does not tell which class to build.
template <class T, class Set>
T* Put(Set set) {
    auto service = std::make_unique<T>();
    T* raw = service.get();
    set(std::move(service));
    return raw;
}

}  // namespace

ScriptedServices ScriptedServices::Install() {
    using P = eng::PlatformServices;
    // Each call builds a whole new set, so state from an earlier Install does not carry over.
    ScriptedServices s;
    s.analytics = Put<eng::ScriptedAnalytics>([](auto x) { P::SetAnalytics(std::move(x)); });
    s.remote = Put<eng::ScriptedRemoteConfig>([](auto x) { P::SetRemoteConfig(std::move(x)); });
    s.ads = Put<eng::ScriptedAds>([](auto x) { P::SetAds(std::move(x)); });
    s.attribution = Put<eng::ScriptedAttribution>([](auto x) { P::SetAttribution(std::move(x)); });
    s.attributionSdk = Put<eng::LocalAttributionSdk>([](auto x) { P::SetAttributionSdk(std::move(x)); });
    s.referrer = Put<eng::LocalInstallReferrer>([](auto x) { P::SetInstallReferrer(std::move(x)); });
    s.links = Put<eng::LocalDeepLinks>([](auto x) { P::SetDeepLinks(std::move(x)); });
    return s;
}

}  // namespace testsupport
