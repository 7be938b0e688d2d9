#pragma once
#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

// A date-time as the saved records hold it: a calendar reading without a zone ("MM/dd/yyyy HH:mm:ss" in the
// text form). A reading taken from the UTC clock is compared with the UTC clock, one taken from the local
// clock with the local clock. Covers years 1 to 9999; the default is the smallest, 01/01/0001 00:00:00.
class SaveDateTime {
public:
    using Duration = eng::Clock::Duration;

    constexpr SaveDateTime() = default;

    // Fields out of range are the caller's mistake; see Parse for outside text.
    static SaveDateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static SaveDateTime FromUtc(eng::Clock::TimePoint utc) { return SaveDateTime(utc.time_since_epoch()); }
    static SaveDateTime FromLocal(eng::Clock::LocalTimePoint local) { return SaveDateTime(local.time_since_epoch()); }
    static SaveDateTime UtcNow() { return FromUtc(eng::Clock::UtcNow()); }
    static SaveDateTime LocalNow() { return FromLocal(eng::Clock::LocalNow()); }

    // The reading taken as a UTC moment, or as a wall time of the local zone.
    eng::Clock::TimePoint AsUtc() const { return eng::Clock::TimePoint(sinceEpoch_); }
    eng::Clock::LocalTimePoint AsLocal() const { return eng::Clock::LocalTimePoint(sinceEpoch_); }
    eng::CivilTime Civil() const { return eng::Clock::ToCivil(AsUtc()); }

    // "MM/dd/yyyy HH:mm:ss"; the fraction of a second is dropped.
    std::string ToText() const;
    // The same text into `buffer` (kTextCapacity chars, no terminator needed); returns its end.
    static constexpr int kTextCapacity = 32;
    char* WriteText(char* buffer) const;
    // The text form above (one- or two-digit fields), or ISO 8601 "yyyy-MM-ddTHH:mm:ss[.fff][Z|+hh:mm]"
    // whose zone suffix is ignored. None for anything else or an impossible date.
    static std::optional<SaveDateTime> Parse(std::string_view text);

    SaveDateTime operator+(Duration d) const { return SaveDateTime(sinceEpoch_ + d); }
    SaveDateTime operator-(Duration d) const { return SaveDateTime(sinceEpoch_ - d); }
    Duration operator-(const SaveDateTime& other) const { return sinceEpoch_ - other.sinceEpoch_; }
    SaveDateTime AddDays(int days) const { return *this + std::chrono::days(days); }
    // Midnight of the same date.
    SaveDateTime Date() const;
    auto operator<=>(const SaveDateTime&) const = default;

private:
    static constexpr Duration kMin =
        std::chrono::duration_cast<Duration>(std::chrono::sys_days{std::chrono::year{1} / 1 / 1}.time_since_epoch());
    constexpr explicit SaveDateTime(Duration sinceEpoch) : sinceEpoch_(sinceEpoch) {}

    Duration sinceEpoch_ = kMin;  // the reading as if it were UTC, from 1970-01-01 00:00:00
};
