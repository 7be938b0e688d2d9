/*
 * Holds the player's progress, currencies, owned skins, items and avatars as plain values, with
 * one visitor function that hands the members to a callable together with their saved names. The
 * manager changes these members in place and keeps pointers into several of the lists, so the
 * container types matter as much as the values.
 */
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "player/BuildingAreaSaveData.h"
#include "player/NorAvatarSaveData.h"
#include "player/SaveDateTime.h"
#include "player/SaveGroups.h"

// The main saved record of the player, under "playerSave_PlayerData". The field order is the saved member
// order; the defaults are those of a fresh install.
struct PlayerSave_PlayerData {
    int skin_UIID = 0;
    bool isScoreFiltering = false;
    int gameRounds = 0;
    int gold_TodayADGold_Remaining = 5;
    int gold = 10;
    int star = 1;
    // A deque, because the manager's indexes keep pointers to its elements: appending a group
    // leaves the existing ones where they are, whereas a growing vector would move them and leave
    // those pointers dangling.
    std::deque<PlumoraSkinSave_Group> plumoraSkinDatas;
    std::deque<PlumoraSkinPackSave_Group> plumoraSkinPackDatas;
    int matchCount = 0;
    int matchWin = 0;
    bool isPVP = true;
    bool isShowAdmobAds = true;
    std::vector<PvpResultSendCached> mPvpResultSendCachedList;
    bool isNeedPVPInstruction = true;
    // The manager's GetItem hands out references to these entries, so appending a new id must not
    // move the old ones.
    std::deque<ItemSave> gadgetSaves;                          // every item the player has held, one entry per id
    std::vector<int> gadgetEquiped_PVP;                        // oldest first
    std::optional<BuildingAreaSaveData> buildingAreaSaveData;  // made (and saved) on first access through the manager
    bool isNeedGuideBuild = true;
    int currentGuidBuildStep = 0;
    // Indexed by pointer like the skin groups, so the same rule on growth applies.
    std::deque<NorAvatarSaveData_Group> norAvatarSaveData_Groups;
    std::uint32_t fruitsMergedNum = 0;
    int pmMergeNum = 0;
    SaveDateTime firstPlayTime = SaveDateTime::LocalNow();  // local clock; the moment the record was made
    int stamina = 5;
    std::string beginStaminaRecoverTime;  // Unix seconds as decimal text
    std::string infiniteStaminaTime;      // Unix seconds as decimal text
    int StaminaAdRemainCount = 1;
    int InfiniteStaminaAdRemainCount = 1;
    std::string nowSeason_Score;
    std::vector<std::string> participatedSeasons_Score;
    std::string nowSeason_Integral;
    std::vector<std::string> participatedSeasons_Integral;
    std::vector<std::string> dailyFree_Gold;
    // Raised by one at each daily refresh, so it is 1 after the first. The manager sends its
    // fuller daily report from 2 on, or earlier once two full days have passed since
    // firstPlayTime.
    int gameDayCount = 0;
    // Taken over from gameRounds at start-up while it is still 0.
    int gamesetCount_MainGame = 0;
    // Start-up moves this from 0 to 10 once gameRounds is above 4.
    int gameFirstTenEvent = 0;
    std::string monthCard_ActiveTime_Cal;  // a UTC time in round-trip text form
    bool monthCard_DailyRewardClaimed = false;
    bool monthCard_DailyTipReward = false;
    bool dailyRankRedpoint = false;
    // These four totals run from one full daily report to the next, which sends them and sets them
    // back to 0; a daily refresh without that report leaves them adding up.
    int goldGet_Daily = 0;
    int goldCost_Daily = 0;
    int starGet_Daily = 0;
    int starCost_Daily = 0;
    bool IsNorGameAD = false;
    int NorGameADCount = 1;
    int NorGameADTime = 180;
    bool IsGameEndAD = true;
    int DailyCheckinMul_OL = 5;
    int PVPLoseSub_OL = 1;
    float PMMergeTipTime_OL = 6.0f;
    std::string DailyCheckInConfigJson;

    // S is deduced as const or non-const, so one list can serve both a visitor that reads the
    // record and one that fills it. Changing a string breaks the match with records stored under
    // the old name.
    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("skin_UIID", s.skin_UIID);
        v("isScoreFiltering", s.isScoreFiltering);
        v("gameRounds", s.gameRounds);
        v("gold_TodayADGold_Remaining", s.gold_TodayADGold_Remaining);
        v("gold", s.gold);
        v("star", s.star);
        v("plumoraSkinDatas", s.plumoraSkinDatas);
        v("plumoraSkinPackDatas", s.plumoraSkinPackDatas);
        v("matchCount", s.matchCount);
        v("matchWin", s.matchWin);
        v("isPVP", s.isPVP);
        v("isShowAdmobAds", s.isShowAdmobAds);
        v("mPvpResultSendCachedList", s.mPvpResultSendCachedList);
        v("isNeedPVPInstruction", s.isNeedPVPInstruction);
        v("gadgetSaves", s.gadgetSaves);
        v("gadgetEquiped_PVP", s.gadgetEquiped_PVP);
        v("buildingAreaSaveData", s.buildingAreaSaveData);
        v("isNeedGuideBuild", s.isNeedGuideBuild);
        v("currentGuidBuildStep", s.currentGuidBuildStep);
        v("norAvatarSaveData_Groups", s.norAvatarSaveData_Groups);
        v("fruitsMergedNum", s.fruitsMergedNum);
        v("pmMergeNum", s.pmMergeNum);
        v("firstPlayTime", s.firstPlayTime);
        v("stamina", s.stamina);
        v("beginStaminaRecoverTime", s.beginStaminaRecoverTime);
        v("infiniteStaminaTime", s.infiniteStaminaTime);
        v("StaminaAdRemainCount", s.StaminaAdRemainCount);
        v("InfiniteStaminaAdRemainCount", s.InfiniteStaminaAdRemainCount);
        v("nowSeason_Score", s.nowSeason_Score);
        v("participatedSeasons_Score", s.participatedSeasons_Score);
        v("nowSeason_Integral", s.nowSeason_Integral);
        v("participatedSeasons_Integral", s.participatedSeasons_Integral);
        v("dailyFree_Gold", s.dailyFree_Gold);
        v("gameDayCount", s.gameDayCount);
        v("gamesetCount_MainGame", s.gamesetCount_MainGame);
        v("gameFirstTenEvent", s.gameFirstTenEvent);
        v("monthCard_ActiveTime_Cal", s.monthCard_ActiveTime_Cal);
        v("monthCard_DailyRewardClaimed", s.monthCard_DailyRewardClaimed);
        v("monthCard_DailyTipReward", s.monthCard_DailyTipReward);
        v("dailyRankRedpoint", s.dailyRankRedpoint);
        v("goldGet_Daily", s.goldGet_Daily);
        v("goldCost_Daily", s.goldCost_Daily);
        v("starGet_Daily", s.starGet_Daily);
        v("starCost_Daily", s.starCost_Daily);
        v("IsNorGameAD", s.IsNorGameAD);
        v("NorGameADCount", s.NorGameADCount);
        v("NorGameADTime", s.NorGameADTime);
        v("IsGameEndAD", s.IsGameEndAD);
        v("DailyCheckinMul_OL", s.DailyCheckinMul_OL);
        v("PVPLoseSub_OL", s.PVPLoseSub_OL);
        v("PMMergeTipTime_OL", s.PMMergeTipTime_OL);
        v("DailyCheckInConfigJson", s.DailyCheckInConfigJson);
    }
};
