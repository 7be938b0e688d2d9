/*
 * Lays pieces out in a level box and checks which of them a PMComboHint picks, what it shows and
 * when it hides. The hint tests share one path: a row of touching pieces is placed on the floor, a
 * waiting piece may be hung above it, frames run until the physics settles, and TryHint then
 * chooses from the pieces it is handed. Settling comes first because the hint works from where the
 * pieces lie. The last test leaves the hint alone and checks how BuffM_LogicLoadMgr turns a set of
 * buff ids into an item.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelTestSupport.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "level/BuffMItemBase.h"
#include "level/BuffMItemData.h"
#include "level/BuffM_LogicLoadMgr.h"
#include "level/PMComboHint.h"
#include "level/templates/LevelTemplates.h"
#include "play/SkinLoader.h"

namespace {

using leveltest::LevelBoxTest;

class ComboHintTest : public LevelBoxTest {
protected:
    ComboHintTest() {
        StartLevel("only_steps");
        hint = BuildComboHint(container);
        Frames(1);
    }

    // Pieces of rising levels resting side by side on the bottom from x, each touching the next.
    std::vector<Plumora_Level*> Row(std::vector<int> levels, float x) {
        std::vector<Plumora_Level*> out;
        for (size_t i = 0; i < levels.size(); ++i) {
            // Centres lie half of both sizes apart plus a gap of 0.02, so sizes of 0.6 and 0.8
            // would put the next piece 0.72 further right. The gap keeps neighbours from being
            // spawned inside each other.
            if (i > 0) x += (Size(levels[i - 1]) + Size(levels[i])) / 2 + 0.02f;
            out.push_back(LevelSpawn(levels[i], OnBottom(levels[i], x)));
        }
        return out;
    }
    // A piece hanging above the box as the dropper holds one.
    Plumora_Level* Waiting(int level) {
        Plumora_Level* pm = LevelSpawn(level, {2.5f, 3.0f});
        pm->DisabelPlumora();
        return pm;
    }
    // TryHint takes base pointers, and a vector of Plumora_Level* does not convert to a vector of
    // Plumora*, so the list is copied.
    std::vector<Plumora*> Box() {
        std::vector<Plumora*> out;
        for (Plumora_Level* pm : LevelPieces()) out.push_back(pm);
        return out;
    }
    std::vector<Plumora_Level*> Hinted() const {
        std::vector<Plumora_Level*> out;
        for (const auto& h : hint->tempList_FindCombos) out.push_back(h.Get());
        return out;
    }
    int ShownCircles() const {
        int n = 0;
        // A slot of the circle array with weight 0 draws nothing, so counting positive weights
        // gives the circles in use.
        for (const auto& c : hint->cusPosCircleCtr->arrayValues) n += c.weight > 0 ? 1 : 0;
        return n;
    }

    // Built once and kept when a test starts the level again.
    PMComboHint* hint = nullptr;
};

TEST_F(ComboHintTest, ARisingChainFromTheWaitingLevelIsCircledWithTheGhostOnItsStart) {
    std::vector<Plumora_Level*> chain = Row({3, 4, 5, 6}, -2.4f);
    Plumora_Level* waiting = Waiting(3);
    Frames(60);
    hint->TryHint(Box(), waiting);
    ASSERT_TRUE(hint->IsShowing());
    std::vector<Plumora_Level*> hinted = Hinted();
    // The order in which the hint lists its pieces is not part of the check, so both sides are
    // sorted by address and compared as sets.
    std::sort(hinted.begin(), hinted.end());
    std::sort(chain.begin(), chain.end());
    EXPECT_EQ(hinted, chain);
    Frames(2);
    EXPECT_EQ(ShownCircles(), 4);
    Plumora_Level* start = hint->tempHighPM.Get();
    ASSERT_NE(start, nullptr);
    // The waiting 3 would merge with this piece into a 4, which then meets the 4 beside it, and so
    // on up to the 6.
    EXPECT_EQ(start->cur_level, 3);
    const eng::Vec3 line = hint->img_TipLine->node().GetPosition();
    EXPECT_NEAR(line.x, start->node().GetPosition().x, 1e-3f);
    const eng::Vec3 ghost = hint->skin_TipPM->node().GetPosition();
    EXPECT_NEAR(ghost.x, start->node().GetPosition().x, 1e-3f);
    EXPECT_GT(ghost.y, start->node().GetPosition().y);
    EXPECT_TRUE(hint->skin_TipPM->node().ActiveSelf());
    // It runs ani_PI_Num half turns at ani_Speed, then hides.
    Frames(static_cast<int>(hint->ani_PI_Num * 3.14f / hint->ani_Speed * 60) + 5);
    // The run lasts ani_PI_Num * 3.14 / ani_Speed seconds, turned into frames at 60 a second, with
    // five frames to spare.
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_EQ(ShownCircles(), 0);
    EXPECT_FALSE(hint->img_TipLine->node().ActiveSelf());
}

TEST_F(ComboHintTest, WhichPiecesAreHinted) {
    struct Case {
        const char* name;
        std::vector<int> row;
        int waitingLevel;
        // Zero leaves the waiting piece without a buff.
        int waitingBuff;
        int buffedIndex;  // piece of the row given a merge buff, or -1
        std::vector<int> hintedIndices;
    };
    // In the last case the row 2, 3, 4 is a rising chain of three, but the waiting piece is a 3,
    // so the 2 at index 0 stays out. In the first, the lone 3 matches the waiting level yet has no
    // 4 beside it.
    const Case cases[] = {
        {"single pieces of other levels give no hint", {3, 5, 7}, 3, 0, -1, {}},
        {"a buffed waiting piece is shown a buffed piece of any level", {2, 6, 8}, 3, 1, 1, {1}},
        {"a buffed waiting piece prefers a plain piece of its own level to nothing", {3, 7}, 3, 1, -1, {0}},
        {"a chain must start at the waiting level", {2, 3, 4}, 3, 0, -1, {1, 2}},
    };
    int attempt = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel("only_steps", attempt++);
        // Pieces left in the box after the restart would join the row and could change the choice.
        for (Plumora_Level* pm : LevelPieces()) pm->Recycle(false);
        std::vector<Plumora_Level*> row = Row(c.row, -2.4f);
        if (c.buffedIndex >= 0) row[static_cast<size_t>(c.buffedIndex)]->AddBuff(1);
        Plumora_Level* waiting = Waiting(c.waitingLevel);
        if (c.waitingBuff) waiting->AddBuff(c.waitingBuff);
        Frames(60);
        hint->TryHint(Box(), waiting);
        std::vector<Plumora_Level*> expected;
        for (int i : c.hintedIndices) expected.push_back(row[static_cast<size_t>(i)]);
        std::vector<Plumora_Level*> hinted = Hinted();
        std::sort(hinted.begin(), hinted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(hinted, expected);
        // An empty choice must also mean that nothing is shown.
        EXPECT_EQ(hint->IsShowing(), !expected.empty());
        waiting->Recycle(false);
        for (Plumora_Level* pm : LevelPieces()) pm->Recycle(false);
    }
}

TEST_F(ComboHintTest, APieceUnderAnotherIsNotHinted) {
    std::vector<Plumora_Level*> chain = Row({3, 4}, -2.4f);
    // The row 3, 4 under a waiting 3 is hinted when it lies free, as the next test shows, so the
    // piece on top is what prevents it here. The wait is 90 frames instead of 60 to give that
    // piece time to fall.
    LevelSpawn(6, {chain[0]->node().GetLocalPosition().x, 0.5f});  // falls onto the level-3 piece
    Plumora_Level* waiting = Waiting(3);
    Frames(90);
    hint->TryHint(Box(), waiting);
    EXPECT_FALSE(hint->IsShowing());
}

TEST_F(ComboHintTest, AHintedPieceThatMergesAwayHidesTheHintAtOnce) {
    std::vector<Plumora_Level*> chain = Row({3, 4}, -2.4f);
    Plumora_Level* waiting = Waiting(3);
    Frames(60);
    hint->TryHint(Box(), waiting);
    ASSERT_TRUE(hint->IsShowing());
    // Taking back one member is enough to end the whole hint, within a single frame.
    chain[1]->Recycle(true);
    Frames(1);
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_FALSE(hint->skin_TipPM->node().ActiveSelf());
}

// Without a waiting piece the rays start from the target's middle and any level may start the chain.
TEST_F(ComboHintTest, WithoutAWaitingPieceTheLongestChainOfAnyLevelIsHinted) {
    std::vector<Plumora_Level*> chain = Row({5, 6, 7}, -2.4f);
    Frames(60);
    hint->TryHint(Box(), nullptr);
    // No level is given to match, so the chain may begin at its 5.
    EXPECT_EQ(Hinted().size(), 3u);
    EXPECT_TRUE(hint->IsShowing());
}

class TestMItem : public BuffMItemBase {
    ENG_COMPONENT(TestMItem)
public:
    TestMItem() = default;
    TestMItem(const TestMItem& other) = default;
    int played = 0;

protected:
    void OnSetAndPlay(BuffMItemData*) override { ++played; }
};

TEST_F(ComboHintTest, BuffMergeMatchingIgnoresOrderButNeedsTheExactSet) {
    // The templates are registered before the manager is asked for, and the log check below
    // confirms that it misses none of them.
    for (const char* path : {"BuffMergeItem/Bomb_Stronger", "BuffMergeItem/Cross_Double", "BuffMergeItem/Cross_3Mul",
                             "BuffMergeItem/AllSame_LongTime", "BuffMergeItem/Copter_Swarm"}) {
        eng::TemplateRegistry::RegisterTemplate(path, [](eng::Node* p) {
            eng::Node* n = eng::Node::Create("item", p);
            n->AddComponent<TestMItem>();
            return n;
        });
    }
    BuffM_LogicLoadMgr* mgr = BuffM_LogicLoadMgr::Instance();
    EXPECT_EQ(CountLogged("BuffM_Logic模板缺失"), 0);
    struct Case {
        std::vector<int> buffs;
        int item;  // 0: none
    };
    // Both orders of 1 and 2 give item 3, while 1, 2, 2 gives none although it contains that pair:
    // a surplus buff spoils the match just as a missing one does.
    for (const Case& c : {Case{{1, 2}, 3}, Case{{2, 1}, 3}, Case{{1, 1}, 1}, Case{{4, 4}, 4}, Case{{1, 2, 2}, 0},
                          Case{{2}, 0}, Case{{3, 3}, 5}}) {
        BuffMItemBase* item = mgr->GetByMergeID(c.buffs);
        EXPECT_EQ(item ? item->id : 0, c.item) << ::testing::PrintToString(c.buffs);
        if (!item) continue;
        BuffMItemData data(nullptr);
        item->SetAndPlay(&data);
        EXPECT_EQ(item->buffMItemData, &data);
        // The item still points at the local data here, so it goes back before data leaves scope.
        mgr->Recycle(item);
    }
    // A null item is reported once in the log and otherwise ignored.
    mgr->Recycle(nullptr);
    EXPECT_EQ(CountLogged("BuffM_Logic不存在不能为空！"), 1);
}

}  // namespace
