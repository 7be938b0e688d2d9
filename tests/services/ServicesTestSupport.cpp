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
namespace {

void LoadTablesOnce() {
    static bool loaded = false;
    if (loaded) return;
    TabrelConfigController& tables = TabrelConfigController::Instance();
    tables.SetTextSource(TabrelConfigController::DefaultSource());
    tables.InitData();
    loaded = true;
}

}  // namespace

const std::vector<std::string>& ServicesTest::AttributionKeys() {
    static const std::vector<std::string> keys = {"ad_network", "advertising_id", "campaign_id",
                                                  "campaign_name", "site_id", "creative_name"};
    return keys;
}

ServicesTest::ServicesTest() {
    LoadTablesOnce();
    previousSink_ = eng::Log::SetSink([this](eng::LogLevel level, std::string_view m) {
        if (level >= eng::LogLevel::Message) logs.emplace_back(level, std::string(m));
    });
    previousStore_ = eng::PrefStore::SetCurrent(eng::PrefStore::Open(dir / "prefs.db"));
    ForgetProcessState();
    InstallDoubles();
    scene = std::make_unique<eng::testing::HeadlessScene>();
}

ServicesTest::~ServicesTest() {
    scene.reset();
    eng::MainThread::Drain();
    ForgetProcessState();
    eng::PlatformServices::Reset();
    eng::PrefStore::SetCurrent(std::move(previousStore_));
    eng::Log::SetSink(previousSink_);
}

void ServicesTest::Restart() {
    scene.reset();
    eng::MainThread::Drain();
    ForgetProcessState();
    eng::PrefStore::SetCurrent(nullptr);
    eng::PrefStore::SetCurrent(eng::PrefStore::Open(dir / "prefs.db"));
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

bool ServicesTest::Logged(std::string_view part, eng::LogLevel atLeast) const {
    for (const auto& [level, text] : logs)
        if (level >= atLeast && text.find(part) != std::string::npos) return true;
    return false;
}

int ServicesTest::CountLogged(std::string_view part) const {
    int n = 0;
    for (const auto& [level, text] : logs) n += text.find(part) != std::string::npos;
    return n;
}

}  // namespace servicestest
