/*
 * Keeps board and season request kinds in two scoped enums. Both count from 0, so the type, not
 * the number, tells DailyWithAllServer (1) from SeasonWeek_Score (1).
 */
#pragma once

// Board kinds of ZelmorRankHelper::GetRankData.
enum class RankRequestType {
    PersonalRank = 0,
    DailyWithAllServer = 1,
    MonthWithAllServer = 2,
    HistoryBestWithAllServer = 3,
    IntegralWithAllServer = 4,
};

// Season data kinds of ZelmorRankHelper::GetSeasonWeekRankData.
enum class SeasonWeekRankRequestType {
    SeasonWeek_Integral = 0,
    SeasonWeek_Score = 1,
    SeasonHistory_Score = 2,
    SeasonHistory_Integral = 3,
};

const char* RankRequestTypeName(RankRequestType type);
const char* SeasonWeekRankRequestTypeName(SeasonWeekRankRequestType type);
