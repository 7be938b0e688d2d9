/*
 * Maps each request kind to a fixed text equal to its enumerator's name, with one switch per enum.
 * The results point to string literals, so they stay valid for the whole run and callers must not
 * free them.
 */
#include "ranking/RankRequestType.h"

const char* RankRequestTypeName(RankRequestType type) {
    switch (type) {
        case RankRequestType::PersonalRank:
            return "PersonalRank";
        case RankRequestType::DailyWithAllServer:
            return "DailyWithAllServer";
        case RankRequestType::MonthWithAllServer:
            return "MonthWithAllServer";
        case RankRequestType::HistoryBestWithAllServer:
            return "HistoryBestWithAllServer";
        case RankRequestType::IntegralWithAllServer:
            return "IntegralWithAllServer";
    }
    // Reached for a value outside the enum, such as a cast 9. With no default case, compilers can
    // warn when a new kind has no text.
    return "Unknown";
}

const char* SeasonWeekRankRequestTypeName(SeasonWeekRankRequestType type) {
    switch (type) {
        case SeasonWeekRankRequestType::SeasonWeek_Integral:
            return "SeasonWeek_Integral";
        case SeasonWeekRankRequestType::SeasonWeek_Score:
            return "SeasonWeek_Score";
        case SeasonWeekRankRequestType::SeasonHistory_Score:
            return "SeasonHistory_Score";
        case SeasonWeekRankRequestType::SeasonHistory_Integral:
            return "SeasonHistory_Integral";
    }
    return "Unknown";
}
