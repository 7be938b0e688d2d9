#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The weekly seasons: a season starts every Monday 00:00 UTC+9 (Sunday 15:00 UTC), the week boundary of the
// game's own reset clock. Seasons are numbered from 1, the week that began on Monday 1 January 2024 (UTC+9);
// their keys are "season_<n>_score" and "season_<n>_integral", which the game's season window shows as
// "Season<n>".
class SeasonCalendar {
public:
    static constexpr int64_t kWeekSeconds = 7 * 24 * 3600;
    // 2023-12-31 15:00:00 UTC, Monday 2024-01-01 00:00 in UTC+9.
    static constexpr int64_t kFirstSeasonStart = 1704034800;
    // Past seasons a board lists at most (the newest ones).
    static constexpr int kPastSeasonsListed = 12;

    // The season running at `unixSeconds`; 1 for any moment before the first one.
    static int64_t Number(int64_t unixSeconds);
    // Unix seconds at which season `number` starts.
    static int64_t Start(int64_t number);
    static std::string Key(int64_t number, bool score);
    // The season number of a key made by Key; 0 for any other text.
    static int64_t NumberOf(const std::string& key);
};
