/*
 * Checks the check-in and badge record: what its setters accept, what they write to the preference
 * store, and how the red-point counters follow. The manager is created by the first activity()
 * call after a start, which loads the stored text and counts the badges, so several tests call it
 * just for that effect. Restart() stands between writing a record and reading it back. Badge
 * counts live in a static counter, separate from the saved record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "config/cfg/TableClasses.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerSaveHelper.h"
#include "player/PlayerSave_ActivityManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "ui/RedPointNotify.h"

namespace {

using playertest::Utc;
using Vorn::ERedPointItem;
using Vorn::RedPointNotify;

class ActivityRecordTest : public playertest::PlayerTest {
protected:
    // RedPointCounter is static and outlives a test, so it is emptied on both sides to keep counts
    // from leaking between tests.
    ActivityRecordTest() { RedPointNotify::RedPointCounter.clear(); }
    ~ActivityRecordTest() override { RedPointNotify::RedPointCounter.clear(); }

    PlayerSave_ActivityManager& activity() { return *PlayerSave_ActivityManager::Instance(); }
    // Reads the raw saved text, so a value that changed only in memory does not pass.
    std::string Stored() { return store().GetString(PlayerSave_ActivityManager::kKey); }
    static int Badge(ERedPointItem item) { return RedPointNotify::GetCount(item); }
    static const cfg::SkinPack* Pack(int id) { return PlayerDataTables::SkinPacks()->GetOrDefault(id); }
};

TEST_F(ActivityRecordTest, TheCheckInCountStaysWithinTheTable) {
    ASSERT_EQ(PlayerSave_ActivityManager::CheckInDays(), 7);
    // With seven days the valid counts are 0 to 6. Setting 7 completes the cycle and gives 0, and
    // so do 8 and -1, which lie outside the range.
    struct Case {
        int set;
        int stored;
    } cases[] = {{6, 6}, {7, 0}, {0, 0}, {3, 3}, {8, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        activity().dailyCheckInNum(c.set);
        EXPECT_EQ(activity().dailyCheckInNum(), c.stored);
        // The trailing comma ends the number, so a search for 1 cannot match a stored 10.
        EXPECT_NE(Stored().find("\"dailyCheckInNum\":" + std::to_string(c.stored) + ","), std::string::npos)
            << "saved at once: " << Stored();
    }
}

TEST_F(ActivityRecordTest, AStoredCountTheTableDoesNotHaveStartsTheCycleAgainAtTheNextStart) {
    struct Case {
        int stored;
        int after;
    } cases[] = {{9, 0}, {7, 0}, {6, 6}, {-2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Writes the text directly, since the setter would already have corrected values such as 9
        // or -2.
        store().SetString(PlayerSave_ActivityManager::kKey,
                          "{\"dailyCheckInNum\":" + std::to_string(c.stored) + ",\"dailyCheckIn_IsGetToday\":true}");
        Restart();
        // This first access after the restart loads and corrects the record. The search below then
        // shows that the corrected count was also written back.
        EXPECT_EQ(activity().dailyCheckInNum(), c.after);
        EXPECT_TRUE(activity().dailyCheckIn_IsGetToday());
        EXPECT_NE(Stored().find("\"dailyCheckInNum\":" + std::to_string(c.after) + ","), std::string::npos) << Stored();
    }
}

TEST_F(ActivityRecordTest, TheFreshRecordsTextHasEveryFieldInOrder) {
    activity().Save();
    // Compares the complete text, so adding, renaming or reordering a field fails here and needs a
    // deliberate update.
    EXPECT_EQ(Stored(), R"({"dailyCheckInID":0,"dailyCheckInNum":0,"dailyCheckIn_IsGetToday":false,)"
                        R"("dailyCheckIn_IsPentaGetToday":false,"lastnotification_push_ComebackPackage_48":"",)"
                        R"("redPoint_PlumoraSkins":[]})");
}

TEST_F(ActivityRecordTest, OnlyTheStartUpClockClearsTodaysCheckInFlags) {
    SetNow(Utc(2024, 3, 5, 10));
    // Must come before the flags are set; otherwise this first pass would clear them and the rest
    // of the test would prove nothing.
    PlayerSaveHelper::Instance()->RefreshAndSentAction();  // a first start passes its boundary at once
    activity().dailyCheckIn_IsGetToday(true);
    activity().dailyCheckIn_IsPentaGetToday(true);

    // The running clock passes 15:00 UTC while the game runs: the flags stay until the next start.
    PlayerSave_ScoreManager::Instance()->InitRefreshAndSendAction();
    SetNow(Utc(2024, 3, 5, 15));
    eng::testing::Frames(1);
    EXPECT_TRUE(activity().dailyCheckIn_IsGetToday());
    EXPECT_TRUE(activity().dailyCheckIn_IsPentaGetToday());

    Restart();
    // Creates the manager before the start-up clock sends its action, so that it is there to
    // receive it.
    activity();
    PlayerSaveHelper::Instance()->RefreshAndSentAction();
    EXPECT_FALSE(activity().dailyCheckIn_IsGetToday());
    EXPECT_FALSE(activity().dailyCheckIn_IsPentaGetToday());
    EXPECT_NE(Stored().find(R"("dailyCheckIn_IsGetToday":false,"dailyCheckIn_IsPentaGetToday":false)"),
              std::string::npos)
        << Stored();
}

TEST_F(ActivityRecordTest, SkinBadgesCountTheFlaggedBackgroundAndOtherSkinsNotSeenYet) {
    activity();
    EXPECT_EQ(Badge(ERedPointItem::Shop_Skin_BG), 1) << "skin 301";
    EXPECT_EQ(Badge(ERedPointItem::Shop_Skin_Other), 1) << "skin 401; the piece skin 101 gives none";

    int changes = 0;
    auto sub = RedPointNotify::OnRedPointChange.Subscribe([&](ERedPointItem) { ++changes; });
    // Marks the skin as seen: the id is added to the record and its badge goes, while the badge of
    // the other category stays.
    activity().SetRedpoint(cfg::SkinType_Shop::BG, 301);
    EXPECT_EQ(Badge(ERedPointItem::Shop_Skin_BG), 0);
    EXPECT_EQ(Badge(ERedPointItem::Shop_Skin_Other), 1);
    EXPECT_GT(changes, 0);
    std::string afterFirst = Stored();

    // Reset so that the repeated call is judged alone: it must send no notification and leave the
    // saved text identical.
    changes = 0;
    activity().SetRedpoint(cfg::SkinType_Shop::BG, 301);
    EXPECT_EQ(Badge(ERedPointItem::Shop_Skin_BG), 0);
    EXPECT_EQ(changes, 0) << "a seen id changes nothing";
    EXPECT_EQ(activity().Data().redPoint_PlumoraSkins, std::vector<int>{301}) << "appended once";
    EXPECT_EQ(Stored(), afterFirst);

    // A piece skin's badge is never recorded: that category has no shop badge.
    activity().SetRedpoint(cfg::SkinType_Shop::Plumora, 101);
    EXPECT_FALSE(activity().GetSkinRedpoints().contains(101));

    activity().SetRedpoint(cfg::SkinType_Shop::Other, 401);
    EXPECT_EQ(Badge(ERedPointItem::Shop_Skin_Other), 0);
    EXPECT_EQ(activity().Data().redPoint_PlumoraSkins, (std::vector<int>{301, 401})) << "in the order seen";
}

TEST_F(ActivityRecordTest, ASeenSkinGivesNoBadgeAfterARestart) {
    activity().SetRedpoint(cfg::SkinType_Shop::BG, 301);
    Restart();
    // The static counter survives Restart(), so it is emptied to make the counts below come only
    // from the reloaded record.
    RedPointNotify::RedPointCounter.clear();
    activity();
    EXPECT_EQ(Badge(ERedPointItem::Shop_Skin_BG), 0);
    EXPECT_EQ(Badge(ERedPointItem::Shop_Skin_Other), 1);
    EXPECT_TRUE(activity().GetSkinRedpoints().contains(301));
}

TEST_F(ActivityRecordTest, AShopRowUnlocksByLevelWhenUnownedPricedInLevelsAndBelowTheCheckpoint) {
    GlobalDataManager::Instance()->curCheckPoint = 12;
    // The cases rest on these two facts: pack 1 is owned from the start and pack 5 is not.
    ASSERT_TRUE(PlayerSave_PlayerDataManager::Instance()->HaveSkinPack(*Pack(1)));
    ASSERT_FALSE(PlayerSave_PlayerDataManager::Instance()->HaveSkinPack(*Pack(5)));
    struct Case {
        const char* name;
        const cfg::SkinPack* pack;
        cfg::CurrencyType currency;
        int need;
        bool badge;
    } cases[] = {
        {"level 10 below checkpoint 12", Pack(5), cfg::CurrencyType::LevelNum, 10, true},
        {"level 11", Pack(5), cfg::CurrencyType::LevelNum, 11, true},
        {"level 12 is not below checkpoint 12", Pack(5), cfg::CurrencyType::LevelNum, 12, false},
        {"priced in gold", Pack(5), cfg::CurrencyType::Gold, 10, false},
        {"pack owned", Pack(1), cfg::CurrencyType::LevelNum, 10, false},
        {"pack missing from the pack table", nullptr, cfg::CurrencyType::LevelNum, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows are built by hand with the pack reference set directly, which allows a null
        // reference to be tried without a matching table row.
        cfg::Shop_SkinPack packRow;
        packRow.SkinGain_Ref = c.pack;
        packRow.Price.CurrencyType = c.currency;
        packRow.Price.Need = c.need;
        EXPECT_EQ(activity().IsLevelModSkinRedpoint(packRow), c.badge);
        cfg::Shop_SkinCloud cloudRow;
        cloudRow.SkinGain_Ref = c.pack;
        // The dropper row gets the same pack and price, so both overloads must give the same
        // answer for each case.
        cloudRow.Price = packRow.Price;
        EXPECT_EQ(activity().IsLevelModSkinRedpoint(cloudRow), c.badge) << "dropper-skin row";
    }
}

TEST_F(ActivityRecordTest, TheLevelUnlockBadgeFollowsTheCheckpointAndOwnership) {
    // Shop rows: owned pack at level 3, unowned pack in gold, unowned pack at level 12.
    GlobalDataManager::Instance()->curCheckPoint = 12;
    activity();
    EXPECT_EQ(Badge(ERedPointItem::LevelUnlockSkin), 0) << "at its initialisation";

    GlobalDataManager::Instance()->curCheckPoint = 13;
    activity().RefreshLevelModSkinRedpoint();
    // The level-12 row now counts because 12 < 13. The level-3 row is also below the checkpoint
    // but its pack is owned, and the gold row is not priced in levels, so the total is 1.
    EXPECT_EQ(Badge(ERedPointItem::LevelUnlockSkin), 1);

    PlayerSave_PlayerDataManager::Instance()->AddPMSkinPackData(*Pack(5));
    activity().RefreshLevelModSkinRedpoint();
    EXPECT_EQ(Badge(ERedPointItem::LevelUnlockSkin), 0) << "cleared once the pack is owned";
}

}  // namespace
