#include "ServicesTestSupport.h"

#include "config/TabrelConfigController.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/task/MainThread.h"
#include "player/PlayerServiceHooks.h"
#include "services/AnalyticsSDKManager.h"
#include "services/SDK_Remote.h"
#include "services/ServicesSettings.h"
#include "services/ZelmorAttribution.h"

namespace servicestest {

const std::vector<std::string>& ServicesTest::AttributionKeys() {
    static const std::vector<std::string> keys = {"ad_network",    "advertising_id", "campaign_id",
                                                  "campaign_name", "site_id",        "creative_name"};
    return keys;
}

ServicesTest::ServicesTest() {
    testsupport::UseTables("authored", TabrelConfigController::DefaultSource());
    ForgetProcessState();
    InstallDoubles();
    scene = std::make_unique<eng::testing::HeadlessScene>();
}

ServicesTest::~ServicesTest() {
    scene.reset();
    eng::MainThread::Drain();
    ForgetProcessState();
    eng::PlatformServices::Reset();
}

void ServicesTest::Restart() {
    scene.reset();
    eng::MainThread::Drain();
    ForgetProcessState();
    ReopenStore();
    InstallDoubles();
    scene = std::make_unique<eng::testing::HeadlessScene>();
}

void ServicesTest::InstallDoubles() {
    auto a = std::make_unique<eng::ScriptedAnalytics>();
    analytics = a.get();
    eng::PlatformServices::SetAnalytics(std::move(a));
    auto r = std::make_unique<eng::ScriptedRemoteConfig>();
    remote = r.get();
    eng::PlatformServices::SetRemoteConfig(std::move(r));
    auto ad = std::make_unique<eng::ScriptedAds>();
    ads = ad.get();
    eng::PlatformServices::SetAds(std::move(ad));
    auto at = std::make_unique<eng::ScriptedAttribution>();
    attribution = at.get();
    eng::PlatformServices::SetAttribution(std::move(at));
    auto sdk = std::make_unique<eng::LocalAttributionSdk>();
    attributionSdk = sdk.get();
    eng::PlatformServices::SetAttributionSdk(std::move(sdk));
    auto ref = std::make_unique<eng::LocalInstallReferrer>();
    referrer = ref.get();
    eng::PlatformServices::SetInstallReferrer(std::move(ref));
    auto dl = std::make_unique<eng::LocalDeepLinks>();
    links = dl.get();
    eng::PlatformServices::SetDeepLinks(std::move(dl));
}

void ServicesTest::ForgetProcessState() {
    ZelmorAttribution::ForgetRecord();
    SDK_Remote::m_OnDataLoaded = nullptr;
    SDK_Remote::roomServiceAppVersion = nullptr;
    ServicesSettings::Current() = ServicesSettings{};
    PlayerServiceHooks::Reset();
    PlayerServiceHooks::isAdsFromZAZE = [] { return false; };
    PlayerServiceHooks::systemLanguage = [] { return std::string("English"); };
}

AnalyticsSDKManager& ServicesTest::StartAnalytics(eng::DependencyStatus status) {
    AnalyticsSDKManager& m = *AnalyticsSDKManager::Instance();
    m.InitSDK();
    analytics->AnswerDependencies(status);
    Frames(1);
    return m;
}

}  // namespace servicestest
