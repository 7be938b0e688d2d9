#pragma once
#include <chrono>

#include "engine/core/Clock.h"
#include "player/SaveDateTime.h"

// The game's reset boundaries, all midnights of the UTC+9 calendar and returned as UTC readings: the day
// starts at 15:00 UTC, the week on Monday 00:00 UTC+9, the month on the 1st at 00:00 UTC+9.
class RefreshBoundary {
public:
    static constexpr std::chrono::hours kDailyHourUtc{15};
    static constexpr std::chrono::hours kCalendarOffset{9};

    // Today's 15:00:00 UTC, or tomorrow's when now is at or after it.
    static SaveDateTime NextDaily(eng::Clock::TimePoint utcNow);
    // The first Monday 00:00 UTC+9 strictly after now.
    static SaveDateTime NextWeekly(eng::Clock::TimePoint utcNow);
    // The 1st of the month after now's UTC+9 month, 00:00 UTC+9.
    static SaveDateTime NextMonthly(eng::Clock::TimePoint utcNow);

    static bool IsDue(eng::Clock::TimePoint utcNow, const SaveDateTime& boundary) { return utcNow >= boundary.AsUtc(); }
};
