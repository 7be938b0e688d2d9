/*
 * Tests the clock's overrides, its conversion between civil fields and time points, and the
 * stopwatch. The clock overrides are process-wide, so the test that sets them holds a guard object
 * that clears them on leaving its scope. The stopwatch tests use real sleeps and therefore check
 * mostly lower bounds, since a sleep may last longer than asked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Stopwatch.h"

namespace {

using namespace std::chrono;

struct ClockOverrides {
    // Runs even when a failed assertion leaves the test early, so a fixed time or offset cannot
    // leak into later tests.
    ~ClockOverrides() {
        eng::Clock::SetOverride(std::nullopt);
        eng::Clock::SetUtcOffsetOverride(std::nullopt);
    }
};

TEST(Clock, OverrideFixesUtcAndLocalNow) {
    ClockOverrides restore;
    // 2024-03-10 14:59:59.250 UTC, a Sunday: one second before a 15:00 UTC day boundary.
    eng::CivilTime c{2024, 3, 10, 14, 59, 59, 250, 0};
    auto t = eng::Clock::FromCivil(c);
    eng::Clock::SetOverride(t);
    eng::Clock::SetUtcOffsetOverride(hours(9));
    EXPECT_EQ(eng::Clock::UtcNow(), t);
    EXPECT_EQ(eng::Clock::UtcOffset(), hours(9));

    eng::CivilTime utc = eng::Clock::UtcNowCivil();
    EXPECT_EQ(utc.year, 2024);
    EXPECT_EQ(utc.month, 3);
    EXPECT_EQ(utc.day, 10);
    EXPECT_EQ(utc.hour, 14);
    EXPECT_EQ(utc.second, 59);
    EXPECT_EQ(utc.millisecond, 250);
    EXPECT_EQ(utc.dayOfWeek, 0);

    // Nine hours on from 14:59:59.250 is 23:59:59.250, still the 10th; the extra second set below
    // moves local time to 00:00:00.250 on Monday the 11th.
    eng::CivilTime local = eng::Clock::LocalNowCivil();
    EXPECT_EQ(local.day, 10);
    EXPECT_EQ(local.hour, 23);
    eng::Clock::SetOverride(t + seconds(1));
    local = eng::Clock::LocalNowCivil();
    EXPECT_EQ(local.day, 11);
    EXPECT_EQ(local.hour, 0);
    EXPECT_EQ(local.dayOfWeek, 1);
    EXPECT_EQ(eng::Clock::LocalNow().time_since_epoch(), (t + seconds(1) + hours(9)).time_since_epoch());

    // With the override gone the real time is read again, which must be later than the fixed
    // moment in 2024.
    eng::Clock::SetOverride(std::nullopt);
    EXPECT_GT(eng::Clock::UtcNow(), t);
}

TEST(Clock, CivilRoundTripCoversYearsOneTo9999) {
    for (eng::CivilTime c :
         {eng::CivilTime{1, 1, 1, 0, 0, 0, 0, 1}, eng::CivilTime{1980, 1, 1, 0, 0, 0, 0, 2},
          eng::CivilTime{2000, 2, 29, 12, 30, 45, 999, 2}, eng::CivilTime{9999, 12, 31, 23, 59, 59, 999, 5}}) {
        eng::CivilTime back = eng::Clock::ToCivil(eng::Clock::FromCivil(c));
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
        EXPECT_EQ(back.hour, c.hour);
        EXPECT_EQ(back.minute, c.minute);
        EXPECT_EQ(back.second, c.second);
        EXPECT_EQ(back.millisecond, c.millisecond);
        EXPECT_EQ(back.dayOfWeek, c.dayOfWeek) << c.year;
    }
    // The weekday passed is 0 although this day was a Friday: the result depends on the date and
    // time fields alone.
    EXPECT_EQ(eng::Clock::ToUnixSeconds(eng::Clock::FromCivil({1970, 1, 2, 0, 0, 1, 500, 0})), 86401);
    // Half a second before the epoch is -0.5 s, which must round down to -1; cutting off the
    // fraction would give 0.
    EXPECT_EQ(eng::Clock::ToUnixSeconds(eng::Clock::FromCivil({1969, 12, 31, 23, 59, 59, 500, 0})), -1);
}

TEST(Stopwatch, AccumulatesOnlyWhileRunning) {
    eng::Stopwatch s;
    EXPECT_FALSE(s.IsRunning());
    EXPECT_EQ(s.ElapsedMilliseconds(), 0);
    s.Start();
    std::this_thread::sleep_for(milliseconds(5));
    s.Stop();
    int64_t stopped = s.ElapsedMilliseconds();
    EXPECT_GE(stopped, 5);
    std::this_thread::sleep_for(milliseconds(5));
    EXPECT_EQ(s.ElapsedMilliseconds(), stopped);
    EXPECT_GE(s.ElapsedSeconds(), 0.005);

    s.Start();
    std::this_thread::sleep_for(milliseconds(2));
    EXPECT_GE(s.ElapsedMilliseconds(), stopped + 2);
    s.Restart();
    EXPECT_TRUE(s.IsRunning());
    // Before the restart the total was at least stopped + 2, so a smaller value shows that the
    // accumulated time was dropped.
    EXPECT_LT(s.Elapsed(), milliseconds(stopped + 2));
    s.Reset();
    EXPECT_FALSE(s.IsRunning());
    EXPECT_EQ(s.Elapsed(), eng::Stopwatch::Clock::duration::zero());
}

}  // namespace
