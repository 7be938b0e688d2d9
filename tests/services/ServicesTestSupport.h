#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/services/LocalAttributionSdk.h"
#include "engine/platform/services/LocalDeepLinks.h"
#include "engine/platform/services/LocalInstallReferrer.h"
#include "engine/platform/services/ScriptedAds.h"
#include "engine/platform/services/ScriptedAnalytics.h"
#include "engine/platform/services/ScriptedAttribution.h"
#include "engine/platform/services/ScriptedRemoteConfig.h"
#include "engine/prefs/PrefStore.h"
#include "engine/testing/Headless.h"
#include "support/TempDir.h"

class AnalyticsSDKManager;

namespace servicestest {

// A services test: a preference file in a temporary folder, a fresh headless scene, the scripted doubles
// of every outside service, the authored configuration tables and the log recorded.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest();
    ~ServicesTest() override;

    // Quits and starts again: scene and managers gone, posted work drained, the store reopened from its
    // file, fresh doubles, and everything the process kept forgotten.
    void Restart();
    void Frames(int n = 1) { eng::testing::Frames(n); }
    eng::PrefStore& store() { return eng::PrefStore::Current(); }

    // The facade started as at start-up, with the dependency check answered and the frame after it run.
    AnalyticsSDKManager& StartAnalytics(eng::DependencyStatus status = eng::DependencyStatus::Available);

    bool Logged(std::string_view part, eng::LogLevel atLeast = eng::LogLevel::Message) const;
    int CountLogged(std::string_view part) const;
    // Events the service received under this name.
    std::vector<eng::ScriptedAnalytics::Logged> Sent(std::string_view name) const { return analytics->Named(name); }
    int CountSent(std::string_view name) const { return static_cast<int>(Sent(name).size()); }

    testsupport::TempDir dir;
    std::unique_ptr<eng::testing::HeadlessScene> scene;
    eng::ScriptedAnalytics* analytics = nullptr;
    eng::ScriptedRemoteConfig* remote = nullptr;
    eng::ScriptedAds* ads = nullptr;
    eng::ScriptedAttribution* attribution = nullptr;
    eng::LocalAttributionSdk* attributionSdk = nullptr;
    eng::LocalInstallReferrer* referrer = nullptr;
    eng::LocalDeepLinks* links = nullptr;
    std::vector<std::pair<eng::LogLevel, std::string>> logs;

    // The six attribution keys in their order.
    static const std::vector<std::string>& AttributionKeys();

private:
    void InstallDoubles();
    void ForgetProcessState();
    std::unique_ptr<eng::PrefStore> previousStore_;
    eng::Log::Sink previousSink_;
};

}  // namespace servicestest
