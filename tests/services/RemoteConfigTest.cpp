/*
 * Follows remote values from the in-app defaults through fetch and activation to the player
 * record. The remote object holds each step until the test completes it, so a test picks the
 * outcome and can look at the state in between. Successful activation sets the facade's
 * IsRemoteConfigGet; the home routine waits for that flag and raises an event, whose handler
 * copies the values into the record. The SDK_Remote getters do the conversion, each with its own
 * fallback for a missing or unusable text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ServicesTestSupport.h"
#include "app/GameResponse.h"
#include "app/ResourceManager.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/canvas/RectTransform.h"
#include "engine/net/RoomServiceSettings.h"
#include "engine/scene/Node.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "services/AnalyticsSDKManager.h"
#include "services/SDK_Remote.h"
#include "services/ServerParamSync.h"

namespace {

using eng::TaskOutcome;
using servicestest::ServicesTest;

class RemoteConfigTest : public ServicesTest {
protected:
    // The resource manager was given a bare pointer to resources_. This body runs before the
    // members are destroyed, so the pointer is withdrawn while its target still exists.
    ~RemoteConfigTest() override { ResourceManager::SetBuiltInResources(nullptr); }

    // A room-service settings asset in place of the shipped one, with that application version; with none,
    // the shipped asset.
    void UseAppVersion(const char* version) {
        if (!version) {
            // Withdraw the pointer first, then free the registry it pointed to.
            ResourceManager::SetBuiltInResources(nullptr);
            resources_.reset();
            return;
        }
        auto resources = std::make_unique<eng::AssetRegistry>(eng::AssetRegistry::DefaultRoots());
        eng::RoomServiceSettings settings;
        settings.appVersion = version;
        // Registered under the path of the shipped asset, so a lookup of that path finds these
        // settings.
        resources->Register(
            eng::RoomServiceSettings::kAssetPath,
            std::make_shared<eng::SettingsAsset<eng::RoomServiceSettings>>("RoomServiceSettings", settings));
        ResourceManager::SetBuiltInResources(resources.get());
        // The old registry is freed by this assignment, after the new one has been installed, so
        // the resource manager is not left with a dangling pointer in between.
        resources_ = std::move(resources);
    }

    // The values made active as a successful fetch does.
    void Activate(const std::vector<std::pair<std::string, std::string>>& values) {
        // Server values stay without effect until the steps below have run, unlike SetValue, which
        // the table tests use to change an active value directly.
        for (const auto& [k, v] : values) remote->SetServerValue(k, v);
        // Needs StartAnalytics() first, as that is what requests the defaults. A failed assertion
        // leaves just this helper, not the test that called it.
        ASSERT_TRUE(remote->CompleteDefaults());
        ASSERT_TRUE(remote->CompleteFetch());
        ASSERT_TRUE(remote->CompleteActivate());
    }

private:
    std::unique_ptr<eng::AssetRegistry> resources_;
};

TEST_F(RemoteConfigTest, TheSequenceSetsDefaultsFetchesWithoutCacheActivatesAndTellsTheFacade) {
    AnalyticsSDKManager& facade = StartAnalytics();
    ASSERT_EQ(remote->setDefaultsCalls, 1);
    ASSERT_EQ(remote->defaults().size(), 2u);
    EXPECT_EQ(remote->defaults()[0].first, "pvp_total_switch");
    // std::get throws if the variant holds another type, so the types of the two defaults are
    // checked along with their values.
    EXPECT_EQ(std::get<bool>(remote->defaults()[0].second), true);
    EXPECT_EQ(remote->defaults()[1].first, "pvp_version_compare");
    EXPECT_EQ(std::get<std::int64_t>(remote->defaults()[1].second), 0);
    // The fetch waits for the answer to the defaults and is not started alongside it.
    EXPECT_EQ(remote->fetchCalls, 0);

    remote->CompleteDefaults();
    EXPECT_EQ(remote->fetchCalls, 1);
    // An expiration of zero lets no earlier fetch count as fresh, so the server is asked at each
    // launch.
    EXPECT_EQ(remote->lastCacheExpiration, std::chrono::seconds(0));
    remote->CompleteFetch();
    EXPECT_EQ(remote->activateCalls, 1);
    // Fetched values are not active yet, so the flag has to wait for the activation to succeed.
    EXPECT_FALSE(facade.IsRemoteConfigGet);
    remote->CompleteActivate();
    EXPECT_TRUE(facade.IsRemoteConfigGet);
    EXPECT_TRUE(Logged("activeTask completed successfully!"));
}

// One path through the three steps: how each is answered, and whether the facade's flag must be
// set at the end.
struct SequenceCase {
    const char* name;
    TaskOutcome defaults;
    TaskOutcome fetch;
    eng::LastFetchStatus status;
    eng::FetchFailureReason reason;
    TaskOutcome activate;
    bool active;
    const char* log;  // a line the case must write ("" for none)
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class RemoteSequenceTest : public RemoteConfigTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(RemoteSequenceTest, EveryFailureEndsTheSequenceWithoutRetry) {
    const SequenceCase& c = GetParam();
    AnalyticsSDKManager& facade = StartAnalytics();
    remote->CompleteDefaults(c.defaults);
    ASSERT_EQ(remote->fetchCalls, 1) << "the fetch follows whatever the defaults answered";
    remote->CompleteFetch(c.fetch, {c.status, c.reason, eng::Clock::UtcNow(), eng::Clock::UtcNow()});
    bool activated = remote->activateCalls == 1;
    // The fetch status decides whether activation follows, not the task's outcome: in the Pending
    // case the task completes, yet nothing is activated.
    EXPECT_EQ(activated, c.status == eng::LastFetchStatus::Success);
    // There is an activation to answer only if one was requested.
    if (activated) remote->CompleteActivate(c.activate);
    // Gives a retry the frames it would need to show up in the count below.
    Frames(3);
    EXPECT_EQ(facade.IsRemoteConfigGet, c.active);
    EXPECT_EQ(remote->fetchCalls, 1) << "no retry";
    if (*c.log) {
        EXPECT_TRUE(Logged(c.log)) << c.log;
    }
}

using S = eng::LastFetchStatus;
using R = eng::FetchFailureReason;
// A fault while setting the defaults is the one failure here that still ends with active values.
// The function at the end turns the case names into test names, so they must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteSequenceTest,
    ::testing::Values(SequenceCase{"DefaultsFaulted", TaskOutcome::Faulted, TaskOutcome::Completed, S::Success, R::None,
                                   TaskOutcome::Completed, true, "设置默认值 encountered an error."},
                      SequenceCase{"Pending", TaskOutcome::Completed, TaskOutcome::Completed, S::Pending, R::None,
                                   TaskOutcome::Completed, false, "Latest Fetch call still pending."},
                      SequenceCase{"Throttled", TaskOutcome::Completed, TaskOutcome::Faulted, S::Failure, R::Throttled,
                                   TaskOutcome::Completed, false, "Fetch throttled until "},
                      SequenceCase{"FailedForAnError", TaskOutcome::Completed, TaskOutcome::Faulted, S::Failure,
                                   R::Error, TaskOutcome::Completed, false, "Fetch failed for unknown reason"},
                      SequenceCase{"FailedWithoutReason", TaskOutcome::Completed, TaskOutcome::Canceled, S::Failure,
                                   R::None, TaskOutcome::Completed, false, "Fetch canceled."},
                      SequenceCase{"ActivationFaulted", TaskOutcome::Completed, TaskOutcome::Completed, S::Success,
                                   R::None, TaskOutcome::Faulted, false, "activeTask encountered an error."},
                      SequenceCase{"ActivationCanceled", TaskOutcome::Completed, TaskOutcome::Completed, S::Success,
                                   R::None, TaskOutcome::Canceled, false, "activeTask canceled."}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole text must be a finite number that is not negative, with spaces around it allowed. So 0
// is a valid wait, while 4.5s, NaN and -1 give 6 seconds and an error line; a missing value does
// the same.
TEST_F(RemoteConfigTest, MergeTipTimeFallsBackToSixForTextsThatAreNotAUsableWait) {
    StartAnalytics();
    // Completes the sequence without any server values, so the cases below start from an activated
    // configuration.
    Activate({});
    struct Case {
        const char* text;  // null: the server holds no value
        float seconds;
        bool error;
    };
    for (Case c : {Case{"4.5", 4.5f, false}, Case{" 12 ", 12.0f, false}, Case{"0", 0.0f, false},
                   Case{"abc", 6.0f, true}, Case{"", 6.0f, true}, Case{"4.5s", 6.0f, true}, Case{"NaN", 6.0f, true},
                   Case{"Infinity", 6.0f, true}, Case{"-1", 6.0f, true}, Case{nullptr, 6.0f, true}}) {
        if (c.text)
            remote->SetValue("PMMergeTip", c.text);
        else
            remote->RemoveValue("PMMergeTip");
        // Without this, the error line of an earlier case would be counted for the next one.
        logs.clear();
        EXPECT_EQ(SDK_Remote::GetPMMergeTipTime(), c.seconds) << (c.text ? c.text : "(none)");
        EXPECT_EQ(Logged("PMMergeTipTime:ex", eng::LogLevel::Error), c.error) << (c.text ? c.text : "(none)");
    }
}

// Two conditions must hold: the switch is on, and the application version is a whole number not
// below the compared one. With 12 against 12 the duel opens, against 13 it stays closed.
TEST_F(RemoteConfigTest, TheDuelOpensOnlyWithTheSwitchOnAndAWholeVersionAtLeastTheComparedOne) {
    StartAnalytics();
    Activate({});
    struct Case {
        const char* totalSwitch;  // null: the in-app default (true)
        const char* compare;      // null: the in-app default (0)
        const char* appVersion;   // null: the shipped settings asset's (1)
        bool open;
    };
    // 1.2 and an empty version are not whole numbers, so they keep the duel closed even against 0.
    // 4294967308 is 2^32 + 12; its low 32 bits are 12, so version 12 passes.
    for (Case c : {Case{"false", "0", "12", false}, Case{"false", "12", "12", false}, Case{"true", "12", "12", true},
                   Case{"true", "13", "12", false}, Case{"true", "0", "1.2", false}, Case{"true", "0", "", false},
                   Case{nullptr, nullptr, "1", true}, Case{"true", "4294967308", "12", true},
                   Case{"true", "1", nullptr, true}, Case{"true", "2", nullptr, false}}) {
        if (c.totalSwitch)
            remote->SetValue("pvp_total_switch", c.totalSwitch);
        else
            remote->RemoveValue("pvp_total_switch");
        if (c.compare)
            remote->SetValue("pvp_version_compare", c.compare);
        else
            remote->RemoveValue("pvp_version_compare");
        // Replaces or restores the settings asset for each case, so no case inherits the version
        // of the one before.
        UseAppVersion(c.appVersion);
        EXPECT_EQ(SDK_Remote::GetOpenPvpSwitch(), c.open)
            << (c.totalSwitch ? c.totalSwitch : "default") << " / " << (c.compare ? c.compare : "default") << " / "
            << (c.appVersion ? c.appVersion : "shipped");
    }
}

// Covers the conversion of texts to bool and int and the fallback of each key.
TEST_F(RemoteConfigTest, GettersConvertAndFallBackPerKey) {
    StartAnalytics();
    Activate({});
    struct Case {
        const char* key;
        const char* text;  // null: no value
        // Results are widened to double so that bool and int getters fit one table; a 32-bit int
        // is represented exactly.
        std::function<double()> get;
        double expected;
    };
    // These wrap a getter as a callable. The pointer is captured by value, so the callable stays
    // valid after the helper has returned.
    auto b = [](bool (*f)()) { return [f] { return f() ? 1.0 : 0.0; }; };
    auto i = [](int (*f)()) { return [f] { return static_cast<double>(f()); }; };
    // 4294967298 is 2^32 + 2, of which the low 32 bits give 2. A fraction, or a number too large
    // for 64 bits, gives the key's fallback instead: 1 for the count, 180 for the time. The daily
    // multiplier falls back to 5 when missing, and usable numbers below 1 are raised to 1.
    std::vector<Case> cases = {
        {"IsNorGameAD", "true", b(SDK_Remote::GetIsNorGameAD), 1},
        {"IsNorGameAD", "1", b(SDK_Remote::GetIsNorGameAD), 1},
        {"IsNorGameAD", "maybe", b(SDK_Remote::GetIsNorGameAD), 0},
        {"IsGameEndEventOpen", "off", b(SDK_Remote::GetIsGameEndAD), 0},
        {"IsGameEndEventOpen", nullptr, b(SDK_Remote::GetIsGameEndAD), 1},
        {"NorGameADCount", "3", i(SDK_Remote::GetNorGameADCount), 3},
        {"NorGameADCount", "4294967298", i(SDK_Remote::GetNorGameADCount), 2},  // low 32 bits
        {"NorGameADCount", "2.5", i(SDK_Remote::GetNorGameADCount), 1},
        {"NorGameADTime", nullptr, i(SDK_Remote::GetNorGameADTime), 180},
        {"NorGameADTime", "99999999999999999999", i(SDK_Remote::GetNorGameADTime), 180},
        {"PVPLoseSub", "-2", i(SDK_Remote::GetPVPLoseSub), -2},
        {"DailyRewardMul", "3", i(SDK_Remote::GetdailyRewardMul), 3},
        {"DailyRewardMul", nullptr, i(SDK_Remote::GetdailyRewardMul), 5},
        {"DailyRewardMul", "0", i(SDK_Remote::GetdailyRewardMul), 1},
        {"DailyRewardMul", "-4", i(SDK_Remote::GetdailyRewardMul), 1},
    };
    for (const Case& c : cases) {
        if (c.text)
            remote->SetValue(c.key, c.text);
        else
            remote->RemoveValue(c.key);
        EXPECT_EQ(c.get(), c.expected) << c.key << " = " << (c.text ? c.text : "(none)");
    }
}

TEST_F(RemoteConfigTest, BeforeTheFetchTheGettersAnswerTheInAppDefaults) {
    StartAnalytics();
    // Known to the server but neither fetched nor activated, so the getter must still answer true.
    remote->SetServerValue("pvp_total_switch", "false");
    EXPECT_TRUE(SDK_Remote::GetPvpTotalSwitch());
    EXPECT_EQ(SDK_Remote::GetPvpVersionCompare(), 0);
    EXPECT_TRUE(Logged("GetPvpTotalSwitch:True"));
}

// Runs the whole path from activation to the saved player record.
TEST_F(RemoteConfigTest, ActiveValuesReachThePlayerRecordOnceThroughTheHomeRoutine) {
    PlayerSave_PlayerDataManager& player = *PlayerSave_PlayerDataManager::Instance();
    StartAnalytics();
    int raised = 0;
    auto token = GameResponse::OnGetServerParam.Subscribe([&] {
        // The handler counts and copies, so the test sees both how often the event is raised and
        // what it delivers.
        ++raised;
        ServerParamSync::OnGetServerParam();
    });
    // Any live component can host the home window's routine.
    player.StartRoutine(ServerParamSync::WaitForRemoteValues());
    Frames(3);
    // The routine is already running here but keeps waiting, because nothing has been activated.
    EXPECT_EQ(raised, 0);

    // Set before the routine gets to copy, because whether the duel is open depends on this
    // version at that moment.
    UseAppVersion("7");
    Activate({{"pvp_version_compare", "8"},
              {"IsNorGameAD", "true"},
              {"NorGameADCount", "4"},
              {"NorGameADTime", "60"},
              {"IsGameEndEventOpen", "false"},
              {"DailyRewardMul", "0"},
              {"PVPLoseSub", "3"},
              {"PMMergeTip", "4.5"}});
    // The copy happens in a later frame, when the routine next looks at the flag, and not inside
    // Activate.
    Frames(3);
    EXPECT_EQ(raised, 1) << "raised once, then the routine ends";
    EXPECT_FALSE(player.isPVP()) << "version 7 is below 8";
    EXPECT_TRUE(player.IsNorGameAD());
    EXPECT_EQ(player.NorGameADCount(), 4);
    EXPECT_EQ(player.NorGameADTime(), 60);
    EXPECT_FALSE(player.IsGameEndAD());
    EXPECT_EQ(player.DailyCheckinMul_OL(), 1) << "a multiplier below 1 is raised to 1";
    EXPECT_EQ(player.PVPLoseSub_OL(), 3);
    EXPECT_FLOAT_EQ(player.PMMergeTipTime_OL(), 4.5f);

    Restart();
    // Fetched anew, since the reference taken before the restart belongs to the earlier session.
    // The test does not call Save itself, so the values below show that the copying did.
    PlayerSave_PlayerDataManager& again = *PlayerSave_PlayerDataManager::Instance();
    EXPECT_FLOAT_EQ(again.PMMergeTipTime_OL(), 4.5f) << "the record was saved";
    EXPECT_EQ(again.NorGameADCount(), 4);
}

// Without an activation the copying must not run at all. It would write the getters' fallbacks,
// such as 6 seconds for the merge tip, over the stored 9.
TEST_F(RemoteConfigTest, ALaunchWithoutNetworkKeepsTheStoredValues) {
    PlayerSave_PlayerDataManager& player = *PlayerSave_PlayerDataManager::Instance();
    player.PMMergeTipTime_OL(9.0f);
    player.NorGameADCount(7);
    player.Save();
    // Makes the values ones that were loaded from storage and not merely left in memory.
    Restart();
    int raised = 0;
    auto token = GameResponse::OnGetServerParam.Subscribe([&] { ++raised; });
    PlayerSave_PlayerDataManager& again = *PlayerSave_PlayerDataManager::Instance();
    StartAnalytics();
    again.StartRoutine(ServerParamSync::WaitForRemoteValues());
    remote->CompleteDefaults();
    // The fetch fails, so there is no activation and the flag the routine waits for stays false.
    remote->CompleteFetch(TaskOutcome::Faulted, {S::Failure, R::Error, {}, {}});
    Frames(5);
    EXPECT_EQ(raised, 0);
    EXPECT_FLOAT_EQ(again.PMMergeTipTime_OL(), 9.0f);
    EXPECT_EQ(again.NorGameADCount(), 7);
}

TEST_F(RemoteConfigTest, TheHomeRoutineEndsWhenTheFacadeIsGone) {
    int raised = 0;
    auto token = GameResponse::OnGetServerParam.Subscribe([&] { ++raised; });
    // A host that sends nothing, so nothing makes the facade before the routine looks.
    eng::Node::Create("host")->AddComponent<eng::RectTransform>()->StartRoutine(ServerParamSync::WaitForRemoteValues());
    // Lets the routine take its first look while no facade exists.
    Frames(2);
    // Instance() creates the facade at this point. A routine that was still waiting would now see
    // the flag and raise the event within the next frames.
    AnalyticsSDKManager::Instance()->IsRemoteConfigGet = true;
    Frames(2);
    EXPECT_EQ(raised, 0) << "no facade when it first checked: it ended";
}

}  // namespace
