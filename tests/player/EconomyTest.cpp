/*
 * Covers the economy from pure rules up to whole windows. The first tests check bundle sums, cell
 * texts, layout positions, flight timing and time formats without starting the app. EconomyTest
 * then runs the real start-up and drives balances, stamina recovery, reward windows and flight
 * animations. StaminaWindowTest adds simulated videos and analytics, and presses the buttons of
 * the stamina and star windows. Time comes from two sources: the pinned clock decides recovery and
 * infinite periods, while Frames moves tweens and flights forward.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "config/cfg/Records.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/core/Clock.h"
#include "engine/platform/services/ScriptedAds.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "home/ChildPanel_Shop.h"
#include "home/Panel_Welcome.h"
#include "play/AnimManager.h"
#include "play/GoldCoinAnim.h"
#include "play/Panel_MainGame.h"
#include "player/GetRewardsLoader.h"
#include "player/GetRewardsPanel_Helper.h"
#include "player/GetRewards_Lit_Loader.h"
#include "player/GlobalDataManager.h"
#include "player/GoldShower.h"
#include "player/ItemFlightAniManager.h"
#include "player/ItemManager.h"
#include "player/Panel_GetRewards.h"
#include "player/Panel_GetRewards_Box.h"
#include "player/Panel_GetRewards_Lit.h"
#include "player/Panel_StaminBuy.h"
#include "player/Panel_StaminLose.h"
#include "player/Panel_StarNotEnough.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/RewardsData.h"
#include "player/StaminaMgr.h"
#include "player/StaminaShower.h"
#include "player/StarShower.h"
#include "support/StartupTestSupport.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/Panel_Notice.h"
#include "ui/UIManager.h"

namespace {

// Makes a bundle whose entries keep the given order and carry just a key and a number. The flag is
// set directly, as the sums have to pass it on.
RewardsDataPtr Bundle(std::vector<std::pair<std::string, int>> entries, bool flag = false) {
    auto b = std::make_shared<RewardsData>();
    for (auto& [k, n] : entries)
        b->Insert(k, std::make_shared<SingleRewardsData>(nullptr, n, k, std::any{}, SingleRewardType::None,
                                                         NumberUnit::normal));
    b->isRewardTransformed = flag;
    return b;
}

// The sum is built in the right-hand bundle, so the order of the operands matters. Gold 10 + 5
// gives 15 in b's entry, which stays first, and Star, missing from b, is appended after it. A
// caller that still needs the old right-hand numbers has to read them before adding.
TEST(RewardsDataTest, SumsEntriesOfOneKeyIntoTheRightHandBundle) {
    auto a = Bundle({{"Gold", 10}, {"Star", 1}});
    auto b = Bundle({{"Gold", 5}});
    RewardsDataPtr sum = a + b;
    ASSERT_EQ(sum->Count(), 2);
    EXPECT_EQ(sum->singleRewardsDatas()[0].first, "Gold");
    EXPECT_EQ(sum->Find("Gold")->num, 15);
    EXPECT_EQ(b->Find("Gold")->num, 15) << "b's own entry grows";
    EXPECT_EQ(a->Find("Gold")->num, 10) << "a keeps its own";
    EXPECT_EQ(sum->singleRewardsDatas()[1].first, "Star");
    // A null operand returns the other pointer itself, not a copy, so a sum can be started from
    // nothing.
    EXPECT_EQ(a + nullptr, a);
    EXPECT_EQ(nullptr + b, b);
    // The flag is on the left and the result is the right-hand bundle, so it has to be carried
    // across even when the left one has no entries.
    EXPECT_TRUE((Bundle({}, true) + Bundle({{"Gold", 1}}))->isRewardTransformed);
}

// The X depends on the flag alone and the unit is appended without a space. The normal unit adds
// nothing.
TEST(RewardCellTest, TextJoinsTheXTheNumberAndTheUnit) {
    EXPECT_EQ(GetRewardsLoader::CellText(true, 30, NumberUnit::min), "X30min");
    EXPECT_EQ(GetRewardsLoader::CellText(false, 30, NumberUnit::min), "30min");
    EXPECT_EQ(GetRewardsLoader::CellText(false, 5, NumberUnit::normal), "5");
    EXPECT_EQ(GetRewardsLoader::CellText(false, 2, NumberUnit::km), "2km");
}

// Positions are counted from the middle of the row. With four entries, neighbours stand 233 apart:
// the first is one and a half steps out, at -349.5, and the second half a step, at -116.5. The
// height falls by 50 per step, giving -75 and -25. With three entries the steps are 350 and 66. A
// single entry stands at the origin, and a count of 0 must give the origin too instead of dividing
// by zero.
TEST(RewardBoxTest, EntriesSpreadInARowWhoseMiddleStandsHighest) {
    struct Case {
        int k, n;
        float x, y;
    };
    for (Case c :
         {Case{1, 1, 0, 0}, Case{1, 3, -350, -66}, Case{2, 3, 0, 0}, Case{3, 3, 350, -66}, Case{1, 4, -349.5f, -75},
          Case{2, 4, -116.5f, -25}, Case{3, 4, 116.5f, -25}, Case{4, 4, 349.5f, -75}, Case{1, 0, 0, 0}}) {
        eng::Vec2 p = Panel_GetRewards_Box::SpreadPosition(c.k, c.n);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.k << " of " << c.n;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.k << " of " << c.n;
    }
}

TEST(FlightRulesTest, SpawnIntervalsAndCoinShares) {
    // Ten items in a one-second flight leave 50 ms apart, so the last one starts after 450 ms. A
    // count of 0 gives 0 and not a division by zero.
    EXPECT_EQ(StraightLineContainer::SpawnIntervalMs(1.0f, 10), 50);
    EXPECT_EQ(StraightLineContainer::SpawnIntervalMs(1.0f, 0), 0);
    // A payout flies as ten coins at most. 25 / 10 gives 2 per coin, and the last one also carries
    // the remaining 5: 9 * 2 + 7 = 25. Up to ten, each coin is worth 1, so 7 gives seven coins,
    // and 0 gives none.
    EXPECT_EQ(AnimManager::Shares(25), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 7}));
    EXPECT_EQ(AnimManager::Shares(7), std::vector<int>(7, 1));
    EXPECT_EQ(AnimManager::Shares(10), std::vector<int>(10, 1));
    EXPECT_TRUE(AnimManager::Shares(0).empty());
}

// The hour field grows past 24 because a period may last longer than a day. 599 s is 9 * 60 + 59.
// A mark must be a number from its first to its last character, so trailing letters make it
// unreadable instead of being cut off.
TEST(StaminaFormatTest, CountdownsAndMarks) {
    EXPECT_EQ(StaminaMgr::FormatHhMmSs(25 * 3600), "25:00:00") << "total hours, not wrapped at a day";
    EXPECT_EQ(StaminaMgr::FormatMmSs(0), "00:00");
    EXPECT_EQ(StaminaMgr::FormatMmSs(599), "09:59");
    EXPECT_EQ(StaminaMgr::ParseMark("1700000000"), 1700000000);
    EXPECT_FALSE(StaminaMgr::ParseMark("").has_value());
    EXPECT_FALSE(StaminaMgr::ParseMark("12ab").has_value());
}

// The real start-up for a named player, at home.
class EconomyTest : public startuptest::StartupTest {
protected:
    // Not called from a SetUp here, so that a test can write to the store or pin the clock before
    // the app reads them.
    void Launch() {
        store().SetString("UserName", "Tester");
        Build(true);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        Frames(2);
    }
    PlayerSave_PlayerDataManager& Player() { return *PlayerSave_PlayerDataManager::Instance(); }
    ItemManager& Items() { return *ItemManager::Instance(); }
    StaminaMgr& Stamina() { return *StaminaMgr::Instance(); }
    // Returns null when the home window, the node or its component is missing. Tests check it once
    // before using GoldText, which follows the pointer without a check.
    GoldShower* HomeGold() {
        auto* home = UIManager::Instance()->GetWindow<Panel_Welcome>();
        eng::Node* n = home ? Finder::DeepFind(home->GetNode(), "goldShowerBigTirggerArea") : nullptr;
        return n ? n->GetComponent<GoldShower>() : nullptr;
    }
    std::string GoldText() { return HomeGold()->txt_GoldNum->GetText(); }
    // Draws the canvas into a 1080 by 1920 picture and writes it to the directory named by the
    // environment variable, or to the test's own directory if that is unset. It fails if drawing
    // or writing fails, but it does not compare the picture with another.
    void Snapshot(const std::string& name) {
        auto frame = eng::Scene::Current().GetSystem<eng::CanvasSystem>().DrawToTexture(1080, 1920);
        const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR");
        auto out = (outDir ? std::filesystem::path(outDir) : dir.Path()) / name;
        EXPECT_TRUE(frame && eng::ImageCodec::WritePng(*frame, out)) << out;
    }
    void SetNow(std::int64_t unix) { eng::Clock::SetOverride(eng::Clock::TimePoint(std::chrono::seconds(unix))); }
    // Clears the pinned clock for the next test, also after a failed ASSERT.
    ~EconomyTest() override { eng::Clock::SetOverride(std::nullopt); }
};

TEST_F(EconomyTest, GrantsAndPaymentsFollowTheBalanceRules) {
    Launch();
    PlayerSave_PlayerDataManager& p = Player();
    p.gold(100);
    int got = p.goldGet_Daily();
    // A negative grant is refused with a null bundle, while a grant of 0 is valid and returns an
    // entry with the number 0. Callers can tell refused from empty by the pointer.
    EXPECT_EQ(Items().AddCurrency(cfg::CurrencyType::Gold, -5), nullptr);
    EXPECT_EQ(p.gold(), 100);
    RewardsDataPtr zero = Items().AddCurrency(cfg::CurrencyType::Gold, 0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->Find("Gold")->num, 0);
    Items().AddCurrency(cfg::CurrencyType::Gold, 20);
    EXPECT_EQ(p.gold(), 120);
    EXPECT_EQ(p.goldGet_Daily(), got + 20);
    int cost = p.goldCost_Daily();
    // 121 is one more than the balance of 120. The payment is refused as a whole: no part is taken
    // and the daily cost counter stays where it is. The next line pays exactly 120, which is
    // allowed and leaves 0.
    EXPECT_FALSE(Items().SubCurrency(cfg::CurrencyType::Gold, 121));
    EXPECT_EQ(p.goldCost_Daily(), cost);
    EXPECT_TRUE(Items().SubCurrency(cfg::CurrencyType::Gold, 120));
    EXPECT_EQ(p.gold(), 0);
    EXPECT_EQ(p.goldCost_Daily(), cost + 120);
    // Currencies differ here: paying 0 stamina is refused, and a payment in infinite stamina
    // succeeds without any having been granted in this test.
    EXPECT_FALSE(Items().SubCurrency(cfg::CurrencyType::Stamina, 0));
    EXPECT_TRUE(Items().SubCurrency(cfg::CurrencyType::InfiniteStamina, 10));
    EXPECT_FALSE(Items().SubCurrency(cfg::CurrencyType::Gold, -1));
    // The level number works as a condition and is not spent. A cost of 5 is met when the current
    // level is 6 but not when it is 5, so the level has to be past the number.
    GlobalDataManager::Instance()->curCheckPoint = 6;
    EXPECT_TRUE(Items().SubCurrency(cfg::CurrencyType::LevelNum, 5));
    GlobalDataManager::Instance()->curCheckPoint = 5;
    EXPECT_FALSE(Items().SubCurrency(cfg::CurrencyType::LevelNum, 5));
    // The number of this currency is in minutes, so the entry carries that unit and the grant
    // switches the infinite mode on at once.
    RewardsDataPtr minutes = Items().AddCurrency(cfg::CurrencyType::InfiniteStamina, 30);
    EXPECT_EQ(minutes->Find("InfiniteStamina")->numberUnit, NumberUnit::min);
    EXPECT_TRUE(Stamina().isInfiniteStaminaTimeMode);
}

TEST_F(EconomyTest, TheVIPCurrencyArrivesOnceADay) {
    Launch();
    int before = Player().gold();
    Items().TryGetVIPDailyReward(true);
    int after = Player().gold();
    // At least, not more: the check also holds if the day's currency already came during the
    // start-up. What must be true is that the second call returns nothing and leaves the balance
    // alone.
    EXPECT_GE(after, before);
    auto second = Items().TryGetVIPDailyReward(true);
    EXPECT_EQ(second.first, nullptr);
    EXPECT_EQ(second.second, nullptr);
    EXPECT_EQ(Player().gold(), after);
}

// The mark is the second from which the next heart is counted. Recovery adds one heart per whole
// period and moves the mark on by those periods, so the time already waited is not lost.
TEST_F(EconomyTest, StaminaRecoversByWholePeriodsUpToTheCap) {
    Launch();
    const std::int64_t now = 1'700'000'000;
    SetNow(now);
    int period = Stamina().OneStaminaRecoverSecond();
    int max = Stamina().MaxStaminaRecover();
    struct Case {
        int stamina;
        std::int64_t ago;
        int expect;
        std::string mark;
    };
    // In order: two periods and 100 s give two hearts, and the mark keeps the 100 s. Exactly one
    // period gives nothing yet, as the time must be longer than the period. One second more gives
    // a heart and leaves a mark 1 s old. A mark 50 s in the future, as after a clock set back, is
    // moved to now without a heart.
    for (Case c : {Case{max - 2, 2LL * period + 100, max, std::to_string(now - 100)},
                   Case{max - 1, period, max - 1, std::to_string(now - period)},
                   Case{max - 2, period + 1, max - 1, std::to_string(now - 1)},
                   Case{max - 1, -50, max - 1, std::to_string(now)}}) {
        // The first case fills the stamina up, which can change the state, so each case is put
        // back into Recover before it is refreshed.
        Stamina().stamainStte = StamainStte::Recover;
        Player().stamina(c.stamina);
        Player().beginStaminaRecoverTime(std::to_string(now - c.ago));
        Stamina().Refresh();
        EXPECT_EQ(Player().stamina(), c.expect) << c.ago;
        EXPECT_EQ(Player().beginStaminaRecoverTime(), c.mark) << c.ago;
    }
    // More than the cap can be held, for instance through rewards. Recovery must then neither add
    // nor cut, and the mark is cleared because nothing is being waited for.
    Player().stamina(max + 2);
    Stamina().Refresh();
    EXPECT_EQ(Stamina().stamainStte, StamainStte::Full);
    EXPECT_EQ(Player().stamina(), max + 2);
    EXPECT_EQ(Player().beginStaminaRecoverTime(), "");
    // The state is Full at this point and the stamina falls to 1, so this Refresh also has to go
    // back to recovering.
    Player().beginStaminaRecoverTime("garbage");
    Player().stamina(1);
    Stamina().Refresh();
    EXPECT_EQ(Player().beginStaminaRecoverTime(), std::to_string(now)) << "an unreadable mark starts afresh";

    Player().stamina(max);
    Stamina().Refresh();
    EXPECT_EQ(Stamina().staminaRecoverTime(), LocalizationMgr::GetString("Full"));
    // Reaching the cap cleared the mark, so the refresh begins a new one at now and the countdown
    // shows a whole period.
    Player().stamina(max - 1);
    Stamina().Refresh();
    EXPECT_EQ(Stamina().staminaRecoverTime(), StaminaMgr::FormatMmSs(period)) << "a heart just spent is not Full";
}

// 30 minutes are 1800 s. Ten minutes into the first period another 30 are added to its end: now +
// 1800 + 1800 = now + 3600. Counting from the current time instead would give now + 600 + 1800 =
// now + 2400 and lose what was left.
TEST_F(EconomyTest, InfinitePeriodsExtendFromTheirEnd) {
    Launch();
    const std::int64_t now = 1'700'000'000;
    SetNow(now);
    Player().infiniteStaminaTime("");
    Stamina().AddInfiniteStaminaTime(30);
    EXPECT_EQ(Player().infiniteStaminaTime(), std::to_string(now + 1800));
    SetNow(now + 600);
    Stamina().AddInfiniteStaminaTime(30);
    EXPECT_EQ(Player().infiniteStaminaTime(), std::to_string(now + 3600));
    int s = Player().stamina();
    EXPECT_TRUE(Stamina().SubStamina(1) || s == 0);
    // The end itself no longer belongs to the period: at exactly now + 3600 the mode is off, and
    // the stored end is cleared.
    SetNow(now + 3600);
    Stamina().Refresh();
    EXPECT_FALSE(Stamina().isInfiniteStaminaTimeMode);
    EXPECT_EQ(Player().infiniteStaminaTime(), "");
}

TEST_F(EconomyTest, StaminaRecoversAcrossARestartWithTheClockMoved) {
    const std::int64_t now = 1'700'000'000;
    // Pinned before the start-up, so that both runs see the same line of time.
    SetNow(now);
    Launch();
    Player().stamina(1);
    Player().beginStaminaRecoverTime(std::to_string(now));
    int period = Stamina().OneStaminaRecoverSecond();
    Restart();
    // Two periods and 10 s pass while the app is closed. The stamina goes from 1 to 3, and the
    // mark moves by the two periods only, so the 10 s count toward the next heart.
    SetNow(now + 2 * period + 10);
    Launch();
    Frames(3);
    EXPECT_EQ(Player().stamina(), 3);
    EXPECT_EQ(Player().beginStaminaRecoverTime(), std::to_string(now + 2 * period));
}

TEST_F(EconomyTest, ABundleOpensItsWindowAndTheCoinsPopTheCounterUntilTheNewBalance) {
    Launch();
    GoldShower* gold = HomeGold();
    ASSERT_NE(gold, nullptr);
    Player().gold(40);
    // The star bundle stands on the right of the sum and is therefore first in the window, before
    // the gold. The grants happen here at once: the balance is 40 + 25 = 65 before any coin flies.
    RewardsDataPtr bundle =
        Items().AddCurrency(cfg::CurrencyType::Gold, 25) + Items().AddCurrency(cfg::CurrencyType::Star, 3);
    int closed = 0;
    GetRewardsPanel_Helper::Show("", "", bundle, [&closed] { ++closed; });
    Frames(40);
    auto* window = UIManager::Instance()->GetWindow<Panel_GetRewards>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    ASSERT_EQ(window->gObjPool->GetOutlist().size(), 2u);
    EXPECT_EQ(window->gObjPool->GetOutlist()[0]->txt_Num->GetText(), "X3") << "the right-hand bundle's entries first";
    EXPECT_EQ(window->gObjPool->GetOutlist()[1]->txt_Num->GetText(), "X25");
    Snapshot("reward_window.png");
    window->Hide(false);
    Frames(2);
    EXPECT_EQ(closed, 1);

    // The counter may have popped before, so plays are measured from here.
    int pops = gold->pop.plays, arrivals = 0, done = 0;
    eng::Vec3 from{540, 900, 0};
    // Flights fly inside the window that pays out, here home, so they are drawn over it.
    eng::Node* home = UIManager::Instance()->GetWindow<Panel_Welcome>()->GetNode();
    ItemFlightAniManager::Instance()->DdTokenFlightAni(
        10, 1.0f, from, gold->GetGoldImgPos(), home, nullptr,
        [&] {
            ++arrivals;
            gold->DoScaleAnime();
        },
        [&] {
            ++done;
            // Checked inside the callback, since it is the order that counts: completion must come
            // after the tenth arrival, not just at some point before the test ends.
            EXPECT_EQ(arrivals, 10);
        });
    // The scale is sampled on each frame because the pop is over within the loop. The end value
    // alone would not show whether the counter had shrunk on the way.
    float smallest = 1, largest = 1;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        smallest = std::min(smallest, gold->GetNode()->GetLocalScale().x);
        largest = std::max(largest, gold->GetNode()->GetLocalScale().x);
    }
    EXPECT_EQ(arrivals, 10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(gold->pop.plays - pops, 10) << "one pop per arriving coin";
    EXPECT_GE(smallest, 1.0f) << "the counter bulges at each coin and never shrinks";
    EXPECT_GT(largest, 1.05f);
    EXPECT_FLOAT_EQ(gold->GetNode()->GetLocalScale().x, 1.0f);
    EXPECT_EQ(GoldText(), "65");

    int last = 0;
    // The second payout is granted by the animation and not by AddCurrency: 65 + 25 = 90 has to be
    // booked by the time the last coin reports in. The 25 are carried by ten coins.
    AnimManager::Instance()->PlayGoldFlyAnim(
        25, from, gold->GetGoldImgPos(), nullptr, home,
        [&] {
            ++last;
            EXPECT_EQ(Player().gold(), 90);
        },
        true);
    // A moment when the last coin has left and the first has not yet landed. Changing the spawn
    // interval or the flight time means choosing this wait again.
    Frames(70);
    // Coins are recognised by their component among the direct children of the home node, and
    // inactive ones, such as those back in a pool, are not counted.
    int flying = 0;
    for (int i = 0; i < home->ChildCount(); ++i)
        if (home->GetChild(i)->ActiveSelf() && home->GetChild(i)->GetComponent<GoldCoinAnim>()) ++flying;
    EXPECT_EQ(flying, 10) << "every coin of the payout is in the air";
    Snapshot("gold_swarm.png");
    Frames(60);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(Player().gold(), 90);
    EXPECT_EQ(GoldText(), "90");
}

TEST_F(EconomyTest, TheTreasureBoxSpreadsItsEntriesAndClosesOnATap) {
    Launch();
    // Goes through the reward record and not through Bundle, so the entries get their type as
    // well, which is checked on the gold.
    auto bundle = Items().GetRewardsData(cfg::Reward_Fix(
        {}, {},
        {cfg::Currency(cfg::CurrencyType::Gold, 100), cfg::Currency(cfg::CurrencyType::InfiniteStamina, 30),
         cfg::Currency(cfg::CurrencyType::Star, 2)}));
    ASSERT_EQ(bundle->Count(), 3);
    EXPECT_EQ(bundle->Find("Gold")->singleRewardType, SingleRewardType::Gold);
    int closed = 0;
    GetRewardsPanel_Helper::Show_Box(bundle, "", [&closed] { ++closed; });
    // The box needs longer than the other windows: its entries must have spread before the mask
    // accepts a click.
    Frames(150);
    auto* box = UIManager::Instance()->GetWindow<Panel_GetRewards_Box>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txt_Title->GetText(), LocalizationMgr::GetString("Congratulate"));
    ASSERT_EQ(box->getRewards_BoxItemPool->GetOutlist().size(), 3u);
    EXPECT_TRUE(box->clickMaskBtn->GetInteractable());
    Snapshot("reward_box.png");
    // Calls the button's handler directly. The closing runs over several frames, and the callback
    // has to come once, not once per entry.
    box->clickMaskBtn->onClick.Invoke();
    Frames(90);
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(closed, 1);
}

// The tooltip lays the entries out beside the point on the asked side, in entry order; an unknown side
// opens it with no group; a tap on its mask closes it and runs the after-hide action once.
TEST_F(EconomyTest, TheRewardTooltipShowsTheEntriesOnTheAskedSide) {
    // Past the building guide, whose overlay would take the tap on the tooltip's mask.
    store().SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
    Launch();
    auto bundle = Items().GetRewardsData(cfg::Reward_Fix(
        {}, {}, {cfg::Currency(cfg::CurrencyType::Gold, 100), cfg::Currency(cfg::CurrencyType::Star, 2)}));
    ASSERT_EQ(bundle->Count(), 2);
    struct Case {
        Direction direction;
        bool flipped;
        const char* group;  // null: none shown
    };
    // Three directions have a group and Up has none. The flipped case goes through the other Show
    // function and must pick the group of the same side with the FlipVer suffix.
    const Case cases[] = {{Direction::Left, false, "group_Left"},
                          {Direction::Center, false, "group_Center"},
                          {Direction::Right, true, "group_Right_FlipVer"},
                          {Direction::Up, false, nullptr}};
    const eng::Vec3 point{300, 700, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        int closed = 0;
        auto after = [&closed] { ++closed; };
        if (c.flipped)
            GetRewardsPanel_Helper::Show_Lit_FlipVer(point, bundle, c.direction, after);
        else
            GetRewardsPanel_Helper::Show_Lit(point, bundle, c.direction, after);
        Frames(20);
        auto* tip = UIManager::Instance()->GetWindow<Panel_GetRewards_Lit>();
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(tip->IsShown());
        // The tooltip's origin has to sit on the requested point in world coordinates, whichever
        // side the entries go to.
        EXPECT_NEAR(tip->origionTrans->GetPosition().x, point.x, 1e-3f);
        EXPECT_NEAR(tip->origionTrans->GetPosition().y, point.y, 1e-3f);
        // All six groups are checked in each case, so a group left on by the previous opening of
        // the tooltip would be noticed. For Up the name is null and each of them must be off.
        for (eng::Node* g :
             {tip->group_Left.Get(), tip->group_Center.Get(), tip->group_Right.Get(), tip->group_Left_FlipVer.Get(),
              tip->group_Center_FlipVer.Get(), tip->group_Right_FlipVer.Get()})
            EXPECT_EQ(g->ActiveSelf(), c.group && g->GetName() == c.group) << g->GetName();
        ASSERT_EQ(tip->sortTempObjList.size(), 2u);
        EXPECT_EQ(tip->sortTempObjList[0]->txt_Num->GetText(), "100") << "entry order, numbers without unit";
        EXPECT_EQ(tip->sortTempObjList[1]->txt_Num->GetText(), "2");
        if (c.group) {
            // The entries have to move into the chosen group, and their sibling order there must
            // match the entry order, as a layout places children in that order.
            eng::Node* shown = tip->sortTempObjList[0]->GetNode()->GetParent();
            EXPECT_EQ(shown->GetName(), c.group);
            EXPECT_LT(tip->sortTempObjList[0]->GetNode()->GetSiblingIndex(),
                      tip->sortTempObjList[1]->GetNode()->GetSiblingIndex());
        } else {
            EXPECT_TRUE(Logged("GetRewardsPanel_Helper.SetPos_Dir() direction error", eng::LogLevel::Error));
        }
        // A real tap on the mask, so something lying over the tooltip would make this case fail.
        Tap("btn_Mask", tip->GetNode());
        Frames(30);
        EXPECT_FALSE(tip->IsShown());
        EXPECT_EQ(closed, 1);
    }
}

// Stars leave the counter one by one toward an image, return to the counter's own pool, and the last
// arrival completes the fly-out; with no star nothing flies and the task still ends after its waits.
TEST_F(EconomyTest, StarsFlyOutOfTheCounterOneByOneAndComeBackToItsPool) {
    Launch();
    auto* home = UIManager::Instance()->GetWindow<Panel_Welcome>();
    StarShower* stars = Finder::Bind<StarShower>(home->GetNode(), "starShower").Get();
    ASSERT_NE(stars, nullptr);
    eng::Node* gold = Finder::DeepFind(home->GetNode(), "trans_Gold");
    eng::Image* target = gold ? gold->GetComponent<eng::Image>() : nullptr;
    ASSERT_NE(target, nullptr);
    struct Case {
        int count;
        // For 3 stars: 200 + 2 * 200 + 700 = 1300 ms. For 4: 200 + 600 + 700 = 1500. With none
        // there are no gaps between stars, leaving 200 + 700 = 900.
        int completeMs;  // 200 + 200 per star after the first + 700
    };
    for (Case c : {Case{3, 1300}, Case{0, 900}, Case{4, 1500}}) {
        SCOPED_TRACE(c.count);
        int completed = 0;
        eng::Task<void> task = stars->FlyAnim_Line(c.count, target, [&completed] { ++completed; });
        Frames(6);  // inside the fan
        EXPECT_EQ(static_cast<int>(stars->starAnims.size()), c.count) << "every star waits in the fan";
        int frames = 6;
        // The limit of 200 frames, a little over three seconds, keeps a task that does not finish
        // from hanging the test.
        while (!task.IsCompleted() && frames < 200) {
            Frames(1);
            ++frames;
        }
        ASSERT_TRUE(task.IsCompleted());
        // Frames are turned into milliseconds at 60 per second: 78 frames are 1300 ms. The
        // tolerance of 40 ms is a little more than two frames.
        EXPECT_NEAR(frames * 1000 / 60, c.completeMs, 40);
        EXPECT_EQ(completed, c.count > 0 ? 1 : 0) << "the last arrival completes, no star runs nothing";
        EXPECT_TRUE(stars->starAnims.empty());
        ASSERT_NE(stars->starImgPool, nullptr);
        int flying = 0;
        for (int i = 0; i < stars->GetNode()->ChildCount(); ++i) {
            eng::Node* child = stars->GetNode()->GetChild(i);
            // Copies carry the template's name as a prefix. The template itself is skipped, so
            // only stars still active under the counter are counted.
            if (child != stars->StarImg->GetNode() && child->ActiveSelf() && child->GetComponent<eng::Image>() &&
                child->GetName().starts_with(stars->StarImg->GetNode()->GetName()))
                ++flying;
        }
        EXPECT_EQ(flying, 0) << "every star went back to the pool";
    }
}

// The stamina counter reads the stamina every frame, shows only the infinite mark and the countdown in an
// infinite period, pops with the gold sound, and its button leads to the shop's stamina offers.
TEST_F(EconomyTest, TheStaminaCounterFollowsTheStaminaAndLeadsToTheShop) {
    // Past the building guide, whose overlay would cover the counter.
    store().SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
    Launch();
    // Analytics is answered as available before the tap, since the test counts the events that
    // were sent.
    analytics->AnswerDependencies(eng::DependencyStatus::Available);
    // The day's popups would cover the counter and take the tap on its button.
    ASSERT_TRUE(CloseDayPopups());
    auto* home = UIManager::Instance()->GetWindow<Panel_Welcome>();
    StaminaShower* counter = Finder::Bind<StaminaShower>(home->GetNode(), "StaminaShower").Get();
    ASSERT_NE(counter, nullptr);
    Frames(2);
    EXPECT_EQ(counter->txt_Stamina->GetText(), std::to_string(Stamina().stamina()));
    EXPECT_TRUE(counter->txt_Stamina->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(counter->infiniteImg->ActiveSelf());

    Stamina().AddInfiniteStaminaTime(30);
    Frames(2);
    EXPECT_TRUE(counter->infiniteImg->ActiveSelf());
    EXPECT_FALSE(counter->txt_Stamina->GetNode()->ActiveInHierarchy()) << "only the infinite mark";
    EXPECT_EQ(counter->txt_RecoverTime->GetText(), Stamina().staminaRecoverTime());
    EXPECT_FALSE(counter->txt_RecoverTime->GetText().empty()) << "the countdown of the period";

    // Both calls come within one frame. Each must count as a play of its own, yet the scale has to
    // end at exactly 1 and not keep anything from the interrupted pop.
    const int pops = counter->pop.plays;
    counter->DoScaleAnime();
    counter->DoScaleAnime();
    Frames(40);
    EXPECT_EQ(counter->pop.plays - pops, 2) << "each arrival restarts the pop";
    EXPECT_FLOAT_EQ(counter->GetNode()->GetLocalScale().x, 1.0f);

    int added = 0;
    eng::Subscription sub = counter->onClickAdd.Subscribe([&added] { ++added; });
    // Counted before the tap, so that earlier events of the same name do not matter.
    const int sent = CountSent("s_HomeHeartAdd");
    ASSERT_TRUE(Tap(counter->btn_Buy.Get()));
    Frames(30);
    EXPECT_EQ(CountSent("s_HomeHeartAdd") - sent, 1);
    EXPECT_EQ(added, 1);
    ASSERT_NE(home->childPanel_Shop.Get(), nullptr);
    EXPECT_TRUE(home->childPanel_Shop->GetNode()->ActiveInHierarchy()) << "the shop opens on its stamina offers";
}

// The stamina windows, driven through their buttons.
class StaminaWindowTest : public EconomyTest {
protected:
    // Replaces the start-up of the base fixture's tests, which call Launch themselves. Tests of
    // this class begin at home and must not launch again.
    void SetUp() override {
        // Past the building guide, whose overlay would cover these windows.
        store().SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
        Launch();
        analytics->AnswerDependencies(eng::DependencyStatus::Available);
        Frames(2);
    }
    // Brings the simulated ad service to the point where a video can be shown. Tests leave it out
    // when they want to see the button without a video.
    void ReadyVideo() {
        ads->CompleteInit();
        ads->CompleteLoad(true);
        ads->ready = true;
    }
    // The wait lets the button's reaction run before the caller looks at the result. A failed
    // ASSERT ends just this helper, not the test that called it.
    void Press(const eng::Handle<eng::Button>& button) {
        ASSERT_TRUE(Tap(button.Get()));
        Frames(9);
    }
    template <class W>
    W* Show(UIWindowContextDataPtr data = nullptr) {
        // The frames cover the opening animation, so that the buttons can be tapped when this
        // returns. The context data is optional, and some windows change their text or purpose by
        // whether it is present.
        W* w = UIManager::Instance()->ShowWindow<W>(data);
        Frames(40);
        return w;
    }
    // The leave and restart events the analytics service received, as "name:level".
    std::vector<std::string> LeaveEvents() const {
        // The two events name their level parameter differently, so the key is chosen by the
        // event. An event without its level becomes "name:-1" and fails the comparison instead of
        // being dropped.
        std::vector<std::string> out;
        for (const auto& e : analytics->logged())
            if (e.name == "s_GameQuit" || e.name == "s_Replay")
                out.push_back(e.name + ":" +
                              std::to_string(e.Int(e.name == "s_GameQuit" ? "QuitLevel" : "ReplayLevel").value_or(-1)));
        return out;
    }
};

TEST_F(StaminaWindowTest, TheRefillGivesOneHeartOnlyForAWatchedVideo) {
    SetNow(1'700'000'000);
    Player().stamina(0);
    // Recovery began 60 s ago, so the window must count down from one period less 60 s.
    Player().beginStaminaRecoverTime(std::to_string(1'700'000'000 - 60));
    auto* w = Show<Panel_StaminBuy>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->btn_Adbuy->GetNode()->ActiveSelf());
    EXPECT_FALSE(w->btn_Goldbuy->GetNode()->ActiveSelf()) << "the refill is offered for a video only";
    EXPECT_EQ(w->txt_TimeRemain->GetText(), StaminaMgr::FormatMmSs(Stamina().OneStaminaRecoverSecond() - 60));
    Snapshot("stamina_buy.png");

    // Nothing has been loaded yet, so the press must not reach the ad service, and the window
    // stays open for another try.
    Press(w->btn_Adbuy);
    EXPECT_TRUE(ads->showRequests.empty()) << "no video ready: only the toast";
    EXPECT_TRUE(w->IsShown());

    ReadyVideo();
    Press(w->btn_Adbuy);
    ASSERT_EQ(ads->showRequests.size(), 1u);
    ads->Display();
    ads->Close();
    Frames(5);
    EXPECT_EQ(Player().stamina(), 0) << "a skipped video grants nothing";
    EXPECT_TRUE(w->IsShown());

    // A shown video is used up, so another has to be loaded before the button can ask again. The
    // request count goes from 1 to 2.
    ads->CompleteLoad(true);  // the next video
    Press(w->btn_Adbuy);
    ASSERT_EQ(ads->showRequests.size(), 2u);
    ads->Display();
    ads->GrantReward();
    ads->Close();
    Frames(5);
    EXPECT_EQ(Player().stamina(), 1);
    EXPECT_FALSE(w->IsShown());

    // The window is read through the earlier pointer, so this relies on ShowWindow bringing back
    // the same window and not a new one.
    Show<Panel_StaminBuy>();
    Press(w->btn_Close);
    Frames(40);
    EXPECT_FALSE(w->IsShown()) << "the close button hides after its tween";
}

// The window serves two purposes, told apart by its context data: with data it is the quit
// question, without it the restart one. With 3 hearts the answer is true and 2 remain. With 0 the
// answer is false and the stamina stays at 0, but the event is still sent and the window still
// closes.
TEST_F(StaminaWindowTest, LeavingOrRestartingALevelSpendsOneHeart) {
    GlobalDataManager::Instance()->curCheckPoint = 7;
    struct Case {
        bool quit;
        int stamina;
        bool ok;
        const char* event;
        const char* label;
    };
    for (Case c : {Case{true, 3, true, "s_GameQuit:7", "Quit"}, Case{false, 3, true, "s_Replay:7", "Restart"},
                   Case{true, 0, false, "s_GameQuit:7", "Quit"}}) {
        // Cleared for each case, so that the comparison below sees one event and not those of the
        // cases before.
        analytics->ClearLogged();
        Player().stamina(c.stamina);
        auto* w = Show<Panel_StaminLose>(c.quit ? UIWindowContextData::Make("") : nullptr);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->txt_ExitBtn->GetText(), LocalizationMgr::GetString(c.label));
        if (c.quit && c.stamina == 3) Snapshot("stamina_lose.png");
        std::vector<bool> answers;
        // Answers are collected in a list, so a callback that runs twice would fail as well as one
        // with the wrong value.
        w->SetCallback([&answers](bool ok) { answers.push_back(ok); });
        Press(w->btn_Exit);
        EXPECT_EQ(answers, std::vector<bool>{c.ok}) << c.label << " " << c.stamina;
        EXPECT_EQ(Player().stamina(), c.ok ? c.stamina - 1 : c.stamina);
        EXPECT_EQ(LeaveEvents(), std::vector<std::string>{c.event});
        EXPECT_FALSE(w->IsShown());
    }

    Player().stamina(2);
    // Loops over pointers to the two button members, so both ways to close go through the same
    // checks. Neither may spend a heart or run the callback.
    for (auto pick : {&Panel_StaminLose::closeBtn, &Panel_StaminLose::btn_Close2}) {
        int answers = 0;
        auto* w = Show<Panel_StaminLose>();
        w->SetCallback([&answers](bool) { ++answers; });
        Press(w->*pick);
        EXPECT_FALSE(w->IsShown());
        EXPECT_EQ(answers, 0) << "closing answers nothing";
        EXPECT_EQ(Player().stamina(), 2);
    }
}

TEST_F(StaminaWindowTest, TheStarNoticeClosesToTheBuildingOrStartsAClassicGame) {
    auto* w = Show<Panel_StarNotEnough>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->titleTxt->GetText(), LocalizationMgr::GetString("Not enough stars"));
    Snapshot("star_not_enough.png");
    // With no build pending the close only hides (the building window's action: BuildingWindowsTest).
    Press(w->closeBtn);
    EXPECT_FALSE(w->IsShown());

    // Context data changes the title from the shortage notice to the one about earning stars. The
    // window object is the same as before, so w is still read.
    Show<Panel_StarNotEnough>(UIWindowContextData::Make(""));
    EXPECT_EQ(w->titleTxt->GetText(), LocalizationMgr::GetString("earn stars"));
    Press(w->continueBtn);
    // Starting the game takes longer than hiding the notice, hence the extra frames before looking
    // for the game window.
    Frames(10);
    EXPECT_FALSE(w->IsShown());
    auto* game = UIManager::Instance()->GetWindow<Panel_MainGame>();
    EXPECT_TRUE(game && game->IsShown()) << "continue is the home start button";
}

}  // namespace
