/*
 * Tests how the targets of a level are laid out, credited and completed, and how a pass moves the
 * current and the highest level. Pieces report through CheckPlumoraTarget and props through
 * CheckCompleteTask; targetKindCount falls as targets are met, and meeting the last one passes the
 * level. A pass in a game already won changes nothing, so the win flag is cleared before a new
 * pass is tried.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/Cloud_Level.h"
#include "player/GlobalDataManager.h"

namespace {

using leveltest::LevelBoxTest;

constexpr int kWoodenBox = 1;

class LevelTargetTest : public LevelBoxTest {
protected:
    LevelTargetTest() {
        global = GlobalDataManager::Instance();
        global->isWin = false;
        global->islose = false;
        // Kept in the box's list, so the handler is dropped when the box is torn down.
        subscriptions.push_back(cloud->onPassLevel.Subscribe([this] { ++passes; }));
    }
    GlobalDataManager* global = nullptr;
    int passes = 0;
};

// `i` counts from 1 and `n` is the number of icons. Two icons share a row with the first at x 50,
// and the last of three sits centred in a second row at (0, -40).
TEST_F(LevelTargetTest, IconLayoutByCount) {
    struct Case {
        int i, n;
        eng::Vec2 pos;
    };
    const Case cases[] = {
        {1, 1, {0, 0}},   {1, 2, {50, 0}},  {2, 2, {-50, 0}},  {1, 3, {50, 50}},  {2, 3, {-50, 50}},
        {3, 3, {0, -40}}, {1, 4, {50, 50}}, {2, 4, {-50, 50}}, {3, 4, {50, -40}}, {4, 4, {-50, -40}},
    };
    for (const Case& c : cases) {
        const eng::Vec2 pos = Cloud_Level::TargetIconPos(c.i, c.n);
        EXPECT_EQ(pos.x, c.pos.x) << c.i << " of " << c.n;
        EXPECT_EQ(pos.y, c.pos.y) << c.i << " of " << c.n;
    }
}

TEST_F(LevelTargetTest, PiecesAndPropsMeetTheTargetsAndPassOnce) {
    global->curCheckPoint = 3;
    StartLevel("targets", 3);
    ASSERT_EQ(cloud->targetKindCount, 2);  // the disabled record is skipped
    ASSERT_EQ(cloud->currentTargetData.size(), 2u);

    // The second argument says whether to credit the target, and the third is the piece's buff id,
    // with -1 for none. Level 4 is not asked for in this file, so it is refused even when
    // crediting.
    EXPECT_FALSE(cloud->CheckPlumoraTarget(4, true, -1));
    EXPECT_FALSE(cloud->CheckPlumoraTarget(3, true, 7));  // a buffed piece counts only for a buffed target
    EXPECT_TRUE(cloud->CheckPlumoraTarget(3, false, -1));
    EXPECT_EQ(cloud->currentTargetData[0].data.targetSetting.TargetCount, 2);  // asking credits nothing

    // The count stands at 2, so the second of these calls meets the target and targetKindCount
    // goes from 2 to 1.
    EXPECT_TRUE(cloud->CheckPlumoraTarget(3, true, -1));
    EXPECT_TRUE(cloud->CheckPlumoraTarget(3, true, -1));
    EXPECT_TRUE(cloud->CheckPlumoraTarget(3, true, -1));  // a met target stays met and counts once
    EXPECT_EQ(cloud->targetKindCount, 1);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(cloud->GetRemainTarget().size(), 1u);

    cloud->CheckCompleteTask(99, TargetTranType::MapProp, 1, -1);  // no such target: ignored
    EXPECT_EQ(passes, 0);
    // Three credits in one call meet the last open target, and the pass moves the current level
    // from 3 to 4.
    cloud->CheckCompleteTask(kWoodenBox, TargetTranType::MapProp, 3, -1);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(global->isWin);
    EXPECT_EQ(global->curCheckPoint, 4);
    EXPECT_GE(global->passCP(), 4);
    EXPECT_TRUE(cloud->GetRemainTarget().empty());

    // A second pass in the same game changes nothing.
    cloud->OnPassLevel();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(global->curCheckPoint, 4);
}

TEST_F(LevelTargetTest, ATargetThatNothingCreditsKeepsTheLevelOpen) {
    StartLevel("target_never_met");
    EXPECT_EQ(cloud->targetKindCount, 2);
    EXPECT_TRUE(cloud->CheckPlumoraTarget(2, true, -1));
    EXPECT_EQ(cloud->targetKindCount, 1);
    EXPECT_EQ(passes, 0);
    EXPECT_FALSE(global->isWin);
}

TEST_F(LevelTargetTest, CheckpointAdvancesWrapsAndNeverLowersTheHighest) {
    struct Case {
        int cur, highest, nextCur, nextHighest;
    };
    const Case cases[] = {
        {7, 12, 8, 12},
        {12, 12, 13, 13},
        {100, 100, 1, 100},  // the levels start again at 1; the highest reached is kept
    };
    for (const Case& c : cases) {
        // Without this the second row would still count as a won game and its pass would be
        // ignored.
        global->isWin = false;
        global->curCheckPoint = c.cur;
        global->passCP(c.highest);
        // From 7 with 12 reached, just the current level moves, to 8; from 12 with 12 reached,
        // both move to 13.
        cloud->OnPassLevel();
        EXPECT_EQ(global->curCheckPoint, c.nextCur) << c.cur;
        EXPECT_EQ(global->passCP(), c.nextHighest) << c.cur;
        EXPECT_TRUE(global->isWin);
    }
}

}  // namespace
