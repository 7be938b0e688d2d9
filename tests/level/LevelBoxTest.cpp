/*
 * Plays a level box frame by frame and checks how pieces merge, drop, carry buffs and survive
 * restarts. A test starts a level from a named data fixture, then either spawns pieces straight
 * into the box or releases the waiting piece through the dropper, lets frames run, and reads the
 * outcome. Outcomes come partly from the pieces and the dropper, partly from records kept by the
 * shared base: sounds, credits, dropped and added pieces, spent steps and log lines. Random picks
 * are made repeatable by replacing the static draw function, which has to happen before the level
 * start or refresh that makes the pick.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "LevelTestSupport.h"
#include "app/ResourceManager.h"
#include "app/SpTools.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "level/Damage.h"
#include "level/PMLevelDataManager.h"
#include "level/Skin_Cloud_Level.h"
#include "level/Skin_PM_Level.h"
#include "play/GameMediation.h"
#include "play/LevelManger.h"

namespace {

using leveltest::LevelBoxTest;
using leveltest::TestMergeBuff;

// StartLevel has to run before either helper, since both work on the box and dropper it sets up.
class LevelPlayTest : public LevelBoxTest {
protected:
    // Two pieces dropped onto each other at x and left to settle and merge.
    void Pair(int level, float x, eng::Vec2 offset = {0.05f, 0}) {
        LevelSpawn(level, OnBottom(level, x));
        // With equal sizes, 1.5 sizes above the bottom is one size above a centre resting half a
        // size up, so the two just touch. The small default x offset keeps the stack from being
        // exactly vertical.
        LevelSpawn(level, {x + offset.x, kBottomY + Size(level) * 1.5f + offset.y});
    }
    // Returns what DropPM reports so callers can assert on it. A test that needs the exact frame
    // of the release calls the two steps itself.
    bool Drop() {
        WaitReady();
        return cloud->DropPM();
    }
};

TEST_F(LevelPlayTest, DownLevelFileMergesTwoTwosIntoAOne) {
    StartLevel("down_level");
    Pair(2, -1.5f);
    Frames(120);
    EXPECT_EQ(LevelsInBox(), std::vector<int>{1});
    EXPECT_EQ(SoundCount("sfx_biggest_merge"), 1);
    // The new piece's level is credited once it has popped in.
    EXPECT_NE(std::find(credits.begin(), credits.end(), std::pair{1, -1}), credits.end());
}

// The merge direction of the level file: what two touching pieces leave behind, and whether the
// "BiggestPm" row sounds.
TEST_F(LevelPlayTest, MergeDirectionTable) {
    struct Case {
        const char* fixture;
        int level;
        // Levels still in the box after the merge; empty means that both pieces vanish and nothing
        // replaces them.
        std::vector<int> left;
        int biggest;
    };
    // The same contact gives different results per fixture. In three_per_drop levels climb, so two
    // 10s leave an 11 and two 11s leave nothing; in down_level they fall, so two 2s leave a 1 and
    // two 1s leave nothing. In none_level even two 3s leave nothing, and without the special
    // sound.
    const Case cases[] = {
        {"three_per_drop", 10, {11}, 1}, {"three_per_drop", 11, {}, 1}, {"three_per_drop", 4, {5}, 0},
        {"down_level", 2, {1}, 1},       {"down_level", 1, {}, 1},      {"down_level", 5, {4}, 0},
        {"none_level", 3, {}, 0},
    };
    // Counts up with each row, so every case starts under a level number of its own.
    int level = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixture << " level " << c.level);
        StartLevel(c.fixture, level++);
        // Pieces and sounds from before this point must not count towards this row's result.
        cloud->RecycleAll();
        sounds.clear();
        Pair(c.level, 0);
        Frames(150);
        EXPECT_EQ(LevelsInBox(), c.left);
        EXPECT_EQ(SoundCount("sfx_biggest_merge"), c.biggest);
        EXPECT_GE(SoundCount("sfx_merge"), 1);
    }
}

TEST_F(LevelPlayTest, TemplateListThenTheAnnouncedWeightedPicks) {
    int draws = 0;
    // Receives the sum of the weights and returns the draw. With a sum of 4, a draw of 4 lands on
    // the last entry and 1 on the first, so the picks are level 5 and then level 4, the tail of
    // the list expected below.
    Cloud::pickDraw = [&](int sum) {
        EXPECT_EQ(sum, 4);
        return ++draws == 1 ? 4 : 1;  // the second entry first, then the first
    };
    StartLevel("template_then_weighted");
    std::vector<int> waited;
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(cloud->GetNowPM(), nullptr) << "drop " << i;
        waited.push_back(cloud->GetNowPM()->cur_level);
        ASSERT_TRUE(Drop());
        // The next pass needs a waiting piece. The limit of 120 frames turns a refill that never
        // comes into a failed assertion instead of an endless loop.
        FramesUntil([&] { return cloud->GetNowPM() != nullptr; }, 120);
    }
    EXPECT_EQ(waited, (std::vector<int>{1, 2, 3, 5, 4}));
    // While the third scripted piece waits, the pick is announced as next, and it is what drop 4 brings.
    ASSERT_GE(added.size(), 4u);
    // Each record pairs the level that has just come up with the level announced after it.
    EXPECT_EQ(added[0], (std::pair{1, 2}));
    EXPECT_EQ(added[2], (std::pair{3, 5}));
    EXPECT_EQ(added[3].first, 5);
    EXPECT_EQ(expendStepCount, 5);
}

// Fills the dropper from one level's data, switches the loaded data to another level, and calls
// only Refresh. The waiting piece and the announced next level must both come from the new data.
TEST_F(LevelPlayTest, AfterRefreshTheWaitingAndTheNextPieceShareTheEntry) {
    Cloud::pickDraw = [](int) { return 4; };
    StartLevel("template_then_weighted", 2);
    files[3] = "three_per_drop";
    // Loading level 3 here is what replaces the data Refresh reads; StartLevel is not called a
    // second time.
    PMLevelDataManager::Instance()->GetLevelData(3);
    cloud->Refresh();
    ASSERT_NE(cloud->GetNowPM(), nullptr);
    EXPECT_EQ(cloud->GetNowPM()->cur_level, 1);
    EXPECT_EQ(cloud->_bubbleNextLvl, 1);
    EXPECT_EQ(cloud->createdPMs.size(), 3u);
}

TEST_F(LevelPlayTest, ThreePerDropAreReleasedAQuarterSecondApartForOneStep) {
    struct Handler : IPMDropHandler {
        std::vector<std::pair<Plumora*, int>> calls;
        void OnPMDrop(Plumora* pm, eng::Vec3, eng::Vec2) override { calls.emplace_back(pm, eng::Time::frameCount()); }
        void OnCustomPMDrop(ICloudDroper*, eng::Vec3, eng::Vec2) override {}
    } handler;
    StartLevel("three_per_drop");
    cloud->AddIPMDropHandler(&handler);
    ASSERT_EQ(cloud->createdPMs.size(), 3u);
    // Copied before the drop, so that indices 0 to 2 keep naming the same pieces while the dropper
    // releases them.
    std::vector<Plumora_Level*> group;
    for (auto& h : cloud->createdPMs) group.push_back(h.Get());
    // A held piece has its collider switched off; it is enabled on release, which makes it a
    // usable sign of the moment.
    auto falling = [](Plumora_Level* pm) { return pm->_collider->IsEnabled(); };
    WaitReady();
    // Taken after the wait and right before the drop, so the frame counts below measure only the
    // release timing.
    const int start = eng::Time::frameCount();
    ASSERT_TRUE(cloud->DropPM());
    EXPECT_TRUE(falling(group[0]));
    EXPECT_FALSE(falling(group[1]));
    std::vector<int> released(3, -1);
    // Checks before advancing, so a piece let go inside DropPM itself is recorded as frame 0. A
    // piece that is never released keeps -1 and fails the comparisons.
    for (int f = 0; f < 60; ++f) {
        for (int i = 0; i < 3; ++i)
            if (released[i] < 0 && falling(group[i])) released[i] = eng::Time::frameCount() - start;
        Frames(1);
    }
    EXPECT_EQ(released[0], 0);
    // A quarter of a second is 15 frames at 60 per second, so the third piece follows at 30. One
    // frame of slack covers a delay that ends between two frames.
    EXPECT_NEAR(released[1], 15, 1);
    EXPECT_NEAR(released[2], 30, 1);
    // The handler hears of the group once, with its first piece, but only at about frame 30 when
    // the last one is let go. The whole group costs a single step.
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].first, group[0]);
    EXPECT_NEAR(handler.calls[0].second - start, 30, 1);
    EXPECT_EQ(expendStepCount, 1);
    EXPECT_EQ(dropped, std::vector<Plumora*>{group[0]});
    cloud->RemoveIPMDropHandler(&handler);
}

TEST_F(LevelPlayTest, NoDropOnceTheLevelCannotBePlayedOn) {
    StartLevel("three_per_drop");
    canPlay = false;
    WaitReady();
    cloud->DropPM();
    // Long enough to cover the releases at frames 0, 15 and 30, so a delayed one would show up
    // too.
    Frames(60);
    EXPECT_EQ(expendStepCount, 0);
    EXPECT_TRUE(dropped.empty());
}

TEST_F(LevelPlayTest, WeightedPickTable) {
    StartLevel("three_per_drop");
    struct Case {
        std::vector<float> weights;
        int r;
        int picked;  // index
    };
    // The draw is compared with running sums. Weights 3 and 1 give sums 3 and 4, so draws 1 to 3
    // pick the first entry and 4 the second. With 2.7 cut to 2 the sums are 2 and 3, so a draw of
    // 3 picks the second entry; rounding up to 3 would have picked the first. All-zero weights
    // fall back to the first entry.
    const Case cases[] = {{{0, 0, 0}, 1, 0}, {{3, 1}, 1, 0}, {{3, 1}, 3, 0}, {{3, 1}, 4, 1}, {{2.7f, 1}, 3, 1}};
    for (const Case& c : cases) {
        std::vector<FruitSetting> list;
        for (std::size_t i = 0; i < c.weights.size(); ++i) {
            FruitSetting s;
            // The level is the index plus one, so the level of the pick tells which entry was
            // chosen.
            s.fruitLevel = static_cast<int>(i) + 1;
            s.weight = c.weights[i];
            list.push_back(s);
        }
        PMLevelDataManager::Instance()->EvaluateFruitSettingData = list;
        Cloud::pickDraw = [&](int) { return c.r; };
        auto pick = cloud->GetPlumoraLevelByFruitSetting();
        ASSERT_TRUE(pick.has_value());
        EXPECT_EQ(pick->fruitLevel, c.picked + 1) << "r " << c.r;
    }
    // A fractional weight counts as its whole part, with an error.
    EXPECT_GE(CountLogged("不是整数"), 1);
}

TEST_F(LevelPlayTest, BonusPiecesAtMergeCountsLaterEntryWins) {
    StartLevel("merge_bonus");
    // Raising the count directly, without merging pieces, means that whatever appears in the box
    // is a bonus. It comes with the second call, and the third adds nothing.
    cloud->RefreshMergeCount(1);
    EXPECT_TRUE(LevelsInBox().empty());
    cloud->RefreshMergeCount(1);
    EXPECT_EQ(LevelsInBox(), std::vector<int>{6});
    cloud->RefreshMergeCount(1);
    EXPECT_EQ(LevelsInBox(), std::vector<int>{6});
}

TEST_F(LevelPlayTest, APipelineWithoutAMergeListDropsNoBonus) {
    StartLevel("no_merge_list");
    Pair(1, 0);
    Frames(120);
    EXPECT_EQ(LevelsInBox(), std::vector<int>{2});
    // The merge is still counted without a bonus list, by the dropper and by the level manager
    // alike.
    EXPECT_EQ(cloud->mergeCount, 1);
    EXPECT_EQ(LevelManger::Instance()->mergeCount, 1);
}

TEST_F(LevelPlayTest, ABuffedPieceKeepsItsBuffThroughTheDropAndFiresOnceWhenItMerges) {
    StartLevel("buffed");
    auto* waiting = dynamic_cast<Plumora_Level*>(cloud->GetNowPM());
    ASSERT_NE(waiting, nullptr);
    ASSERT_NE(waiting->GetNowMergeBuff(), nullptr);
    EXPECT_EQ(waiting->GetNowMergeBuff()->id(), 1);
    LevelSpawn(3, OnBottom(3, 0));
    ASSERT_TRUE(Drop());
    Frames(20);
    ASSERT_NE(waiting->GetNowMergeBuff(), nullptr);  // still riding along while it falls
    Frames(150);
    ASSERT_EQ(TestMergeBuff::fired.size(), 1u);
    // Either piece may be the one that moves, so the buffed one is accepted on both sides of the
    // pair.
    EXPECT_TRUE(TestMergeBuff::fired[0].first == waiting || TestMergeBuff::fired[0].second == waiting);
    const std::vector<int> left = LevelsInBox();
    // Counts only the level-4 pieces, so other pieces in the box do not affect the check.
    EXPECT_EQ(std::count(left.begin(), left.end(), 4), 1);
    // The buffed piece's target is credited once, at the contact.
    EXPECT_EQ(std::count(credits.begin(), credits.end(), std::pair{3, 1}), 1);
}

TEST_F(LevelPlayTest, ABuffedPartnerIsCreditedOnceAndItsBuffFires) {
    StartLevel("three_per_drop");
    Plumora_Level* lower = LevelSpawn(3, OnBottom(3, 0));
    lower->AddBuff(2);
    LevelSpawn(3, {0.05f, kBottomY + Size(3) * 1.5f});
    Frames(150);
    // The second number of a credit is the id of the buff the piece carried; a piece without one
    // is credited with -1.
    EXPECT_EQ(std::count(credits.begin(), credits.end(), std::pair{3, 2}), 1);
    ASSERT_EQ(TestMergeBuff::fired.size(), 1u);
    // The first piece of a fired record is the carrier of the buff, here the lower one although it
    // does not move.
    EXPECT_EQ(TestMergeBuff::fired[0].first, lower);
}

TEST_F(LevelPlayTest, TwoBuffedPiecesMergeWhateverTheirLevelsAndTheUpperMoves) {
    StartLevel("three_per_drop");
    Plumora_Level* low = LevelSpawn(7, OnBottom(7, 0));
    low->AddBuff(1);
    // One full size of the lower piece plus half of its own puts it right on top, with a gap of
    // 0.05 to fall through. Of the two buffs only the mover's fires.
    Plumora_Level* high = LevelSpawn(3, {0, kBottomY + Size(7) + Size(3) / 2 + 0.05f});
    high->AddBuff(2);
    Frames(150);
    EXPECT_EQ(LevelsInBox(), std::vector<int>{4});  // the mover's level + 1
    ASSERT_EQ(TestMergeBuff::fired.size(), 1u);
    EXPECT_EQ(TestMergeBuff::fired[0].first, high);
}

TEST_F(LevelPlayTest, PriorityTable) {
    StartLevel("three_per_drop");
    // Neighbour rule: the lower level-5 piece has a level-6 neighbour, so the upper one moves down to it.
    Plumora_Level* low = LevelSpawn(5, OnBottom(5, -1));
    // Both radii plus a gap of 0.02 place it directly beside the lower piece, close enough to
    // count as its neighbour.
    Plumora_Level* six = LevelSpawn(6, OnBottom(6, -1 + Size(5) / 2 + Size(6) / 2 + 0.02f));
    Plumora_Level* up = LevelSpawn(5, {-1, OnBottom(5, -1).y + Size(5) + 0.02f});
    // Gives the pieces time to register their neighbours. A long run would let the two level-5
    // pieces merge before they can be questioned.
    Frames(2);
    EXPECT_TRUE(up->MergePriorityJudgment(up, low));
    EXPECT_FALSE(low->MergePriorityJudgment(low, up));
    // Frozen pieces never merge.
    up->OnSetFrozen(true);
    // Asked from both sides, because one frozen piece must block the merge whether it would move
    // or be moved onto.
    EXPECT_FALSE(up->MergePriorityJudgment(up, low));
    EXPECT_FALSE(low->MergePriorityJudgment(low, up));
    up->OnSetFrozen(false);
    // Different levels without buffs do not merge; equal heights let the asking piece move.
    EXPECT_FALSE(low->MergePriorityJudgment(low, six));
    Plumora_Level* a = LevelSpawn(4, OnBottom(4, 1.5f));
    Plumora_Level* b = LevelSpawn(4, OnBottom(4, 1.5f + Size(4)));
    EXPECT_TRUE(a->MergePriorityJudgment(a, b));
    EXPECT_TRUE(b->MergePriorityJudgment(b, a));
}

TEST_F(LevelPlayTest, AFrozenPieceStaysBesideItsTwin) {
    StartLevel("three_per_drop");
    Plumora_Level* low = LevelSpawn(2, OnBottom(2, 0));
    low->OnSetFrozen(true);
    LevelSpawn(2, {0.05f, kBottomY + Size(2) * 1.5f});
    // As long as the runs in which unfrozen pairs merge, so two pieces left over mean that the
    // merge was refused, not merely late.
    Frames(120);
    EXPECT_EQ(LevelsInBox(), (std::vector<int>{2, 2}));
}

TEST_F(LevelPlayTest, AMergeFinishingAfterARestartIsRefused) {
    StartLevel("three_per_drop");
    Pair(3, 0);
    // The contact happened (the absorbed piece is hidden) and the move runs.
    FramesUntil(
        [&] {
            for (Plumora_Level* pm : LevelPieces())
                if (!pm->node().ActiveSelf()) return true;
            return false;
        },
        120);
    // Only the round number changes and nothing is recycled, so the move runs to its end and meets
    // the new number there. Both pieces then leave the box, no level-4 piece appears, and one line
    // is logged.
    ++gameIndex;
    Frames(30);
    EXPECT_TRUE(LevelsInBox().empty());
    EXPECT_EQ(CountLogged("不该出现在此回合"), 1);
}

// A restart while one piece moves onto its hidden partner: both go back to the pool, and the merge never
// finishes on whatever the pool hands them out as next (here the new waiting piece).
TEST_F(LevelPlayTest, AMergeCutShortByARestartLeavesTheNewWaitingPieceAlone) {
    StartLevel("three_per_drop");
    Pair(3, 0);
    FramesUntil(
        [&] {
            for (Plumora_Level* pm : LevelPieces())
                if (!pm->node().ActiveSelf()) return true;
            return false;
        },
        120);
    ++gameIndex;
    // Unlike a bare change of the round number, Refresh takes the merging pieces back in the
    // middle of the move. The move therefore never reaches its final check, which is why no line
    // is logged below.
    cloud->Refresh();
    // Read after Refresh, since the piece that must stay untouched is the new waiting one, which
    // may be an object reused from the merge.
    Plumora* waiting = cloud->_tempPlumora.Get();
    ASSERT_NE(waiting, nullptr);
    Frames(30);
    EXPECT_EQ(cloud->_tempPlumora.Get(), waiting);
    EXPECT_TRUE(waiting->node().ActiveInHierarchy());
    EXPECT_TRUE(LevelsInBox().empty());
    EXPECT_EQ(CountLogged("不该出现在此回合"), 0);
}

TEST_F(LevelPlayTest, BlastsPushPiecesAndKillsCreditThem) {
    StartLevel("three_per_drop");
    Plumora_Level* pm = LevelSpawn(3, OnBottom(3, 0));
    int broken = 0;
    pm->sendFrozenBeBreak() = [&] { ++broken; };
    Frames(10);
    eng::Node* bomb = eng::Node::Create("bomb", container);
    // Level with the piece and to its left, so the push has to point towards positive x.
    bomb->SetLocalPosition({-1, OnBottom(3, 0).y, 0});
    // The temporary damage is a shared object: it is filled here and fetched again for Hurt, so
    // nothing else may use it in between.
    Damage::GetTempDamage().SetValue(1, 100, bomb);
    pm->Hurt(Damage::GetTempDamage());
    Frames(2);  // the push takes effect at the next fixed step, which not every frame has
    EXPECT_GT(pm->rigibody->GetVelocity().x, 0);
    EXPECT_EQ(broken, 1);
    // A blast moves the piece but leaves its level alone; only Kill removes it and credits it.
    EXPECT_EQ(pm->cur_level, 3);
    pm->Kill();
    EXPECT_TRUE(LevelsInBox().empty());
    EXPECT_EQ(credits.back(), (std::pair{3, -1}));
}

TEST_F(LevelPlayTest, BuffForTheWaitingPieceRespectsTheLadderAndWaitsForARefill) {
    StartLevel("three_per_drop");
    auto* waiting = dynamic_cast<Plumora_Level*>(cloud->GetNowPM());
    cloud->AddBuff_NowPM(2, true);
    cloud->AddBuff_NowPM(2, true);  // equal rank: the carried one stays
    BuffBase* carried = waiting->GetNowMergeBuff();
    ASSERT_NE(carried, nullptr);
    cloud->AddBuff_NowPM(1, true);  // lower rank: dropped
    EXPECT_EQ(waiting->GetNowMergeBuff(), carried);
    ASSERT_TRUE(Drop());
    // Part of the group is still to be released after the drop call, so the test waits until the
    // dropper really holds no piece.
    FramesUntil([&] { return cloud->GetNowPM() == nullptr; }, 120);
    cloud->AddBuff_NowPM(3, true);  // no piece waits: it goes to the next one
    // Comparing with the old piece makes sure that the buff is looked for on the refill.
    FramesUntil([&] { return cloud->GetNowPM() != nullptr && cloud->GetNowPM() != waiting; }, 180);
    Frames(2);
    auto* next = dynamic_cast<Plumora_Level*>(cloud->GetNowPM());
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next->GetNowMergeBuff(), nullptr);
    EXPECT_EQ(next->GetNowMergeBuff()->id(), 3);
}

TEST_F(LevelPlayTest, DropperSkinHoldsAndLetsGo) {
    StartLevel("three_per_drop");
    ASSERT_NE(cloud->skin.Get(), nullptr);
    Skin_Cloud_Level* skin = cloud->skin.Get();
    cloud->SetHandOnAni();
    EXPECT_TRUE(skin->cloud_Hand->node().ActiveSelf());
    // The hand hangs under the anchor only while a piece is held; returning to normal hides it and
    // puts it back under the skin's own node.
    EXPECT_EQ(skin->cloud_Hand->node().GetParent(), handAnchor);
    EXPECT_EQ(skin->cloud_Body->GetCurrent(1)->animation, "hold tight");
    cloud->SetNormalAni();
    EXPECT_FALSE(skin->cloud_Hand->node().ActiveSelf());
    EXPECT_EQ(skin->cloud_Hand->node().GetParent(), skin->GetNode());
    EXPECT_EQ(skin->cloud_Body->GetCurrent(1)->animation, "idle");
}

TEST_F(LevelPlayTest, PieceSkinIdlesAndWarnsOfAMissingAnimation) {
    StartLevel("three_per_drop");
    Plumora_Level* pm = LevelSpawn(4, OnBottom(4, 0));
    Skin_PM_Level* skin = pm->GetSkin_PM_Level();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->ostrelGraphic->GetCurrent(1)->animation, "idle");
    EXPECT_EQ(skin->ostrelGraphic->GetData(), Skin_PM_Level::BodyData(4));
    EXPECT_FALSE(skin->OstrelGraphic_BaoQi_FG->node().ActiveSelf());
    // An unknown name is not ignored: it logs one warning and hides the graphic that was asked to
    // play it.
    skin->PlayTorvel(skin->ostrelGraphic.Get(), "no such dance", 1, true);
    EXPECT_EQ(CountLogged("torvel动画为空，不进行操作"), 1);
    EXPECT_FALSE(skin->ostrelGraphic->node().ActiveSelf());
}

// The level box drawn off-screen: the level dropper's skin holding the waiting piece, level pieces with
// their animated skins, and buff effects on two of them. Goes to $PLUMORA_SCREENSHOT_DIR when set.
TEST_F(LevelPlayTest, ScreenshotShowsLevelSkins) {
    auto* backdrop = eng::Node::Create("Backdrop", canvasNode);
    // Sibling order is drawing order, so index 0 puts the backdrop behind the box at index 1.
    backdrop->SetSiblingIndex(0);
    backdrop->AddComponent<eng::RectTransform>()->StretchToParent();
    if (auto tex = ResourceManager::Instance()->Load<eng::Texture>("Textures/Backdrop"))
        backdrop->AddComponent<eng::RawImage>()->SetTexture(tex);
    auto* box = eng::Node::Create("Box", canvasNode);
    box->SetSiblingIndex(1);
    auto* boxRect = box->AddComponent<eng::RectTransform>();
    boxRect->SetSizeDelta({2 * kBoxHalfWidth * kBoxScale + 40, 1180});
    // 590 is half the height of 1180, so with a centred pivot the lower edge sits 60 units below
    // the scaled bottom line. The extra 40 in the width leaves 20 on each side.
    boxRect->SetAnchoredPosition({0, -200 + kBottomY * kBoxScale - 60 + 590});
    auto* boxImage = box->AddComponent<eng::Image>();
    boxImage->SetSprite(SpTools::GetSprite("Box", "Common"));
    boxImage->SetType(eng::Image::Type::Sliced);

    StartLevel("buffed");
    const float xs[] = {-2.0f, 1.6f, -0.2f, 2.1f, -1.4f, 0.9f, -2.3f};
    // All seven levels differ, so the pieces pile up without merging and each skin stays visible.
    const int levels[] = {9, 8, 7, 6, 5, 4, 2};
    for (int i = 0; i < 7; ++i) {
        Plumora_Level* pm = LevelSpawn(levels[i], {xs[i], 1.0f + 0.4f * static_cast<float>(i % 3)});
        if (i == 2 || i == 5) pm->GetSkin_PM_Level()->ChangeTorvelAnimation(i == 2 ? 1 : 3, true, 1);
        // Lets each piece fall before the next one appears; the start heights cycle through 1.0,
        // 1.4 and 1.8.
        Frames(20);
    }
    cloud->SetHandOnAni();
    if (auto* waiting = dynamic_cast<Plumora_Level*>(cloud->GetNowPM()))
        waiting->GetSkin_PM_Level()->ChangeTorvelAnimation(1, true, 1);
    Frames(90);
    eng::DrawList list;
    scene->scene().GetSystem<eng::CanvasSystem>().BuildDrawList(list);
    auto renderer = eng::Renderer::CreateHeadless(1080, 1920);
    ASSERT_NE(renderer, nullptr);
    renderer->Draw(list);
    const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR");
    std::filesystem::path out = (outDir ? std::filesystem::path(outDir) : dir.Path()) / "level_box.png";
    EXPECT_TRUE(renderer->SaveScreenshot(out.string()));
    // The picture itself is not compared with anything; the checks only ask that it was saved and
    // that more than ten draw commands went into it.
    EXPECT_GT(list.commands.size(), 10u);
}

}  // namespace
