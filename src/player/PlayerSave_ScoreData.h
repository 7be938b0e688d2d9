/*
 * A plain record of three reset boundaries, three personal score lists and the best ranks, which
 * PlayerSave_ScoreManager fills and resets. The weekly period has only a boundary, with no list or
 * rank. Fields hands every member with its text name to a visitor.
 */
#pragma once
#include <string>
#include <vector>

#include "player/SaveDateTime.h"

// Saved under "playerData". Boundaries are UTC readings; score lists hold decimal texts, best first.
struct PlayerSave_ScoreData {
    // Far in the past, so a new record's boundaries have already gone by when first compared with
    // the clock.
    SaveDateTime nextRefeshRankTime_Daily_Personal_UTC = SaveDateTime::FromCivil(1980, 1, 1);
    SaveDateTime nextRefeshRankTime_Weekly_Personal_UTC_Fix = SaveDateTime::FromCivil(1980, 1, 1);
    SaveDateTime nextRefeshRankTime_Month_Personal_UTC_Fix = SaveDateTime::FromCivil(1980, 1, 1);
    std::vector<std::string> rankData_Daily_Personal;
    std::vector<std::string> rankData_Month_Personal;
    std::vector<std::string> rankData_All_Personal;
    int rankNum_Daily = -1;  // -1: none
    int rankNum_Month = -1;
    int rankNum_History = -1;

    // S is deduced, so one list serves const and mutable records.
    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("nextRefeshRankTime_Daily_Personal_UTC", s.nextRefeshRankTime_Daily_Personal_UTC);
        v("nextRefeshRankTime_Weekly_Personal_UTC_Fix", s.nextRefeshRankTime_Weekly_Personal_UTC_Fix);
        v("nextRefeshRankTime_Month_Personal_UTC_Fix", s.nextRefeshRankTime_Month_Personal_UTC_Fix);
        v("rankData_Daily_Personal", s.rankData_Daily_Personal);
        v("rankData_Month_Personal", s.rankData_Month_Personal);
        v("rankData_All_Personal", s.rankData_All_Personal);
        v("rankNum_Daily", s.rankNum_Daily);
        v("rankNum_Month", s.rankNum_Month);
        v("rankNum_History", s.rankNum_History);
    }
};
