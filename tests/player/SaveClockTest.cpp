/*
 * Checks when refreshes fall due and how a saved record is loaded, kept and rewritten. The first
 * test compares computed boundaries with a table of moments. The slot tests write raw text into
 * the store and watch what a SaveSlot makes of it. The start-up tests combine both: each simulated
 * start compares the clock with the stored boundary, raises at most one daily event and stores the
 * next boundary.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "player/PlayerSaveHelper.h"
#include "player/RefreshBoundary.h"
#include "player/SaveSlot.h"

namespace {

using playertest::Utc;

// Boundaries lie at 15:00 UTC, which is midnight in UTC+9: daily, on Sundays, and on the last day
// of the month. The result is strictly later than now, so 15:00:00 exactly already gives the next
// day. The month is the one in UTC+9: 31 January 2024 16:00 UTC is 1 February there, hence 29
// February.
TEST(RefreshBoundary, DailyWeeklyAndMonthlyTable) {
    struct Case {
        const char* name;
        eng::Clock::TimePoint now;
        SaveDateTime daily, weekly, monthly;
    };
    auto D = [](int y, int mo, int d, int h) { return SaveDateTime::FromCivil(y, mo, d, h); };
    // 2024-03-03 is a Sunday.
    const Case cases[] = {
        {"just before the daily hour", Utc(2024, 3, 5, 14, 59, 59), D(2024, 3, 5, 15), D(2024, 3, 10, 15),
         D(2024, 3, 31, 15)},
        {"at the daily hour", Utc(2024, 3, 5, 15, 0, 0), D(2024, 3, 6, 15), D(2024, 3, 10, 15), D(2024, 3, 31, 15)},
        {"Sunday 14:59:59", Utc(2024, 3, 3, 14, 59, 59), D(2024, 3, 3, 15), D(2024, 3, 3, 15), D(2024, 3, 31, 15)},
        {"Sunday 15:00:00", Utc(2024, 3, 3, 15, 0, 0), D(2024, 3, 4, 15), D(2024, 3, 10, 15), D(2024, 3, 31, 15)},
        {"31 January 16:00 in a leap year", Utc(2024, 1, 31, 16, 0, 0), D(2024, 2, 1, 15), D(2024, 2, 4, 15),
         D(2024, 2, 29, 15)},
        {"31 January 16:00 in a common year", Utc(2023, 1, 31, 16, 0, 0), D(2023, 2, 1, 15), D(2023, 2, 5, 15),
         D(2023, 2, 28, 15)},
        {"last evening of a year", Utc(2024, 12, 31, 15, 30, 0), D(2025, 1, 1, 15), D(2025, 1, 5, 15),
         D(2025, 1, 31, 15)},
        {"a minute before the month turns in UTC+9", Utc(2024, 3, 31, 14, 59, 0), D(2024, 3, 31, 15),
         D(2024, 3, 31, 15), D(2024, 3, 31, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing texts makes a failure print readable dates.
        EXPECT_EQ(RefreshBoundary::NextDaily(c.now).ToText(), c.daily.ToText());
        EXPECT_EQ(RefreshBoundary::NextWeekly(c.now).ToText(), c.weekly.ToText());
        EXPECT_EQ(RefreshBoundary::NextMonthly(c.now).ToText(), c.monthly.ToText());
    }
}

// The smallest record a slot can hold. Fields hands each member's name and reference to a visitor,
// and S may be const or not, so one list can serve both reading and writing.
struct Counter {
    int n = 0;
    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("n", s.n);
    }
};

class SaveSlotTest : public playertest::PlayerTest {};

// Constructing a slot reads nothing; the first Data() call does. Save writes the record from
// memory, so both the unknown member "old" and the 99 written from outside are gone afterwards.
TEST_F(SaveSlotTest, LoadsLazilyOnceAndWritesTheWholeRecord) {
    store().SetString("slot", R"({"n":4,"old":true})");
    SaveSlot<Counter> slot("slot");
    EXPECT_FALSE(slot.IsLoaded());
    EXPECT_EQ(slot.Data().n, 4);
    store().SetString("slot", R"({"n":99})");
    EXPECT_EQ(slot.Data().n, 4) << "never re-read while the process runs";
    slot.Data().n = 5;
    slot.Save();
    EXPECT_EQ(store().GetString("slot"), R"({"n":5})");
    // An unknown member is dropped without a log line.
    EXPECT_TRUE(logs.empty());
}

TEST_F(SaveSlotTest, AnUnreadableRecordIsKeptAsideAndTheDefaultsUsed) {
    store().SetString("slot", "{not json");
    SaveSlot<Counter> slot("slot");
    EXPECT_EQ(slot.Data().n, 0);
    EXPECT_EQ(store().GetString("slot.corrupt"), "{not json");
    EXPECT_TRUE(Logged("slot.corrupt"));
    slot.Data().n = 1;
    slot.Save();
    EXPECT_EQ(store().GetString("slot"), R"({"n":1})");
    EXPECT_EQ(store().GetString("slot.corrupt"), "{not json") << "the bad text survives the next save";

    // A second bad text later goes to a second copy; the same text again is not copied twice.
    store().SetString("slot", "[]");
    // A new slot object is needed because the first one does not read its key again. "[]" is valid
    // JSON but not an object, so it counts as unreadable too, and it takes the suffix .2 because
    // .corrupt holds a different text.
    SaveSlot<Counter> again("slot");
    again.Data();
    EXPECT_EQ(store().GetString("slot.corrupt.2"), "[]");
    SaveSlot<Counter> third("slot");
    third.Data();
    EXPECT_FALSE(store().HasKey("slot.corrupt.3"));
}

// One misfit member is enough to have the whole original text copied, since the next Save would
// overwrite the value that was not loaded.
TEST_F(SaveSlotTest, AMemberThatDoesNotFitKeepsItsDefaultAndTheTextIsKeptAside) {
    store().SetString("slot", R"({"n":"seven"})");
    SaveSlot<Counter> slot("slot");
    EXPECT_EQ(slot.Data().n, 0);
    EXPECT_EQ(store().GetString("slot.corrupt"), R"({"n":"seven"})");
    EXPECT_TRUE(Logged("n"));
}

class StartUpClockTest : public playertest::PlayerTest {
protected:
    // One start of the game at the given UTC time; the number of daily events it raised.
    int StartAt(eng::Clock::TimePoint now) {
        // The restart comes before Instance(), so the helper is a new one that has to take its
        // boundary from the reopened store.
        Restart();
        SetNow(now);
        int fired = 0;
        auto* helper = PlayerSaveHelper::Instance();
        // Subscribed before the check runs, because the event is raised inside
        // RefreshAndSentAction.
        auto sub = helper->onRefresh_Daily.Subscribe([&] { ++fired; });
        helper->RefreshAndSentAction();
        return fired;
    }
    std::string Stored() { return store().GetString(PlayerSaveHelper::kKey); }
};

// The comparison is inclusive: a start at 15:00:00 fires, one at 14:59:59 does not. Missed
// boundaries are not made up for: seven pass between 6 March 15:00 and 13 March 09:00, yet one
// event is raised.
TEST_F(StartUpClockTest, FiresOncePerBoundaryAndStoresTheNextOne) {
    EXPECT_EQ(StartAt(Utc(2024, 3, 5, 14, 59, 59)), 1) << "a fresh install passes the 1980 boundary";
    EXPECT_EQ(Stored(), R"({"refresh_Daily":"03/05/2024 15:00:00"})");
    EXPECT_EQ(StartAt(Utc(2024, 3, 5, 14, 59, 59)), 0);
    EXPECT_EQ(StartAt(Utc(2024, 3, 5, 15, 0, 0)), 1);
    EXPECT_EQ(Stored(), R"({"refresh_Daily":"03/06/2024 15:00:00"})");
    EXPECT_EQ(StartAt(Utc(2024, 3, 13, 9, 0, 0)), 1) << "a week away is one event";
    EXPECT_EQ(Stored(), R"({"refresh_Daily":"03/13/2024 15:00:00"})");
    EXPECT_EQ(StartAt(Utc(2024, 3, 10, 9, 0, 0)), 0) << "clock set back: nothing until the boundary again";
    EXPECT_EQ(StartAt(Utc(2024, 3, 13, 14, 59, 0)), 0);
    EXPECT_EQ(StartAt(Utc(2024, 3, 13, 15, 0, 0)), 1);
}

TEST_F(StartUpClockTest, ARunningGameDoesNotFireIt) {
    EXPECT_EQ(StartAt(Utc(2024, 3, 5, 14, 0, 0)), 1);
    int fired = 0;
    auto sub = PlayerSaveHelper::Instance()->onRefresh_Daily.Subscribe([&] { ++fired; });
    // The stored boundary is 15:00 that day, so it has passed by now. Frames alone do not raise
    // this event; it takes a call to RefreshAndSentAction.
    SetNow(Utc(2024, 3, 5, 16, 0, 0));
    eng::testing::Frames(3);
    EXPECT_EQ(fired, 0);
}

}  // namespace
