/*
 * Drives the rewarded-video facade against a scripted ad service, from initialisation through
 * load, show, reward and close to the paid revenue. The tests play the service's side by hand:
 * CompleteInit and CompleteLoad bring a video up, ShowRewardAd hands over a callback, and Close or
 * FailDisplay settles it. Results are read from the scripted service's request lists, from the
 * events that reached analytics and from the key-value store. Initialisation must be completed
 * before a load can be answered, and a load before a video can be shown.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ServicesTestSupport.h"
#include "services/PMSDKManager.h"
#include "services/ServicesSettings.h"

namespace {

using servicestest::ServicesTest;

class AdFacadeTest : public ServicesTest {
protected:
    // Analytics is started before the test body because Sent and CountSent look at what reached
    // the service. Without the start, events would stay in the analytics facade's queue and the
    // lists would be empty.
    AdFacadeTest() { StartAnalytics(); }

    // The first call starts the ad service with the key that is in the settings at that moment, so
    // a test that changes the settings must do so before it.
    PMSDKManager& facade() { return *PMSDKManager::Instance(); }

    // The facade initialised with a video loaded.
    PMSDKManager& Ready() {
        // The facade has to be touched before CompleteInit, since that first touch starts the
        // initialisation which is completed here.
        PMSDKManager& m = facade();
        ads->CompleteInit();
        ads->CompleteLoad(true);
        return m;
    }

    // Records what a caller's callback got.
    struct Result {
        int calls = 0;
        // Stays empty until the callback runs. Comparing it with false therefore fails when nobody
        // answered, which a plain bool would hide.
        std::optional<bool> earned;
        // The lambda keeps a pointer to this object, so a Result must stay in place and outlive
        // the video whose request took the callback.
        std::function<void(bool)> Callback() {
            return [this](bool e) {
                ++calls;
                earned = e;
            };
        }
    };
};

TEST_F(AdFacadeTest, ARequestWhileTheServiceInitialisesIsRefusedAfterTheTriggerEvents) {
    Result r;
    EXPECT_FALSE(facade().ShowRewardAd(r.Callback(), "Alive"));
    EXPECT_EQ(Sent("s_video_trigger").at(0).Text("type"), "Alive");
    EXPECT_EQ(Sent("s_user_daily_first_video_trigger").at(0).Text("type"), "Alive");
    EXPECT_EQ(CountSent("s_video_notready"), 0) << "only the not-loaded case reports not ready";
    EXPECT_TRUE(ads->showRequests.empty());
    // A whole video is now played through to show that the refused callback was dropped and not
    // kept for the next close.
    ads->CompleteInit();
    ads->CompleteLoad(true);
    ads->Close();
    EXPECT_EQ(r.calls, 0) << "a refused request is never answered";
}

TEST_F(AdFacadeTest, InitialisationRegistersTheCallbacksAndLoadsTheFirstVideo) {
    ServicesSettings::Current().adSdkKey = "sdk-key-from-configuration";
    ServicesSettings::Current().rewardedAdUnitId = "0123456789abcdef";
    PMSDKManager& m = facade();
    EXPECT_EQ(ads->initializeCalls, (std::vector<std::string>{"sdk-key-from-configuration"}));
    // The first load is requested from the completion of the initialisation, so there is none yet.
    EXPECT_TRUE(ads->loadRequests.empty());
    EXPECT_FALSE(PMSDKManager::isInitSuccess);
    ads->CompleteInit();
    EXPECT_TRUE(m._init);
    EXPECT_TRUE(PMSDKManager::isInitSuccess);
    EXPECT_EQ(ads->callbackRegistrations, 1);
    EXPECT_EQ(ads->loadRequests, (std::vector<std::string>{"0123456789abcdef"}));
    // A requested load does not count as ready; only a successful answer to it does.
    EXPECT_FALSE(m.CanRewardAdReady());
    ads->CompleteLoad(true);
    EXPECT_TRUE(m.CanRewardAdReady());
    EXPECT_FALSE(Logged("sdk-key-from-configuration")) << "the key is never logged";
}

TEST_F(AdFacadeTest, NoLoadedVideoIsRefusedAsNotReady) {
    PMSDKManager& m = facade();
    // Leaving out CompleteLoad keeps the first request pending. The service is initialised but has
    // no video, which is a different refusal from the one during initialisation.
    ads->CompleteInit();
    Result r;
    EXPECT_FALSE(m.ShowRewardAd(r.Callback(), "goldShopAd"));
    EXPECT_EQ(Sent("s_video_notready").at(0).Text("type"), "goldShopAd");
    EXPECT_TRUE(Logged("奖励广告未初始化!", eng::LogLevel::Error));
    EXPECT_FALSE(m.isPlayVideo);
}

TEST_F(AdFacadeTest, TheCallbackLearnsOnceWhetherTheRewardCameBeforeTheClose) {
    struct Case {
        const char* name;
        std::function<void(eng::ScriptedAds&)> play;
        bool earned;
    };
    // Both rows run against the same manager, so the second one also shows that the first left
    // behind neither a pending callback nor an earned reward.
    for (const Case& c : {Case{"reward then close",
                               [](eng::ScriptedAds& a) {
                                   a.Display();
                                   a.GrantReward();
                                   a.Close();
                               },
                               true},
                          Case{"close without reward",
                               [](eng::ScriptedAds& a) {
                                   a.Display();
                                   a.Close();
                               },
                               false}}) {
        PMSDKManager& m = Ready();
        Result r;
        ASSERT_TRUE(m.ShowRewardAd(r.Callback(), "Alive")) << c.name;
        EXPECT_TRUE(m.isPlayVideo);
        // Events of the earlier row are still in the list, so the newest one is taken.
        EXPECT_EQ(Sent("s_video_imp").back().Text("type"), "Alive");
        c.play(*ads);
        EXPECT_EQ(r.calls, 1) << c.name;
        EXPECT_EQ(r.earned, c.earned) << c.name;
        EXPECT_FALSE(m.isPlayVideo);
        EXPECT_TRUE(m._SuccesfulRewardAD.empty());
        ads->Close();
        EXPECT_EQ(r.calls, 1) << c.name << ": a second close calls nobody";
    }
}

TEST_F(AdFacadeTest, ARewardAfterTheCloseIsCreditedToNobody) {
    PMSDKManager& m = Ready();
    Result first;
    m.ShowRewardAd(first.Callback(), "Alive");
    // The close settles the first caller with false and forgets the callback, so the reward that
    // follows has nobody to go to.
    ads->Close();
    ads->GrantReward();
    EXPECT_EQ(first.earned, false);
    EXPECT_EQ(first.calls, 1);

    // The close has already requested the next load, so answering that request is enough to make
    // the second video available.
    ads->CompleteLoad(true);
    Result second;
    m.ShowRewardAd(second.Callback(), "adBuyStamin");
    ads->Close();
    EXPECT_EQ(second.earned, false) << "the late reward does not carry over to the next video";
}

TEST_F(AdFacadeTest, EveryCloseRequestsTheNextVideo) {
    PMSDKManager& m = Ready();
    m.ShowRewardAd({}, "Alive");
    // Ready has caused a load request of its own, so the test counts from here and not from zero.
    std::size_t loads = ads->loadRequests.size();
    ads->Close();
    EXPECT_EQ(ads->loadRequests.size(), loads + 1);
}

TEST_F(AdFacadeTest, ADisplayFailureAnswersThePendingCallbackWithFalse) {
    PMSDKManager& m = Ready();
    Result failed;
    ASSERT_TRUE(m.ShowRewardAd(failed.Callback(), "Alive"));
    std::size_t loads = ads->loadRequests.size();
    ads->FailDisplay();
    EXPECT_EQ(failed.calls, 1);
    EXPECT_EQ(failed.earned, false);
    EXPECT_EQ(ads->loadRequests.size(), loads + 1) << "a new load at once";
    EXPECT_FALSE(m.isPlayVideo);

    // Answers the load that the display failure requested; without it the next request would be
    // refused as not ready.
    ads->CompleteLoad(true);
    Result next;
    m.ShowRewardAd(next.Callback(), "PMGet_AD_HighLevelPMs");
    ads->GrantReward();
    ads->Close();
    EXPECT_EQ(next.earned, true);
    EXPECT_EQ(failed.calls, 1) << "the failed video's caller does not get the next video's reward";
}

TEST_F(AdFacadeTest, AFailedLoadIsRetriedAfterTwoSecondsEveryTime) {
    Ready();
    PMSDKManager& m = facade();
    m.ShowRewardAd({}, "Alive");
    ads->Close();  // one load request now
    // At 60 frames a second, 114 frames are 1.9 s and 8 more make 122, about 2.03 s, so the retry
    // has to fall between the two checks. Three rounds are needed to tell a fixed delay from one
    // that grows with retryAttempt.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        std::size_t loads = ads->loadRequests.size();
        ads->CompleteLoad(false, "no fill");
        EXPECT_EQ(m.retryAttempt, attempt);
        Frames(114);  // 1.9 s
        EXPECT_EQ(ads->loadRequests.size(), loads) << "attempt " << attempt;
        Frames(8);
        EXPECT_EQ(ads->loadRequests.size(), loads + 1) << "attempt " << attempt << ": 2 s, never longer";
    }
    EXPECT_TRUE(Logged("激励加载失败：no fill", eng::LogLevel::Warning));
    // One successful load ends the series, and the count starts from zero at the next failure.
    ads->CompleteLoad(true);
    EXPECT_EQ(m.retryAttempt, 0);
}

TEST_F(AdFacadeTest, FunnelEventsCarryThePlacementOfTheVideoOnScreen) {
    PMSDKManager& m = Ready();
    m.ShowRewardAd({}, "dailyCheckIn_DoubleReward");
    // The service's click and reward carry no placement, so the facade must remember the one given
    // to ShowRewardAd.
    ads->Click();
    ads->GrantReward();
    ads->Close();
    EXPECT_EQ(Sent("s_user_clickvideo").at(0).Text("type"), "dailyCheckIn_DoubleReward");
    EXPECT_EQ(Sent("s_video_reward_finish").at(0).Text("type"), "dailyCheckIn_DoubleReward");
}

TEST_F(AdFacadeTest, VideosSwitchedOffAnswerFalseAtOnce) {
    PMSDKManager& m = Ready();
    m._canVideo = false;
    Result r;
    EXPECT_FALSE(m.CanRewardAdReady());
    // True means here that the request was dealt with, not that a video played: the callback has
    // already run with false and the service was never asked to show anything.
    EXPECT_TRUE(m.ShowRewardAd(r.Callback(), "Alive"));
    EXPECT_EQ(r.earned, false);
    EXPECT_TRUE(ads->showRequests.empty());
}

TEST_F(AdFacadeTest, OtherKindsShowNothingWhateverTheState) {
    PMSDKManager& m = facade();
    // Asked once before and once after the initialisation, because the answer must not depend on
    // it.
    EXPECT_TRUE(m.ShowInterstitialAd("MainGameRestart"));
    m.ShowBanner();
    m.HideBanner();
    ads->CompleteInit();
    EXPECT_TRUE(m.ShowInterstitialAd("NorGameEnd"));
    EXPECT_TRUE(ads->showRequests.empty());
    EXPECT_EQ(analytics->LoggedNames().size(), 2u) << "SDK and the session only";
}

struct RevenueCase {
    const char* name;
    float stored;
    double revenue;
    float storedAfter;
    std::optional<float> total;  // the "Total_Ads_Revenue_001" value, none when not sent
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name where it
// would otherwise dump the bytes of the struct.
void PrintTo(const RevenueCase& c, std::ostream* os) { *os << c.name; }

class RevenueTest : public AdFacadeTest, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueTest, ThePaidImpressionsAddUpToTheRunningTotal) {
    const RevenueCase& c = GetParam();
    // Stored before the facade is first used, so the starting total is in place whenever the
    // facade reads it.
    store().SetFloat(PMSDKManager::kRevenueTotalKey, c.stored);
    Ready();
    ads->PayRevenue(c.revenue, "NetworkX", "REWARDED");

    auto impression = Sent("ad_impression").at(0);
    EXPECT_EQ(impression.Keys().at(0), "ad_platform");
    EXPECT_EQ(impression.Text("ad_platform"), "appLovin");
    EXPECT_EQ(impression.Text("ad_source"), "NetworkX");
    EXPECT_EQ(impression.Text("ad_unit_name"), ServicesSettings::Current().rewardedAdUnitId);
    EXPECT_EQ(impression.Text("ad_format"), "REWARDED");
    // The impression carries the double as it was paid, while the running total below is kept as a
    // float.
    EXPECT_EQ(impression.Double("value"), c.revenue);
    EXPECT_EQ(impression.Text("currency"), "USD");

    EXPECT_EQ(store().GetFloat(PMSDKManager::kRevenueTotalKey), c.storedAfter);
    auto total = Sent("Total_Ads_Revenue_001");
    if (c.total) {
        ASSERT_EQ(total.size(), 1u);
        EXPECT_EQ(total[0].Double("value"), static_cast<double>(*c.total)) << "sent as the float, widened";
        EXPECT_EQ(total[0].Text("currency"), "USD");
    } else {
        EXPECT_TRUE(total.empty());
    }
    // The second attribution service hears only of amounts above zero. A zero payment still sends
    // ad_impression, but logs an error and leaves the total unchanged.
    if (c.revenue > 0) {
        ASSERT_EQ(attributionSdk->revenues.size(), 1u);
        EXPECT_EQ(attributionSdk->revenues[0].networkName, "NetworkX");
        EXPECT_EQ(attributionSdk->revenues[0].currency, "USD");
        EXPECT_EQ(attributionSdk->revenues[0].revenue, c.revenue);
    } else {
        EXPECT_TRUE(attributionSdk->revenues.empty());
        EXPECT_TRUE(Logged("revenue is not greater than 0", eng::LogLevel::Error));
    }
}

// The float nearest to 0.01 is about 0.0099999998, so 0.004 + 0.006 still counts as below the
// threshold and stays in the store. The large impression shows that the whole sum is sent and the
// store cleared: 0.05 leaves 0, not a remainder of 0.04.
INSTANTIATE_TEST_SUITE_P(Cases, RevenueTest,
                         ::testing::Values(RevenueCase{"BelowTheThreshold", 0.005f, 0.004, 0.009f, std::nullopt},
                                           RevenueCase{"CrossingTheThreshold", 0.009f, 0.002, 0.0f, 0.011f},
                                           RevenueCase{"ExactlyTheThresholdStaysJustBelow", 0.004f, 0.006, 0.01f,
                                                       std::nullopt},
                                           RevenueCase{"ZeroRevenue", 0.003f, 0.0, 0.003f, std::nullopt},
                                           RevenueCase{"ALargeImpression", 0.0f, 0.05, 0.0f, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdFacadeTest, TheRunningTotalSurvivesARestart) {
    Ready();
    ads->PayRevenue(0.004);
    Restart();
    // The constructor started analytics for the first run only, so the restarted run needs its own
    // start.
    StartAnalytics();
    Ready();
    // 0.004 + 0.007 = 0.011 passes the threshold only if the first run's part was kept; 0.007
    // alone would send no total. The tolerance below allows for the rounding of the float sum.
    ads->PayRevenue(0.007);
    ASSERT_EQ(CountSent("Total_Ads_Revenue_001"), 1);
    EXPECT_NEAR(*Sent("Total_Ads_Revenue_001")[0].Double("value"), 0.011, 1e-6);
}

}  // namespace
