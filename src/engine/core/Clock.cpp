/*
 * Reads the wall clock and converts between time points, calendar fields and Unix seconds. Local
 * time is UTC shifted by the offset in force at that moment, so both clocks share one calendar
 * conversion. Overrides for the current time and the offset live in atomics that UtcNow and
 * UtcOffsetAt check before asking the system.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <ctime>

namespace eng {
namespace {
std::atomic<bool> gHasNow{false};
std::atomic<Clock::Duration::rep> gNow{0};
std::atomic<bool> gHasOffset{false};
std::atomic<int64_t> gOffset{0};

CivilTime Civil(Clock::Duration sinceEpoch) {
    using namespace std::chrono;
    // Rounding down keeps the time of day non-negative before 1970: -1 microsecond is day -1 at
    // 23:59:59.999, not day 0 with a negative time.
    auto days = floor<std::chrono::days>(sinceEpoch);
    year_month_day ymd{sys_days(days)};
    hh_mm_ss<Clock::Duration> time(sinceEpoch - days);
    CivilTime c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    c.hour = static_cast<int>(time.hours().count());
    c.minute = static_cast<int>(time.minutes().count());
    c.second = static_cast<int>(time.seconds().count());
    c.millisecond = static_cast<int>(duration_cast<milliseconds>(time.subseconds()).count());
    c.dayOfWeek = static_cast<int>(weekday(sys_days(days)).c_encoding());
    return c;
}
}  // namespace

Clock::TimePoint Clock::UtcNow() {
    if (gHasNow.load()) return TimePoint(Duration(gNow.load()));
    return std::chrono::time_point_cast<Duration>(std::chrono::system_clock::now());
}

Clock::LocalTimePoint Clock::LocalNow() { return ToLocal(UtcNow()); }

std::chrono::seconds Clock::UtcOffsetAt(TimePoint utc) {
    if (gHasOffset.load()) return std::chrono::seconds(gOffset.load());
    auto t = static_cast<std::time_t>(ToUnixSeconds(utc));
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

CivilTime Clock::ToCivil(TimePoint utc) { return Civil(utc.time_since_epoch()); }
CivilTime Clock::ToCivil(LocalTimePoint local) { return Civil(local.time_since_epoch()); }

Clock::TimePoint Clock::FromCivil(const CivilTime& c) {
    using namespace std::chrono;
    // The month must be 1 to 12; a day past the month's end rolls over, so 30 February 2023
    // becomes 2 March.
    sys_days days{year(c.year) / month(static_cast<unsigned>(c.month)) / day(static_cast<unsigned>(c.day))};
    return TimePoint(days) + hours(c.hour) + minutes(c.minute) + seconds(c.second) + milliseconds(c.millisecond);
}

int64_t Clock::ToUnixSeconds(TimePoint utc) {
    return std::chrono::floor<std::chrono::seconds>(utc.time_since_epoch()).count();
}

void Clock::SetOverride(std::optional<TimePoint> now) {
    // The value goes in before the flag, so a reader that sees a newly set flag does not pick up
    // the old value.
    if (now) gNow.store(now->time_since_epoch().count());
    gHasNow.store(now.has_value());
}

void Clock::SetUtcOffsetOverride(std::optional<std::chrono::seconds> offset) {
    if (offset) gOffset.store(offset->count());
    gHasOffset.store(offset.has_value());
}

}  // namespace eng
