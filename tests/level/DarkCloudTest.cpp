// The dark cloud: its power bar, the wait that gathers drops, the crossing that drops them as it passes, the
// cache for drops handed over mid-crossing, and the level window feeding it and making the dropped pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "home/HomeEntries.h"
#include "home/Panel_Welcome.h"
#include "level/Cloud_Level.h"
#include "level/Damage.h"
#include "level/DarkCloud.h"
#include "level/DarkCloudPowerBar.h"
#include "level/GoldProps.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_MainGame_Level.h"
#include "level/Plumora_Level.h"
#include "play/PlayTestSupport.h"
#include "player/GoldShower.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "support/StartupTestSupport.h"
#include "ui/UIManager.h"

namespace {

// Half widths around x = 0: the cloud travels from -700 to 700 and drops between -400 and 400, so
// it has a stretch without drops at both ends.
constexpr float kPathX = 700, kDropX = 400, kLineY = 600;
// At 192 canvas units to a world unit this is 768 units a second, or 12.8 a frame. A crossing of
// 1400 units takes about 110 frames, well under the limits of 400 used below.
constexpr float kSpeed = 4;  // world units per second
constexpr float kWait = 0.5f;
constexpr float kFrame = 1.0f / 60;
// Canvas units the cloud covers in one test frame.
constexpr float kStep = kSpeed * 192 * kFrame;

// Wires a cloud and its power bar by hand from bare nodes, so the tests choose the path, speed and
// wait themselves. The drop counts still come from the authored settings row.
class DarkCloudTest : public playtest::BoxTest {
protected:
    DarkCloudTest() {
        eng::Node* root = eng::Node::Create("DarkCloud", canvasNode);
        dark = root->AddComponent<DarkCloud>();
        // Markers are placed by world position, so the coordinates in the tests hold wherever the
        // root node lies.
        auto marker = [root](const char* name, float x) {
            eng::Node* n = eng::Node::Create(name, root);
            n->SetPosition({x, kLineY, 0});
            return eng::Handle<eng::Node>(n);
        };
        dark->moveLimit_Start = marker("moveLimit_Start", -kPathX);
        dark->moveLimit_End = marker("moveLimit_End", kPathX);
        dark->dropLimit_Start = marker("dropLimit_Start", -kDropX);
        dark->dropLimit_End = marker("dropLimit_End", kDropX);
        // The moving node begins at the start of the path, which is also where Stop must bring it
        // back to.
        dark->trans_DarkCloud = marker("trans_DarkCloud", -kPathX);
        dark->InitSet(kSpeed, kWait);
        // Records the cloud's own x together with the drop point at the moment of firing, since
        // the cloud has moved on by the time a test looks.
        subscription = dark->triggerCallback.Subscribe([this](eng::Vec3 at) {
            drops.push_back({at.x, dark->trans_DarkCloud->GetPosition().x});
        });

        eng::Node* barNode = eng::Node::Create("darkCloudPowerBar", canvasNode);
        bar = barNode->AddComponent<DarkCloudPowerBar>();
        eng::Node* fillNode = eng::Node::Create("bar", barNode);
        fill = fillNode->AddComponent<eng::Image>();
        // The bar shows its power through the fill amount, so the image has to be of the filled
        // type.
        fill->SetType(eng::Image::Type::Filled);
        bar->bar = eng::Handle<eng::Image>(fill);
        bar->darkCloud = eng::Handle<DarkCloud>(dark);
    }

    static const cfg::LB_GameSettingConfig& Settings() { return *DarkCloudPowerBar::lb_GameSettingConfig(); }
    float CloudX() const { return dark->trans_DarkCloud->GetPosition().x; }
    // Rounds to the nearest frame. 0.5 seconds is 30 frames, and a quotient slightly below 30
    // would be cut to 29 without the added half.
    int FramesFor(float seconds) const { return static_cast<int>(seconds / kFrame + 0.5f); }

    struct Drop {
        float x;       // the drop point
        float cloudX;  // where the cloud was when it fired
    };
    DarkCloud* dark = nullptr;
    DarkCloudPowerBar* bar = nullptr;
    eng::Image* fill = nullptr;
    std::vector<Drop> drops;
    // Declared after drops, so it is destroyed first and the callback cannot push into a vector
    // that is already gone.
    eng::Subscription subscription;
};

TEST_F(DarkCloudTest, TheBarFillsByPowerAndAFullBarHandsTheCloudDropsInTheSettingsRangeThenEmpties) {
    bar->InitSet(5);
    for (int i = 0; i < 4; ++i) bar->AddPower(1);
    // Four of five power: the fill is 0.8 and the cloud has been handed nothing yet.
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.8f);
    EXPECT_EQ(dark->dropTime(), 0);

    bar->AddPower(1);
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0);
    EXPECT_EQ(bar->nowPower(), 0);
    const int lo = Settings().DarkCloudMapPropDieDropPMNumMin(), hi = Settings().DarkCloudMapPropDieDropPMNumMax();
    EXPECT_GE(dark->dropTime(), lo);
    EXPECT_LE(dark->dropTime(), hi);

    // Many full bars: every count inside the range, and both ends met.
    std::vector<int> seen;
    for (int i = 0; i < 60; ++i) {
        // Stop sets the cloud's count back to zero, so each sample holds the draw of one bar and
        // not a running sum.
        dark->Stop();
        for (int p = 0; p < 5; ++p) bar->AddPower(1);
        seen.push_back(dark->dropTime());
    }
    ASSERT_LE(lo, hi);
    // Meeting both ends depends on sixty random draws. That works while the settings range is
    // narrow; a wide range in the table would make these two checks fail by chance.
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), lo);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), hi);
}

TEST_F(DarkCloudTest, ABigPowerFillsTheBarManyTimesOverAndTheRestIsLost) {
    bar->InitSet(2);
    bar->AddPower(1);
    bar->AddPower(6);  // 7 / 2 = 3 whole bars
    const int lo = Settings().DarkCloudMapPropDieDropPMNumMin(), hi = Settings().DarkCloudMapPropDieDropPMNumMax();
    // A single count is drawn and multiplied by the three whole bars. Three separate draws could
    // add up to a number that 3 does not divide, such as 3 + 4 + 4 = 11.
    EXPECT_EQ(dark->dropTime() % 3, 0);
    EXPECT_GE(dark->dropTime(), 3 * lo);
    EXPECT_LE(dark->dropTime(), 3 * hi);
    // The seventh power, left over after three bars of two, is not carried into the next bar.
    EXPECT_EQ(bar->nowPower(), 0);
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0);
}

TEST_F(DarkCloudTest, APowerLimitBelowOneCountsAsOneWithALog) {
    for (int limit : {0, -3}) {
        // The log and the cloud's count are both reset for the second limit, otherwise its checks
        // would see what the first one left.
        logs.clear();
        dark->Stop();
        bar->Clear();
        bar->InitSet(limit);
        EXPECT_EQ(CountLogged("power limit"), 1) << limit;
        // With the limit raised to one, a single power fills the bar, and dividing by the limit
        // cannot divide by zero.
        EXPECT_EQ(bar->powerLimit, 1);
        bar->AddPower(1);
        EXPECT_GT(dark->dropTime(), 0) << limit;
        EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0);
    }
}

TEST_F(DarkCloudTest, TheCloudWaitsThenCrossesAndDropsEachPointAsItPassesIt) {
    dark->AddDropTime(3);
    // The wait is 30 frames. After 27 the cloud must still stand at its start, and after 33 it
    // must be moving, which leaves three frames of tolerance on either side.
    Frames(FramesFor(kWait) - 3);
    EXPECT_FALSE(dark->isRun());
    EXPECT_FLOAT_EQ(CloudX(), -kPathX);
    Frames(6);
    ASSERT_TRUE(dark->isRun());

    ASSERT_LT(FramesUntil([this] { return !dark->isRun(); }, 400), 400);
    // The last step is cut to the path's end: the cloud stops exactly on it and not up to 12.8
    // units beyond.
    EXPECT_FLOAT_EQ(CloudX(), kPathX);
    EXPECT_EQ(dark->dropTime(), 0);
    EXPECT_TRUE(dark->dropPosLinkList.empty());
    ASSERT_EQ(drops.size(), 3u);
    for (const Drop& d : drops) {
        EXPECT_GE(d.x, -kDropX);
        // The drop range is half open: a point may fall on the left limit but not on the right
        // one.
        EXPECT_LT(d.x, kDropX);
        // The cloud moves to the right and drops in the first frame that finds it at or past the
        // point. It may therefore be ahead by up to one step, but not behind.
        EXPECT_GE(d.cloudX, d.x) << "dropped before the cloud got there";
        EXPECT_LE(d.cloudX - d.x, kStep + 0.01f) << "dropped late";
    }
    EXPECT_EQ(CountLogged("异常"), 0);
}

TEST_F(DarkCloudTest, PowerDuringACrossingStartsASecondCrossingAtOnceAtTheEnd) {
    dark->AddDropTime(1);
    ASSERT_LT(FramesUntil([this] { return dark->isRun(); }), 600);
    Frames(10);
    dark->AddDropTime(2);
    // Drops handed over while the cloud is moving go into the cache. The current crossing keeps
    // the count it started with.
    EXPECT_EQ(dark->dropTimeCache(), 2);
    EXPECT_EQ(dark->dropTime(), 1);

    // Track the cloud: it jumps back to the start without ever stopping.
    float last = CloudX();
    int restarts = 0;
    for (int i = 0; i < 800 && dark->isRun(); ++i) {
        Frames(1);
        // Within a crossing x only grows, so a smaller value than in the frame before marks the
        // jump back to the start.
        if (CloudX() < last) ++restarts;
        last = CloudX();
        if (restarts == 1 && dark->isRun()) {
            // The cached two have become the count of the second crossing, and they stay there
            // until it ends.
            EXPECT_EQ(dark->dropTime(), 2);
        }
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(dark->isRun());
    EXPECT_EQ(dark->dropTimeCache(), 0);
    // One drop from the first crossing and two from the second.
    EXPECT_EQ(drops.size(), 3u);
}

TEST_F(DarkCloudTest, QuickFullBarsGatherIntoOneCrossingThatStartsAWaitAfterTheLast) {
    const int wait = FramesFor(kWait);
    dark->AddDropTime(1);
    // Each new count starts the wait again. The adds come at frames 0, 25 and 50, so a wait
    // measured from the first would end at 30, and one measured from the last ends at 80. The
    // cloud is checked at 77 and at 83.
    Frames(wait - 5);
    dark->AddDropTime(2);
    Frames(wait - 5);
    dark->AddDropTime(1);
    Frames(wait - 3);
    EXPECT_FALSE(dark->isRun());
    Frames(6);
    EXPECT_TRUE(dark->isRun());
    // The three adds are summed: 1 + 2 + 1.
    EXPECT_EQ(dark->dropTime(), 4);
    ASSERT_LT(FramesUntil([this] { return !dark->isRun(); }, 400), 400);
    EXPECT_EQ(drops.size(), 4u);
}

TEST_F(DarkCloudTest, ANegativeCountIsRefusedAndStopReturnsToIdleFromAnyState) {
    dark->AddDropTime(-1);
    EXPECT_EQ(CountLogged("数据错误！"), 1);
    EXPECT_EQ(dark->dropTime(), 0);
    // A refused count must not start the wait either, or the cloud would cross with nothing to
    // drop.
    EXPECT_FALSE(dark->timer_DropWait->isRun);

    // Stopped while waiting: the wait never ends in a crossing.
    dark->AddDropTime(2);
    dark->Stop();
    Frames(FramesFor(kWait) + 10);
    EXPECT_FALSE(dark->isRun());

    // Stopped mid-crossing: back at the start, no drops after, the next crossing starts clean.
    dark->AddDropTime(4);
    ASSERT_LT(FramesUntil([this] { return dark->isRun(); }), 600);
    // Five frames bring the cloud from -700 to about -636, still short of the first possible drop
    // at -400. That is why the list of drops can be expected to stay empty after the stop.
    Frames(5);
    // Puts one drop in the cache as well, so that Stop has to empty both counts.
    dark->AddDropTime(1);
    dark->Stop();
    EXPECT_FALSE(dark->isRun());
    EXPECT_EQ(dark->dropTime(), 0);
    EXPECT_EQ(dark->dropTimeCache(), 0);
    EXPECT_FLOAT_EQ(CloudX(), -kPathX);
    // Long enough for a whole wait and a whole crossing, about 140 frames, had either survived the
    // stop.
    Frames(300);
    EXPECT_TRUE(drops.empty());
    dark->AddDropTime(1);
    ASSERT_LT(FramesUntil([this] { return dark->isRun(); }), 600);
    // Points left from the stopped crossing of four would show up here as extra entries.
    EXPECT_EQ(dark->dropPosLinkList.size(), 1u);
    ASSERT_LT(FramesUntil([this] { return !dark->isRun(); }, 400), 400);
    EXPECT_EQ(drops.size(), 1u);
}

TEST_F(DarkCloudTest, ADropSegmentReachingBeyondThePathReportsTheLeftoverPoints) {
    // The drop segment now runs from 690 to 2100 while the path ends at 700. Just 10 of its 1410
    // units can be reached, so with thirty points some are bound to be left over.
    dark->dropLimit_End->SetPosition({3 * kPathX, kLineY, 0});
    dark->dropLimit_Start->SetPosition({kPathX - 10, kLineY, 0});
    dark->AddDropTime(30);
    ASSERT_LT(FramesUntil([this] { return dark->isRun(); }), 600);
    ASSERT_LT(FramesUntil([this] { return !dark->isRun(); }, 400), 400);
    EXPECT_LT(drops.size(), 30u);
    EXPECT_EQ(CountLogged("异常，未移除链表中所有元素"), 1);
}

// Runs the dark cloud inside the started app with its real level window. Settings has to be called
// before EnterLevel, because the changed table is the one that startup reads.
class DarkCloudGameTest : public startuptest::StartupTest {
protected:
    ~DarkCloudGameTest() override {
        // Both are static and outlive the fixture, so they are reset here for the tests that
        // follow.
        PMLevelDataManager::textSource = nullptr;
        HomeEntries::Clear();
    }
    // The authored settings row with `change` applied.
    void Settings(const std::function<void(nlohmann::json&)>& change) {
        auto text = TabrelConfigController::DefaultSource()("Config/output_json/lb_gamesettingconfig");
        ASSERT_TRUE(text);
        // Only the first row is changed. Fields that a test does not name keep their authored
        // values.
        auto j = nlohmann::json::parse(*text);
        change(j[0]);
        OverrideTable("lb_gamesettingconfig", j.dump());
    }
    // A failed ASSERT returns from this helper but not from the test that called it, which is why
    // callers still check the window for null.
    void EnterLevel() {
        store().SetString("UserName", "Tester");
        Build(false);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        Frames(2);
        UIManager::Instance()->GetWindow<Panel_Welcome>()->ClickBtn_Level();
        Frames(10);
        auto* enter = UIManager::Instance()->GetWindow<Panel_LevelEnter>(false, false);
        ASSERT_TRUE(enter && enter->IsShown());
        eng::Node* start = enter->GetNode()->DeepFind("btn_Start");
        ASSERT_NE(start, nullptr);
        testsupport::WaitForTapGuard();
        start->GetComponent<eng::Button>()->Click();
        Frames(1);
        ASSERT_TRUE(Game() && Game()->IsShown());
        Frames(150);
    }
    // The game with the cloud on, one power to a full bar, and its drops waiting five seconds to cross;
    // null when the cloud never got them.
    Panel_MainGame_Level* WithCrossingOnItsWay() {
        Settings([](nlohmann::json& row) {
            // One power fills the bar, so a single merge event charges the cloud. The five seconds
            // of cache time leave about 300 frames in which the drops are counted but the cloud
            // has not set off.
            row["IsDarkCloud"] = true;
            row["DarkCloud_PowerLimit"] = 1;
            row["DarkCloud_CacheTime"] = 5.0;
        });
        EnterLevel();
        Panel_MainGame_Level* game = Game();
        if (!game) return nullptr;
        // Raises the merge event directly, with no pieces involved.
        Plumora_Level::onCombeMerge(eng::Vec3{0, 0, 0}, 3, 2);
        return FramesUntil([&] { return game->darkCloud->dropTime() > 0; }, 120) < 120 ? game : nullptr;
    }
    int FramesUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested before each frame, so 0 means that it held already. The limit
        // itself is returned when it was not seen to hold in time, and callers therefore assert a
        // result below the limit.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return limit;
    }
    Panel_MainGame_Level* Game() { return UIManager::Instance()->GetWindow<Panel_MainGame_Level>(false, false); }
    std::vector<Plumora*> Pieces() { return Game()->cloud->GetAllPMs(); }
    // A prop of health 1 (a wooden box unless told) in the box; a hit of 1 kills it.
    MapPropItemBase* PlaceBox(eng::Vec2 at, int rowId = 1) {
        const auto* rows = TabrelConfigController::Instance()->GetLB_MapPropItem();
        eng::Node* obj = MapPropLoadHelper::Instance()->GetObj(*rows->GetById(rowId));
        auto* prop = obj ? obj->GetComponent<MapPropItemBase>() : nullptr;
        if (!prop) return nullptr;
        Game()->cloud->SetMapPropLayer(prop);
        obj->SetPosition({at.x, at.y, 0});
        MapProp record;
        record.PropId = rowId;
        // Health comes from the record applied below and not from the table, so one hit of 1 is
        // enough whatever the row says.
        record.Hp = 1;
        record.targetTranType = TargetTranType::MapProp;
        prop->RefreshDataGame(record);
        return prop;
    }
};

TEST_F(DarkCloudGameTest, DeadPropsAndComboMergesChargeTheBarAndTheCloudDropsPiecesOfLevelsInRange) {
    Settings([](nlohmann::json& row) {
        row["IsDarkCloud"] = true;
        // A limit of 2 takes one dead prop and one combo merge to fill. With the minimum and
        // maximum both 3, the random drop count becomes a fixed number.
        row["DarkCloud_PowerLimit"] = 2;
        row["DarkCloud_MapPropDie_DropPMNum_Min"] = 3;
        row["DarkCloud_MapPropDie_DropPMNum_Max"] = 3;
        row["DarkCloud_DropPMLevel_Min"] = 2;
        row["DarkCloud_DropPMLevel_Max"] = 4;
        row["DarkCloud_CacheTime"] = 0.5;
        row["DarkCloudSpeed"] = 3.0;
    });
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    ASSERT_TRUE(game->darkCloud && game->darkCloud->GetNode()->ActiveInHierarchy());
    ASSERT_TRUE(game->darkCloudPowerBar && game->darkCloudPowerBar->GetNode()->ActiveInHierarchy());
    // Each drop: a new piece at the drop point, falling.
    int dropsMade = 0;
    // The window subscribed earlier and has made its piece by the time this callback runs. That is
    // why the newest piece can be taken as belonging to this drop.
    eng::Subscription watch = game->darkCloud->triggerCallback.Subscribe([&](eng::Vec3 at) {
        std::vector<Plumora*> all = Pieces();
        // Earlier drops may have merged meanwhile; the newest piece is this drop's.
        ASSERT_FALSE(all.empty());
        ++dropsMade;
        Plumora* made = all.back();
        EXPECT_NEAR(made->GetNode()->GetPosition().x, at.x, 0.01f);
        EXPECT_NEAR(made->GetNode()->GetPosition().y, at.y, 0.01f);
        // The piece is released with a downward speed and does not start from rest.
        EXPECT_FLOAT_EQ(made->rigibody->GetVelocity().y, -5);
        EXPECT_TRUE(made->_collider->IsEnabled());
        EXPECT_GE(made->cur_level, 2);
        EXPECT_LE(made->cur_level, 4);
        EXPECT_EQ(made->GetNode()->GetParent(), game->cloud->tans_PlumoraParent.Get());
    });

    MapPropItemBase* box = PlaceBox({0, -200});
    ASSERT_NE(box, nullptr);
    box->Hurt(Damage(1));
    // The power counts once its token has flown to the bar.
    EXPECT_EQ(game->darkCloudPowerBar->nowPower(), 0);
    ASSERT_LT(FramesUntil([&] { return game->darkCloudPowerBar->nowPower() == 1; }, 120), 120);
    EXPECT_FLOAT_EQ(game->darkCloudPowerBar->bar->GetFillAmount(), 0.5f);
    Snapshot("dark_cloud_half_bar.png");

    Plumora_Level::onCombeMerge(eng::Vec3{100, -300, 0}, 3, 2);
    ASSERT_LT(FramesUntil([&] { return game->darkCloud->dropTime() == 3; }, 120), 120);
    EXPECT_FLOAT_EQ(game->darkCloudPowerBar->bar->GetFillAmount(), 0);

    ASSERT_LT(FramesUntil([&] { return game->darkCloud->isRun(); }, 120), 120);
    // The list is one shorter once the first point has been passed, which puts the snapshot in the
    // middle of the crossing.
    ASSERT_LT(FramesUntil([&] { return game->darkCloud->dropPosLinkList.size() < 3; }, 300), 300);
    Snapshot("dark_cloud_crossing.png");
    ASSERT_LT(FramesUntil([&] { return !game->darkCloud->isRun(); }, 600), 600);
    EXPECT_EQ(dropsMade, 3);
}

TEST_F(DarkCloudGameTest, ALostAttemptStopsTheCloudAndTakesNoMorePower) {
    Panel_MainGame_Level* game = WithCrossingOnItsWay();
    ASSERT_NE(game, nullptr);
    game->ShowContinuePanel();
    EXPECT_EQ(game->darkCloud->dropTime(), 0);
    // The same event charged the cloud before the loss. Now it has to be ignored.
    Plumora_Level::onCombeMerge(eng::Vec3{0, 0, 0}, 3, 2);
    // Longer than the cache time of 300 frames, so a crossing that was merely waiting would have
    // begun by now.
    Frames(400);
    EXPECT_FALSE(game->darkCloud->isRun());
    EXPECT_EQ(game->darkCloud->dropTime(), 0);
}

TEST_F(DarkCloudGameTest, DecliningTheReviveStopsACrossingOnItsWay) {
    Panel_MainGame_Level* game = WithCrossingOnItsWay();
    ASSERT_NE(game, nullptr);
    // The dead line's offer, declined: the attempt is lost without the limit having run out.
    game->CheckAlive();
    game->LoseAction();
    EXPECT_EQ(game->darkCloud->dropTime(), 0);
    Frames(400);
    EXPECT_FALSE(game->darkCloud->isRun());
}

TEST_F(DarkCloudGameTest, SwitchedOffTheCloudAndBarAreHiddenAndNothingChargesThem) {
    Settings([](nlohmann::json& row) { row["IsDarkCloud"] = false; });
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    ASSERT_TRUE(game->darkCloud && game->darkCloudPowerBar);
    EXPECT_FALSE(game->darkCloud->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(game->darkCloudPowerBar->GetNode()->ActiveInHierarchy());
    // Counted before both events, so that a piece dropped by a cloud that is hidden but still
    // working would be noticed.
    const std::size_t before = Pieces().size();
    Plumora_Level::onCombeMerge(eng::Vec3{0, 0, 0}, 3, 2);
    MapPropItemBase* box = PlaceBox({0, -200});
    ASSERT_NE(box, nullptr);
    box->Hurt(Damage(1));
    Frames(300);
    EXPECT_EQ(game->darkCloudPowerBar->nowPower(), 0);
    EXPECT_EQ(game->darkCloud->dropTime(), 0);
    EXPECT_EQ(Pieces().size(), before);
}

// Level one has no gold-coin target: a coin flies to the window's gold counter and pays when it lands.
TEST_F(DarkCloudGameTest, AGoldCoinWithoutATargetFliesToTheGoldCounterAndPaysOnLanding) {
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    ASSERT_TRUE(game->goldShower && game->goldShower->GetNode()->ActiveInHierarchy());
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    const int before = player->gold();
    MapPropItemBase* coin = PlaceBox({540, 900}, 6);
    // Confirms that row 6 of the prop table really is a coin before its flight is judged.
    ASSERT_NE(dynamic_cast<GoldCoin*>(coin), nullptr);
    coin->Hurt(Damage(1));
    Frames(30);
    // Half a second into the flight nothing has been paid, although the coin was hit already.
    EXPECT_EQ(player->gold(), before);
    EXPECT_TRUE(MapPropLoadHelper::Instance()->IsOut(coin));
    const eng::Vec3 icon = game->goldShower->trans_Gold->GetPosition();
    // The coin is nearer to the icon than its starting point was, so it is moving in the right
    // direction.
    EXPECT_LT(eng::Vec3::Distance(coin->node().GetPosition(), icon), eng::Vec3::Distance({540, 900, 0}, icon));
    // Going back to the pool marks the landing, and the balance has to have risen by then.
    ASSERT_LT(FramesUntil([&] { return !MapPropLoadHelper::Instance()->IsOut(coin); }, 180), 180);
    EXPECT_EQ(player->gold(), before + 1);
    Frames(2);
    EXPECT_EQ(game->goldShower->txt_GoldNum->GetText(), std::to_string(before + 1));

    // A coin still flying when the level starts again pays nothing.
    MapPropItemBase* late = PlaceBox({540, 900}, 6);
    late->Hurt(Damage(1));
    // The restart comes while this coin is in the air: the one above was still flying after 30
    // frames, and this one has had 20.
    Frames(20);
    game->RestartGame();
    // As long as the limit given to the first coin's landing, so a late payment would have
    // arrived.
    Frames(180);
    EXPECT_EQ(player->gold(), before + 1);
}

}  // namespace
