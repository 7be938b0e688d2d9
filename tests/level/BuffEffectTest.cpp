/*
 * Drives merge buffs and level items inside the test box, one frame at a time. The fixture loads
 * the buff and item pools, then listens to onAnyRun and keeps a Launch for each item that starts.
 * Tests put buffed pieces close together, step frames until a launch appears, and compare the
 * recorded launches with combo tallies, pool counts, logged lines and probe hits. Launches and
 * tallies pile up during a test, so a loop that reads them again clears them and recycles the
 * pieces between rounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "LevelTestSupport.h"
#include "app/GameResponse.h"
#include "config/cfg/Records.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/canvas/Image.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "level/BuffLoadHelper.h"
#include "level/BuffMItemBase.h"
#include "level/BuffMItemData.h"
#include "level/BuffM_LogicLoadMgr.h"
#include "level/Buff_Frozen.h"
#include "level/Buff_SpecialGrape.h"
#include "level/Buff_SpecialStrawberry.h"
#include "level/Damage.h"
#include "level/LevelModeItemLoadHelper.h"
#include "level/LevelModeItemMgr.h"
#include "level/LevelModeItem_Bomb.h"
#include "level/LevelModeItem_Copter.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/MergeBuffHandler.h"
#include "level/templates/LevelTemplates.h"
#include "play/LevelManger.h"
#include "play/SkinLoader.h"

namespace {

using leveltest::HurtProbe;
using leveltest::LevelBoxTest;
using leveltest::Probe;

// Buff ids and ladder ranks of the authored buff table.
constexpr int kGrape = 1, kLemon = 2, kStrawberry = 3, kOrange = 4, kFrozen = 5;

// One level item as it started: its template, where, and a bomb's blast count and radii.
struct Launch {
    // Template name at the moment of starting, or empty when the item has no data.
    std::string name;
    eng::Vec3 pos;
    // Scene time in seconds, so the gap between two launches can be measured.
    double time = 0;
    // This and the two radii stay 0 for items that are not bombs.
    int bombTime = 0;
    float localRadius = 0;
    float worldRadius = 0;
    // Stays zero for anything but a copter.
    eng::Vec3 dir{};
};

// The level box with the real buffs and level items.
class BuffEffectTest : public LevelBoxTest {
protected:
    // Templates are registered before the loads that use them, and the launch listener is in place
    // before StartLevel, so nothing started by the level itself goes unrecorded. Each load is
    // polled for at most 60 frames.
    BuffEffectTest() {
        RegisterBuffAndItemTemplates();
        eng::Task<void> buffs = BuffLoadHelper::InitData();
        for (int i = 0; i < 60 && !buffs.IsCompleted(); ++i) Frames(1);
        eng::Task<void> items = LevelModeItemLoadHelper::InitData();
        for (int i = 0; i < 60 && !items.IsCompleted(); ++i) Frames(1);
        // A fatal assertion cannot be used in a constructor, so a load that did not finish is
        // reported here and the set-up goes on.
        EXPECT_TRUE(buffs.IsCompleted() && items.IsCompleted());
        LevelModeItemMgr::Instance();
        // The tallies belong to the shared LevelManger instance, not to the fixture. Emptying both
        // lets a test expect exact counts whatever ran before it.
        LevelManger::Instance()->TriggedCombo({});
        LevelManger::Instance()->ComboMerge({});
        // The values are copied out at once instead of keeping the item pointer: items go back to
        // a pool and are used again, so a later look could show another launch's radii or
        // position.
        subscriptions.push_back(LevelModeItemBase::onAnyRun.Subscribe([this](LevelModeItemBase* item) {
            Launch l{item->data() ? item->data()->TemplateName : "", item->node().GetPosition(), eng::Time::time()};
            if (auto* bomb = dynamic_cast<LevelModeItem_Bomb*>(item)) {
                l.bombTime = bomb->bombTime;
                l.localRadius = bomb->tempRadius_Local;
                l.worldRadius = bomb->tempRadius_World;
            }
            if (auto* copter = dynamic_cast<LevelModeItem_Copter*>(item)) l.dir = copter->dir;
            launches.push_back(l);
        }));
        StartLevel("buff_effects");
    }

    // A buff of 0 leaves the piece plain, which is how the case tables below write "no buff".
    Plumora_Level* Buffed(int level, eng::Vec2 pos, int buff) {
        Plumora_Level* pm = LevelSpawn(level, pos);
        if (buff > 0) pm->AddBuff(buff);
        return pm;
    }
    // A resting piece and one dropped onto it, which moves onto the resting one when they merge.
    std::pair<Plumora_Level*, Plumora_Level*> Pair(int level, float x, int restingBuff, int moverBuff,
                                                   int moverLevel = 0) {
        // 0 stands for "same level as the resting piece", the ordinary merge.
        if (moverLevel == 0) moverLevel = level;
        Plumora_Level* resting = Buffed(level, OnBottom(level, x), restingBuff);
        // Size acts as a diameter here. With two equal pieces the mover's centre is 1.8 sizes
        // above the floor and its lower edge 1.3, so it starts 0.3 of a size clear of the resting
        // piece and falls onto it. The 0.05 shift keeps it from standing exactly above.
        Plumora_Level* mover =
            Buffed(moverLevel, {x + 0.05f, kBottomY + Size(level) + Size(moverLevel) * 0.8f}, moverBuff);
        return {resting, mover};
    }
    // Matches the whole name, so LevelModeItem_Bomb_Stronger1 is not counted as
    // LevelModeItem_Bomb. The copies keep the order of starting.
    std::vector<Launch> Launched(const std::string& name) const {
        std::vector<Launch> out;
        for (const Launch& l : launches)
            if (l.name == name) out.push_back(l);
        return out;
    }
    // Counts the buffs of one id that are handed out and not yet returned. An id without a pool
    // gives 0, the same as a pool with everything back, and empty handles in the list are skipped.
    static size_t OutOfPool(int buffId) {
        auto& pools = BuffLoadHelper::Instance()->dic_pool_BuffBase;
        auto it = pools.find(buffId);
        if (it == pools.end()) return 0;
        size_t n = 0;
        for (const auto& h : it->second->poplist) n += h ? 1 : 0;
        return n;
    }

    // In order of starting, filled by the onAnyRun listener.
    std::vector<Launch> launches;
};

// One item is launched with a blast count of 2, and the probe at the merge site must then feel two
// hits. Both rounds expect the same, so it must not matter which piece carries the buff.
TEST_F(BuffEffectTest, ALoneGrapeBlastsTwiceWhetherItsPieceMovedOrStayed) {
    for (bool onMover : {true, false}) {
        SCOPED_TRACE(onMover ? "buff on the moving piece" : "buff on the resting piece");
        // Without this the second round would find the first round's bomb and stop waiting at
        // once.
        launches.clear();
        LevelManger::Instance()->TriggedCombo({});
        auto [resting, mover] = Pair(3, onMover ? -1.5f : 1.0f, onMover ? 0 : kGrape, onMover ? kGrape : 0);
        Plumora_Level* carrier = onMover ? mover : resting;
        // The mover travels to the resting piece, so this is where the blast will be. Position and
        // radius are both read before any frame runs, because the merge changes the pieces.
        const eng::Vec3 site = resting->node().GetPosition();
        HurtProbe* probe = Probe(canvasNode, {site.x, site.y}, 4);
        const float r = carrier->_collider->GetRadius();
        FramesUntil([this] { return !launches.empty(); }, 180);
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].name, "LevelModeItem_Bomb");
        EXPECT_EQ(launches[0].bombTime, 2);
        // boomRadius x boomRadiusMul of the row (1.5), plus the blast margin.
        EXPECT_NEAR(launches[0].localRadius, r * 1.5f + 0.2f, 1e-4f);
        EXPECT_NEAR(launches[0].worldRadius, launches[0].localRadius * kBoxScale, 1e-2f);
        // The tally is keyed by ladder rank, not by buff id: Grape has id 1 and rank 2.
        EXPECT_EQ(LevelManger::Instance()->TriggedCombo()[2], 1);
        EXPECT_EQ(OutOfPool(kGrape), 0u);
        // Long enough for both blasts of the item to hit.
        Frames(70);
        EXPECT_EQ(probe->hurts.size(), 2u);
        // The probe would otherwise stay on the canvas during the next round.
        eng::Node::Destroy(probe->GetNode());
        EXPECT_TRUE(LevelModeItemLoadHelper::Instance()->IsAllBeRecycle());
        for (Plumora_Level* pm : LevelPieces()) pm->Recycle(false);
    }
}

// A grape on either piece of a same-level pair sends the upper piece down, even where the neighbour rule
// (a piece one level up beside the upper one only) would bring the lower one up.
TEST_F(BuffEffectTest, AGrapeOnEitherPieceSendsTheUpperPieceDownPastTheNeighbourRule) {
    struct Case {
        int lowerBuff, upperBuff;
        bool upperMoves;
    };
    // With Grape on either piece the upper one moves. The last case has no buff, so the level 4
    // neighbour beside the upper piece decides and the lower one moves up.
    for (Case c : {Case{kGrape, 0, true}, Case{0, kGrape, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.lowerBuff) + "/" + std::to_string(c.upperBuff));
        for (Plumora_Level* pm : LevelPieces()) pm->Recycle(false);
        // The lower piece is centred half a size above the floor and the upper one and a half, so
        // they just touch. No frame runs before the judgment, so the positions are exactly these.
        const float upperY = kBottomY + Size(3) * 1.5f;
        Plumora_Level* lower = Buffed(3, {0, kBottomY + Size(3) / 2}, c.lowerBuff);
        Plumora_Level* upper = Buffed(3, {0, upperY}, c.upperBuff);
        Buffed(4, {0.9f, upperY + 0.4f}, 0);
        EXPECT_EQ(upper->MergePriorityJudgment(upper, lower), c.upperMoves);
        // The question is put from both sides and the answers must be opposite, or both pieces or
        // neither would move.
        EXPECT_EQ(lower->MergePriorityJudgment(lower, upper), !c.upperMoves);
    }
}

// Every row of the buff combination table has an item, and each plays its level item where its piece is.
TEST_F(BuffEffectTest, EachBuffCombinationPlaysItsLevelItemOnItsPiece) {
    BuffM_LogicLoadMgr* mgr = BuffM_LogicLoadMgr::Instance();
    // Matches the number of cases below, so a row added to the table fails here until it gets a
    // case of its own.
    EXPECT_EQ(mgr->dic_Pool_BuffMLogicItemBases.size(), 5u);
    struct Case {
        std::vector<int> buffs;
        const char* plays;
    };
    const Case cases[] = {{{kGrape, kGrape}, "LevelModeItem_Bomb_Stronger1"},
                          {{kLemon, kLemon}, "LevelModeItem_Cross_Double"},
                          {{kLemon, kGrape}, "LevelModeItem_Cross_3Mul"},
                          {{kOrange, kOrange}, "LevelModeItem_AllPMBeSame_LongTime"},
                          {{kStrawberry, kStrawberry}, "LevelModeItem_Copter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plays);
        launches.clear();
        Plumora_Level* pm = LevelSpawn(3, {0, kBottomY + Size(3) / 2});
        // The item is fetched and played directly, without a merge, so the piece stays in the box
        // and its position can be compared with the launch.
        BuffMItemBase* item = mgr->GetByMergeID(c.buffs);
        ASSERT_NE(item, nullptr);
        // The item gets a pointer to this local. It lives to the end of the round, past all the
        // frames the item plays in.
        BuffMItemData data(pm);
        item->SetAndPlay(&data);
        FramesUntil([this] { return !launches.empty(); }, 60);
        ASSERT_FALSE(launches.empty());
        // Looks at the first launch alone, since an item may start others: a copter sets off a
        // bomb when it lands.
        EXPECT_EQ(launches[0].name, c.plays);
        EXPECT_NEAR(launches[0].pos.x, pm->node().GetPosition().x, 1);
        // Waits up to ten seconds for the items to return, so that none is still at work when the
        // pieces are taken away.
        FramesUntil([] { return LevelModeItemLoadHelper::Instance()->IsAllBeRecycle(); }, 600);
        for (Plumora_Level* p : LevelPieces()) p->Recycle(false);
    }
}

// Grape and Strawberry of different levels: only the mover's buff fires, the partner's goes back unfired,
// and the combo pair is credited lower rank first.
TEST_F(BuffEffectTest, OnlyTheMoversBuffFiresAndTheCopterCountDependsOnWhoMoved) {
    struct Case {
        int restingBuff, moverBuff;
        size_t copters;
    };
    // The fixture has already started this level once, so the rounds go on with 2 and 3.
    int attempt = 2;
    for (const Case& c : {Case{kStrawberry, kGrape, 2}, Case{kGrape, kStrawberry, 1}}) {
        SCOPED_TRACE(c.moverBuff == kGrape ? "Grape moves onto Strawberry" : "Strawberry moves onto Grape");
        StartLevel("buff_effects", attempt++);  // a fresh target box for the copters
        launches.clear();
        LevelManger::Instance()->ComboMerge({});
        // The resting piece is level 2 and the mover level 4, so this is no same-level merge; the
        // two buffs bring them together.
        Pair(2, -1.5f, c.restingBuff, c.moverBuff, 4);
        FramesUntil([this] { return !launches.empty(); }, 180);
        Frames(2 * 60);
        EXPECT_EQ(Launched("LevelModeItem_Copter").size(), c.copters);
        // Grape has rank 2 and Strawberry rank 4, so both rounds credit {2, 4} whoever moved. The
        // parentheses keep the comma inside the braces from splitting the macro's argument.
        EXPECT_EQ(LevelManger::Instance()->ComboMerge()[(std::pair{2, 4})], 1);
        EXPECT_EQ(OutOfPool(kGrape) + OutOfPool(kStrawberry), 0u);
        Frames(3 * 60);
        // Each landing copter blasts where it lands.
        EXPECT_EQ(Launched("LevelModeItem_Bomb").size(), c.copters);
        for (Plumora_Level* pm : LevelPieces()) pm->Recycle(false);
    }
}

TEST_F(BuffEffectTest, AStrawberryLaunchesItsCoptersThreeHundredMsApartAndTheirPiecesComeBack) {
    const size_t before = cloud->GetAllPMs().size();
    Pair(2, -1.5f, 0, kStrawberry);
    FramesUntil([this] { return !launches.empty(); }, 180);
    Frames(60);
    std::vector<Launch> copters = Launched("LevelModeItem_Copter");
    ASSERT_EQ(copters.size(), 2u);  // copterNum of the row
    // 0.3 s is 18 frames. Launches fall on whole frames, so a frame and a half of slack is
    // allowed.
    EXPECT_NEAR(copters[1].time - copters[0].time, 0.3, 1.5 / 60);
    // The two copters get opposite signs.
    EXPECT_EQ(copters[0].dir.z, 1);
    EXPECT_EQ(copters[1].dir.z, -1);
    Frames(3 * 60);
    EXPECT_TRUE(LevelModeItemLoadHelper::Instance()->IsAllBeRecycle());
    // The merge result stays; both carried copies went back to the dropper's pool.
    EXPECT_EQ(cloud->GetAllPMs().size(), before + 1);
    MapPropItemBase* box = MapPropLoadHelper::Instance()->OutProps().at(0);
    EXPECT_EQ(box->CurrentHp(), 1);
    // A copter holds a lock on its target while it is under way, so none may be left once both
    // have landed.
    EXPECT_TRUE(box->GetAllLock().empty());
}

TEST_F(BuffEffectTest, ACopterWithoutATargetReturnsItsCarriedPieceAtOnce) {
    // Takes away everything a copter could fly to before the merge launches them.
    for (MapPropItemBase* p : MapPropLoadHelper::Instance()->OutProps()) p->Recycle();
    const size_t before = cloud->GetAllPMs().size();
    Pair(2, -1.5f, 0, kStrawberry);
    FramesUntil([this] { return Launched("LevelModeItem_Copter").size() == 2; }, 240);
    // Far too short for a flight, so the pieces must have come back without one.
    Frames(5);
    EXPECT_EQ(CountLogged("飞镖没有飞向目标"), 2);
    EXPECT_EQ(cloud->GetAllPMs().size(), before + 1);
    EXPECT_TRUE(LevelModeItemLoadHelper::Instance()->IsAllBeRecycle());
}

// Orange onto Orange: every plain piece in the box becomes the subject's level + 1 (the top level stays)
// and is blasted twice, half-way through its shake and at its end.
TEST_F(BuffEffectTest, OrangeWithOrangeLevelsEveryPlainPieceUpWithTwoBlastsEach) {
    // Level 11 is left out: two pieces raised to 11 can touch and leave the box between two looks.
    for (int subject : {4}) {
        SCOPED_TRACE(subject);
        launches.clear();
        // The levels all differ and the pieces lie apart, so they do not merge with each other
        // before the sweep reaches them.
        std::vector<Plumora_Level*> plain{LevelSpawn(1, OnBottom(1, -2.6f)), LevelSpawn(3, OnBottom(3, 1.3f)),
                                          LevelSpawn(2, OnBottom(2, 2.5f))};
        std::vector<eng::Handle<Plumora_Level>> handles(plain.begin(), plain.end());
        std::vector<std::uint32_t> uses;
        // Pieces are pooled, so a handle may still lead to an object that has since been taken out
        // again as another piece. The generation noted here tells the two uses apart.
        for (Plumora_Level* pm : plain) uses.push_back(pm->Generation());
        Pair(subject, -0.5f, kOrange, kOrange);
        std::map<int, int> reached;  // piece index -> highest level seen
        // Looks after each frame and keeps the highest level, since a raised piece may merge or be
        // recycled before the five seconds are over.
        for (int f = 0; f < 5 * 60; ++f) {
            Frames(1);
            for (size_t i = 0; i < handles.size(); ++i)
                if (Plumora_Level* pm = handles[i].Get(); pm && pm->Generation() == uses[i])
                    reached[static_cast<int>(i)] = std::max(reached[static_cast<int>(i)], pm->cur_level);
        }
        ASSERT_EQ(Launched("LevelModeItem_AllPMBeSame_LongTime").size(), 1u);
        // A subject of level 4 raises the others to 5, while 11 is the top and stays 11.
        const int expected = subject == 11 ? 11 : subject + 1;
        for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(reached[static_cast<int>(i)], expected) << "piece " << i;
        std::vector<Launch> bombs = Launched("LevelModeItem_Bomb");
        // Three plain pieces give six bombs, and each of those has a blast count of 2 itself.
        EXPECT_EQ(bombs.size(), 2 * plain.size());
        for (const Launch& b : bombs) EXPECT_EQ(b.bombTime, 2);
        EXPECT_TRUE(LevelModeItemLoadHelper::Instance()->IsAllBeRecycle());
        for (Plumora_Level* pm : LevelPieces()) pm->Recycle(false);
    }
}

TEST_F(BuffEffectTest, ASecondMergeBuffReplacesTheFirstWithoutFiringIt) {
    auto [resting, mover] = Pair(3, -1.5f, 0, kGrape);
    mover->AddBuff(kLemon);
    // Checked before any frame runs: the replaced Grape goes back to its pool inside AddBuff, not
    // at the merge.
    EXPECT_EQ(OutOfPool(kGrape), 0u);
    FramesUntil([this] { return !launches.empty(); }, 180);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].name, "LevelModeItem_Cross");
    EXPECT_EQ(LevelManger::Instance()->TriggedCombo()[3], 1);
    // count asks whether rank 2 is there at all, so even a zero entry for Grape would fail.
    EXPECT_EQ(LevelManger::Instance()->TriggedCombo().count(2), 0u);
}

TEST_F(BuffEffectTest, ResetRecyclesRunningItemsAndKeepsLateBlastsFromHitting) {
    auto [resting, mover] = Pair(3, -1.5f, 0, kGrape);
    const eng::Vec3 site = resting->node().GetPosition();
    HurtProbe* probe = Probe(canvasNode, {site.x, site.y}, 4);
    FramesUntil([this] { return !launches.empty(); }, 180);
    EXPECT_FALSE(LevelModeItemLoadHelper::Instance()->IsAllBeRecycle());
    // Comes between the bomb's start and its first hit. The 70 frames that follow are enough for
    // both hits in the lone Grape test, so a blast that outlived the reset would reach the probe.
    GameResponse::OnMainGameReset();
    EXPECT_TRUE(LevelModeItemLoadHelper::Instance()->IsAllBeRecycle());
    Frames(70);
    EXPECT_TRUE(probe->hurts.empty());
}

TEST_F(BuffEffectTest, EffectWidthFactorWithoutShownPicturesIs135AndANanWidthIsRefused) {
    Plumora_Level* pm = Buffed(3, OnBottom(3, 0), kGrape);
    auto* grape = dynamic_cast<Buff_SpecialGrape*>(pm->GetNowMergeBuff());
    ASSERT_NE(grape, nullptr);
    // With both pictures hidden there is nothing to measure, and the factor no longer follows from
    // them.
    grape->ostrelGraphic_BG->node().SetActive(false);
    grape->ostrelGraphic_FG->node().SetActive(false);
    EXPECT_FLOAT_EQ(grape->SetBuffEffectWith(120), 1.35f);
    // A width that is not a number gives 0 and one logged line.
    EXPECT_EQ(Buff_Merge_PMLevelBase::SetOstrelGraphicWith(grape->ostrelGraphic_FG.Get(), std::nanf("")), 0);
    EXPECT_EQ(CountLogged("spins设置宽度为NAN"), 1);
}

// Rows without their parameters or ladder entry fall back to defaults instead of failing mid-merge.
TEST_F(BuffEffectTest, AMissingParameterOrLadderRowUsesTheDefaultWithAnError) {
    // The row has a single parameter, and its text is not a number. The other two are absent, so
    // unreadable and missing values are both covered.
    cfg::BuffConfigData row;
    row.Id = 77;
    row.BuffType = cfg::BuffType::MergeBuff;
    row.ParamsDic.Add("copterMergeNum", "many");
    eng::Node* n = eng::Node::Create("strawberry", canvasNode);
    auto* buff = n->AddComponent<Buff_SpecialStrawberry>();
    buff->InitSet(row);
    EXPECT_EQ(buff->copterNum, 1);
    EXPECT_EQ(buff->copterMergeNum, 1);
    EXPECT_EQ(buff->LevelModeItemid, 0);
    // One line for each of the three fields that fell back.
    EXPECT_EQ(CountLogged("的参数"), 3);
    // Without a ladder row the rank is 0.
    EXPECT_EQ(Buff_Merge_PMLevelBase::TriggerComboOf(77), 0);
    EXPECT_EQ(CountLogged("buff等级表中没有77"), 1);
}

TEST_F(BuffEffectTest, AFrozenPieceThawsOnItsSecondHitAndCannotMergeMeanwhile) {
    Plumora_Level* resting = Pair(3, -1.5f, kFrozen, 0).first;
    ASSERT_TRUE(resting->isFrozen());
    // Gives the colour of the first skeletal graphic found under the skin, or white when there is
    // none.
    auto tint = [pm = resting] {
        for (eng::SkeletalAnimation* g : pm->skinLoader->node().GetComponentsInChildren<eng::SkeletalAnimation>(true))
            return g->color;
        return eng::Color::White();
    };
    EXPECT_EQ(tint().r, 0);
    EXPECT_EQ(tint().g, 1);
    Frames(90);
    // A merge would have left a single level 4 piece.
    EXPECT_EQ(LevelsInBox(), (std::vector<int>{3, 3})) << "a frozen piece does not merge";
    resting->Hurt(Damage::one());
    EXPECT_TRUE(resting->isFrozen());
    EXPECT_EQ(CountLogged("扣血，还剩1"), 1);
    resting->Hurt(Damage::one());
    EXPECT_FALSE(resting->isFrozen());
    EXPECT_EQ(tint().r, 1);
    EXPECT_EQ(OutOfPool(kFrozen), 0u);
    resting->Hurt(Damage::one());
    // The shorter text matches the line of either earlier hit. The count stays at 2, so the third
    // hit no longer reached the frozen buff.
    EXPECT_EQ(CountLogged("扣血，还剩"), 2);
    // Thawed, it merges at its next touch.
    const eng::Vec3 at = resting->node().GetLocalPosition();
    LevelSpawn(3, {at.x + 0.02f, at.y + Size(3) * 1.2f});
    auto merged = [this] {
        // Level 4 can only come from two level 3 pieces joining.
        std::vector<int> levels = LevelsInBox();
        return std::find(levels.begin(), levels.end(), 4) != levels.end();
    };
    EXPECT_LE(FramesUntil(merged, 240), 240);
}

TEST_F(BuffEffectTest, ALevelChangeThawsAFrozenPieceAtOnce) {
    Plumora_Level* pm = Buffed(3, OnBottom(3, 0), kFrozen);
    ASSERT_TRUE(pm->isFrozen());
    // No hit is needed: the new level alone ends the freeze and returns the buff to its pool.
    pm->SetPlumora(5, false);
    EXPECT_FALSE(pm->isFrozen());
    EXPECT_EQ(OutOfPool(kFrozen), 0u);
    pm->Hurt(Damage::one());
    // The hit after the change logs no loss, so the buff has stopped listening for hits.
    EXPECT_EQ(CountLogged("扣血，还剩"), 0);
}

}  // namespace
