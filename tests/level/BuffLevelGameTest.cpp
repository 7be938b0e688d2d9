/*
 * Plays whole levels through the game's own windows, from start-up over the welcome and level
 * windows to the start button. Play feeds a fixture in as the level text, clicks its way into the
 * game and begins recording the name and time of each item that starts. Buff tests then drop one
 * more piece with Place to set off a merge, while item tests take an item straight from its
 * manager with Fire, give it data and run it. Results are read from the launch times, box health,
 * piece levels and pools, with pictures taken on the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "LevelTestSupport.h"
#include "config/cfg/Records.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "home/HomeEntries.h"
#include "home/Panel_Welcome.h"
#include "level/Cloud_Level.h"
#include "level/LevelModeItemBase.h"
#include "level/LevelModeItemLoadHelper.h"
#include "level/LevelModeItemMgr.h"
#include "level/LevelModeItem_AllPMBeSame.h"
#include "level/LevelModeItem_Bomb.h"
#include "level/LevelModeItem_Copter.h"
#include "level/LevelModeItem_Cross_3Mul.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/PMComboHint.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_AddMove.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_MainGame_Level.h"
#include "support/StartupTestSupport.h"
#include "ui/UIManager.h"

namespace {

// The real start-up and level window playing the buff levels of tests/data/level, with pictures of each
// effect (into PLUMORA_SCREENSHOT_DIR when set).
class BuffLevelGameTest : public startuptest::StartupTest {
protected:
    // The text source is static and outlives the fixture. Left set, it would go on serving this
    // test's level to whatever runs next.
    ~BuffLevelGameTest() override {
        PMLevelDataManager::textSource = nullptr;
        HomeEntries::Clear();
    }

    // With isDebug the start-up keeps the game's logs on.
    Panel_MainGame_Level* Play(const std::string& fixture, bool isDebug = false) {
        // Set before the start-up runs. The requested name is ignored, so any level asked for
        // gives this fixture. The name is captured by value because the function is called long
        // after Play has returned.
        PMLevelDataManager::textSource = [fixture](const std::string&) -> std::optional<std::string> {
            return leveltest::LevelFixture(fixture);
        };
        store().SetString("UserName", "Tester");
        Build(isDebug);
        RunStartup();
        Frames(2);
        UIManager::Instance()->GetWindow<Panel_Welcome>()->ClickBtn_Level();
        Frames(10);
        auto* enter = UIManager::Instance()->GetWindow<Panel_LevelEnter>(false, false);
        EXPECT_TRUE(enter && enter->IsShown());
        // Play returns a value, so a fatal assertion cannot be used in it. It hands back null
        // instead, and the tests assert on that.
        if (!enter) return nullptr;
        testsupport::WaitForTapGuard();
        enter->GetNode()->DeepFind("btn_Start")->GetComponent<eng::Button>()->Click();
        Frames(1);
        Panel_MainGame_Level* game = UIManager::Instance()->GetWindow<Panel_MainGame_Level>(false, false);
        EXPECT_TRUE(game && game->IsShown());
        // Subscribed once the game window is up, so the list holds items started in play.
        subscription = LevelModeItemBase::onAnyRun.Subscribe([this](LevelModeItemBase* item) {
            launches.emplace_back(item->data() ? item->data()->TemplateName : "", eng::Time::time());
        });
        return game;
    }
    // Gives the number of frames it took, or -1 when the limit ran out, so callers check for at
    // least 0. The condition is asked before each frame, and one that already holds returns 0
    // without stepping.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return -1;
    }
    // Start times of the items with exactly this name, earliest first. The size doubles as a count
    // of launches.
    std::vector<double> TimesOf(const std::string& name) const {
        std::vector<double> out;
        for (const auto& [n, t] : launches)
            if (n == name) out.push_back(t);
        return out;
    }
    static std::vector<Plumora_Level*> Box(Cloud_Level* cloud) {
        std::vector<Plumora_Level*> out;
        // A piece of another type would be listed as null.
        for (Plumora* pm : cloud->GetAllPMs_InContainer()) out.push_back(dynamic_cast<Plumora_Level*>(pm));
        return out;
    }

    // Lets a piece of the level file's kind fall in once the task banner has gone.
    Plumora_Level* Place(Panel_MainGame_Level* game, int skinId, eng::Vec2 pos, int buffId) {
        // The piece is not created while the task banner runs; another half second then lets
        // things come to rest.
        EXPECT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }, 300), 0);
        Frames(30);
        MapProp record;
        record.PropId = skinId;
        record.PropPos = pos;
        // The buff id picks the kind of record: above 0 a piece carrying that buff, otherwise a
        // plain one.
        record.targetTranType = buffId > 0 ? TargetTranType::Plumora_Buff : TargetTranType::Plumora;
        record.buffId = buffId;
        return game->cloud->CreatMapPlumora(record);
    }

    std::vector<std::pair<std::string, double>> launches;
    // Declared after the list, so it is destroyed first, before the vector its callback writes to.
    eng::Subscription subscription;
};

TEST_F(BuffLevelGameTest, AnOrangePairLevelsEveryPlainPieceUpWithTwoBlastsEach) {
    Panel_MainGame_Level* game = Play("showcase_orange");
    ASSERT_NE(game, nullptr);
    Cloud_Level* cloud = game->cloud.Get();
    // Notes the pieces without a merge buff, each with its generation, because a pooled piece may
    // be taken out again under the same pointer.
    std::map<Plumora_Level*, std::uint32_t> plain;
    for (Plumora_Level* pm : Box(cloud))
        if (!pm->GetNowMergeBuff()) plain[pm] = pm->Generation();
    ASSERT_EQ(plain.size(), 4u);
    Frames(100);
    Snapshot("buff_orange_pieces.png");
    // 4 is Orange's buff id. The piece falls onto the Orange already in the level and the two
    // merge.
    Place(game, 1004, {0.05f, -2.2f}, 4);
    ASSERT_GE(FramesUntil([this] { return !launches.empty(); }, 240), 0);
    Frames(50);
    Snapshot("buff_orange_sweep.png");
    std::map<Plumora_Level*, int> reached;
    // Samples for four seconds and keeps the highest level of each piece while it is still the
    // same use. A later merge or recycling therefore cannot hide the level it reached.
    for (int f = 0; f < 240; ++f) {
        Frames(1);
        for (const auto& [pm, use] : plain)
            if (pm->Generation() == use) reached[pm] = std::max(reached[pm], pm->cur_level);
        if (f == 75) Snapshot("buff_orange_blasts.png");
    }
    // A piece that was never seen in its first use has no entry, reads as 0 here and fails.
    for (const auto& [pm, use] : plain) EXPECT_EQ(reached[pm], 5);
    EXPECT_EQ(TimesOf("LevelModeItem_AllPMBeSame_LongTime").size(), 1u);
    // Four plain pieces with two blasts each make eight bombs.
    EXPECT_EQ(TimesOf("LevelModeItem_Bomb").size(), 2 * plain.size());
    EXPECT_TRUE(LevelModeItemLoadHelper::Instance()->IsAllBeRecycle());
}

TEST_F(BuffLevelGameTest, AStrawberryMergeSendsItsCoptersThreeHundredMsApartToTheBox) {
    Panel_MainGame_Level* game = Play("showcase_copter");
    ASSERT_NE(game, nullptr);
    MapPropItemBase* box = MapPropLoadHelper::Instance()->OutProps().at(0);
    // The dropped piece is plain; the Strawberry sits on a piece of the level.
    Place(game, 1003, {-1.15f, -2.4f}, 0);
    ASSERT_GE(FramesUntil([this] { return TimesOf("LevelModeItem_Copter").size() == 2; }, 300), 0);
    std::vector<double> copters = TimesOf("LevelModeItem_Copter");
    // 18 frames apart, with a frame and a half of slack because launches fall on whole frames.
    EXPECT_NEAR(copters[1] - copters[0], 0.3, 1.5 / 60);
    Frames(20);
    Snapshot("buff_strawberry_copters.png");
    // The copters are back in their pool only after landing, so the box's health is read once both
    // have done their work.
    ASSERT_GE(FramesUntil([] { return LevelModeItemLoadHelper::Instance()->IsAllBeRecycle(); }, 240), 0);
    EXPECT_EQ(box->CurrentHp(), 1);
}

TEST_F(BuffLevelGameTest, AFrozenPieceNextToAGrapeBlastThawsOnTheSecondBlast) {
    Panel_MainGame_Level* game = Play("showcase_frozen");
    ASSERT_NE(game, nullptr);
    Cloud_Level* cloud = game->cloud.Get();
    // Collected before the blast, since a thawed piece could no longer be found this way. The
    // checks below count on the box listing the piece near the Grape first and the distant one
    // second.
    std::vector<Plumora_Level*> frozen;
    for (Plumora_Level* pm : Box(cloud))
        if (pm->isFrozen()) frozen.push_back(pm);
    ASSERT_EQ(frozen.size(), 2u);
    // Buff id 0: the Grape is already in the level, and this plain piece sets it off by merging.
    Place(game, 1002, {-0.42f, -2.4f}, 0);
    Snapshot("buff_frozen.png");
    ASSERT_GE(FramesUntil([this] { return !TimesOf("LevelModeItem_Bomb").empty(); }, 240), 0);
    // 40 frames are about 667 ms, just past the 600 ms a blast takes to hit. A frozen piece needs
    // two hits, so it must still be frozen.
    Frames(40);  // the first blast hits
    EXPECT_TRUE(frozen[0]->isFrozen());
    Snapshot("buff_grape_blast.png");
    Frames(30);  // the second
    EXPECT_FALSE(frozen[0]->isFrozen());
    EXPECT_TRUE(frozen[1]->isFrozen()) << "out of the blast's reach";
    Snapshot("buff_frozen_thawed.png");
}

TEST_F(BuffLevelGameTest, AfterFourQuietSecondsTheHintCirclesTheThreeFourFiveSixChain) {
    Panel_MainGame_Level* game = Play("showcase_hint");
    ASSERT_NE(game, nullptr);
    PMComboHint* hint = game->pMComboHint.Get();
    ASSERT_NE(hint, nullptr);
    // Eight seconds leave room for the four quiet ones and for the level's opening before them.
    ASSERT_GE(FramesUntil([hint] { return hint->IsShowing(); }, 8 * 60), 0);
    // The piece waiting to be dropped is a 3, the first link of the chain, and the four entries
    // found next are its links 3, 4, 5 and 6.
    EXPECT_EQ(game->cloud->GetNowPM()->cur_level, 3);
    EXPECT_EQ(hint->tempList_FindCombos.size(), 4u);
    Frames(20);
    ASSERT_NE(hint->tempHighPM.Get(), nullptr);
    EXPECT_EQ(hint->tempHighPM->cur_level, 3);
    Snapshot("combo_hint.png");
    // A drop restarts the quiet time and the hint is not shown again before it has passed.
    game->cloud->DropPM();
    // The timer runs on during these frames, so it is compared with the limit and not with zero.
    Frames(10);
    EXPECT_LT(game->timer_PMComboHint.timer, Panel_MainGame_Level::kComboHintSeconds);
}

// Starts items directly, without a buff or a merge, so that place, size and moment are chosen by
// the test.
class LevelItemGameTest : public BuffLevelGameTest {
protected:
    // Takes an item from its pool and places it but does not run it: the caller sets its data
    // first and then calls Run. Parent comes before scale and position, so the two are set under
    // the new parent. Gives null, with a failed expectation, when the name has no item of type T.
    template <class T>
    T* Fire(Panel_MainGame_Level* game, const std::string& name, eng::Vec3 at, bool propLayer = false) {
        auto* item = LevelModeItemMgr::Instance()->Get<T>(name);
        EXPECT_NE(item, nullptr) << name;
        if (!item) return nullptr;
        Cloud_Level* cloud = game->cloud.Get();
        item->node().SetParent(propLayer ? cloud->trans_MapPropParent.Get() : cloud->tranAnimParent.Get(), false);
        item->node().SetLocalScale(1);
        item->node().SetPosition(at);
        return item;
    }
    // The first one wins a tie, and an empty level gives null.
    static MapPropItemBase* PropWithMaxHp() {
        MapPropItemBase* best = nullptr;
        for (MapPropItemBase* p : MapPropLoadHelper::Instance()->OutProps())
            if (!best || p->CurrentHp() > best->CurrentHp()) best = p;
        return best;
    }
    // A piece of the box to start the all-same sweep from.
    static Plumora_Level* AnyPiece(Cloud_Level* cloud) {
        // Leaves out the piece still waiting to be dropped, which is not lying in the box.
        for (Plumora_Level* pm : Box(cloud))
            if (pm && pm != cloud->GetNowPM()) return pm;
        return nullptr;
    }
};

// The steps share one level and build on each other. The strong box starts at health 4, the bomb
// takes it to 3 and the cross to 2, and the copters at the end rely on that 2, so the order cannot
// be changed freely.
TEST_F(LevelItemGameTest, EachItemUsedOnceInALevelDoesItsWork) {
    Panel_MainGame_Level* game = Play("showcase_items");
    ASSERT_NE(game, nullptr);
    Cloud_Level* cloud = game->cloud.Get();
    ASSERT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }, 300), 0);
    Frames(60);
    MapPropItemBase* strong = PropWithMaxHp();
    ASSERT_NE(strong, nullptr);
    ASSERT_EQ(strong->CurrentHp(), 4);

    // A blast on the strong box hits it 600 ms after it shows.
    const eng::Vec3 boxAt = strong->node().GetPosition();
    auto* bomb = Fire<LevelModeItem_Bomb>(game, "LevelModeItem_Bomb", boxAt);
    // The radius is given twice, as 0.6 for the box and 0.6 * 150 = 90 for the world. The last
    // value asks for a single blast.
    bomb->SetData({boxAt.x, boxAt.y}, 0.6f, 0.6f * 150, 1);
    bomb->Run();
    Frames(10);
    Snapshot("item_bomb.png");
    // 10 + 24 frames are about 567 ms, still short of the hit; four more make 633 ms, just past
    // it.
    Frames(24);
    EXPECT_EQ(strong->CurrentHp(), 4) << "before 600 ms";
    Frames(4);
    EXPECT_EQ(strong->CurrentHp(), 3);
    EXPECT_TRUE(LevelModeItemLoadHelper::Instance()->IsAllBeRecycle());

    // Three lanes down from above the strong box: all three cross it, and it is hurt once.
    const eng::Vec3 lanes = strong->node().GetPosition();
    // Placed 400 above the box and on the prop layer, so the downward lanes have to pass over it.
    auto* cross = Fire<LevelModeItem_Cross_3Mul>(game, "LevelModeItem_Cross_3Mul", {lanes.x, lanes.y + 400, 0}, true);
    cross->Run();
    Frames(30);
    Snapshot("item_cross.png");
    // The item goes back to its pool and is not destroyed, so it can still be asked whether it
    // runs.
    FramesUntil([cross] { return !cross->isRun(); }, 240);
    EXPECT_EQ(strong->CurrentHp(), 2);
    EXPECT_TRUE(LevelModeItemLoadHelper::Instance()->IsAllBeRecycle());

    // The sweep reaches the box's plain pieces lowest first.
    std::vector<float> heights;
    auto* sweep = Fire<LevelModeItem_AllPMBeSame>(game, "LevelModeItem_AllPMBeSame", {540, 960, 0});
    Plumora_Level* subject = AnyPiece(cloud);
    ASSERT_NE(subject, nullptr);
    // Heights are noted before the sweep starts, because pieces can move while it passes. The
    // callback looks up the old height, so the order is judged by where the pieces lay at the
    // start.
    std::map<Plumora_Level*, float> heightAtStart;
    for (Plumora_Level* pm : Box(cloud)) heightAtStart[pm] = pm->node().GetPosition().y;
    sweep->SetData(
        cloud, subject, [&heights, &heightAtStart](Plumora_Level* pm) { heights.push_back(heightAtStart[pm]); },
        nullptr);
    sweep->Run();
    Frames(45);
    Snapshot("item_allsame.png");
    FramesUntil([sweep] { return !sweep->isRun(); }, 300);
    Frames(60);
    // An empty list would count as sorted, so the number of pieces reached is checked as well.
    EXPECT_GE(heights.size(), 4u);
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));

    // Copters share the two boxes out by their health (2 and 1); the fourth finds no place and goes back.
    std::vector<LevelModeItem_Copter*> copters;
    std::vector<eng::Vec3> landings;
    // The boxes have 2 + 1 = 3 health between them, so three copters find a target and the fourth
    // does not.
    for (int i = 0; i < 4; ++i) {
        auto* copter = Fire<LevelModeItem_Copter>(game, "LevelModeItem_Copter", {540, 1100, 0});
        Plumora* carried = cloud->GetANewPM(copter->GetNode());
        carried->SetPlumora(3, false);
        // The piece is just for show while it is carried. The landing callback undoes this before
        // recycling, so the pool gets back an ordinary piece.
        carried->SetOnlyShow(true);
        copter->dir = {0, 0, i % 2 == 0 ? 1.0f : -1.0f};
        // The callback writes to a local list by reference, so the list has to outlive the last
        // landing; the wait below sees to that.
        copter->SetData(carried->GetNode(), [&landings, carried](eng::Vec3 at) {
            landings.push_back(at);
            carried->SetOnlyShow(false);
            carried->Recycle(false);
        });
        carried->node().SetLocalScale(1);  // the holder carries the box's scale
        copter->Run();
        copters.push_back(copter);
    }
    // No frame has run since the copters started, so the locks are taken inside Run itself: two on
    // the box with health 2 and one on the other.
    for (MapPropItemBase* p : MapPropLoadHelper::Instance()->OutProps())
        EXPECT_EQ(static_cast<int>(p->GetAllLock().size()), p->CurrentHp());
    EXPECT_FALSE(copters[3]->isRun());
    Frames(30);
    Snapshot("item_copters.png");
    FramesUntil([] { return LevelModeItemLoadHelper::Instance()->IsAllBeRecycle(); }, 180);
    // The copter without a target never reports a landing.
    EXPECT_EQ(landings.size(), 3u);
    // Each lock has turned into one hit, which uses up both boxes.
    for (MapPropItemBase* p : MapPropLoadHelper::Instance()->OutProps()) EXPECT_LE(p->CurrentHp(), 0);
    EXPECT_TRUE(leveltest::EveryItemPoolFull());
}

// Each item is stopped in the middle of its work by a restart, which must bring everything back to
// its pool at once.
TEST_F(LevelItemGameTest, ARestartDuringEachItemLeavesEveryPoolFull) {
    Panel_MainGame_Level* game = Play("showcase_items");
    ASSERT_NE(game, nullptr);
    Cloud_Level* cloud = game->cloud.Get();
    const std::vector<std::string> names{"LevelModeItem_Bomb",
                                         "LevelModeItem_Bomb_Stronger1",
                                         "LevelModeItem_Cross",
                                         "LevelModeItem_Cross_Double",
                                         "LevelModeItem_Cross_3Mul",
                                         "LevelModeItem_AllPMBeSame",
                                         "LevelModeItem_AllPMBeSame_LongTime",
                                         "LevelModeItem_Copter"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A restart begins the level anew, so each round waits for the banner again.
        ASSERT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }, 300), 0);
        Frames(30);
        const eng::Vec3 at{540, 700, 0};
        // Variants are sorted by a part of their name: Bomb_Stronger1 is handled as a bomb,
        // Cross_Double and Cross_3Mul as crosses, and the long sweep as a sweep. The base type is
        // enough to set their data and run them.
        if (name.find("Bomb") != std::string::npos) {
            auto* bomb = Fire<LevelModeItem_Bomb>(game, name, at);
            // Two blasts, the first at 600 ms, so the bomb is still out when the restart comes
            // after 25 frames.
            bomb->SetData({at.x, at.y}, 0.6f, 90, 2);
            bomb->Run();
        } else if (name.find("Cross") != std::string::npos) {
            Fire<LevelModeItem_Cross>(game, name, at, true)->Run();
        } else if (name.find("AllPMBeSame") != std::string::npos) {
            auto* sweep = Fire<LevelModeItem_AllPMBeSame>(game, name, at);
            sweep->SetData(
                cloud, AnyPiece(cloud), [](Plumora_Level*) {}, nullptr);
            sweep->Run();
        } else {
            auto* copter = Fire<LevelModeItem_Copter>(game, name, at);
            Plumora* carried = cloud->GetANewPM(copter->GetNode());
            carried->SetOnlyShow(true);
            copter->SetData(carried->GetNode(), nullptr);
            carried->node().SetLocalScale(1);
            copter->Run();
            EXPECT_TRUE(copter->isRun());
        }
        Frames(25);
        // If the item had already finished, the restart would have nothing to bring back and the
        // round would prove nothing.
        EXPECT_FALSE(LevelModeItemLoadHelper::Instance()->IsAllBeRecycle());
        game->RestartGame();
        EXPECT_TRUE(leveltest::EveryItemPoolFull());
        // Looks again a second later, in case a step of the stopped item still runs and takes
        // something out of a pool.
        Frames(60);
        EXPECT_TRUE(leveltest::EveryItemPoolFull());
    }
}

// The limit running out waits for the box to settle, and an item still out keeps it unsettled.
TEST_F(LevelItemGameTest, TheBoxIsNotSettledWhileAnItemIsOut) {
    // Debug is on because the last check counts a logged line, and the start-up keeps the logs on
    // in that mode.
    Panel_MainGame_Level* game = Play("showcase_items", true);
    ASSERT_NE(game, nullptr);
    ASSERT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }, 300), 0);
    Frames(90);
    auto* cross = Fire<LevelModeItem_Cross>(game, "LevelModeItem_Cross", {540, 1500, 0}, true);
    cross->Run();
    const double start = eng::Time::time();
    // One step is left and the next line uses it, so the limit runs out while the cross is in
    // flight.
    game->SetStepCount(1);
    game->ReduceGameLimit();
    ASSERT_GE(FramesUntil(
                  [] {
                      auto* offer = UIManager::Instance()->GetWindow<Panel_AddMove>(false, false);
                      return offer && offer->IsShown();
                  },
                  20 * 60),
              0);
    // The offer of more moves has to wait until the cross has flown its whole way.
    EXPECT_GT(eng::Time::time() - start, LevelModeItem_Cross::kFlyTime);
    // Shows that the wait came from the running item, not just from pieces that were still moving.
    EXPECT_GT(CountLogged("失败判断：buff运行中"), 0);
}

}  // namespace
