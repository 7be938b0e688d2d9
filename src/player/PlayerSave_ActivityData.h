#pragma once
#include <string>
#include <vector>

// Saved under "playerSave_ActivityData": the daily check-in progress and the skin ids whose new-skin badge
// the player has seen.
struct PlayerSave_ActivityData {
    int dailyCheckInID = 0;   // reserved: written with its default
    int dailyCheckInNum = 0;  // days claimed in the current cycle, below the check-in table's row count
    bool dailyCheckIn_IsGetToday = false;
    bool dailyCheckIn_IsPentaGetToday = false;             // today's multiplied bonus
    std::string lastnotification_push_ComebackPackage_48;  // reserved: written with its default
    std::vector<int> redPoint_PlumoraSkins;                // in the order seen

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("dailyCheckInID", s.dailyCheckInID);
        v("dailyCheckInNum", s.dailyCheckInNum);
        v("dailyCheckIn_IsGetToday", s.dailyCheckIn_IsGetToday);
        v("dailyCheckIn_IsPentaGetToday", s.dailyCheckIn_IsPentaGetToday);
        v("lastnotification_push_ComebackPackage_48", s.lastnotification_push_ComebackPackage_48);
        v("redPoint_PlumoraSkins", s.redPoint_PlumoraSkins);
    }
};
