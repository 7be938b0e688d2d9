/*
 * Checks how the analytics facade queues, completes, converts and replays events, around a
 * scripted service whose answers the test gives by hand. An event sent before AnswerDependencies
 * waits in a queue; later ones go straight out, with first_version and the attribution keys behind
 * the caller's own. Start-up has two steps: the start event and the replay happen inside the
 * dependency answer, while remote configuration, the instance id and the session event wait for
 * the next frame. Tests that depend on the app version set it before the start.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesTestSupport.h"
#include "app/GameResponse.h"
#include "services/AnalyticsSDKManager.h"
#include "services/BasicEvent.h"
#include "services/PlumoraEvent.h"
#include "services/ServicesSettings.h"
#include "services/ZelmorAttribution.h"

namespace {

using servicestest::ServicesTest;
using Event = eng::ScriptedAnalytics::Logged;

// Starts nothing by itself, so a test can choose between StartAnalytics and a bare InitSDK that
// leaves the dependency answer outstanding.
class AnalyticsFacadeTest : public ServicesTest {
protected:
    AnalyticsSDKManager& facade() { return *AnalyticsSDKManager::Instance(); }

    // The caller's keys, then "first_version", then the six attribution keys.
    static std::vector<std::string> WithCommonKeys(std::vector<std::string> keys) {
        keys.push_back("first_version");
        for (const auto& k : AttributionKeys()) keys.push_back(k);
        return keys;
    }
};

TEST_F(AnalyticsFacadeTest, EventsSentBeforeTheServiceIsReadyAreReplayedInOrderWithTheirOwnParameters) {
    ServicesSettings::Current().appVersion = "3.1.0";
    std::vector<std::string> hooked;
    // The list is declared before the token and so is destroyed after it, which keeps the captured
    // reference valid for as long as the token lives.
    auto token = GameResponse::OnEventSent.Subscribe(
        [&](const std::string& name, const nlohmann::ordered_json&) { hooked.push_back(name); });
    facade().InitSDK();

    // Three senders through their shared maps, before the dependency answer.
    PlumoraEvent::GameStart(PMGameMode::LEVEL);
    // Each queued event needs its own copy of the parameters. If the queue only referred to the
    // senders' shared maps, a later refill would change what an earlier entry replays.
    PlumoraEvent::Build_Task(42);
    BasicEvent::VideoTrigger("Alive");
    EXPECT_TRUE(analytics->logged().empty()) << "nothing reaches the service before it is ready";
    EXPECT_EQ(facade().QueuedCount(), 3u);

    analytics->AnswerDependencies(eng::DependencyStatus::Available);
    ASSERT_GE(analytics->logged().size(), 4u);
    const auto& sent = analytics->logged();
    EXPECT_EQ(sent[0].name, "SDK") << "the start event goes straight to the service";
    // A single parameter shows that the start event skips the step which adds the common keys.
    ASSERT_EQ(sent[0].parameters.size(), 1u);
    EXPECT_EQ(sent[0].Text("IniAnalyticsSDK"), "Success");

    EXPECT_EQ(sent[1].name, "s_game_start");
    EXPECT_EQ(sent[1].Keys(), WithCommonKeys({"type"}));
    EXPECT_EQ(sent[1].Text("type"), "LEVEL");
    EXPECT_EQ(sent[2].name, "Build_Task");
    EXPECT_EQ(sent[2].Keys(), WithCommonKeys({"buildTskid"}));
    EXPECT_EQ(sent[2].Int("buildTskid"), 42);
    EXPECT_EQ(sent[3].name, "s_video_trigger");
    EXPECT_EQ(sent[3].Text("type"), "Alive");
    // The attribution keys are present with empty text even before an answer came, so events have
    // the same set of common keys early and late.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(sent[i].Text("first_version"), "3.1.0");
        for (const auto& key : AttributionKeys()) EXPECT_EQ(sent[i].Text(key), "") << key << " is not known yet";
    }
    EXPECT_EQ(facade().QueuedCount(), 0u);
    // The hook hears each event at the call and again at the replay.
    EXPECT_EQ(hooked, (std::vector<std::string>{"s_game_start", "Build_Task", "s_video_trigger", "s_game_start",
                                                "Build_Task", "s_video_trigger"}));

    EXPECT_EQ(CountSent("s_zelmor_session"), 0) << "the session event waits for the dispatched step";
    Frames(1);
    EXPECT_EQ(CountSent("s_zelmor_session"), 1);
}

TEST_F(AnalyticsFacadeTest, ValuesAreConvertedToTheServiceKinds) {
    StartAnalytics();
    AnalyticsParams map;
    map.Set("i", 7);
    // This value does not fit in 32 bits, so a detour through int would show. The fractions 1.5
    // and 0.25 are exact in binary, which lets the checks compare without a tolerance.
    map.Set("l", std::int64_t{1} << 40);
    map.Set("f", 1.5f);
    map.Set("d", 0.25);
    map.Set("yes", true);
    map.Set("no", false);
    map.Set("t", "text");
    // A default-made value holds nothing; its key must still go out, with empty text, and not be
    // dropped.
    map.Set("unknown", AnalyticsValue{});
    facade().SendEvent("kinds", map);

    Event e = Sent("kinds").at(0);
    EXPECT_EQ(e.Int("i"), 7);
    EXPECT_EQ(e.Int("l"), std::int64_t{1} << 40);
    EXPECT_EQ(e.Double("f"), 1.5);
    EXPECT_EQ(e.Double("d"), 0.25);
    // Booleans reach the service as words, not as 1 and 0.
    EXPECT_EQ(e.Text("yes"), "true");
    EXPECT_EQ(e.Text("no"), "false");
    EXPECT_EQ(e.Text("t"), "text");
    EXPECT_EQ(e.Text("unknown"), "");
    EXPECT_EQ(e.Keys(), WithCommonKeys({"i", "l", "f", "d", "yes", "no", "t", "unknown"}));
}

TEST_F(AnalyticsFacadeTest, ACallerKeyNamedLikeACommonParameterIsReplacedInPlace) {
    StartAnalytics();
    facade().SendEvent("clash", AnalyticsParams{{"first_version", std::string("mine")}, {"x", 1}});
    Event e = Sent("clash").at(0);
    // The front position proves the replacement in place: had the key been removed and added
    // again, "x" would come first.
    EXPECT_EQ(e.Keys().front(), "first_version");
    EXPECT_NE(e.Text("first_version"), "mine");
}

TEST_F(AnalyticsFacadeTest, FirstVersionIsTheRunningVersionForANewInstallForGood) {
    ServicesSettings::Current().appVersion = "2.3.4";
    StartAnalytics();
    BasicEvent::ActivateApp();
    EXPECT_EQ(Sent("fb_mobile_activate_app").at(0).Text("first_version"), "2.3.4");
    EXPECT_EQ(store().GetString("first_version"), "2.3.4");

    // A player record without a stored first_version is what marks an older install. Here the key
    // was written in the first run, so 2.3.4 must win over both 0.0.0 and the new 2.4.0.
    store().SetString("playerSave_PlayerData", "{}");  // the save managers made the record meanwhile
    Restart();
    ServicesSettings::Current().appVersion = "2.4.0";
    StartAnalytics();
    BasicEvent::ActivateApp();
    EXPECT_EQ(Sent("fb_mobile_activate_app").at(0).Text("first_version"), "2.3.4");
    EXPECT_TRUE(Logged("老用户,固定版本号:2.3.4"));
}

TEST_F(AnalyticsFacadeTest, AnOlderInstallWithoutTheKeyReportsZeroVersion) {
    store().SetString("playerSave_PlayerData", "{}");
    StartAnalytics();
    BasicEvent::ActivateApp();
    EXPECT_EQ(Sent("fb_mobile_activate_app").at(0).Text("first_version"), "0.0.0");
    // The zero version is only reported and not written, so the next run meets the same record
    // without a key.
    EXPECT_FALSE(store().HasKey("first_version"));
}

TEST_F(AnalyticsFacadeTest, AnEmptyNameIsRefusedAfterTheHookHeardIt) {
    int heard = 0;
    auto token =
        GameResponse::OnEventSent.Subscribe([&](const std::string&, const nlohmann::ordered_json&) { ++heard; });
    // Analytics has not been started yet, so a name that got past the check would show up in
    // QueuedCount.
    facade().SendEvent("", AnalyticsParams{{"a", 1}});
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(Logged("SendEvent error", eng::LogLevel::Error));
    EXPECT_EQ(facade().QueuedCount(), 0u);
    StartAnalytics();
    EXPECT_EQ(analytics->LoggedNames().front(), "SDK") << "nothing was kept for it";
}

TEST_F(AnalyticsFacadeTest, UnavailableDependenciesKeepEveryEventQueued) {
    StartAnalytics(eng::DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(Logged("UnavailableMissing", eng::LogLevel::Error));
    PlumoraEvent::HomePage();
    // Gives dispatched work the chance to run, so the empty lists below mean that it was never
    // scheduled and not just that its turn had not come.
    Frames(3);
    EXPECT_TRUE(analytics->logged().empty());
    EXPECT_EQ(remote->setDefaultsCalls, 0) << "no remote configuration without the service";
    EXPECT_EQ(facade().QueuedCount(), 1u);
}

TEST_F(AnalyticsFacadeTest, AQueueThatIsNeverSentKeepsOnlyTheNewestEvents) {
    facade().InitSDK();
    const std::size_t cap = AnalyticsSDKManager::kMaxQueuedEvents;
    // With five more events than fit, the five oldest, 0 to 4, are dropped and 5 to cap + 4
    // remain, which is exactly cap entries. The drop happens five times, but the log line comes
    // once.
    for (std::size_t i = 0; i < cap + 5; ++i) facade().SendEvent("e", AnalyticsParams{{"n", static_cast<int>(i)}});
    EXPECT_EQ(facade().QueuedCount(), cap);
    EXPECT_EQ(CountLogged("queue full"), 1) << "logged once";
    analytics->AnswerDependencies(eng::DependencyStatus::Available);
    auto sent = Sent("e");
    ASSERT_EQ(sent.size(), cap);
    EXPECT_EQ(sent.front().Int("n"), 5);
    EXPECT_EQ(sent.back().Int("n"), static_cast<int>(cap + 4));
}

TEST_F(AnalyticsFacadeTest, TheStartedServiceFetchesRemoteValuesStoresItsIdAndSendsTheSession) {
    bool completed = false;
    // The instance id is passed on to attribution as the customer id, and that call reaches the
    // attribution service only when there is a connection. Hence this comes before the id is
    // answered.
    ZelmorAttribution::Instance();  // created at start-up: connected
    facade().InitSDK([&] { completed = true; });
    analytics->AnswerDependencies(eng::DependencyStatus::Available);
    EXPECT_EQ(remote->setDefaultsCalls, 0) << "the rest runs through the dispatcher";
    Frames(1);
    EXPECT_EQ(remote->setDefaultsCalls, 1);
    EXPECT_EQ(analytics->instanceIdRequests, 1);
    EXPECT_EQ(CountSent("s_zelmor_session"), 1);
    EXPECT_TRUE(completed);

    analytics->AnswerInstanceId("abcdef0123456789abcdef0123456789");
    // The stored id is also what keeps the restarted run below from asking for it again.
    EXPECT_EQ(store().GetString("userPseudoId"), "abcdef0123456789abcdef0123456789");
    EXPECT_EQ(attribution->calls.back(), "SetCustomerUserId:abcdef0123456789abcdef0123456789");

    Restart();
    StartAnalytics();
    EXPECT_EQ(analytics->instanceIdRequests, 0) << "asked once per install";
}

TEST_F(AnalyticsFacadeTest, RemoteListenersRunWhenTheValuesBecomeActive) {
    StartAnalytics();
    std::vector<std::string> ran;
    facade().RegisterRemoteListener([&] { ran.push_back("a"); });
    // Removed from the middle on purpose: the listeners on both sides must still run, and in the
    // order they registered.
    int removed = facade().RegisterRemoteListener([&] { ran.push_back("removed"); });
    facade().RegisterRemoteListener([&] { ran.push_back("b"); });
    facade().RemoveRemoteListener(removed);
    remote->CompleteDefaults();
    remote->CompleteFetch();
    remote->CompleteActivate();
    EXPECT_TRUE(facade().IsRemoteConfigGet);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    // With the values already active there is no later moment to wait for, so a late listener
    // would never run if it were only added to the list.
    facade().RegisterRemoteListener([&] { ran.push_back("late"); });
    EXPECT_EQ(ran.back(), "late") << "registered after: runs at once";
}

TEST_F(AnalyticsFacadeTest, EveryResumeSendsTheSessionAndAZazeInstallItsCampaign) {
    StartAnalytics();
    // The start has already sent one session event, so the resumes are counted from here.
    int before = CountSent("s_zelmor_session");
    // Going into the pause sends nothing; only the return from it does.
    scene->scene().SendApplicationPause(true);
    EXPECT_EQ(CountSent("s_zelmor_session"), before);
    scene->scene().SendApplicationPause(false);
    EXPECT_EQ(CountSent("s_zelmor_session"), before + 1);
    EXPECT_EQ(CountSent("s_zelmor_zaze"), 0);

    // The campaign event depends on this stored value, which is why the first resume sent none and
    // the second sends one.
    store().SetString("zelmor_referrer_zaze", "spring_zaze_01");
    scene->scene().SendApplicationPause(false);
    auto zaze = Sent("s_zelmor_zaze");
    ASSERT_EQ(zaze.size(), 1u);
    EXPECT_EQ(zaze[0].Text("campagin_name"), "spring_zaze_01");
    EXPECT_EQ(zaze[0].Text("referrer"), "no") << "the raw referrer was never stored";
    EXPECT_EQ(zaze[0].Keys(), WithCommonKeys({"campagin_name", "referrer"}));
}

}  // namespace
