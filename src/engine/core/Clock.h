#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace eng {

// A calendar reading of a time point; on the local clock it is the wall time of this machine's zone.
struct CivilTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday
};

// Wall-clock time for time stamps and day boundaries (not for measuring intervals: see Stopwatch).
// Tests pin "now" and the local zone's offset so that boundaries can be checked on any machine.
// Thread-safe.
class Clock {
public:
    // Microseconds, so that every calendar year from 1 to 9999 is representable.
    using Duration = std::chrono::microseconds;
    using TimePoint = std::chrono::sys_time<Duration>;
    using LocalTimePoint = std::chrono::local_time<Duration>;

    static TimePoint UtcNow();
    // The local wall time as a time point; its count since the epoch is "seconds since 1970-01-01 00:00 local".
    static LocalTimePoint LocalNow();
    static CivilTime UtcNowCivil() { return ToCivil(UtcNow()); }
    static CivilTime LocalNowCivil() { return ToCivil(LocalNow()); }

    // Local minus UTC, now and at a given moment (daylight saving makes them differ).
    static std::chrono::seconds UtcOffset() { return UtcOffsetAt(UtcNow()); }
    static std::chrono::seconds UtcOffsetAt(TimePoint utc);
    static LocalTimePoint ToLocal(TimePoint utc) { return LocalTimePoint((utc + UtcOffsetAt(utc)).time_since_epoch()); }

    static CivilTime ToCivil(TimePoint utc);
    static CivilTime ToCivil(LocalTimePoint local);
    static TimePoint FromCivil(const CivilTime& utc);  // dayOfWeek is ignored
    static int64_t ToUnixSeconds(TimePoint utc);

    // A fixed "now" for tests; none restores the system clock.
    static void SetOverride(std::optional<TimePoint> now);
    // A fixed local offset for tests; none restores the machine's zone.
    static void SetUtcOffsetOverride(std::optional<std::chrono::seconds> offset);
};

}  // namespace eng
