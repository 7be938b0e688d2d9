#pragma once
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "player/GlobalDataManager.h"
#include "services/AnalyticsParams.h"
#include "services/S_firstten_panelwel_btn_click_Enum.h"

// The gameplay and interface analytics vocabulary: one sender per event. A sender checks its rule first
// ("once": the first time on this install; "first game": only during the player's first classic game),
// and only then clears the shared map, fills it in order and hands it to AnalyticsSDKManager::SendEvent.
// Callers pass plain values and never build maps. Main thread only.
class PlumoraEvent {
public:
    static inline AnalyticsParams eventDic;
    static inline std::string tempGadgetUseList;

    static void GameStart(PMGameMode mode);
    static void GameFinish(PMGameMode mode, float seconds);
    static void RetryClick(PMGameMode mode);
    static void ReturnClick(PMGameMode mode);
    static void GamePage_Gadget_Click(PMGameMode mode, std::string_view propId);
    static void GamePage_Gadget_Use(PMGameMode mode, std::string_view propId);

    static void GamePage_Line();
    static void PVEAlive_Show();
    static void GamePage_Revival();
    static void Get_A_HighLevelPM_Show();
    static void GamePage_UnlockFruits();
    static void GameItemBuy_Gold(std::string_view name);
    static void GameItemBuy_AD(std::string_view name);
    static void GameItemBuy_Succ(std::string_view name);
    // All four go out as texts; the time as a time span ("hh:mm:ss.fffffff").
    static void AntiCheck(std::string_view useID, int score, int mergeCount, std::chrono::microseconds time);
    static void Pve_Game_Finish_Star(int num);
    // gadgetUse: gadget id -> uses, in the map's order.
    static void MaxScore_GameData(int score, int dropPMNum, int MaxPMNum,
                                  const std::vector<std::pair<int, int>>& gadgetUse, bool isADGetPM, bool isADRevive);

    static void F_Loading_1();
    static void F_PVE1();  // "F_PVE1_2", then "F_PVE2_14", then nothing
    static void F_EnterName_3();
    static void F_NameEdit_4();
    static void F_NameEditConfirm_5();
    static void F_QuitPVE_6();
    static void F_FinishPVE_7();
    static void F_Share_8();
    static void F_ClickHome_9();
    static void GF_Home_10();
    static void GF_Build();  // "GF_Build1_11", then "GF_Build2_13", then nothing
    static void GF_UseStar_12();
    static void F_DailyCheckin_15();
    static void F_DailyReceive_16();
    static void F_DailyReceiveX5_17();
    static void F_DailyGetRewards_19();
    static void F_DailyClose_20();
    static void F_Area_21();
    static void F_Area_View_22();

    static void s_firstset_input_name_complete();
    static void s_firstset_discard_fruit_count();
    static void s_firstset_retry_click_count();
    static void s_firstset_homepage_click_count();
    static void s_firstset_normal_end_game_count();
    static void s_firstset_normal_end_avg_score(int score);
    static void s_firstset_normal_end_avg_time(int milliseconds);
    static void s_firstset_normal_end_avg_stars(int star);
    static void s_firstset_normal_end_avg_fruit_discard(int pmCount);
    static void s_firstset_gadget_buy();
    static void s_firstset_ad_revive();
    static void s_firstset_ad_getbigpm();
    // The first ten presses of the listed home-window buttons, numbered 1 to 10.
    static void s_firstten_panelwel_btn_click(S_firstten_panelwel_btn_click_Enum behavior);

    static void HomePage();
    static void HomePage_Shop();
    static void HomePage_GoldBar();
    static void HomePage_Online_1();
    static void S_PVP_Click(std::string_view matchType);
    static void LevelBtnClick();
    static void HomePage_RankClick();
    static void s_HomePage_MonthCardClick();
    static void s_Area();
    static void s_PAD();
    static void HomePage_BuildList();
    static void s_AreaView();
    static void BuildList_Build();
    static void s_PADBuild();
    static void Build_Task(int buildTskid);
    static void Build_Animated();
    static void Build_GetRewards();
    static void Per_Infor_Edit();
    static void ShopPage_Normal();
    static void ShopPage_SkinPack();
    static void ShopPage_CloudSkin();
    static void Shop_SkinPack_Purchase(std::string_view name);
    static void Shop_SkinPack_Purchase_Succ(std::string_view name);
    static void Shop_cloud_purchase_succ(std::string_view name);
    static void ClickSkinPage_Buy_Success();
    static void GetDailyFreeGold();
    static void Shop_ADBuy_Purchase_Gold(std::string_view name);
    static void s_shop_click_buy_gold(std::string_view name);
    static void Shop_ADBuy_Purchase_Succ_Gold(std::string_view name);
    static void s_shop_click_buy_energy(std::string_view name);
    static void s_ShopBuyHeart(int heartId);
    static void s_HomeHeartAdd();

    // method: the acquisition method's member name ("Null", "GiftBag", "Daily", "GoldBuy", "ADBuy", "Build").
    static void ItemAcquisitionMethod(std::string_view method, int itemid);
    static void Shop_SkinSet_NoCloud(std::string_view packName);
    static void Shop_CloudSet(std::string_view packName);
    static void s_dailySkinPack(std::string_view name);
    static void s_daily_Currency_Gold_Stamina_Get_Cost(int goldGet, int goldCost, int starGet, int starCost);
    static void DailyCheckin_Show();
    static void Daily_Receive();
    static void Daily_ReceiveX5();
    static void Daily_ReceiveX5Excitation();
    static void s_GameQuit(int quitLevel);
    static void s_Replay(int replayLevel);

    static void LevelEnterClick();
    static void LevelGameStart(int level);
    static void LevelGameFinish(int level, int stepRemaining);
    static void LevelWin_Show();
    static void LevelGameFail(int level);
    static void Level_Revive_Show();
    static void LevelGameRevival();

    static void Turtor_Record();
    static void Turtor_End_Record();
    static void S_PVP_Start();
    static void HumanOrRobot_Online(bool isHuman, int milliseconds);
    static void PlayerShutDown_Time(int milliseconds);
    static void Player_CreateRoomSucc();
    static void Player_CreateRoomCancel();
    static void Player_CreateRoomPlayed();
    static void Player_JoinRoomNumText();
    static void Player_JoinRoomXJoinRoom();
    static void Player_JoinRoomIncorrectTrigger();
    static void Player_JoinRoomSucc();
    // matchType: "Random", "CreateRoom" or "JoinRoom".
    static void S_PVP_RealStart(std::string_view matchType);
    static void Single_Gadget_Use();
    static void Player_pvp_Plumora_Time(int time);
    static void Player_LostByTouchLine(int timeRemaining);
    static void Player_LostByTimeOut(int maxlevel);
    static void AI_LostByTouchLine();
    static void AI_LostByTimeOut();
    static void PlayerSurrender_Time(int time);
    static void PlayerOffline();
    static void Opponent_Offline();
    static void Player_pvp_Victory(bool isWin);
    static void Player_PerRound_Time(int time);
    static void Player_DropNum(int pmCount);
    // comboCounts: combo length -> how many; lengths 6 to 10 are sent, 0 when absent.
    static void Combo_Record(const std::map<int, int>& comboCounts);
    static void Single_Gadget_Use_Win();
    static void PVPWin_Show();
    static void Player_Click_Coin();
    static void Player_Click_Coin_2();
    static void Player_PVP_Succssful();

    // "[-][d.]hh:mm:ss[.fffffff]", the constant form of a time span.
    static std::string TimeSpanText(std::chrono::microseconds time);
    // "{1,2}{3,1}" for {1: 2, 3: 1}; "" for none.
    static std::string GadgetUseText(const std::vector<std::pair<int, int>>& gadgetUse);
};
