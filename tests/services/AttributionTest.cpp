/*
 * Exercises the attribution record and the connection behind it: creation connects and asks for
 * data, the answer is stored, and its values then travel with the analytics events. An answer may
 * arrive on another thread and is applied on the main thread in a later frame, so the tests step a
 * frame between delivery and check. Once a ready record is stored, neither a new run nor a resume
 * asks again; until then a resume does. The last test covers the start and the login event of a
 * second attribution service.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesTestSupport.h"
#include "services/AnalyticsSDKManager.h"
#include "services/AttributionSdkManager.h"
#include "services/BasicEvent.h"
#include "services/ServicesSettings.h"
#include "services/ZelmorAttribution.h"

namespace {

using servicestest::ServicesTest;

class AttributionTest : public ServicesTest {};

TEST_F(AttributionTest, CreationConnectsAndAsksForTheAnswer) {
    ServicesSettings::Current().attributionApiKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    ZelmorAttribution::Instance();
    // Comparing the whole list fixes the order too: the connection comes before the subscription
    // and the data request.
    EXPECT_EQ(attribution->calls, (std::vector<std::string>{"GetInstance", "SetStoreType", "Connect",
                                                            "SubscribeToAdImpressions", "RequestAttributionData"}));
    EXPECT_EQ(attribution->apiKeys.at(0), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_FALSE(Logged("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345")) << "the key is never logged";
}

TEST_F(AttributionTest, APartialAnswerFromAnotherThreadIsStoredReadyWithTheMissingValuesNull) {
    ZelmorAttribution::Instance();
    AnalyticsSDKManager& analyticsFacade = StartAnalytics();
    // Two of the six values are delivered, so the record must become ready without waiting for the
    // other four.
    ASSERT_TRUE(attribution->DeliverFromWorkerThread({{"ad_network", "NetA"}, {"campaign_name", "Spring"}}));
    EXPECT_FALSE(ZelmorAttribution::CurZelmorAttr().isReady) << "nothing is touched off the main thread";
    Frames(1);

    const ZelmorAttr& record = ZelmorAttribution::CurZelmorAttr();
    EXPECT_TRUE(record.isReady);
    auto stored = nlohmann::ordered_json::parse(store().GetString("ZelmorAttr"));
    EXPECT_EQ(stored["isReady"], true);
    const auto& dict = stored["AttrDict"];
    std::vector<std::string> keys;
    for (auto it = dict.begin(); it != dict.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, AttributionKeys()) << "the six keys in their order";
    EXPECT_EQ(dict["ad_network"], "NetA");
    EXPECT_EQ(dict["campaign_name"], "Spring");
    // Undelivered keys are stored as JSON null, which keeps a missing value apart from one that
    // was delivered empty. That difference is lost in the events, where null becomes empty text.
    for (const char* key : {"advertising_id", "campaign_id", "site_id", "creative_name"})
        EXPECT_TRUE(dict[key].is_null()) << key;

    BasicEvent::ActivateApp();
    auto e = Sent("fb_mobile_activate_app").at(0);
    EXPECT_EQ(e.Text("ad_network"), "NetA");
    EXPECT_EQ(e.Text("campaign_name"), "Spring");
    EXPECT_EQ(e.Text("site_id"), "") << "a null value goes out as empty text";
    (void)analyticsFacade;
}

TEST_F(AttributionTest, AStoredReadyRecordIsNeverAskedForAgain) {
    ZelmorAttribution::Instance();
    attribution->Deliver({{"ad_network", "NetA"}});
    Frames(1);
    Restart();
    ZelmorAttribution::Instance();
    EXPECT_EQ(attribution->Requests(), 0);
    EXPECT_EQ(attribution->calls.front(), "GetInstance") << "it still connects";
    scene->scene().SendApplicationPause(false);
    EXPECT_EQ(attribution->Requests(), 0);
    // One connection is from the creation after the restart and one from the resume; the first
    // run's calls are no longer in the list.
    EXPECT_EQ(std::count(attribution->calls.begin(), attribution->calls.end(), "Connect"), 2) << "reconnects on resume";
    // This run asked for nothing, so the value can only come from the store.
    EXPECT_EQ(*ZelmorAttribution::CurZelmorAttr().Find("ad_network"), "NetA");
}

TEST_F(AttributionTest, EveryResumeAsksAgainWhileNoAnswerCame) {
    ZelmorAttribution::Instance();
    scene->scene().SendApplicationPause(true);
    scene->scene().SendApplicationPause(false);
    // Creation asks once and the resume once more; going into the pause adds no request.
    EXPECT_EQ(attribution->Requests(), 2);
}

TEST_F(AttributionTest, AnUnreadableStoredRecordIsReadOnceAndEventsStillGoOut) {
    store().SetString("ZelmorAttr", "{not json");
    StartAnalytics();
    // Five events need the record five times. If the failed read were not remembered, the broken
    // text would be read and logged for every one of them.
    for (int i = 0; i < 5; ++i) BasicEvent::ActivateApp();
    EXPECT_EQ(CountSent("fb_mobile_activate_app"), 5);
    EXPECT_EQ(CountLogged("ZelmorAttr is null"), 1);
    EXPECT_EQ(CountLogged("当前归因信息打印:"), 1) << "read once, not on every event";
    EXPECT_EQ(Sent("fb_mobile_activate_app").back().Text("ad_network"), "");
}

TEST_F(AttributionTest, TheCustomerIdWaitsForAConnection) {
    // Without a handle, creation cannot connect, and both the data request and the customer id are
    // held back.
    attribution->handleAvailable = false;
    ZelmorAttribution& z = *ZelmorAttribution::Instance();
    EXPECT_FALSE(z.instance);
    z.SetCustomUserID("someone");
    // The recorded call has the id appended after a colon, so only its beginning is compared;
    // rfind with position 0 matches nowhere else.
    EXPECT_EQ(std::count_if(attribution->calls.begin(), attribution->calls.end(),
                            [](const std::string& c) { return c.rfind("SetCustomerUserId", 0) == 0; }),
              0);
    EXPECT_EQ(attribution->Requests(), 0);
}

TEST_F(AttributionTest, TheSecondServiceStartsAndHearsTheLogin) {
    AttributionSdkManager& sdk = *AttributionSdkManager::Instance();
    sdk.InitSdk();
    sdk.Login();
    EXPECT_EQ(attributionSdk->initCalls, 1);
    EXPECT_EQ(attributionSdk->events, (std::vector<std::string>{"sng_login"}));
    EXPECT_TRUE(Logged("sng_login", eng::LogLevel::Warning));
}

}  // namespace
