/*
 * Sends the game's analytics events, one method per event or per pair of events. Parameters go
 * into the single static map eventDic, which is cleared, filled and handed to AnalyticsSDKManager
 * by Send. Small helpers cover the common shapes (no parameter, one text, one number), and other
 * methods fill the map by hand in the same order. Some events are limited further: Once lets a key
 * through a single time, FirstGame only during the first classic game, and TwoStep walks through
 * two events on successive calls. The limits rely on keys and counters kept by ServicesPlayerLink.
 */
#include "services/PlumoraEvent.h"

#include <cstdlib>

#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "services/AnalyticsSDKManager.h"
#include "services/ServicesPlayerLink.h"

namespace {

// One map serves all events, so a method has to clear it before setting its own values and send it
// before another event is built. Without the clear, parameters of the previous event would travel
// along.
AnalyticsParams& Map() { return PlumoraEvent::eventDic; }

// Sends whatever the map holds at this moment. When there is no analytics manager the event is
// dropped silently.
void Send(const char* name) {
    if (AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance()) analytics->SendEvent(name, Map());
}

// An event without parameters.
void Plain(const char* name) {
    Map().Clear();
    Send(name);
}

// The value is sent as text. The key is part of the reported data just like the event name, so
// changing either one changes what the receiving side sees.
void WithText(const char* name, const char* key, std::string_view value) {
    Map().Clear();
    Map().Set(key, value);
    Send(name);
}

void WithInt(const char* name, const char* key, int value) {
    Map().Clear();
    Map().Set(key, value);
    Send(name);
}

// Reports the mode by its name under "type", not by its enum number, so reordering PMGameMode
// leaves the data alone.
void WithMode(const char* name, PMGameMode mode) { WithText(name, "type", PMGameModeName(mode)); }

// Records the key as a side effect, so call it only when the event is really about to be sent. The
// event name doubles as the key: a renamed event counts as a new one and can go out again.
bool Once(const char* key) { return ServicesPlayerLink::AddPMEventSave(key); }

// During the player's first classic game only.
bool FirstGame() { return ServicesPlayerLink::gamesetCount_MainGame() == 1; }

void OncePlain(const char* name) {
    if (Once(name)) Plain(name);
}

// First game checked first: the once key is recorded only when the counter is 1.
bool FirstGameOnce(const char* key) { return FirstGame() && Once(key); }

// With the game counter at 1, the first call sends and later calls stop at the recorded key. With
// the counter at 2, FirstGame fails and the key is not even recorded.
void FirstGameOncePlain(const char* name) {
    if (FirstGameOnce(name)) Plain(name);
}

void FirstGameOnceInt(const char* name, const char* key, int value) {
    if (FirstGameOnce(name)) WithInt(name, key, value);
}

// No once key here: during the first game the event goes out on each call.
void FirstGamePlain(const char* name) {
    if (FirstGame()) Plain(name);
}

// The first call sends the first event, the second call sends the second, and later calls send
// nothing. The else matters: the second key must not be tested, and thereby recorded, in the call
// that sends the first event.
void TwoStep(const char* first, const char* second) {
    if (Once(first))
        Plain(first);
    else if (Once(second))
        Plain(second);
}

}  // namespace

// Gives [-][days.]hh:mm:ss[.fraction], leaving out the days when zero and the fraction when the
// time is in whole seconds. For 90,061.5 seconds, one day is split off and 3,661 seconds remain,
// so the text is "1.01:01:01.5000000".
std::string PlumoraEvent::TimeSpanText(std::chrono::microseconds time) {
    long long ticks = time.count() * 10;  // 100-ns ticks
    bool negative = ticks < 0;
    // Negating the smallest long long would overflow. Adding one first, negating, and adding the
    // one back as unsigned avoids that: -10 becomes -9, then 9, then 10.
    unsigned long long t =
        negative ? static_cast<unsigned long long>(-(ticks + 1)) + 1 : static_cast<unsigned long long>(ticks);
    constexpr unsigned long long kTicksPerSecond = 10'000'000ULL;
    unsigned long long fraction = t % kTicksPerSecond;
    unsigned long long seconds = t / kTicksPerSecond;
    unsigned long long days = seconds / 86400;
    seconds %= 86400;
    std::string text = negative ? "-" : "";
    if (days > 0) text += std::to_string(days) + ".";
    text += eng::Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    // Seven digits because a tick is a ten-millionth of a second; the leading zeros carry the
    // value. One microsecond is 10 ticks and reads ".0000010".
    if (fraction > 0) text += eng::Format(".{0:D7}", fraction);
    return text;
}

// Writes each pair as "{id,count}" with nothing between pairs: (3,2) and (5,1) give "{3,2}{5,1}".
// The doubled braces in the format are literal ones. Order and repeated ids are kept as passed,
// and an empty list gives an empty text.
std::string PlumoraEvent::GadgetUseText(const std::vector<std::pair<int, int>>& gadgetUse) {
    std::string text;
    for (const auto& [id, count] : gadgetUse) text += eng::Format("{{{0},{1}}}", id, count);
    return text;
}

void PlumoraEvent::GameStart(PMGameMode mode) { WithMode("s_game_start", mode); }

// Here "time" is a float in seconds. Other events use the same key for integers or for formatted
// text, so its unit has to be read per event.
void PlumoraEvent::GameFinish(PMGameMode mode, float seconds) {
    Map().Clear();
    Map().Set("type", PMGameModeName(mode));
    Map().Set("time", seconds);
    Send("s_game_finish");
}

void PlumoraEvent::RetryClick(PMGameMode mode) { WithMode("s_retry_click", mode); }
void PlumoraEvent::ReturnClick(PMGameMode mode) { WithMode("s_return_click", mode); }

// Carries the same two parameters as GamePage_Gadget_Use; only the event name tells a click from a
// use.
void PlumoraEvent::GamePage_Gadget_Click(PMGameMode mode, std::string_view propId) {
    Map().Clear();
    Map().Set("type", PMGameModeName(mode));
    Map().Set("PropID", propId);
    Send("GamePage_Gadget_Click");
}

void PlumoraEvent::GamePage_Gadget_Use(PMGameMode mode, std::string_view propId) {
    Map().Clear();
    Map().Set("type", PMGameModeName(mode));
    Map().Set("PropID", propId);
    Send("GamePage_Gadget_Use");
}

void PlumoraEvent::GamePage_Line() { Plain("GamePage_Line"); }
// The string sent can differ from the method name, in prefix and in letter case. The string is
// what analytics receives, so renaming a method is harmless while editing the string is not.
void PlumoraEvent::PVEAlive_Show() { Plain("s_pvealive_show"); }
void PlumoraEvent::GamePage_Revival() { Plain("GamePage_Revival"); }
void PlumoraEvent::Get_A_HighLevelPM_Show() { Plain("s_get_a_highlevelpm_show"); }
void PlumoraEvent::GamePage_UnlockFruits() { Plain("GamePage_UnlockFruits"); }
void PlumoraEvent::GameItemBuy_Gold(std::string_view name) { WithText("GameItemBuy_Gold", "name", name); }
void PlumoraEvent::GameItemBuy_AD(std::string_view name) { WithText("GameItemBuy_AD", "name", name); }
void PlumoraEvent::GameItemBuy_Succ(std::string_view name) { WithText("GameItemBuy_Succ", "name", name); }

// Score and merge count go out as text here, unlike the integer score in MaxScore_GameData, and
// the time as the text built by TimeSpanText.
void PlumoraEvent::AntiCheck(std::string_view useID, int score, int mergeCount, std::chrono::microseconds time) {
    Map().Clear();
    Map().Set("useID", useID);
    Map().Set("score", std::to_string(score));
    Map().Set("mergeCount", std::to_string(mergeCount));
    Map().Set("time", TimeSpanText(time));
    Send("s_AntiCheck");
}

void PlumoraEvent::Pve_Game_Finish_Star(int num) { WithInt("s_pve_game_finish_star", "num", num); }

void PlumoraEvent::MaxScore_GameData(int score, int dropPMNum, int MaxPMNum,
                                     const std::vector<std::pair<int, int>>& gadgetUse, bool isADGetPM,
                                     bool isADRevive) {
    // Kept in a static member, so the text of the latest call remains readable after the event is
    // sent. The next call overwrites it.
    tempGadgetUseList = GadgetUseText(gadgetUse);
    Map().Clear();
    Map().Set("score", score);
    Map().Set("dropPMNum", dropPMNum);
    Map().Set("MaxPMNum", MaxPMNum);
    Map().Set("gadgetUse", tempGadgetUseList);
    Map().Set("isADGetPM", isADGetPM);
    Map().Set("isADRevive", isADRevive);
    Send("s_MaxScore_GameData");
}

// The events from here to F_Area_View_22 go out once per key, so callers may call them at every
// occasion without checking. The two TwoStep methods among them cover two events each.
void PlumoraEvent::F_Loading_1() { OncePlain("F_Loading_1"); }
// The first call sends "F_PVE1_2", the second "F_PVE2_14", and a third sends nothing.
void PlumoraEvent::F_PVE1() { TwoStep("F_PVE1_2", "F_PVE2_14"); }
void PlumoraEvent::F_EnterName_3() { OncePlain("F_EnterName_3"); }
void PlumoraEvent::F_NameEdit_4() { OncePlain("F_NameEdit_4"); }
void PlumoraEvent::F_NameEditConfirm_5() { OncePlain("F_NameEditConfirm_5"); }
void PlumoraEvent::F_QuitPVE_6() { OncePlain("F_QuitPVE_6"); }
void PlumoraEvent::F_FinishPVE_7() { OncePlain("F_FinishPVE_7"); }
void PlumoraEvent::F_Share_8() { OncePlain("F_Share_8"); }
void PlumoraEvent::F_ClickHome_9() { OncePlain("F_ClickHome_9"); }
void PlumoraEvent::GF_Home_10() { OncePlain("GF_Home_10"); }
// Works like F_PVE1: "GF_Build1_11" on the first call, "GF_Build2_13" on the second.
void PlumoraEvent::GF_Build() { TwoStep("GF_Build1_11", "GF_Build2_13"); }
void PlumoraEvent::GF_UseStar_12() { OncePlain("GF_UseStar_12"); }
void PlumoraEvent::F_DailyCheckin_15() { OncePlain("F_DailyCheckin_15"); }
void PlumoraEvent::F_DailyReceive_16() { OncePlain("F_DailyReceive_16"); }
void PlumoraEvent::F_DailyReceiveX5_17() { OncePlain("F_DailyReceiveX5_17"); }
void PlumoraEvent::F_DailyGetRewards_19() { OncePlain("F_DailyGetRewards_19"); }
void PlumoraEvent::F_DailyClose_20() { OncePlain("F_DailyClose_20"); }
void PlumoraEvent::F_Area_21() { OncePlain("F_Area_21"); }
void PlumoraEvent::F_Area_View_22() { OncePlain("F_Area_View_22"); }

// The next nine methods need both the first game and an unused key, so a call made in a later game
// sends nothing even if the event never went out.
void PlumoraEvent::s_firstset_input_name_complete() { FirstGameOncePlain("s_firstset_input_name_complete"); }
void PlumoraEvent::s_firstset_discard_fruit_count() { FirstGameOncePlain("s_firstset_discard_fruit_count"); }
void PlumoraEvent::s_firstset_retry_click_count() { FirstGameOncePlain("s_firstset_retry_click_count"); }
void PlumoraEvent::s_firstset_homepage_click_count() { FirstGameOncePlain("s_firstset_homepage_click_count"); }
void PlumoraEvent::s_firstset_normal_end_game_count() { FirstGameOncePlain("s_firstset_normal_end_game_count"); }
// Despite "avg" in the name, nothing is averaged here: the single score passed in is sent as it
// is, and only for the first call that gets through.
void PlumoraEvent::s_firstset_normal_end_avg_score(int score) {
    FirstGameOnceInt("s_firstset_normal_end_avg_score", "score", score);
}
void PlumoraEvent::s_firstset_normal_end_avg_time(int milliseconds) {
    FirstGameOnceInt("s_firstset_normal_end_avg_time", "time", milliseconds);
}
void PlumoraEvent::s_firstset_normal_end_avg_stars(int star) {
    FirstGameOnceInt("s_firstset_normal_end_avg_stars", "star", star);
}
void PlumoraEvent::s_firstset_normal_end_avg_fruit_discard(int pmCount) {
    FirstGameOnceInt("s_firstset_normal_end_avg_fruit_discard", "pmCount", pmCount);
}
// This event and the two after it have no once key, so a second purchase or revive in the first
// game is reported again.
void PlumoraEvent::s_firstset_gadget_buy() { FirstGamePlain("s_firstset_gadget_buy"); }
void PlumoraEvent::s_firstset_ad_revive() { FirstGamePlain("s_firstset_ad_revive"); }
void PlumoraEvent::s_firstset_ad_getbigpm() { FirstGamePlain("s_firstset_ad_getbigpm"); }

void PlumoraEvent::s_firstten_panelwel_btn_click(S_firstten_panelwel_btn_click_Enum behavior) {
    int count = ServicesPlayerLink::gameFirstTenEvent();
    // Limits the event to ten. A stored count of 0 sends sort 1, a count of 9 sends sort 10, and
    // from 10 on the method returns without sending.
    if (count > 9) return;
    ++count;
    // The new count is stored before the event is built, so "sort" and the stored counter agree.
    ServicesPlayerLink::gameFirstTenEvent(count);
    Map().Clear();
    // The enumerator goes out as its number, so inserting or reordering enumerators would change
    // the meaning of reported values. Append new ones at the end.
    Map().Set("behavior", static_cast<int>(behavior));
    Map().Set("sort", count);
    Send("s_firstten_panelwel_btn_click");
}

void PlumoraEvent::HomePage() { Plain("HomePage"); }
void PlumoraEvent::HomePage_Shop() { Plain("HomePage_Shop"); }
void PlumoraEvent::HomePage_GoldBar() { Plain("HomePage_GoldBar"); }
void PlumoraEvent::HomePage_Online_1() { Plain("s_HomePage_Online_1"); }
void PlumoraEvent::S_PVP_Click(std::string_view matchType) { WithText("S_PVP_Click", "type", matchType); }
void PlumoraEvent::LevelBtnClick() { Plain("LevelBtnClick"); }
void PlumoraEvent::HomePage_RankClick() { Plain("s_homepage_rankclick"); }
void PlumoraEvent::s_HomePage_MonthCardClick() { Plain("s_HomePage_MonthCardClick"); }
void PlumoraEvent::s_Area() { Plain("s_Area"); }
void PlumoraEvent::s_PAD() { Plain("s_PAD"); }
void PlumoraEvent::HomePage_BuildList() { Plain("HomePage_BuildList"); }
void PlumoraEvent::s_AreaView() { Plain("s_AreaView"); }
void PlumoraEvent::BuildList_Build() { Plain("BuildList_Build"); }
void PlumoraEvent::s_PADBuild() { Plain("s_PADBuild"); }
// The spelling "buildTskid" is the key that is actually sent; correcting it would split the data
// over two keys.
void PlumoraEvent::Build_Task(int buildTskid) { WithInt("Build_Task", "buildTskid", buildTskid); }
void PlumoraEvent::Build_Animated() { Plain("Build_Animated"); }
void PlumoraEvent::Build_GetRewards() { Plain("Build_GetRewards"); }
void PlumoraEvent::Per_Infor_Edit() { Plain("Per_Infor_Edit"); }
void PlumoraEvent::ShopPage_Normal() { Plain("ShopPage_Normal"); }
void PlumoraEvent::ShopPage_SkinPack() { Plain("ShopPage_SkinPack"); }
void PlumoraEvent::ShopPage_CloudSkin() { Plain("ShopPage_CloudSkin"); }
void PlumoraEvent::Shop_SkinPack_Purchase(std::string_view name) { WithText("Shop_SkinPack_Purchase", "name", name); }
void PlumoraEvent::Shop_SkinPack_Purchase_Succ(std::string_view name) {
    WithText("Shop_SkinPack_Purchase_Succ", "name", name);
}
void PlumoraEvent::Shop_cloud_purchase_succ(std::string_view name) {
    WithText("s_shop_cloud_purchase_succ", "name", name);
}
void PlumoraEvent::ClickSkinPage_Buy_Success() { Plain("s_SkinPage_Buy_Success"); }
void PlumoraEvent::GetDailyFreeGold() { Plain("s_get_daily_free_gold"); }
void PlumoraEvent::Shop_ADBuy_Purchase_Gold(std::string_view name) {
    WithText("Shop_ADBuy_Purchase_Gold", "name", name);
}
void PlumoraEvent::s_shop_click_buy_gold(std::string_view name) { WithText("s_shop_click_buy_gold", "name", name); }
void PlumoraEvent::Shop_ADBuy_Purchase_Succ_Gold(std::string_view name) {
    WithText("Shop_ADBuy_Purchase_Succ_Gold", "name", name);
}
void PlumoraEvent::s_shop_click_buy_energy(std::string_view name) { WithText("s_shop_click_buy_energy", "name", name); }

// The id is written to the log as well, directly after the event name: heart 3 logs
// "s_ShopBuyHeart3".
void PlumoraEvent::s_ShopBuyHeart(int heartId) {
    ZelmorDebug::LogWarning("s_ShopBuyHeart" + std::to_string(heartId));
    WithInt("s_ShopBuyHeart", "HeartID", heartId);
}

void PlumoraEvent::s_HomeHeartAdd() { Plain("s_HomeHeartAdd"); }

void PlumoraEvent::ItemAcquisitionMethod(std::string_view method, int itemid) {
    Map().Clear();
    Map().Set("method", method);
    Map().Set("itemid", itemid);
    Send("s_ItemAcquisitionMethod");
}

// Event and key share the name "Shop_SkinSet". The cloud variant below sends a different event but
// keeps this key, so the two can be told apart by event only.
void PlumoraEvent::Shop_SkinSet_NoCloud(std::string_view packName) {
    WithText("Shop_SkinSet", "Shop_SkinSet", packName);
}
void PlumoraEvent::Shop_CloudSet(std::string_view packName) { WithText("s_shop_cloudSet", "Shop_SkinSet", packName); }
void PlumoraEvent::s_dailySkinPack(std::string_view name) { WithText("s_dailySkinPack", "name", name); }

// Four integers in a row, so swapped arguments would compile without complaint. The order is gold
// received, gold spent, then the same pair for stars.
void PlumoraEvent::s_daily_Currency_Gold_Stamina_Get_Cost(int goldGet, int goldCost, int starGet, int starCost) {
    Map().Clear();
    Map().Set("goldGet", goldGet);
    Map().Set("goldCost", goldCost);
    Map().Set("starGet", starGet);
    Map().Set("starCost", starCost);
    Send("s_daily_Currency_Gold_Stamina_Get_Cost");
}

void PlumoraEvent::DailyCheckin_Show() { Plain("s_dailycheckin_show"); }
void PlumoraEvent::Daily_Receive() { Plain("Daily_Receive"); }
void PlumoraEvent::Daily_ReceiveX5() { Plain("Daily_ReceiveX5"); }
void PlumoraEvent::Daily_ReceiveX5Excitation() { Plain("Daily_ReceiveX5Excitation"); }
void PlumoraEvent::s_GameQuit(int quitLevel) { WithInt("s_GameQuit", "QuitLevel", quitLevel); }

void PlumoraEvent::s_Replay(int replayLevel) {
    ZelmorDebug::LogWarning("s_Replay" + std::to_string(replayLevel));
    WithInt("s_Replay", "ReplayLevel", replayLevel);
}

void PlumoraEvent::LevelEnterClick() { Plain("LevelEnterClick"); }
void PlumoraEvent::LevelGameStart(int level) { WithInt("LevelGameStart", "level", level); }

// Sends the remaining steps along with the level, while LevelGameStart and LevelGameFail carry the
// level alone.
void PlumoraEvent::LevelGameFinish(int level, int stepRemaining) {
    Map().Clear();
    Map().Set("level", level);
    Map().Set("stepRemaining", stepRemaining);
    Send("LevelGameFinish");
}

void PlumoraEvent::LevelWin_Show() { Plain("s_levelwin_show"); }
void PlumoraEvent::LevelGameFail(int level) { WithInt("s_LevelGameFail", "level", level); }
void PlumoraEvent::Level_Revive_Show() { Plain("s_level_revive_show"); }
void PlumoraEvent::LevelGameRevival() { Plain("s_LevelGameRevival"); }

void PlumoraEvent::Turtor_Record() { Plain("s_Turtor_Record"); }
void PlumoraEvent::Turtor_End_Record() { Plain("s_Turtor_End_Record"); }
void PlumoraEvent::S_PVP_Start() { Plain("S_PVP_Start"); }

// The flag is set as a bool and the time as an integer in milliseconds, both in one event.
void PlumoraEvent::HumanOrRobot_Online(bool isHuman, int milliseconds) {
    Map().Clear();
    Map().Set("isHuman", isHuman);
    Map().Set("time", milliseconds);
    Send("s_HumanOrRobot_Online");
}

void PlumoraEvent::PlayerShutDown_Time(int milliseconds) { WithInt("s_PlayerShutDown_Time", "time", milliseconds); }
void PlumoraEvent::Player_CreateRoomSucc() { Plain("s_Player_CreateRoomSucc"); }
void PlumoraEvent::Player_CreateRoomCancel() { Plain("s_Player_CreateRoomCancel"); }
void PlumoraEvent::Player_CreateRoomPlayed() { Plain("s_Player_CreateRoomPlayed"); }
void PlumoraEvent::Player_JoinRoomNumText() { Plain("s_Player_JoinRoomNumText"); }
void PlumoraEvent::Player_JoinRoomXJoinRoom() { Plain("s_Player_JoinRoomXJoinRoom"); }
void PlumoraEvent::Player_JoinRoomIncorrectTrigger() { Plain("s_Player_JoinRoomIncorrectTrigger"); }
void PlumoraEvent::Player_JoinRoomSucc() { Plain("s_Player_JoinRoomSucc"); }
void PlumoraEvent::S_PVP_RealStart(std::string_view matchType) { WithText("s_PVP_RealStart", "type", matchType); }
void PlumoraEvent::Single_Gadget_Use() { Plain("s_single_gadget_use"); }
void PlumoraEvent::Player_pvp_Plumora_Time(int time) { WithInt("s_Player_pvp_Plumora_Time", "time", time); }
// Losing by the line reports the time that was left, and losing by time-out reports maxlevel, so
// the two events need different keys. The matching AI events carry no parameters.
void PlumoraEvent::Player_LostByTouchLine(int timeRemaining) {
    WithInt("s_Player_LostByTouchLine", "timeRemaining", timeRemaining);
}
void PlumoraEvent::Player_LostByTimeOut(int maxlevel) { WithInt("s_Player_LostByTimeOut", "maxlevel", maxlevel); }
void PlumoraEvent::AI_LostByTouchLine() { Plain("s_AI_LostByTouchLine"); }
void PlumoraEvent::AI_LostByTimeOut() { Plain("s_AI_LostByTimeOut"); }
void PlumoraEvent::PlayerSurrender_Time(int time) { WithInt("s_PlayerSurrender_Time", "time", time); }
void PlumoraEvent::PlayerOffline() { Plain("s_PlayerOffline"); }
void PlumoraEvent::Opponent_Offline() { Plain("s_Opponent_Offline"); }

void PlumoraEvent::Player_pvp_Victory(bool isWin) {
    Map().Clear();
    Map().Set("isWin", isWin);
    Send("s_Player_pvp_Victory");
}

void PlumoraEvent::Player_PerRound_Time(int time) { WithInt("s_Player_PerRound_Time", "time", time); }
// The key here is "PMCount" with capitals, unlike "pmCount" in the first-game event; the two are
// separate keys.
void PlumoraEvent::Player_DropNum(int pmCount) { WithInt("s_Player_DropNum", "PMCount", pmCount); }

void PlumoraEvent::Combo_Record(const std::map<int, int>& comboCounts) {
    Map().Clear();
    // Always sends the five keys combo6 to combo10, with 0 for a length that did not occur;
    // lengths outside that range are left out. Counts of {5:4, 7:2, 11:1} give combo7 = 2 and 0
    // for the other four.
    for (int length = 6; length <= 10; ++length) {
        // Looked up with find because the map is const and operator[] would insert missing
        // lengths.
        auto it = comboCounts.find(length);
        Map().Set("combo" + std::to_string(length), it == comboCounts.end() ? 0 : it->second);
    }
    Send("s_Combo_Record");
}

void PlumoraEvent::Single_Gadget_Use_Win() { Plain("s_single_gadget_use_win"); }
void PlumoraEvent::PVPWin_Show() { Plain("s_pvpwin_show"); }
void PlumoraEvent::Player_Click_Coin() { Plain("s_Player_Click_Coin"); }
// The "*2" belongs to the event name and keeps it apart from the plain coin click above.
void PlumoraEvent::Player_Click_Coin_2() { Plain("s_Player_Click_Coin*2"); }
void PlumoraEvent::Player_PVP_Succssful() { Plain("s_Player_PVP_Succssful"); }
