#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Language.h"
#include "engine/platform/services/LocalAttributionSdk.h"
#include "engine/platform/services/LocalDeepLinks.h"
#include "engine/platform/services/LocalInstallReferrer.h"
#include "engine/platform/services/ScriptedAds.h"
#include "engine/platform/services/ScriptedAnalytics.h"
#include "engine/platform/services/ScriptedAttribution.h"
#include "engine/platform/services/ScriptedRemoteConfig.h"
#include "engine/testing/Headless.h"
#include "support/GameTest.h"
#include "support/ScriptedServices.h"

class AnalyticsSDKManager;

namespace servicestest {

// A services test: the game test's store and log, a fresh headless scene, the scripted doubles of every
// outside service (its pointers: testsupport::ScriptedServices), an English device and the authored
// configuration tables.
class ServicesTest : public testsupport::GameTest, protected testsupport::ScriptedServices {
protected:
    ServicesTest();
    ~ServicesTest() override;

    // Quits and starts again: scene and managers gone, posted work drained, the store reopened from its
    // file, fresh doubles, and everything the process kept forgotten.
    void Restart();
    void Frames(int n = 1) { eng::testing::Frames(n); }

    // The facade started as at start-up, with the dependency check answered and the frame after it run.
    AnalyticsSDKManager& StartAnalytics(eng::DependencyStatus status = eng::DependencyStatus::Available);

    // Events the service received under this name.
    std::vector<eng::ScriptedAnalytics::Logged> Sent(std::string_view name) const { return analytics->Named(name); }
    int CountSent(std::string_view name) const { return static_cast<int>(Sent(name).size()); }

    std::unique_ptr<eng::testing::HeadlessScene> scene;

    // The six attribution keys in their order.
    static const std::vector<std::string>& AttributionKeys();

private:
    void InstallDoubles();
    void ForgetProcessState();

    std::optional<eng::Language> previousLanguage_;
};

}  // namespace servicestest
