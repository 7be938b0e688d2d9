#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "ServicesTestSupport.h"
#include "engine/platform/services/LocalAds.h"
#include "engine/platform/services/PlatformServices.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerServiceHooks.h"
#include "services/AnalyticsSDKManager.h"
#include "services/BasicEvent.h"
#include "services/PMSDKManager.h"
#include "services/PlumoraEvent.h"
#include "services/ServerParamSync.h"
#include "services/ServicesDebug.h"
#include "services/ServicesOptions.h"
#include "services/ServicesSettings.h"
#include "services/ServicesStartup.h"
#include "services/ZelmorAttribution.h"
#include "ui/Panel_Notice.h"
#include "ui/UIManager.h"
#include "ui/templates/UITemplates.h"

namespace {

using servicestest::ServicesTest;

// The services as a desktop player runs them: local stand-ins from services.json and the command line,
// started the way the start-up sequence starts them.
class DesktopServicesTest : public ServicesTest {
protected:
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the options read it.
    void WriteConfig(const std::string& text) { std::ofstream(dir / "services.json") << text; }

    void Start(const std::string& deepLink = {}) {
        ServicesOptions options;
        options.dataDir = dir.Path();
        options.deepLink = deepLink;
        // Comes before the managers, which talk to the services set up here. The problems are kept
        // and not checked, so that each test can judge them itself.
        problems = options.Apply();
        PlayerServiceHooks::StartAnalytics();  // the global settings manager's initialisation
        ServicesStartup::CreateManagers();
        // With the fast configuration the analytics answer is still 50 ms away, so this event goes
        // through the queue.
        BasicEvent::ActivateApp();
    }

    // Frames (with a little wall-clock time for the worker thread) until the condition holds.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        // The default of 600 frames is about ten seconds of game time, but a sleep of 1 ms in
        // every tenth frame adds only some 60 ms of real waiting. The sleeps give the worker
        // thread time to deliver, which frames alone would not.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
            if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The last frame may have met the condition after the loop's final check, so it is asked
        // once more.
        return done();
    }

    // Reads the file anew at each call, so a list taken earlier does not grow. A line that is not
    // valid JSON makes parse throw, which fails the test.
    std::vector<nlohmann::ordered_json> Lines() {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    // A cast to a reference throws std::bad_cast when another kind of ad service is installed, so
    // a wrong setup shows here and not as a null pointer later.
    eng::LocalAds& localAds() { return dynamic_cast<eng::LocalAds&>(eng::PlatformServices::Ads()); }

    std::vector<std::string> problems;
    // The short delays keep the waits well inside RunUntil's limit. One remote value is text and
    // the other a number, so both ways of writing a value are covered.
    static constexpr const char* kFastConfig = R"({
        "analytics": {"answerDelayMs": 50},
        "remoteConfig": {"delayMs": 10, "values": {"PMMergeTip": "4.5", "DailyRewardMul": 3}},
        "ads": {"initDelayMs": 50, "loadDelayMs": 100, "videoSeconds": 1},
        "attribution": {"answer": {"ad_network": "LocalNet", "campaign_name": "Spring"}, "delayMs": 0},
        "settings": {"appVersion": "1.2.3"}
    })";
};

TEST_F(DesktopServicesTest, TheJsonLinesFileHoldsEveryEventWithItsCommonParametersInOrder) {
    WriteConfig(kFastConfig);
    Start("plumora://open?utm_source=a&utm_medium=b&utm_campagin=c");
    EXPECT_TRUE(problems.empty());
    // Remote configuration starts only after the queue was replayed, so once its values are in,
    // the first events are in the file too.
    ASSERT_TRUE(RunUntil([] { return AnalyticsSDKManager::Instance()->IsRemoteConfigGet; }));

    auto lines = Lines();
    std::vector<std::string> names;
    for (const auto& l : lines) names.push_back(l["name"]);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(
        std::vector<std::string>(names.begin(), names.begin() + 5),
        (std::vector<std::string>{"SDK", "campaign_details", "app_open", "fb_mobile_activate_app", "s_zelmor_session"}))
        << "the queued events first, in the order they were sent";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto& params = lines[i]["params"];
        EXPECT_EQ(params["first_version"], "1.2.3") << names[i];
        for (const auto& key : AttributionKeys()) EXPECT_TRUE(params.contains(key)) << names[i] << " " << key;
    }
    EXPECT_EQ(lines[1]["params"]["campaign"], "c");

    // Hands the fetched values to the player data: the text "4.5" is read as a number and 3 stays
    // a whole number.
    ServerParamSync::OnGetServerParam();
    EXPECT_FLOAT_EQ(PlayerSave_PlayerDataManager::Instance()->PMMergeTipTime_OL(), 4.5f);
    EXPECT_EQ(PlayerSave_PlayerDataManager::Instance()->DailyCheckinMul_OL(), 3);

    // Even with a delay of 0 the answer may come after the first events. That is why the lines
    // above were checked for the presence of the attribution keys and not for their values.
    ASSERT_TRUE(RunUntil([] { return ZelmorAttribution::CurZelmorAttr().isReady; }))
        << "the worker thread's answer reaches the main thread";
    PlumoraEvent::HomePage();
    auto last = Lines().back();
    EXPECT_EQ(last["name"], "HomePage");
    EXPECT_EQ(last["params"]["ad_network"], "LocalNet");
    EXPECT_EQ(last["params"]["site_id"], "");
}

TEST_F(DesktopServicesTest, ARewardedVideoIsWatchedOrSkippedAndNoFillShowsTheToast) {
    WriteConfig(kFastConfig);
    Start();
    PMSDKManager& ads = *PMSDKManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return ads.CanRewardAdReady(); }));

    std::optional<bool> watched;
    EXPECT_EQ(ServicesDebug::RequestRewardedVideo("DebugVideo", [&](bool e) { watched = e; }),
              ServicesDebug::VideoRequest::Shown);
    // There may be no current video in the first frames, so the pointer is tested before its phase
    // is read.
    ASSERT_TRUE(RunUntil([&] {
        auto* v = localAds().CurrentVideo();
        return v && v->phase == eng::LocalAds::Phase::Finished;
    }));
    // This tests that the optional is still empty, not that it holds false.
    EXPECT_FALSE(watched) << "the callback waits for the close";
    localAds().Close();
    EXPECT_EQ(watched, true);

    ASSERT_TRUE(RunUntil([&] { return ads.CanRewardAdReady(); })) << "the close loaded the next video";
    std::optional<bool> skipped;
    ServicesDebug::RequestRewardedVideo("DebugVideo", [&](bool e) { skipped = e; });
    // Ten frames are about a sixth of a second, well within the one-second video, so the skip
    // comes before its end.
    Frames(10);
    localAds().Skip();
    EXPECT_EQ(skipped, false);

    ASSERT_TRUE(ServicesDebug::SetAdFill(false));
    Frames(60);  // the load after the skip fails, and its retries too
    // The toast is a window built from these templates, so they have to be registered before the
    // request that is refused.
    ui::RegisterUITemplates();
    EXPECT_EQ(ServicesDebug::RequestRewardedVideo(), ServicesDebug::VideoRequest::NotReady);
    Frames(1);
    EXPECT_TRUE(UIManager::Instance()->IsWindowShown<Panel_Notice>()) << "the \"Video not ready\" toast";
    EXPECT_GE(ads.retryAttempt, 1);
}

TEST_F(DesktopServicesTest, CommandLineValuesOverTheFile) {
    WriteConfig(kFastConfig);
    std::ofstream(dir / "remote.json") << R"({"PMMergeTip": "2.5"})";
    ServicesOptions options;
    options.dataDir = dir.Path();
    options.remoteConfigFile = dir / "remote.json";
    options.deepLink = "plumora://cli";
    EXPECT_TRUE(options.Apply().empty());
    EXPECT_EQ(ServicesSettings::Current().appVersion, "1.2.3");
    EXPECT_EQ(eng::PlatformServices::DeepLinks().LaunchLink(), "plumora://cli");
    bool fetched = false;
    // Only Apply has run and no manager exists, so the test does the fetch and the activation
    // itself. The value 2.5 from remote.json must then win over 4.5 from services.json.
    eng::PlatformServices::RemoteConfig().Fetch(std::chrono::seconds(0), [&](eng::TaskOutcome) { fetched = true; });
    ASSERT_TRUE(RunUntil([&] { return fetched; }));
    bool active = false;
    eng::PlatformServices::RemoteConfig().Activate([&](eng::TaskOutcome) { active = true; });
    ASSERT_TRUE(RunUntil([&] { return active; }));
    EXPECT_EQ(eng::PlatformServices::RemoteConfig().GetValue("PMMergeTip"), "2.5");
    EXPECT_FALSE(eng::PlatformServices::RemoteConfig().GetValue("DailyRewardMul")) << "the file replaces the values";

    ServicesOptions broken;
    broken.dataDir = dir.Path();
    broken.configFile = dir / "missing.json";
    broken.remoteConfigFile = dir / "missing-remote.json";
    // Apply carries on after the first unreadable file, so both missing files are reported.
    EXPECT_EQ(broken.Apply().size(), 2u);
}

}  // namespace

namespace {

// The country lookup's address is a setting: from services.json, or the command line over it.
TEST_F(DesktopServicesTest, TheCountryLookupHostComesFromTheConfigurationOrTheCommandLine) {
    // The host is a static and outlives the fixture, so its value is kept here to reset each row
    // and to restore it at the end.
    const std::string before = GlobalDataManager::countryLookupHost;
    struct Case {
        const char* name;
        // Raw JSON text with its own quotes, pasted into the settings object; a null pointer
        // writes an empty object, leaving the flag as the only source.
        const char* file;  // the settings' member, or none
        std::optional<std::string> flag;
        std::string host;  // what the lookup then asks
        size_t problems;
    };
    const Case cases[] = {
        {"a loopback stand-in", R"("http://127.0.0.1:8123")", std::nullopt, "http://127.0.0.1:8123", 0},
        {"another public service", R"("https://geo.example:8443")", std::nullopt, "https://geo.example:8443", 0},
        {"no lookup", R"("")", std::nullopt, "", 0},
        {"the command line over the file", R"("https://geo.example")", "http://localhost:9", "http://localhost:9", 0},
        {"plain HTTP to another machine", R"("http://geo.example")", std::nullopt, before, 1},
        {"a bad flag", nullptr, "ftp://geo.example", before, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalDataManager::countryLookupHost = before;
        // Both places are cleared for each row, or a host set by the row before could pass for
        // this row's result.
        ServicesSettings::Current().countryLookupHost.reset();
        WriteConfig(c.file ? std::string(R"({"settings": {"countryLookupHost": )") + c.file + "}}" : "{}");
        ServicesOptions options;
        options.dataDir = dir.Path();
        options.countryLookupHost = c.flag;
        EXPECT_EQ(options.Apply().size(), c.problems);
        EXPECT_EQ(GlobalDataManager::countryLookupHost, c.host);
    }
    // The loop uses only EXPECT checks, which do not leave the test, so a failed check still
    // reaches these restoring lines.
    ServicesSettings::Current().countryLookupHost.reset();
    GlobalDataManager::countryLookupHost = before;
}

}  // namespace
