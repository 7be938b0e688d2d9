/*
 * Checks the local versions of the ad, analytics, remote config and attribution services, and the
 * JSON file that configures them. Most answers come after a delay, and the tests reach them by
 * running frames in a headless scene, counting 60 to the second. Attribution answers from another
 * thread, so its test waits on a condition variable instead. Ad callbacks are recorded as short
 * texts in one list, which lets a test compare a whole sequence at once. The config tests parse
 * JSON and check that a bad member leaves its default in place and adds a problem.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/services/LocalAds.h"
#include "engine/platform/services/LocalAnalytics.h"
#include "engine/platform/services/LocalAttribution.h"
#include "engine/platform/services/LocalRemoteConfig.h"
#include "engine/platform/services/LocalServicesConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/task/MainThread.h"
#include "engine/testing/Headless.h"
#include "support/TempDir.h"

namespace {

using eng::testing::Frames;

// Each callback of the ad service, as a line in order.
struct AdRecorder {
    std::vector<std::string> lines;
    // Each lambda keeps a pointer to this recorder, so it must stay where it is and outlive the
    // service that holds the callbacks.
    eng::RewardedAdCallbacks Callbacks() {
        eng::RewardedAdCallbacks c;
        c.onLoaded = [this](const std::string&, const eng::AdInfo&) { lines.push_back("loaded"); };
        c.onLoadFailed = [this](const std::string&, const std::string&) { lines.push_back("loadFailed"); };
        c.onDisplayFailed = [this](const std::string&, const std::string&, const eng::AdInfo&) {
            lines.push_back("displayFailed");
        };
        c.onDisplayed = [this](const std::string&, const eng::AdInfo&) { lines.push_back("displayed"); };
        c.onClicked = [this](const std::string&, const eng::AdInfo&) { lines.push_back("clicked"); };
        c.onHidden = [this](const std::string&, const eng::AdInfo&) { lines.push_back("hidden"); };
        c.onRewardReceived = [this](const std::string&, const eng::AdInfo&) { lines.push_back("reward"); };
        c.onRevenuePaid = [this](const std::string&, const eng::AdInfo& info) {
            // to_string writes six decimals, so 0.004 becomes 0.004000 and its first five
            // characters are 0.004.
            lines.push_back("revenue " + std::to_string(info.revenue).substr(0, 5) + " " + info.networkName);
        };
        return c;
    }
};

struct PauseListener : eng::Component {
    ENG_COMPONENT(PauseListener)
public:
    PauseListener() = default;
    // Copies the base only; a copied listener starts with an empty list of calls.
    PauseListener(const PauseListener& o) : eng::Component(o) {}
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

class LocalAdsTest : public ::testing::Test {
protected:
    // 1 s of frames at 60 fps.
    static constexpr int kSecond = 60;

    // Sets the callbacks before Initialize, so that no answer can come before someone listens.
    // They point into the fixture, which outlives the service returned to the test.
    std::unique_ptr<eng::LocalAds> Make(eng::LocalAdsOptions o) {
        auto ads = std::make_unique<eng::LocalAds>(o);
        ads->SetInitializedCallback([this] { initialised = true; });
        ads->SetRewardedCallbacks(recorder.Callbacks());
        ads->Initialize("key");
        return ads;
    }
    // Short delays that are easy to count in frames: 100 ms is 6 frames, 500 ms is 30 and the 2 s
    // video is 120.
    static eng::LocalAdsOptions Fast() {
        eng::LocalAdsOptions o;
        o.initDelayMs = 100;
        o.loadDelayMs = 500;
        o.videoSeconds = 2;
        return o;
    }

    eng::testing::HeadlessScene scene;
    AdRecorder recorder;
    bool initialised = false;
};

TEST_F(LocalAdsTest, ALoadFillsAfterItsDelayAndAWatchedVideoGrantsTheRewardBeforeTheClose) {
    auto ads = Make(Fast());
    // Five frames are about 83 ms, short of the 100 ms start delay; the three after them bring it
    // to 133 ms.
    Frames(5);
    EXPECT_FALSE(initialised);
    Frames(3);
    ASSERT_TRUE(initialised);
    ads->LoadRewarded("unit");
    // 28 frames are about 467 ms, just under the 500 ms load delay. Three more pass it at 517 ms.
    Frames(kSecond / 2 - 2);
    EXPECT_FALSE(ads->IsRewardedReady("unit"));
    Frames(3);
    EXPECT_TRUE(ads->IsRewardedReady("unit"));

    ads->ShowRewarded("unit");
    EXPECT_FALSE(ads->IsRewardedReady("unit")) << "a shown video is used up";
    Frames(1);
    ASSERT_NE(ads->CurrentVideo(), nullptr);
    // Together with the frame before, 116 of the video's 120 frames have run, so it is still
    // playing. The six further down carry it past the end.
    Frames(2 * kSecond - 5);
    EXPECT_EQ(ads->CurrentVideo()->phase, eng::LocalAds::Phase::Playing);
    ads->Close();
    EXPECT_NE(ads->CurrentVideo(), nullptr) << "Close waits for the countdown";
    Frames(6);
    EXPECT_EQ(ads->CurrentVideo()->phase, eng::LocalAds::Phase::Finished);
    ads->Close();
    EXPECT_EQ(ads->CurrentVideo(), nullptr);
    // Revenue is reported when the video appears, not when it ends, and the reward comes at the
    // end of the countdown, ahead of the close.
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"loaded", "displayed", "revenue 0.004 LocalNetwork", "reward", "hidden"}));
}

TEST_F(LocalAdsTest, SkippingClosesWithoutTheReward) {
    auto ads = Make(Fast());
    Frames(8);
    ads->LoadRewarded("unit");
    Frames(kSecond);
    ads->ShowRewarded("unit");
    Frames(kSecond);
    ads->Skip();
    // Runs well past the point where the 2 s video would have ended, to show that a skipped one
    // pays no late reward.
    Frames(3 * kSecond);
    EXPECT_EQ(recorder.lines.back(), "hidden");
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "reward"), 0);
}

TEST_F(LocalAdsTest, TheFillSwitchAndTheScriptDecideEachLoad) {
    eng::LocalAdsOptions o = Fast();
    o.fill = eng::LocalAdsOptions::Fill::Script;
    // Two entries for three loads: the first fails, the second fills, and the third, past the end
    // of the list, fills as well.
    o.fillScript = {false, true};
    auto ads = Make(o);
    Frames(8);
    for (int i = 0; i < 3; ++i) {
        ads->LoadRewarded("unit");
        Frames(kSecond);
    }
    // The switch takes over from the script, which had just been filling.
    ads->SetFill(false);
    ads->LoadRewarded("unit");
    Frames(kSecond);
    // The failed load also ends the readiness left by the two loads that filled.
    EXPECT_FALSE(ads->IsRewardedReady("unit"));
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"loadFailed", "loaded", "loaded", "loadFailed"}));
}

TEST_F(LocalAdsTest, ScriptedFailuresAndTheRewardAfterTheClose) {
    auto ads = Make(Fast());
    Frames(8);
    ads->LoadRewarded("unit");
    Frames(kSecond);
    // Applies to one display only; the next video in this test is shown normally.
    ads->FailNextDisplay();
    ads->ShowRewarded("unit");
    Frames(1);
    EXPECT_EQ(recorder.lines.back(), "displayFailed");
    EXPECT_EQ(ads->CurrentVideo(), nullptr);

    ads->LoadRewarded("unit");
    Frames(kSecond);
    ads->ShowRewarded("unit");
    Frames(2);
    // Swaps the usual order: the close is reported first and the reward after it, which code
    // waiting for both has to cope with.
    ads->CloseThenReward();
    Frames(1);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"loaded", "displayFailed", "loaded", "displayed",
                                                        "revenue 0.004 LocalNetwork", "hidden", "reward"}));
    // The last video was used up when it was shown, so this display has nothing to play.
    ads->ShowRewarded("unit");
    Frames(1);
    EXPECT_EQ(recorder.lines.back(), "displayFailed") << "nothing loaded";
}

TEST_F(LocalAdsTest, AnUnattendedViewerWatchesOrSkipsByItself) {
    for (auto viewer : {eng::LocalAdsOptions::Viewer::Watch, eng::LocalAdsOptions::Viewer::Skip}) {
        // The recorder belongs to the fixture and is shared by both passes, so the first one's
        // lines must go.
        recorder.lines.clear();
        eng::LocalAdsOptions o = Fast();
        o.viewer = viewer;
        auto ads = Make(o);
        Frames(8);
        ads->LoadRewarded("unit");
        Frames(kSecond);
        ads->ShowRewarded("unit");
        // Nobody calls Close or Skip here; within three seconds the simulated viewer has to end
        // the 2 s video by itself.
        Frames(3 * kSecond);
        EXPECT_EQ(ads->CurrentVideo(), nullptr);
        bool rewarded = std::count(recorder.lines.begin(), recorder.lines.end(), "reward") == 1;
        EXPECT_EQ(rewarded, viewer == eng::LocalAdsOptions::Viewer::Watch);
        EXPECT_EQ(recorder.lines.back(), "hidden");
    }
}

TEST_F(LocalAdsTest, TheVideoCanSendTheAppToTheBackground) {
    auto* listener = eng::Node::Create("listener")->AddComponent<PauseListener>();
    eng::LocalAdsOptions o = Fast();
    o.sendPause = true;
    o.viewer = eng::LocalAdsOptions::Viewer::Watch;
    auto ads = Make(o);
    Frames(8);
    ads->LoadRewarded("unit");
    Frames(kSecond);
    ads->ShowRewarded("unit");
    // The pause arrives inside ShowRewarded, before any frame has run. The matching resume comes
    // once the video is over.
    EXPECT_EQ(listener->calls, (std::vector<bool>{true}));
    Frames(3 * kSecond);
    EXPECT_EQ(listener->calls, (std::vector<bool>{true, false}));
}

TEST_F(LocalAdsTest, AnswersDueAfterTheServiceIsGoneAreDropped) {
    auto ads = Make(Fast());
    // The service goes away before its 100 ms start delay is up. The 20 frames that follow, about
    // 333 ms, pass the due time, and the callback must stay silent.
    ads.reset();
    Frames(20);
    EXPECT_FALSE(initialised);
}

TEST(LocalAnalyticsTest, EventsBecomeJsonLinesInTheirOrder) {
    eng::testing::HeadlessScene scene;
    testsupport::TempDir dir;
    eng::LocalAnalyticsOptions o;
    // The sub folder does not exist yet, so the service has to create it before it can write.
    o.file = dir / "sub" / "analytics.jsonl";
    // Limits only the list in memory: the file below still receives all three events.
    o.keepInMemory = 2;
    eng::LocalAnalytics a(o);
    a.LogEvent("first", {{"n", std::int64_t{1}}, {"d", 1.5}, {"t", std::string("x\xff")}});
    a.LogEvent("second", {});
    a.LogEvent("third", {{"b", std::string("true")}});
    // The file is read while the service is still alive, so events must reach it as they are
    // logged and not only on shutdown.
    std::ifstream in(o.file);
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "first");
    EXPECT_EQ(lines[0]["params"]["n"], 1);
    EXPECT_EQ(lines[0]["params"]["d"], 1.5);
    // The byte 0xff can't occur in UTF-8. It is written as the replacement character U+FFFD, whose
    // bytes are ef bf bd.
    EXPECT_EQ(lines[0]["params"]["t"], "x\xef\xbf\xbd") << "bad UTF-8 is replaced, not fatal";
    // The ordered JSON type keeps members as written, so n comes first; sorted by key, it would
    // have been d.
    EXPECT_EQ(lines[0]["params"].begin().key(), "n");
    // An event without parameters still gets an empty object, not null or a missing member.
    EXPECT_TRUE(lines[1]["params"].is_object());
    EXPECT_EQ(lines[2]["name"], "third");
    EXPECT_EQ(std::string(lines[0]["time"]).back(), 'Z');
    ASSERT_EQ(a.Recent().size(), 2u) << "only the newest stay in memory";
    EXPECT_EQ(a.Recent().front().name, "second");
}

TEST(LocalAnalyticsTest, TheDependencyAnswerFollowsTheOption) {
    eng::testing::HeadlessScene scene;
    // The number is what the callback stores: 1 for available, 2 for anything else, and 0 when it
    // was not called.
    for (auto [deps, expected] : {std::pair{eng::LocalAnalyticsOptions::Dependencies::Available, 1},
                                  std::pair{eng::LocalAnalyticsOptions::Dependencies::Unavailable, 2},
                                  std::pair{eng::LocalAnalyticsOptions::Dependencies::Never, 0}}) {
        eng::LocalAnalyticsOptions o;
        o.dependencies = deps;
        o.answerDelayMs = 50;
        eng::LocalAnalytics a(o);
        int answer = 0;
        a.CheckDependencies([&](eng::DependencyStatus s) { answer = s == eng::DependencyStatus::Available ? 1 : 2; });
        // One frame is about 17 ms of the 50 ms delay. The ten that follow go well beyond it, so a
        // missing answer then means that none is coming.
        Frames(1);
        EXPECT_EQ(answer, 0) << "answered later";
        Frames(10);
        EXPECT_EQ(answer, expected);
    }
    eng::LocalAnalyticsOptions fast;
    fast.answerDelayMs = 0;
    eng::LocalAnalytics a(fast);
    std::string id1, id2;
    a.GetAppInstanceId([&](std::string id) { id1 = id; });
    a.GetAppInstanceId([&](std::string id) { id2 = id; });
    Frames(2);
    EXPECT_EQ(id1.size(), 32u);
    EXPECT_EQ(id1, id2) << "one id per installation";
}

TEST(LocalRemoteConfigTest, ServerValuesAnswerOnlyAfterActivation) {
    eng::testing::HeadlessScene scene;
    eng::LocalRemoteConfig r({.scenario = eng::LocalRemoteConfigOptions::Scenario::Success,
                              .values = {{"PMMergeTip", "4.5"}, {"pvp_total_switch", "false"}},
                              .delayMs = 0});
    std::vector<eng::TaskOutcome> outcomes;
    auto record = [&](eng::TaskOutcome o) { outcomes.push_back(o); };
    r.SetDefaults({{"pvp_total_switch", true}, {"pvp_version_compare", std::int64_t{0}}}, record);
    Frames(1);
    // Defaults are given as a bool and an integer but read back as text.
    EXPECT_EQ(r.GetValue("pvp_total_switch"), "true");
    EXPECT_EQ(r.GetValue("pvp_version_compare"), "0");
    r.Fetch(std::chrono::seconds(0), record);
    Frames(1);
    EXPECT_EQ(r.Info().status, eng::LastFetchStatus::Success);
    // Fetched values are held apart until Activate, so a key without a default has no value yet.
    EXPECT_FALSE(r.GetValue("PMMergeTip")) << "fetched, not yet active";
    r.Activate(record);
    Frames(1);
    EXPECT_EQ(r.GetValue("PMMergeTip"), "4.5");
    EXPECT_EQ(r.GetValue("pvp_total_switch"), "false");
    // The server sent nothing for this key, so its default survives the activation.
    EXPECT_EQ(r.GetValue("pvp_version_compare"), "0");
    EXPECT_FALSE(r.GetValue("missing"));
    // One outcome each from SetDefaults, Fetch and Activate.
    EXPECT_EQ(outcomes, std::vector<eng::TaskOutcome>(3, eng::TaskOutcome::Completed));
}

TEST(LocalRemoteConfigTest, FailureScenariosLeaveTheDefaults) {
    eng::testing::HeadlessScene scene;
    using S = eng::LocalRemoteConfigOptions::Scenario;
    for (S s : {S::Pending, S::Throttled, S::Error, S::ActivateError, S::Never}) {
        eng::LocalRemoteConfig r({.scenario = s, .values = {{"k", "v"}}, .delayMs = 0});
        int answers = 0;
        r.Fetch(std::chrono::seconds(0), [&](eng::TaskOutcome) { ++answers; });
        Frames(1);
        // A failed fetch still calls back, exactly once; only the Never scenario leaves the caller
        // without an answer.
        EXPECT_EQ(answers, s == S::Never ? 0 : 1);
        r.Activate([](eng::TaskOutcome) {});
        Frames(1);
        // The key has no default, so any value here would mean that the server's had leaked
        // through. For ActivateError it is the activation that must hold it back.
        EXPECT_FALSE(r.GetValue("k"));
    }
}

TEST(LocalAttributionTest, AnswersComeFromAnotherThreadAndStopWithTheService) {
    std::thread::id answeredOn;
    std::map<std::string, std::string> got;
    {
        eng::LocalAttribution a({.answer = std::map<std::string, std::string>{{"ad_network", "N"}}, .delayMs = 0});
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        a.RequestAttributionData([&](std::map<std::string, std::string> values) {
            // The answer arrives on another thread, so the results and the done flag are written
            // under the lock that the waiting test also takes.
            std::lock_guard lock(m);
            answeredOn = std::this_thread::get_id();
            got = values;
            done = true;
            cv.notify_all();
        });
        std::unique_lock lock(m);
        // The condition covers an answer that came before the wait began, and the five seconds
        // keep a lost one from hanging the test.
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return done; }));
    }
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(got.at("ad_network"), "N");

    bool late = false;
    {
        eng::LocalAttribution a({.answer = std::map<std::string, std::string>{}, .delayMs = 60'000});
        a.RequestAttributionData([&](std::map<std::string, std::string>) { late = true; });
    }  // destroyed long before the answer is due: it never comes, and nothing waits a minute
    EXPECT_FALSE(late);
}

TEST(LocalServicesConfigTest, TheFileSetsEachStandInAndBadMembersKeepTheirDefaults) {
    // Nearly each section differs from its defaults, and ads.revenue is deliberately of the wrong
    // type, the one mistake in the file.
    auto json = nlohmann::ordered_json::parse(R"({
        "analytics": {"dependencies": "never", "answerDelayMs": 5},
        "remoteConfig": {"scenario": "throttled", "delayMs": 1, "values": {"b": "x", "a": 4.5, "c": true}},
        "ads": {"fill": ["ok", "fail"], "videoSeconds": 1, "viewer": "watch", "sendPause": true, "revenue": "lots"},
        "attribution": {"answer": null},
        "installReferrer": {"referrer": "utm_campaign%3Dq"},
        "deepLink": "plumora://x?utm_source=a",
        "settings": {"appVersion": "9.9.9"}
    })");
    std::vector<std::string> problems;
    auto c = eng::LocalServicesConfig::Parse(json, &problems);
    EXPECT_EQ(c.analytics.dependencies, eng::LocalAnalyticsOptions::Dependencies::Never);
    EXPECT_EQ(c.analytics.answerDelayMs, 5);
    EXPECT_EQ(c.remoteConfig.scenario, eng::LocalRemoteConfigOptions::Scenario::Throttled);
    // The order b, a, c is the file's own, not alphabetical. The text x is taken without quotes,
    // while 4.5 and true become the texts 4.5 and true.
    EXPECT_EQ(c.remoteConfig.values,
              (std::vector<std::pair<std::string, std::string>>{{"b", "x"}, {"a", "4.5"}, {"c", "true"}}))
        << "file order, texts kept, others written as JSON";
    EXPECT_EQ(c.ads.fill, eng::LocalAdsOptions::Fill::Script);
    // Giving a list for fill selects the script mode, with ok read as true and fail as false.
    EXPECT_EQ(c.ads.fillScript, (std::vector<bool>{true, false}));
    EXPECT_EQ(c.ads.videoSeconds, 1.0f);
    EXPECT_EQ(c.ads.viewer, eng::LocalAdsOptions::Viewer::Watch);
    EXPECT_TRUE(c.ads.sendPause);
    EXPECT_EQ(c.ads.revenue, 0.004) << "a bad member keeps its default";
    EXPECT_FALSE(c.attribution.answer) << "null: never answers";
    // The section is kept as JSON text, and the %3D inside it is not decoded.
    EXPECT_EQ(nlohmann::json::parse(*c.installReferrer)["referrer"], "utm_campaign%3Dq");
    EXPECT_EQ(c.deepLink, "plumora://x?utm_source=a");
    // The parsed document is kept as well, so settings without an option of their own can still be
    // looked up.
    EXPECT_EQ(c.raw["settings"]["appVersion"], "9.9.9");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("ads.revenue"), std::string::npos);

    for (const char* bad : {R"({"ads": {"fill": "sometimes"}})", R"({"ads": {"fill": 3}})",
                            R"({"ads": {"fill": ["ok", "maybe"]}})", R"({"analytics": {"answerDelayMs": -1}})",
                            R"({"remoteConfig": {"scenario": "ok"}})", R"({"ads": 1})", "[1, 2]"}) {
        problems.clear();
        auto d = eng::LocalServicesConfig::Parse(nlohmann::ordered_json::parse(bad), &problems);
        // Each text has exactly one mistake and must yield exactly one problem, even when a whole
        // section or the whole document has the wrong type.
        EXPECT_EQ(problems.size(), 1u) << bad;
        // One unknown word in a fill list rejects the entire list, so the mode stays Always
        // instead of becoming a shortened script.
        EXPECT_EQ(d.ads.fill, eng::LocalAdsOptions::Fill::Always) << bad;
        EXPECT_EQ(d.analytics.answerDelayMs, 100) << bad;
    }
}

TEST(LocalServicesConfigTest, AMissingOrBrokenFileGivesTheDefaults) {
    testsupport::TempDir dir;
    std::vector<std::string> problems;
    auto missing = eng::LocalServicesConfig::Load(dir / "none.json", &problems);
    // The file is optional, so its absence is silent; one that exists but can't be parsed is
    // reported. Both give a usable config with the default values.
    EXPECT_TRUE(problems.empty()) << "a missing file is no problem";
    std::ofstream(dir / "bad.json") << "{ nope";
    auto broken = eng::LocalServicesConfig::Load(dir / "bad.json", &problems);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(broken.ads.loadDelayMs, 800);
    EXPECT_EQ(missing.attribution.delayMs, 500);
}

}  // namespace
