/*
 * Checks the statistics LevelManger keeps for a game and the life cycle of buffs on level pieces.
 * The buff tests run in the level box with TestMergeBuff behind the buff templates, and follow a
 * buff through its static counters, which the box resets for each test. A buff comes from its pool
 * into a BuffHandler or into the piece's single merge slot, and leaves when it finishes, is
 * removed, is replaced or does not fit its owner. Requests that cannot be met are expected to
 * leave a log message and change nothing else.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "config/cfg/Records.h"
#include "level/BuffHandler.h"
#include "level/BuffLoadHelper.h"
#include "level/MergeBuffHandler.h"
#include "play/LevelManger.h"

namespace {

using leveltest::LevelBoxTest;
using leveltest::TestMergeBuff;

// The granted list becomes a set, so {7, 7, 9} is kept as {7, 9}. Passing null at the second start
// must empty that set, not leave the old one. DropCount is set before the first start to show that
// starting does not reset it.
TEST(LevelMangerTest, StartGameKeepsEachGrantedLevelOnce) {
    eng::testing::HeadlessScene scene;
    LevelManger* stats = LevelManger::Instance();
    const std::vector<int> granted{7, 7, 9};
    stats->DropCount = 4;
    stats->StartGame(SaveDateTime::LocalNow(), 3, &granted, 2);
    EXPECT_EQ(stats->pMGet_AD_HighLevelPMHashset(), (std::set<int>{7, 9}));
    EXPECT_EQ(stats->mergeCount, 3);
    EXPECT_EQ(stats->StarGet, 2);
    EXPECT_EQ(stats->DropCount, 4);
    stats->StartGame(SaveDateTime::LocalNow(), 0, nullptr, 0);
    EXPECT_TRUE(stats->pMGet_AD_HighLevelPMHashset().empty());
    // No EndGame yet: the end is the default date.
    EXPECT_LT(stats->GetGameTakesTime().count(), 0);
    // The default end date lies before the start, which made the time negative; EndGame sets the
    // real end and brings it to zero or more.
    stats->EndGame();
    EXPECT_GE(stats->GetGameTakesTime().count(), 0);
}

// The order within a pair matters: (3, 5) added twice and (5, 3) added once stay two entries, with
// counts 2 and 1.
TEST(LevelMangerTest, ComboTalliesCountPerKeyAndKeepPairOrder) {
    eng::testing::HeadlessScene scene;
    LevelManger* stats = LevelManger::Instance();
    stats->AddComboMerge(3, 5);
    stats->AddComboMerge(5, 3);
    stats->AddComboMerge(3, 5);
    stats->AddCreaCombo(4);
    stats->AddTriggedCombo(2);
    stats->AddTriggedCombo(2);
    EXPECT_EQ(stats->ComboMerge(), (std::map<std::pair<int, int>, int>{{{3, 5}, 2}, {{5, 3}, 1}}));
    EXPECT_EQ(stats->CreaComboDic(), (std::map<int, int>{{4, 1}}));
    EXPECT_EQ(stats->TriggedCombo(), (std::map<int, int>{{2, 2}}));
    // A new game does not touch them.
    stats->StartGame(SaveDateTime::LocalNow(), 0, nullptr, 0);
    EXPECT_EQ(stats->TriggedCombo().at(2), 2);
}

// A piece holds buffs in two places: one merge buff, read by GetNowMergeBuff, and the normal ones
// in its BuffHandler, reached through Normal. Here ids 1 and 2 go to the first and id 5 to the
// second.
class BuffTest : public LevelBoxTest {
protected:
    Plumora_Level* Piece() { return LevelSpawn(3, {0, -2}); }
    BuffHandler* Normal(Plumora_Level* pm) { return pm->buffHandler.Get(); }
};

TEST_F(BuffTest, OneTemplatePoolPerBuffRow) {
    EXPECT_EQ(BuffLoadHelper::Instance()->dic_pool_BuffBase.size(), 5u);
    EXPECT_EQ(BuffLoadHelper::Instance()->GetBuff(99), nullptr);
    EXPECT_EQ(CountLogged("Buff不存在99"), 1);
}

// Tells apart what happens once per instance and what happens at each use: two adds with a removal
// between them give one init and two runs, because the same object comes back.
TEST_F(BuffTest, InitRunsOncePerInstanceAcrossReuse) {
    Plumora_Level* pm = Piece();
    pm->AddBuff(1);
    EXPECT_EQ(TestMergeBuff::inits, 1);
    EXPECT_EQ(TestMergeBuff::runs, 1);
    BuffBase* first = pm->GetNowMergeBuff();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node().GetParent(), pm->trans_Buff.Get());
    pm->RemoveAllBuff();
    EXPECT_EQ(pm->GetNowMergeBuff(), nullptr);
    pm->AddBuff(1);
    EXPECT_EQ(pm->GetNowMergeBuff(), first);  // the pooled instance again
    EXPECT_EQ(TestMergeBuff::inits, 1);
    EXPECT_EQ(TestMergeBuff::runs, 2);
}

// One Finish call reaches OnFinish twice, so the clean-up in a buff must bear being run again. The
// callback for an emptied container still fires once.
TEST_F(BuffTest, FinishStopsTwiceAndLeavesTheContainerEmpty) {
    Plumora_Level* pm = Piece();
    int emptied = 0;
    Normal(pm)->onRemoveAllBuff = [&] { ++emptied; };
    pm->AddBuff(5);  // the frozen row goes to the normal buffs
    ASSERT_EQ(Normal(pm)->count(), 1);
    BuffBase* buff = Normal(pm)->GetBuff(5);
    buff->Finish();
    EXPECT_EQ(TestMergeBuff::finishes, 2);
    EXPECT_EQ(Normal(pm)->count(), 0);
    EXPECT_FALSE(buff->node().ActiveSelf());
    EXPECT_EQ(emptied, 1);
}

TEST_F(BuffTest, ADuplicateIdKeepsTheFirstInstance) {
    Plumora_Level* pm = Piece();
    pm->AddBuff(5);
    BuffBase* first = Normal(pm)->GetBuff(5);
    pm->AddBuff(5);
    EXPECT_EQ(Normal(pm)->count(), 1);
    EXPECT_EQ(Normal(pm)->GetBuff(5), first);
    EXPECT_EQ(CountLogged("已经拥有此buff，不再添加！"), 1);
    // Removing an id the piece does not hold is logged and leaves the other buff alone.
    Normal(pm)->RemoveBuff(77);
    EXPECT_EQ(CountLogged("不存在buff！77"), 1);
    EXPECT_EQ(Normal(pm)->count(), 1);
}

// InitSet is left out here, so count has to answer without a container.
TEST_F(BuffTest, CountIsZeroBeforeInitSet) {
    auto* handler = eng::Node::Create("loose")->AddComponent<BuffHandler>();
    EXPECT_EQ(handler->count(), 0);
}

TEST_F(BuffTest, AMergeBuffReplacesTheOneHeld) {
    Plumora_Level* pm = Piece();
    pm->AddBuff(1);
    pm->AddBuff(2);
    ASSERT_NE(pm->GetNowMergeBuff(), nullptr);
    EXPECT_EQ(pm->GetNowMergeBuff()->id(), 2);
    // Rotation is frozen while the merge buff is held. The change of level must undo that too, or
    // the piece could no longer turn.
    EXPECT_TRUE(pm->rigibody->IsFreezeRotation());
    pm->SetPlumora(4, false);  // a level change strips every buff
    EXPECT_EQ(pm->GetNowMergeBuff(), nullptr);
    EXPECT_FALSE(pm->rigibody->IsFreezeRotation());
}

// The piece reports an id that is missing from the table with a message of its own, unlike the
// pool lookup for id 99 above.
TEST_F(BuffTest, UnknownIdsAreLoggedAndSkipped) {
    Plumora_Level* pm = Piece();
    pm->AddBuff(404);
    EXPECT_EQ(pm->GetNowMergeBuff(), nullptr);
    EXPECT_EQ(CountLogged("buff表中没有404"), 1);
}

// An owner that carries buffs but is no piece: the merge buffs do not fit it.
struct BareOwner : IBuffable {
    eng::Node* node = nullptr;
    eng::Node* GetBuffSceneObject() override { return node; }
    std::vector<eng::Handle<eng::Image>> images() override { return {}; }
};

// Buff 1 needs an owner that is an IBuff_Merge_PMLevel, and BareOwner is just an IBuffable. The
// rejected instance must not stay listed as out, which the empty poplist confirms.
TEST_F(BuffTest, AnUnfitBuffGoesBackToItsPool) {
    BareOwner owner;
    owner.node = eng::Node::Create("bare", container);
    auto* handler = owner.node->AddComponent<BuffHandler>();
    handler->InitSet(&owner, owner.node);
    handler->AddBuff(1);
    EXPECT_EQ(CountLogged("该buff不适配！详细信息信息：IBuff_Merge_PMLevel"), 1);
    EXPECT_EQ(handler->count(), 0);
    EXPECT_TRUE(BuffLoadHelper::Instance()->dic_pool_BuffBase.at(1)->poplist.empty());
}

TEST_F(BuffTest, ADurationBuffEndsItself) {
    Plumora_Level* pm = Piece();
    pm->AddBuff(5);
    BuffBase* buff = Normal(pm)->GetBuff(5);
    // The table's frozen row has no duration: it never ends by time.
    Frames(180);
    EXPECT_EQ(Normal(pm)->count(), 1);
    EXPECT_GT(TestMergeBuff::updates, 100);
    // The row is copied before the buff is removed, and the changes below touch the copy, not the
    // row the buff refers to.
    cfg::BuffConfigData timed = *buff->data();
    timed.IsDuration = true;
    timed.Duration = 2;
    Normal(pm)->RemoveAll();
    // Made by hand instead of taken from a pool, so that it can carry the altered row. InitSet
    // hands it that row before it is added.
    auto* fresh = eng::Node::Create("timed", container)->AddComponent<TestMergeBuff>();
    fresh->InitSet(timed);
    Normal(pm)->AddBuff(fresh);
    // The two checks, after 115 and 125 frames, lie on either side of the 120 frames that two
    // seconds take at 60 frames a second.
    Frames(115);
    EXPECT_EQ(Normal(pm)->count(), 1);
    Frames(10);
    EXPECT_EQ(Normal(pm)->count(), 0);
}

}  // namespace
