/*
 * Sets up and tears down the process-wide state that a services test runs in. Construction and
 * Restart end in the same order: forget kept state, install fresh doubles, then create the scene,
 * so the scene never starts on old doubles. Teardown begins at the other end: the scene goes
 * first, then posted work is drained, then the statics are cleared.
 */
#include "ServicesTestSupport.h"

#include "config/TabrelConfigController.h"
#include "engine/platform/Device.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/task/MainThread.h"
#include "support/ScriptedServices.h"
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
    // Saved before the override so the destructor can put back even the absence of one, as an
    // empty optional.
    previousLanguage_ = eng::Device::LanguageOverride();
    eng::Device::SetLanguageOverride(eng::Language::English);
    testsupport::UseAuthoredTables();
    ForgetProcessState();
    InstallDoubles();
    scene = std::make_unique<eng::testing::HeadlessScene>();
}

ServicesTest::~ServicesTest() {
    scene.reset();
    eng::MainThread::Drain();
    ForgetProcessState();
    eng::PlatformServices::Reset();
    eng::Device::SetLanguageOverride(previousLanguage_);
}

void ServicesTest::Restart() {
    scene.reset();
    // Work still queued has to run before the statics and doubles it might use are replaced.
    eng::MainThread::Drain();
    ForgetProcessState();
    ReopenStore();
    InstallDoubles();
    scene = std::make_unique<eng::testing::HeadlessScene>();
}

void ServicesTest::InstallDoubles() {
    // Assigns only the ScriptedServices base part, so inherited pointers such as analytics now
    // refer to the new doubles.
    static_cast<testsupport::ScriptedServices&>(*this) = testsupport::ScriptedServices::Install();
}

void ServicesTest::ForgetProcessState() {
    ZelmorAttribution::ForgetRecord();
    SDK_Remote::m_OnDataLoaded = nullptr;
    ServicesSettings::Current() = ServicesSettings{};
}

AnalyticsSDKManager& ServicesTest::StartAnalytics(eng::DependencyStatus status) {
    AnalyticsSDKManager& m = *AnalyticsSDKManager::Instance();
    m.InitSDK();
    analytics->AnswerDependencies(status);
    Frames(1);
    return m;
}

}  // namespace servicestest
