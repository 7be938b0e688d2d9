/*
 * Shifts the UTC reading into the UTC+9 calendar to find a week or month start, then shifts back
 * so the result compares with UTC.
 */
#include "player/RefreshBoundary.h"

SaveDateTime RefreshBoundary::NextDaily(eng::Clock::TimePoint utcNow) {
    SaveDateTime now = SaveDateTime::FromUtc(utcNow);
    SaveDateTime boundary = now.Date() + kDailyHourUtc;
    if (now >= boundary) boundary = boundary.AddDays(1);
    return boundary;
}

SaveDateTime RefreshBoundary::NextWeekly(eng::Clock::TimePoint utcNow) {
    SaveDateTime t = SaveDateTime::FromUtc(utcNow) + kCalendarOffset;
    int d = t.Civil().dayOfWeek;  // Sunday 0
    // Wednesday (3) adds 5 days and Sunday 1; Monday adds 0, a midnight already reached, so the
    // next line moves on a week.
    SaveDateTime candidate = t.Date().AddDays((8 - d) % 7);
    if (t >= candidate) candidate = candidate.AddDays(7);
    return candidate - kCalendarOffset;
}

SaveDateTime RefreshBoundary::NextMonthly(eng::Clock::TimePoint utcNow) {
    eng::CivilTime t = (SaveDateTime::FromUtc(utcNow) + kCalendarOffset).Civil();
    int year = t.month == 12 ? t.year + 1 : t.year;
    int month = t.month == 12 ? 1 : t.month + 1;
    return SaveDateTime::FromCivil(year, month, 1) - kCalendarOffset;
}
