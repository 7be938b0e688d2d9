/*
 * Checks what a player gets per day: the VIP currency window, the check-in calendar with its video
 * top-up, and the month card. DailyTest pins the clock, runs the real start-up and then drives the
 * windows through their click methods or taps. Day changes are made by moving the pinned clock,
 * either under a running app or through Relaunch, which restarts on the same store. Days turn over
 * at 15:00 UTC, not at midnight, so the hours chosen in the tests matter as much as the dates.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/core/Clock.h"
#include "engine/platform/services/ScriptedAds.h"
#include "engine/scene/Node.h"
#include "home/Panel_Welcome.h"
#include "player/DailyCheckinLoader.h"
#include "player/GoldShower.h"
#include "player/ItemManager.h"
#include "player/MonthCardMgr.h"
#include "player/Panel_DailyCheckIn.h"
#include "player/Panel_DailyReward.h"
#include "player/Panel_MonthCardUnlock.h"
#include "player/Part_MonthCard.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerSave_ActivityManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/templates/EconomyTemplates.h"
#include "support/StartupTestSupport.h"
#include "ui/ERedPointItem.h"
#include "ui/GRadioButton.h"
#include "ui/RedPointNotify.h"
#include "ui/UIManager.h"
#include "ui/UIManagerExtension.h"
#include "ui/UIWindowClass.h"

namespace {

using PanelDailCheckIn::DailyCheckinLoaderState;
using State = DailyCheckinLoaderState;

// Seconds are not set here; a test that needs a fraction adds a duration to the result.
eng::Clock::TimePoint Utc(int y, int mo, int d, int h, int mi = 0) {
    return eng::Clock::FromCivil({.year = y, .month = mo, .day = d, .hour = h, .minute = mi});
}

TEST(MonthCardClockTest, TheDayMarkRoundTripsAndTheBoundaryIsTheLast1500Utc) {
    // 1234567 microseconds are 1.234567 s, so the text reads 14:00:01 and seven fraction digits:
    // the six known ones and a closing zero.
    const auto t = Utc(2024, 3, 5, 14, 0) + std::chrono::microseconds(1234567);
    EXPECT_EQ(MonthCardMgr::RoundTripText(t), "2024-03-05T14:00:01.2345670Z");
    EXPECT_EQ(MonthCardMgr::ParseRoundTrip(MonthCardMgr::RoundTripText(t)), t);
    // Each text breaks one rule of the strict format: empty, another layout, a day February does
    // not have, no closing Z, hour 24, and text after the Z.
    for (const char* bad : {"", "03/05/2024 14:00:00", "2024-02-30T10:00:00.0000000Z", "2024-03-05T14:00:00.0000000",
                            "2024-03-05T24:00:00.0000000Z", "2024-03-05T14:00:00.0000000Zjunk"})
        EXPECT_FALSE(MonthCardMgr::ParseRoundTrip(bad).has_value()) << bad;
    struct Case {
        eng::Clock::TimePoint at, boundary;
    };
    // The boundary belongs to the new day: 14:59 still falls back to 15:00 of 4 March, while 15:00
    // sharp gives itself. The last case goes back over a month end in a leap year, from 1 March
    // 00:00 to 29 February 15:00.
    for (Case c : {Case{Utc(2024, 3, 5, 14, 59), Utc(2024, 3, 4, 15)}, Case{Utc(2024, 3, 5, 15), Utc(2024, 3, 5, 15)},
                   Case{Utc(2024, 3, 5, 23), Utc(2024, 3, 5, 15)}, Case{Utc(2024, 3, 1, 0), Utc(2024, 2, 29, 15)}})
        EXPECT_EQ(MonthCardMgr::GetRefreshDate(c.at), c.boundary);
}

// The real start-up for a named player on a pinned clock.
class DailyTest : public startuptest::StartupTest {
protected:
    // The override is global and would leak into the next test. The destructor clears it even when
    // an ASSERT has ended the test early.
    ~DailyTest() override { eng::Clock::SetOverride(std::nullopt); }
    // The clock is pinned before Build, so whatever the start-up reads or stores as "now" is the
    // given time. A player save already in the store is left alone, which lets a relaunch continue
    // from the previous run's progress.
    void Launch(eng::Clock::TimePoint now) {
        eng::Clock::SetOverride(now);
        store().SetString("UserName", "Tester");
        // Past the building guide, which holds home's popups back while it is pending.
        if (store().GetString("playerSave_PlayerData", "").empty())
            store().SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
        Build(true);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        Frames(2);
    }
    // Simulates closing the app and coming back at another time. Windows and managers belong to
    // the old run, so they have to be fetched again afterwards.
    void Relaunch(eng::Clock::TimePoint now) {
        Restart();
        Launch(now);
    }
    PlayerSave_ActivityManager& Activity() { return *PlayerSave_ActivityManager::Instance(); }
    PlayerSave_PlayerDataManager& Player() { return *PlayerSave_PlayerDataManager::Instance(); }
    int Gold() { return ItemManager::Instance()->gold(); }
    UIManager* ui() { return UIManager::Instance(); }
    Panel_DailyCheckIn* CheckIn() {
        auto* w = ui()->ShowWindow<Panel_DailyCheckIn>();
        Frames(30);
        return w;
    }
    // Watches the video of the multiplied claim to the end (or skips it).
    void Watch(Panel_DailyCheckIn* w, bool toTheEnd = true) {
        // The order matters: the service is initialised and a video loaded before the click, so
        // the click finds one ready. Leaving out GrantReward between Display and Close is what
        // makes a skipped video.
        ads->CompleteInit();
        ads->CompleteLoad(true);
        ads->ready = true;
        w->ClickGetDouble();
        ads->Display();
        if (toTheEnd) ads->GrantReward();
        ads->Close();
        Frames(5);
    }
    // The rows and states the day cells show, in cell order.
    std::vector<std::pair<int, State>> Days(Panel_DailyCheckIn* w) {
        // Hidden and empty cells are left out, so a position in the result equals the cell number
        // just as long as the cells before it are shown. The first value is the zero-based table
        // row, not the day number.
        std::vector<std::pair<int, State>> days;
        for (auto& cell : w->dailyCheckinLoaders)
            if (cell && cell->GetNode()->ActiveSelf()) days.emplace_back(cell->index, cell->State());
        return days;
    }
    // Checking is the state of the cell that can be claimed now. An open calendar is expected to
    // have one and a claimed one none.
    int CheckingCount(Panel_DailyCheckIn* w) {
        int n = 0;
        for (auto& [index, state] : Days(w)) n += state == State::Checking;
        return n;
    }
    bool Shown(const eng::Handle<eng::Image>& image) { return image && image->GetNode()->ActiveSelf(); }
    // The index is the zero-based row: day 1 is row 0. Passing the count of claims made so far
    // therefore gives the row of the next claim.
    int RowGold(int index) {
        return PlayerDataTables::DailyCheckIn()->DataList()[static_cast<size_t>(index)].Reward.Currency.Need;
    }
};

TEST_F(DailyTest, ANewDayQueuesTheDailyRewardThenTheCheckInAndADayClaimsOnce) {
    Launch(Utc(2024, 3, 5, 10));
    // First start: home queues the day's VIP currency, then the check-in.
    const auto& queue = UIManagerExtension::UIShowQueue();
    Frames(40);
    auto* reward = ui()->GetWindow<Panel_DailyReward>();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->IsShown());
    EXPECT_EQ(reward->txt_GoldNum->GetText(), "100");
    Snapshot("daily_reward.png");
    // Closing the reward is what lets the queue move on to the check-in; the frames afterwards
    // give it time to open.
    reward->Hide(false);
    Frames(30);
    auto* w = ui()->GetWindow<Panel_DailyCheckIn>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsShown()) << "the check-in follows the daily reward";
    EXPECT_EQ(CheckingCount(w), 1);
    Snapshot("checkin_open.png");

    // Read after the daily currency has been granted, so the difference below comes from the
    // check-in alone. With no claims made, the claim pays row 0.
    const int gold = Gold();
    w->ClickGet();
    w->ClickGet();
    Frames(40);
    EXPECT_EQ(Gold(), gold + RowGold(0)) << "a second claim in a day grants nothing";
    EXPECT_EQ(Activity().dailyCheckInNum(), 1);
    Snapshot("checkin_claimed.png");

    // The same check-in day: nothing is queued.
    Relaunch(Utc(2024, 3, 5, 14, 30));
    // 10:00 and 14:30 both lie between 15:00 on 4 March and 15:00 on 5 March. The long wait gives
    // a wrongly queued window the chance to appear.
    Frames(60);
    EXPECT_FALSE(Panel_DailyCheckIn::IsClaimOpen());
    EXPECT_FALSE(ui()->IsWindowShown<Panel_DailyCheckIn>());
    EXPECT_FALSE(ui()->IsWindowShown<Panel_DailyReward>());

    // Past 15:00 UTC: a new day.
    Relaunch(Utc(2024, 3, 5, 16));
    ASSERT_TRUE(Panel_DailyCheckIn::IsClaimOpen());
    // The entry may join the queue on a later frame and leave it when shown, so the queue is
    // scanned before each single frame, for at most 60 frames, instead of once at the end.
    bool queued = false;
    for (int i = 0; i < 60 && !queued; ++i) {
        for (const auto& entry : queue)
            queued |= entry.wind && &entry.wind->type() == &UIWindowClass::Of<Panel_DailyCheckIn>();
        Frames(1);
    }
    EXPECT_TRUE(queued) << "the new day's check-in is in the popup queue ";
    Frames(40);
    ASSERT_TRUE(ui()->IsWindowShown<Panel_DailyReward>()) << "the day's currency comes first";
    ui()->GetWindow<Panel_DailyReward>()->Hide(false);
    Frames(30);
    EXPECT_TRUE(ui()->IsWindowShown<Panel_DailyCheckIn>());
}

// The day's currency is granted before its window opens; the counters show it only once it is claimed.
TEST_F(DailyTest, TheHomeGoldCounterGrowsWhenTheDailyRewardIsClaimedNotBefore) {
    Launch(Utc(2024, 3, 5, 10));
    Frames(40);
    auto* reward = ui()->GetWindow<Panel_DailyReward>();
    ASSERT_TRUE(reward && reward->IsShown());
    auto* home = ui()->GetWindow<Panel_Welcome>();
    ASSERT_NE(home, nullptr);
    auto* counter = home->GetNode()->DeepFind("goldShowerBigTirggerArea");
    ASSERT_NE(counter, nullptr);
    auto* number = counter->GetComponent<GoldShower>()->txt_GoldNum.Get();
    // The amount is taken from the window's own text, so the test does not depend on the
    // configured sum.
    const int granted = std::stoi(reward->txt_GoldNum->GetText());
    // The balance already contains the grant, while the counter holds that part back. With a grant
    // of 100, a balance of 100 has to be displayed as 0 until the tap.
    EXPECT_EQ(number->GetText(), std::to_string(Gold() - granted)) << "shown before the claim";
    ASSERT_TRUE(Tap("btn_Get", reward->GetNode()));
    Frames(40);
    EXPECT_FALSE(reward->IsShown());
    EXPECT_EQ(number->GetText(), std::to_string(Gold()));
    // Nothing may stay held back after the claim, or the counter would go on showing too little.
    EXPECT_EQ(GoldShower::Held(), 0);
}

// Seven cells show one week of rows. Claiming row 6 raises the count to 7 and the first cell moves
// to row 7. Claiming row 13 wraps the count to 0 and the first cell to row 0. Claiming row 0 keeps
// the same week. The video must still pay the row just claimed, although the count has moved on,
// and that is why toppedRow equals the old count.
TEST_F(DailyTest, ClaimsMoveTheWeekAndTheVideoTopsUpTheDayClaimed) {
    Launch(Utc(2024, 3, 5, 10));
    // With a multiplier of 5, the single claim pays the row once and the video adds the other
    // four.
    Player().DailyCheckinMul_OL(5);
    struct Case {
        int count;       // claims made before today
        int firstShown;  // the row of the first cell after the claim
        int countAfter;
        int toppedRow;  // the row the video tops up
    };
    for (Case c : {Case{6, 7, 7, 6}, Case{13, 0, 0, 13}, Case{0, 0, 1, 0}}) {
        // Sets the count and clears both of the day's flags by hand, which gives every case an
        // unclaimed day without moving the clock.
        Activity().dailyCheckInNum(c.count);
        Activity().dailyCheckIn_IsGetToday(false);
        Activity().dailyCheckIn_IsPentaGetToday(false);
        Panel_DailyCheckIn* w = CheckIn();
        // Redraws from the values just written. The cell of today is the count modulo 7: 6 and 13
        // both land in the last cell, 0 in the first.
        w->Refresh(true);
        EXPECT_EQ(Days(w)[static_cast<size_t>(c.count % 7)], std::make_pair(c.count, State::Checking)) << c.count;
        w->ClickGet();
        EXPECT_EQ(Activity().dailyCheckInNum(), c.countAfter) << c.count;
        ASSERT_EQ(Days(w).size(), 7u);
        EXPECT_EQ(Days(w)[0].first, c.firstShown) << c.count;
        EXPECT_EQ(CheckingCount(w), 0) << "no cell is open after the claim";
        // Taken after the single claim, so what follows measures the top-up alone.
        const int gold = Gold();
        Watch(w);
        // A skin pack owned since the single claim comes as its gold.
        const auto& row = PlayerDataTables::DailyCheckIn()->DataList()[static_cast<size_t>(c.toppedRow)];
        // The single claim has already given the skin pack, if the row has one, so the top-up pays
        // the pack's replacement gold. That sum is added to the row's gold before multiplying by
        // four; a row without a pack adds 0.
        const int pack = row.Reward.IdSkinPacks_Ref.empty() ? 0 : row.Reward.IdSkinPacks_Ref[0]->RewardTransformed.Need;
        EXPECT_EQ(Gold(), gold + (RowGold(c.toppedRow) + pack) * 4)
            << "the player holds the row five times in all: " << c.count;
        EXPECT_TRUE(Activity().dailyCheckIn_IsPentaGetToday());
        ui()->HideWindow<Panel_DailyCheckIn>(false);
    }
}

TEST_F(DailyTest, TheMultiplierIsAtLeastOneAndAVideoNotWatchedChangesNothing) {
    Launch(Utc(2024, 3, 5, 10));
    Panel_DailyCheckIn* w = CheckIn();
    // With a multiplier of 1 the top-up is 1 - 1 = 0 rows, yet the day still has to be marked as
    // topped up, so that it is not offered again.
    Player().DailyCheckinMul_OL(1);
    w->ClickGet();
    int gold = Gold();
    Watch(w);
    EXPECT_EQ(Gold(), gold) << "X1: the top-up grants nothing";
    EXPECT_TRUE(Activity().dailyCheckIn_IsPentaGetToday()) << "but is marked";

    // A remote value of 0 or less: the full multiplied claim grants the row once, not nothing.
    Activity().dailyCheckInNum(2);
    // Both flags are cleared, so nothing has been claimed today. The video now stands for the
    // whole claim, not for a top-up, and has to move the count as well.
    Activity().dailyCheckIn_IsGetToday(false);
    Activity().dailyCheckIn_IsPentaGetToday(false);
    Player().DailyCheckinMul_OL(0);
    EXPECT_EQ(Panel_DailyCheckIn::Multiplier(), 1);
    w->Refresh(true);
    gold = Gold();
    // The skipped video runs first on the same open day. If it changed the gold, the count or the
    // flag, the full watch below would start from a wrong state.
    Watch(w, false);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Activity().dailyCheckInNum(), 2) << "a skipped video changes nothing";
    Watch(w);
    EXPECT_EQ(Gold(), gold + RowGold(2));
    EXPECT_EQ(Activity().dailyCheckInNum(), 3);
    EXPECT_TRUE(Activity().dailyCheckIn_IsGetToday());
    EXPECT_TRUE(w->dailyCheckInGetBtnCtr->obj_AlreadyGet->ActiveSelf()) << "the claimed mark";
    Snapshot("checkin_all_claimed.png");

    // Fewer than seven cells in a layout: the days without a cell are skipped.
    w->dailyCheckinLoaders.resize(5);
    // Refresh has to stop at the cells that exist. Running through seven days regardless would
    // read past the end of the shortened list.
    w->Refresh(true);
    EXPECT_EQ(Days(w).size(), 5u);
}

TEST_F(DailyTest, ARestartAfterTheSingleClaimOffersOnlyTheCentredTopUp) {
    Launch(Utc(2024, 3, 5, 10));
    // One claim made means that row 1, day 2, is today's.
    Activity().dailyCheckInNum(1);
    Panel_DailyCheckIn* w = CheckIn();
    w->Refresh(true);
    // Day 2 grants an item and no gold: its cell shows the item with "+" and its count.
    auto* day2 = dynamic_cast<PanelDailCheckIn::DailyCheckinLoader*>(w->dailyCheckinLoaders[1].Get());
    ASSERT_NE(day2, nullptr);
    // The title changes with the state: "Today" while the cell can be claimed, and the day's
    // number once it has been.
    EXPECT_EQ(day2->txt_Item->GetText(), "+1");
    EXPECT_EQ(day2->titles[0]->GetText(), "Today");
    const int gold = Gold();
    w->ClickGet();
    EXPECT_EQ(Gold(), gold) << "no gold, no coins";
    EXPECT_EQ(day2->titles[0]->GetText(), "Day 2");

    // Two hours later in the same check-in day. The single claim must have been saved, and the
    // video top-up must still be open.
    Relaunch(Utc(2024, 3, 5, 12));
    w = CheckIn();
    auto* buttons = w->dailyCheckInGetBtnCtr.Get();
    EXPECT_FALSE(Shown(buttons->btn_Get));
    EXPECT_TRUE(Shown(buttons->btn_GetDouble));
    // With the single button hidden, the remaining one moves to the centre marker instead of
    // keeping its place beside an empty gap.
    EXPECT_EQ(buttons->btn_GetDouble->GetNode()->GetLocalPosition().x, buttons->tran_Btn_Center->GetLocalPosition().x);
    Snapshot("checkin_topup.png");
    // Counted after the relaunch, so the item from the single claim is already included. The row
    // gives one item and the day is worth five, so four are left for the video.
    const int items = Player().GetItemNum(1);
    Watch(w);
    EXPECT_EQ(Player().GetItemNum(1), items + 4) << "today's row, day 2, four more times";
}

// Starts one hour before the 15:00 boundary. The tip and the reward are claimed separately, each
// twice to show that the second try pays nothing. The clock then crosses the boundary first in a
// running app and later over restarts, because the two come back at different moments.
TEST_F(DailyTest, TheMonthCardPaysOncePerDayAndItsTipAtTheBoundaryItself) {
    Launch(Utc(2024, 3, 5, 14));
    MonthCardMgr& card = *MonthCardMgr::Instance();
    EXPECT_TRUE(card.IsRewardAvailable());
    EXPECT_TRUE(card.IsTipRewardAvailable());
    EXPECT_EQ(Player().monthCard_ActiveTime_Cal(), "2024-03-05T14:00:00.0000000Z") << "a new player's mark is now";
    auto* w = ui()->ShowWindow<Panel_MonthCardUnlock>();
    Frames(30);
    EXPECT_EQ(w->CellCount(), 4);
    // The red point mirrors the tip: it counts 1 while the tip can be claimed, and it has to
    // return once the boundary is crossed below.
    EXPECT_EQ(Vorn::RedPointNotify::GetCount(Vorn::ERedPointItem::MonthCard_DailyTipReward), 1);
    Snapshot("month_card.png");
    int gold = Gold();
    w->ClickDailyGold();
    w->ClickDailyGold();
    EXPECT_EQ(Gold(), gold + MonthCardMgr::kTipGold) << "the tip once";
    card.ClaimDailyReward();
    card.ClaimDailyReward();
    EXPECT_EQ(Gold(), gold + MonthCardMgr::kTipGold + 200) << "the reward once";
    // Looks into the stored text instead of the manager, so a claim kept in memory alone would
    // fail here.
    EXPECT_NE(store().GetString(PlayerSave_PlayerDataManager::kKey, "").find("\"monthCard_DailyRewardClaimed\":true"),
              std::string::npos)
        << "the claim is saved";
    Frames(30);
    // The reward was claimed through the manager and not through this window, so its buttons are
    // refreshed before they are checked.
    w->Refresh();
    Snapshot("month_card_claimed.png");
    EXPECT_FALSE(w->btn_CanGet->GetNode()->ActiveSelf());
    EXPECT_TRUE(w->btn_CanNotGet->GetNode()->ActiveSelf());

    // Across 15:00 UTC while running: the tip comes back at once, the reward only at the next start.
    eng::Clock::SetOverride(Utc(2024, 3, 5, 15, 1));
    // A few frames are enough for the running app to notice the new day; no restart is involved.
    Frames(3);
    EXPECT_TRUE(card.IsTipRewardAvailable());
    EXPECT_EQ(Vorn::RedPointNotify::GetCount(Vorn::ERedPointItem::MonthCard_DailyTipReward), 1);
    EXPECT_FALSE(card.IsRewardAvailable());

    Relaunch(Utc(2024, 3, 5, 16));
    EXPECT_TRUE(MonthCardMgr::Instance()->IsRewardAvailable()) << "claimed at 14:00, a boundary passed by 16:00";
    MonthCardMgr::Instance()->ClaimDailyReward();
    // The claim at 16:00 lies after 15:00 on 5 March, and the next boundary is 15:00 on 6 March,
    // half an hour after this start.
    Relaunch(Utc(2024, 3, 6, 14, 30));
    EXPECT_FALSE(MonthCardMgr::Instance()->IsRewardAvailable()) << "16:00 to 14:30 the next day: the same day";

    // Three days away: one claim on return.
    Relaunch(Utc(2024, 3, 9, 16));
    EXPECT_TRUE(MonthCardMgr::Instance()->IsRewardAvailable());
    gold = Gold();
    MonthCardMgr::Instance()->ClaimDailyReward();
    MonthCardMgr::Instance()->ClaimDailyReward();
    EXPECT_EQ(Gold(), gold + 200);
    // The mark moves in whole days and keeps its time of day. The boundary of 5 March takes it
    // from 5 to 6 March, 14:00; those of 6, 7, 8 and 9 March take it four days further, to 10
    // March, 14:00. The days away do not add up to several rewards.
    EXPECT_EQ(Player().monthCard_ActiveTime_Cal(), "2024-03-10T14:00:00.0000000Z")
        << "the mark moved by the four boundaries passed";
}

TEST_F(DailyTest, AnUnreadableDayMarkIsReplacedByNow) {
    store().SetString(PlayerSave_PlayerDataManager::kKey,
                      R"({"monthCard_ActiveTime_Cal":"yesterday","monthCard_DailyRewardClaimed":true})");
    // The stored flag says the reward was claimed, and the mark cannot be parsed. Taking now as
    // the mark leaves no boundary between the two, so the flag stands and the reward is not paid a
    // second time.
    Launch(Utc(2024, 3, 5, 10));
    EXPECT_EQ(Player().monthCard_ActiveTime_Cal(), "2024-03-05T10:00:00.0000000Z");
    EXPECT_FALSE(MonthCardMgr::Instance()->IsRewardAvailable()) << "nothing is doubled by it";
}

// The shop's normal page carries the month card: reward cells with plus signs between them, its claim
// buttons, and the way to the month-card window.
TEST_F(DailyTest, TheShopCardShowsTheRewardClaimsItAndOpensTheWindow) {
    // The table is replaced before the start-up that loads it. The reward has two currencies and
    // no packs or items, which gives two cells with one plus between them. The entry of 100 is the
    // gold checked after the claim.
    OverrideTable(
        "lb_iap_otherconfig",
        R"([{"monthCard_language":"Month Card","monthCard_Detial_Language1":"Claim gold, gadgets and unlimited stamina every day for 30 days",
        "monthCard_reward":{"id_SkinPacks":[],"id_Item":[],"currencys":[{"CurrencyType":0,"need":100},{"CurrencyType":3,"need":30}]}}])");
    Launch(Utc(2024, 3, 5, 10));
    // The day's popups out of the way, one after another as the queue shows them.
    for (int i = 0; i < 4; ++i) {
        // Hiding a window lets the queue show the next one, so waiting and hiding are repeated. A
        // popup left open would lie over the shop and take the taps.
        Frames(40);
        ui()->HideWindow<Panel_DailyReward>();
        ui()->HideWindow<Panel_DailyCheckIn>();
    }
    auto* home = ui()->GetWindow<Panel_Welcome>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Tap(home->radioBtn_Shop->GetNode()));
    Frames(3);
    eng::Node* card = home->GetNode()->DeepFind("part_MonthCard");
    ASSERT_TRUE(card && card->ActiveInHierarchy());
    Part_MonthCard* part = card->GetComponent<Part_MonthCard>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Shown(), (std::vector<std::string>{"cell", "plus", "cell"}));
    EXPECT_EQ(part->txt_Name->GetText(), "Month Card");
    Snapshot("month_card_shop.png");

    ASSERT_TRUE(Tap("btn_MonthCard", card));
    Frames(30);
    auto* window = ui()->GetWindow<Panel_MonthCardUnlock>();
    ASSERT_TRUE(window && window->IsShown()) << "Open leads to the month-card window";
    // The month-card window has to go before the claim button on the shop card beneath it can be
    // tapped.
    ui()->HideWindow<Panel_MonthCardUnlock>();
    Frames(2);

    const int gold = Gold();
    ASSERT_TRUE(Tap(part->btn_CanGet.Get()));
    Frames(5);
    EXPECT_EQ(Gold(), gold + 100);
    EXPECT_FALSE(MonthCardMgr::Instance()->IsRewardAvailable());
    EXPECT_FALSE(part->btn_CanGet->GetNode()->ActiveSelf());
    EXPECT_TRUE(part->btn_CanNotGet->GetNode()->ActiveSelf());
    // The refresh after the claim builds the row again. Without taking back the old cells first,
    // the list would grow to six entries.
    EXPECT_EQ(part->Shown(), (std::vector<std::string>{"cell", "plus", "cell"})) << "a refresh recycles first";
}

}  // namespace
