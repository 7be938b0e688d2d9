/*
 * Drives the static senders of PlumoraEvent and BasicEvent and reads back what reached the
 * recording analytics object: names, keys, value types and the limits on repeated sending.
 * Analytics is already running when a test body starts, and results are read through CountSent,
 * Sent or Names. The limits live in the player's stored state, so several tests change that state
 * or relaunch with Restart followed by StartAnalytics. The log starts empty after such a relaunch,
 * so later counts cover the new session alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ServicesTestSupport.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/PlayerServiceHooks.h"
#include "services/AnalyticsSDKManager.h"
#include "services/BasicEvent.h"
#include "services/PlumoraEvent.h"

namespace {

using servicestest::ServicesTest;

class GameplayEventsTest : public ServicesTest {
protected:
    // Runs once per test, so a test that calls Restart() has to call StartAnalytics() again itself
    // before it sends anything.
    GameplayEventsTest() { StartAnalytics(); }
    PlayerSave_PlayerDataManager& player() { return *PlayerSave_PlayerDataManager::Instance(); }
    // Lists the logged names in sending order. Two names are left out so that a test can compare
    // the whole list with just the events it caused; a surplus or misplaced event then fails the
    // comparison.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : analytics->logged())
            if (e.name != "SDK" && e.name != "s_zelmor_session") names.push_back(e.name);
        return names;
    }
};

// The first call uses up a stored key and the second is refused.
TEST_F(GameplayEventsTest, AOnceEventGoesOutOnceAlsoAfterARestart) {
    PlumoraEvent::F_EnterName_3();
    PlumoraEvent::F_EnterName_3();
    EXPECT_EQ(CountSent("F_EnterName_3"), 1);
    Restart();
    StartAnalytics();
    PlumoraEvent::F_EnterName_3();
    // Zero here means that the stored key outlived the restart: the log is new, so the event of
    // the first session no longer counts.
    EXPECT_EQ(CountSent("F_EnterName_3"), 0);
    PlumoraEvent::F_Share_8();
    EXPECT_EQ(CountSent("F_Share_8"), 1) << "each key counts on its own";
}

// Each sender moves one step per call: call one sends the first name, call two the second, call
// three finds both used. Comparing the complete list also shows that the two senders keep separate
// progress.
TEST_F(GameplayEventsTest, TwoStepEventsSendTheirFirstThenTheirSecondKeyThenNothing) {
    for (int i = 0; i < 3; ++i) PlumoraEvent::F_PVE1();
    for (int i = 0; i < 3; ++i) PlumoraEvent::GF_Build();
    EXPECT_EQ(Names(), (std::vector<std::string>{"F_PVE1_2", "F_PVE2_14", "GF_Build1_11", "GF_Build2_13"}));
}

// The gate is a main game count of exactly 1. Behind it are two kinds of senders: the discard and
// retry counts also use up a once-only key, while the ad revive is sent on each call.
TEST_F(GameplayEventsTest, FirstGameEventsGoOutOnlyDuringTheFirstClassicGame) {
    // Reading the record for the first time sends events of its own, so this has to come before
    // the log is cleared, or they would show up in Names().
    player().gamesetCount_MainGame(0);
    analytics->ClearLogged();  // the record's first read reports the packs it chose
    PlumoraEvent::s_firstset_discard_fruit_count();
    PlumoraEvent::s_firstset_ad_revive();
    EXPECT_TRUE(Names().empty()) << "before any classic game";

    player().gamesetCount_MainGame(1);
    // Called twice so that one logged event can be told from one per call. The calls made at count
    // 0 must have left the key unused, or neither of these would go out.
    PlumoraEvent::s_firstset_discard_fruit_count();
    PlumoraEvent::s_firstset_discard_fruit_count();
    PlumoraEvent::s_firstset_ad_revive();
    PlumoraEvent::s_firstset_ad_revive();
    PlumoraEvent::s_firstset_normal_end_avg_score(321);
    EXPECT_EQ(CountSent("s_firstset_discard_fruit_count"), 1) << "refused at 0, sent once at 1";
    EXPECT_EQ(CountSent("s_firstset_ad_revive"), 2) << "first game only, every time";
    EXPECT_EQ(Sent("s_firstset_normal_end_avg_score").at(0).Int("score"), 321);

    player().gamesetCount_MainGame(2);
    PlumoraEvent::s_firstset_retry_click_count();
    PlumoraEvent::s_firstset_ad_revive();
    // The retry sender has not sent anything yet, so the zero comes from the count of 2 and not
    // from a used key.
    EXPECT_EQ(CountSent("s_firstset_retry_click_count"), 0);
    EXPECT_EQ(CountSent("s_firstset_ad_revive"), 2);
    // Setting the count back separates the two reasons for silence. If the refused call at 2 had
    // marked the key, the call at 1 would send nothing.
    player().gamesetCount_MainGame(1);
    PlumoraEvent::s_firstset_retry_click_count();
    EXPECT_EQ(CountSent("s_firstset_retry_click_count"), 1) << "the key was not used up while refused";
}

// Twelve presses alternate between the two buttons, and presses eleven and twelve are dropped.
// Even indexes are the start button and arrive as behavior 3, odd ones the rank button as 11; sort
// is the running number, so index 4 gives sort 5 and behavior 3.
TEST_F(GameplayEventsTest, TheFirstTenHomePressesAreNumberedOneToTen) {
    for (int i = 0; i < 12; ++i)
        PlumoraEvent::s_firstten_panelwel_btn_click(i % 2 ? S_firstten_panelwel_btn_click_Enum::btn_Rank
                                                          : S_firstten_panelwel_btn_click_Enum::btnStart);
    auto sent = Sent("s_firstten_panelwel_btn_click");
    // An assertion that stops the test, because the loop below indexes ten entries.
    ASSERT_EQ(sent.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(sent[i].Int("sort"), i + 1);
        EXPECT_EQ(sent[i].Int("behavior"), i % 2 ? 11 : 3);
    }
    // The counter in the player record stops at the limit: refused presses do not raise it to 12.
    EXPECT_EQ(player().gameFirstTenEvent(), 10);
}

// Each pair of the gadget list becomes "{a,b}", joined without a separator, so {1,2} and {3,1}
// give "{1,2}{3,1}". Scores and counts stay integers, while the two flags are sent as the words
// true and false.
TEST_F(GameplayEventsTest, GameDataCarriesTheGadgetUsesAsText) {
    PlumoraEvent::MaxScore_GameData(1200, 45, 1, {{1, 2}, {3, 1}}, true, false);
    PlumoraEvent::MaxScore_GameData(80, 4, 0, {}, false, true);
    auto sent = Sent("s_MaxScore_GameData");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Text("gadgetUse"), "{1,2}{3,1}");
    EXPECT_EQ(sent[0].Int("score"), 1200);
    EXPECT_EQ(sent[0].Int("dropPMNum"), 45);
    EXPECT_EQ(sent[0].Int("MaxPMNum"), 1);
    EXPECT_EQ(sent[0].Text("isADGetPM"), "true");
    EXPECT_EQ(sent[0].Text("isADRevive"), "false");
    // The second call passes no gadgets. If the static text still held the pairs of the first
    // call, they would turn up in this event.
    EXPECT_EQ(sent[1].Text("gadgetUse"), "");
    EXPECT_EQ(PlumoraEvent::tempGadgetUseList, "");
}

// The form is an optional minus, optional days with a dot, hh:mm:ss, then an optional fraction of
// seven digits. 83,456,000 microseconds are 1 minute 23 seconds and 456,000 microseconds, written
// as .4560000. 26 hours become 1 day and 2 hours. A zero fraction and zero days are left out.
TEST_F(GameplayEventsTest, TimeSpansAreWrittenInTheirConstantForm) {
    using std::chrono::microseconds;
    EXPECT_EQ(PlumoraEvent::TimeSpanText(microseconds(83'456'000)), "00:01:23.4560000");
    EXPECT_EQ(PlumoraEvent::TimeSpanText(microseconds(0)), "00:00:00");
    EXPECT_EQ(PlumoraEvent::TimeSpanText(std::chrono::hours(26) + std::chrono::seconds(5)), "1.02:00:05");
    // The sign is taken off first and written once in front, so -1.5 seconds does not come out
    // with negative parts.
    EXPECT_EQ(PlumoraEvent::TimeSpanText(microseconds(-1'500'000)), "-00:00:01.5000000");
    PlumoraEvent::AntiCheck("user-1", 999, 12, std::chrono::seconds(75));
    auto e = Sent("s_AntiCheck").at(0);
    // Four keys of its own plus the seven common parameters that are added to an event.
    EXPECT_EQ(e.Keys().size(), 4u + 7u);
    EXPECT_EQ(e.Text("score"), "999") << "all four are texts";
    EXPECT_EQ(e.Text("mergeCount"), "12");
    EXPECT_EQ(e.Text("time"), "00:01:15");
}

// Names and keys are the back end's vocabulary, spelling quirks included.
TEST_F(GameplayEventsTest, SendersUseTheWireNamesAndKeys) {
    // One sender call with the exact name and the event's own keys in the order they are sent.
    struct Case {
        std::function<void()> send;
        const char* name;
        std::vector<std::string> keys;
    };
    // The function names do not predict the wire names: some gain the prefix s_, others go out
    // without it, and letter case can differ. Renaming a function is harmless to these
    // expectations, but changing a string is not.
    std::vector<Case> cases = {
        {[] { PlumoraEvent::GameFinish(PMGameMode::PVP, 12.5f); }, "s_game_finish", {"type", "time"}},
        {[] { PlumoraEvent::GamePage_Gadget_Use(PMGameMode::PVE, "2"); }, "GamePage_Gadget_Use", {"type", "PropID"}},
        {[] { PlumoraEvent::HomePage_Online_1(); }, "s_HomePage_Online_1", {}},
        {[] { PlumoraEvent::HomePage_RankClick(); }, "s_homepage_rankclick", {}},
        {[] { PlumoraEvent::Shop_cloud_purchase_succ("c"); }, "s_shop_cloud_purchase_succ", {"name"}},
        {[] { PlumoraEvent::ClickSkinPage_Buy_Success(); }, "s_SkinPage_Buy_Success", {}},
        {[] { PlumoraEvent::Shop_SkinSet_NoCloud("p"); }, "Shop_SkinSet", {"Shop_SkinSet"}},
        {[] { PlumoraEvent::Shop_CloudSet("p"); }, "s_shop_cloudSet", {"Shop_SkinSet"}},
        {[] { PlumoraEvent::ItemAcquisitionMethod("ADBuy", 3); }, "s_ItemAcquisitionMethod", {"method", "itemid"}},
        {[] { PlumoraEvent::s_daily_Currency_Gold_Stamina_Get_Cost(1, 2, 3, 4); },
         "s_daily_Currency_Gold_Stamina_Get_Cost",
         {"goldGet", "goldCost", "starGet", "starCost"}},
        {[] { PlumoraEvent::s_ShopBuyHeart(2); }, "s_ShopBuyHeart", {"HeartID"}},
        {[] { PlumoraEvent::s_Replay(7); }, "s_Replay", {"ReplayLevel"}},
        {[] { PlumoraEvent::s_GameQuit(7); }, "s_GameQuit", {"QuitLevel"}},
        {[] { PlumoraEvent::LevelGameFinish(5, 3); }, "LevelGameFinish", {"level", "stepRemaining"}},
        {[] { PlumoraEvent::LevelGameFail(5); }, "s_LevelGameFail", {"level"}},
        {[] { PlumoraEvent::HumanOrRobot_Online(true, 900); }, "s_HumanOrRobot_Online", {"isHuman", "time"}},
        {[] { PlumoraEvent::Player_LostByTouchLine(30); }, "s_Player_LostByTouchLine", {"timeRemaining"}},
        {[] { PlumoraEvent::Player_LostByTimeOut(9); }, "s_Player_LostByTimeOut", {"maxlevel"}},
        {[] { PlumoraEvent::Player_DropNum(40); }, "s_Player_DropNum", {"PMCount"}},
        {[] {
             // The entry for 3 has no key in the event. The five combo keys from 6 to 10 are sent
             // whatever the map holds.
             PlumoraEvent::Combo_Record({{7, 2}, {3, 9}});
         },
         "s_Combo_Record",
         {"combo6", "combo7", "combo8", "combo9", "combo10"}},
        {[] { PlumoraEvent::Player_Click_Coin_2(); }, "s_Player_Click_Coin*2", {}},
        {[] { PlumoraEvent::Player_PVP_Succssful(); }, "s_Player_PVP_Succssful", {}},
        {[] { PlumoraEvent::S_PVP_RealStart("JoinRoom"); }, "s_PVP_RealStart", {"type"}},
        {[] { BasicEvent::UserDailyFirstVideoTrigger("Alive"); }, "s_user_daily_first_video_trigger", {"type"}},
    };
    for (const Case& c : cases) {
        // Clearing before each call makes the size check below mean exactly one event per sender.
        analytics->ClearLogged();
        c.send();
        ASSERT_EQ(analytics->logged().size(), 1u) << c.name;
        const auto& e = analytics->logged()[0];
        EXPECT_EQ(e.name, c.name);
        std::vector<std::string> keys = e.Keys();
        ASSERT_EQ(keys.size(), c.keys.size() + 7) << c.name << ": its own keys, then the common parameters";
        // Drops the seven common parameters from the end, leaving the event's own keys. The
        // comparison is by position, so a changed key order fails as well.
        keys.resize(c.keys.size());
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

// A count missing from the map is sent as 0 rather than omitted, as combo6 shows.
TEST_F(GameplayEventsTest, ComboCountsDefaultToZero) {
    PlumoraEvent::Combo_Record({{7, 2}, {3, 9}, {10, 1}});
    auto e = Sent("s_Combo_Record").at(0);
    EXPECT_EQ(e.Int("combo6"), 0);
    EXPECT_EQ(e.Int("combo7"), 2);
    EXPECT_EQ(e.Int("combo10"), 1);
}

// The mark for the day is stored, so a restart does not renew it; the daily refresh of the score
// manager does. The type passed plays no part in the first refusals, which repeat the same one.
TEST_F(GameplayEventsTest, TheDailyVideoTriggerGoesOutOncePerDay) {
    for (int i = 0; i < 3; ++i) BasicEvent::UserDailyFirstVideoTrigger("Alive");
    EXPECT_EQ(CountSent("s_user_daily_first_video_trigger"), 1);
    Restart();
    StartAnalytics();
    BasicEvent::UserDailyFirstVideoTrigger("Alive");
    EXPECT_EQ(CountSent("s_user_daily_first_video_trigger"), 0) << "still the same day";
    PlayerSave_ScoreManager::Instance()->onRefresh_Daily();
    BasicEvent::UserDailyFirstVideoTrigger("goldShopAd");
    auto sent = Sent("s_user_daily_first_video_trigger");
    // The log dates from the restart, so this single event is the one sent after the refresh.
    ASSERT_EQ(sent.size(), 1u) << "a new day";
    EXPECT_EQ(sent[0].Text("type"), "goldShopAd");
}

// The hook takes a name and a map of texts and forwards to the matching sender. "Dailycurrency"
// goes out as s_dailycurrency with its texts turned into integers, "GameStart" as s_game_start
// with mode renamed to type, and s_dailySkinPack keeps its name.
TEST_F(GameplayEventsTest, ThePlayerSubsystemsEventsArriveThroughItsHooks) {
    PlayerServiceHooks::SendEvent("Dailycurrency", {{"gold", "120"}, {"stamina", "5"}});
    PlayerServiceHooks::SendEvent("GameStart", {{"mode", "LEVEL"}});
    PlayerServiceHooks::SendEvent("s_dailySkinPack", {{"name", "Pack_Fruit"}});
    auto daily = Sent("s_dailycurrency").at(0);
    EXPECT_EQ(daily.Int("gold"), 120);
    EXPECT_EQ(daily.Int("stamina"), 5);
    EXPECT_EQ(Sent("s_game_start").at(0).Text("type"), "LEVEL");
    EXPECT_EQ(Sent("s_dailySkinPack").at(0).Text("name"), "Pack_Fruit");
    // The count stays at the one event that came through the hook above.
    BasicEvent::Dailycurrency(nullptr);
    EXPECT_EQ(CountSent("s_dailycurrency"), 1) << "nothing for an absent map";
}

}  // namespace
