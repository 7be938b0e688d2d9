#include <gtest/gtest.h>

#include <cmath>

#include "PlayTestSupport.h"
#include "play/GameFormulaManager.h"
#include "play/GameMediation.h"
#include "play/LevelManger.h"
#include "play/ParticleManager.h"
#include "play/Skin_Plumora.h"
#include "play/templates/PlayTemplates.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"

namespace playtest {
namespace {

constexpr float kFrame = eng::testing::kFrameTime;

class MergeTest : public BoxTest {};

// The upper piece lands on the lower one of its level: it absorbs it, slides onto its place in 0.2 s, and
// the next level pops in there, 0 -> 1.5 in 0.15 s -> 1 in 0.1 s.
TEST_F(MergeTest, StackedPairMergesAtTheLowerPlaceWithMoveAndPopIn) {
    const float r = Size(4) / 2;
    Plumora* lower = Spawn(4, OnBottom(4, 0.4f));
    Frames(30);
    ASSERT_TRUE(lower->skin) << "the level's face is loaded into the slot";
    EXPECT_EQ(CountLogged("无法获取skin"), 0);
    EXPECT_NEAR(lower->_collider->GetRadius(), Size(4) / Plumora::kRadiusDivisor, 1e-5f);
    EXPECT_FLOAT_EQ(lower->rigibody->GetMass(), 8);
    const eng::Vec3 restingAt = lower->node().GetLocalPosition();
    Plumora* upper = Spawn(4, {0.4f, restingAt.y + 2 * r + 0.5f});
    eng::Handle<Plumora> lowerH(lower), upperH(upper);

    ASSERT_LT(FramesUntil([&] { return !merges.empty(); }, 120), 120);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].first, 4);
    EXPECT_FALSE(lower->node().ActiveSelf()) << "the absorbed piece leaves at once";
    const eng::Vec3 p = lower->node().GetLocalPosition();
    EXPECT_NEAR(p.x, restingAt.x, 0.05f);
    EXPECT_NEAR(p.y, restingAt.y, 0.05f);
    EXPECT_NEAR(merges[0].second.x, lower->node().GetPosition().x, 1e-3f);
    EXPECT_NEAR(merges[0].second.y, lower->node().GetPosition().y, 1e-3f);
    EXPECT_TRUE(upper->node().ActiveSelf());
    EXPECT_FALSE(upper->isCollider);
    EXPECT_EQ(SoundCount("sfx_merge"), 1);

    // The winner moves for 0.2 s, then the new piece appears where the lower one lay.
    const int takenBefore = creater->taken;
    int moveFrames = FramesUntil([&] { return creater->taken > takenBefore; }, 60);
    EXPECT_NEAR(moveFrames * kFrame, 0.2f, 1.5f * kFrame);
    EXPECT_FALSE(upper->node().ActiveSelf()) << "the winner goes back when its move ends";
    auto fives = PiecesOfLevel(5);
    ASSERT_EQ(fives.size(), 1u);
    Plumora* made = fives[0];
    EXPECT_NEAR(made->node().GetLocalPosition().x, p.x, 1e-3f);
    EXPECT_NEAR(made->node().GetLocalPosition().y, p.y, 1e-3f);
    EXPECT_FLOAT_EQ(made->node().GetLocalScale().x, 0);
    EXPECT_TRUE(made->_collider->IsEnabled());
    EXPECT_EQ(LevelManger::Instance()->mergeCount, 1);
    EXPECT_TRUE(created.empty());

    float peak = 0;
    int peakFrame = 0;
    for (int f = 1; f <= 14; ++f) {
        Frames(1);
        float s = made->node().GetLocalScale().x;
        if (s > peak) peak = s, peakFrame = f;
    }
    EXPECT_NEAR(peak, 1.5f, 0.02f);
    EXPECT_NEAR(peakFrame * kFrame, 0.15f, 1.5f * kFrame);
    FramesUntil([&] { return !created.empty(); }, 10);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0], made);
    EXPECT_FLOAT_EQ(made->node().GetLocalScale().x, 1);
    EXPECT_EQ(creater->GetAllPMs().size(), 1u);
}

// Two pieces of one level meeting side by side at the same height: both handlers accept, the first one
// clears both flags, so exactly one merge happens.
TEST_F(MergeTest, SideBySidePairAtOneHeightMergesOnce) {
    const float r = Size(3) / 2;
    Spawn(3, {-r + 0.02f, 1});
    Spawn(3, {r - 0.02f, 1});
    Frames(60);
    EXPECT_EQ(merges.size(), 1u);
    EXPECT_EQ(PiecesOfLevel(4).size(), 1u);
    EXPECT_TRUE(PiecesOfLevel(3).empty());
    EXPECT_EQ(LevelManger::Instance()->mergeCount, 1);
}

// Different levels never merge; each side's face shows the bump once its rest period is over.
TEST_F(MergeTest, DifferentLevelsOnlyBumpTheirFaces) {
    Plumora* three = Spawn(3, OnBottom(3, 0));
    Frames(30);
    Plumora* four = Spawn(4, {0, three->node().GetLocalPosition().y + Size(3) / 2 + Size(4) / 2 + 0.3f});
    for (Plumora* pm : {three, four}) {
        ASSERT_TRUE(pm->skin);
        pm->skin->timer_Stopwatch()->Reset();  // the rest period has run out
    }
    Frames(40);
    EXPECT_TRUE(merges.empty());
    EXPECT_EQ(Pieces().size(), 2u);
    EXPECT_TRUE(three->isCollider);
    EXPECT_EQ(three->skin->State(), Skin_Plumora::PlumoraState::OnCollision);
    EXPECT_EQ(four->skin->State(), Skin_Plumora::PlumoraState::OnCollision);
}

// 10 + 10 makes the top level: the top-level sound, and the record counts a merge into the top level.
TEST_F(MergeTest, TwoTensMakeAnElevenAndCountTheTopMerge) {
    auto* record = PlayerSave_PlayerDataManager::Instance();
    const int before = record->pmMergeNum();
    const auto mergedBefore = record->fruitsMergedNum();
    Plumora* lower = Spawn(10, OnBottom(10, 0));
    Frames(20);
    Spawn(10, {0, lower->node().GetLocalPosition().y + Size(10) + 0.2f});
    FramesUntil([&] { return !PiecesOfLevel(11).empty(); }, 120);
    ASSERT_EQ(PiecesOfLevel(11).size(), 1u);
    EXPECT_EQ(merges.at(0).first, 10);
    EXPECT_EQ(SoundCount("sfx_biggest_merge"), 1);
    EXPECT_EQ(record->pmMergeNum(), before + 1);
    EXPECT_EQ(record->fruitsMergedNum(), mergedBefore + 1);
}

// 11 + 11: both vanish with the top-level sound and the level-11 burst; no piece is made.
TEST_F(MergeTest, TwoElevensVanish) {
    InitParticles();
    auto* record = PlayerSave_PlayerDataManager::Instance();
    const int before = record->pmMergeNum();
    Plumora* lower = Spawn(11, OnBottom(11, 0));
    Frames(20);
    Spawn(11, {0, lower->node().GetLocalPosition().y + Size(11) + 0.2f});
    ASSERT_LT(FramesUntil([&] { return !merges.empty(); }, 120), 120);
    const int takenBefore = creater->taken;
    Frames(20);
    EXPECT_EQ(merges.at(0).first, 11);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(creater->taken, takenBefore);
    EXPECT_EQ(SoundCount("sfx_biggest_merge"), 1);
    EXPECT_EQ(record->pmMergeNum(), before);
    EXPECT_EQ(LevelManger::Instance()->mergeCount, 1);
    auto& bursts = ParticleManager::Instance()->UIPlumoraParticle->dic;
    ASSERT_TRUE(bursts.contains(11));
    EXPECT_EQ(bursts[11]->poplist.size(), 1u);
}

class StateTest : public MergeTest, public ::testing::WithParamInterface<GameState> {};

// Outside play a contact changes nothing: no landing, no gravity change, no sound, no merge. Once play
// resumes, the contacts still touching are judged: the resting pair lands and merges.
TEST_P(StateTest, ContactsOutsidePlayWaitForTheResume) {
    Plumora* lower = Spawn(4, OnBottom(4, 0));
    Frames(30);
    ASSERT_EQ(lower->node().GetLayer(), kLayerPM);
    GameMediation::m_GameState(GetParam());
    Plumora* upper = Spawn(4, {0, lower->node().GetLocalPosition().y + Size(4) + 0.3f});
    upper->gravity = 0.5f;
    Frames(90);
    EXPECT_TRUE(merges.empty());
    EXPECT_EQ(upper->node().GetLayer(), kLayerPMCollider);
    EXPECT_FLOAT_EQ(upper->rigibody->GetGravityScale(), 0.98f);
    EXPECT_FALSE(upper->iscCollided);
    ASSERT_TRUE(upper->_collider->IsTouching(lower->_collider.Get())) << "they came to rest touching";

    GameMediation::m_GameState(GameState::playing);
    EXPECT_EQ(merges.size(), 1u) << "judged at once";
    Frames(20);
    EXPECT_EQ(PiecesOfLevel(5).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(NotPlaying, StateTest, ::testing::Values(GameState::pause, GameState::over));

// Playing set again while playing judges nothing twice.
TEST_F(MergeTest, RepeatedPlayingReplaysNothing) {
    Plumora* a = Spawn(2, OnBottom(2, -1));
    Plumora* b = Spawn(3, OnBottom(3, 1));
    Frames(40);
    const auto soundsBefore = sounds.size();
    GameMediation::m_GameState(GameState::playing);
    EXPECT_EQ(sounds.size(), soundsBefore);
    EXPECT_FALSE(a->isNotBottom);
    EXPECT_FALSE(b->isNotBottom);
}

// A dropped piece keeps the settings' gravity scale until its first contact of any kind, a wall included;
// a wall does not land it.
TEST_F(MergeTest, GravityScaleChangesAtTheFirstContactEvenWithAWall) {
    Plumora* pm = Spawn(2, {-kBoxHalfWidth + Size(2) / 2 + 0.3f, 2}, {-6, 0});
    pm->gravity = 0.5f;
    EXPECT_FLOAT_EQ(pm->rigibody->GetGravityScale(), 0.98f);
    EXPECT_FALSE(pm->iscCollided);
    FramesUntil([&] { return pm->iscCollided; }, 30);
    ASSERT_TRUE(pm->iscCollided);
    EXPECT_FLOAT_EQ(pm->rigibody->GetGravityScale(), 0.5f);
    EXPECT_EQ(pm->node().GetLayer(), kLayerPMCollider);
    EXPECT_TRUE(pm->isNotBottom);
}

// The first bottom contact lands the piece and plays the drop sound once; a refresh makes it new again.
TEST_F(MergeTest, DropSoundOncePerRefresh) {
    Plumora* pm = Spawn(5, {0, 1}, {0, -6});
    Frames(90);
    EXPECT_EQ(SoundCount("sfx_drop"), 1);
    EXPECT_EQ(pm->node().GetLayer(), kLayerPM);
    EXPECT_FALSE(pm->isNotBottom);
    pm->RefreshPM(creater.get());
    EXPECT_EQ(pm->node().GetLayer(), kLayerPMCollider);
    pm->node().SetLocalPosition({0, 1, 0});
    pm->EnablePlumora({0, -6});
    Frames(90);
    EXPECT_EQ(SoundCount("sfx_drop"), 2);
}

TEST_F(MergeTest, VibratesOnMergeOnlyWithTheSetting) {
    for (bool shake : {false, true}) {
        GlobalDataManager::Instance()->shake(shake);
        const int before = Vibrations();
        Plumora* lower = Spawn(1, OnBottom(1, 0));
        Frames(20);
        Spawn(1, {0, lower->node().GetLocalPosition().y + Size(1) + 0.2f});
        Frames(60);
        EXPECT_EQ(Vibrations() - before, shake ? 1 : 0) << "shake " << shake;
        creater->RecycleAll();
    }
}

TEST_F(MergeTest, MaterialFollowsTheLevelThresholds) {
    const std::pair<int, std::shared_ptr<eng::PhysicsMaterial2D>> cases[] = {
        {1, Plumora::Plumora_small_PhysicMat}, {2, Plumora::Plumora_small_PhysicMat},
        {3, Plumora::Plumora_mid_PhysicMat},   {5, Plumora::Plumora_mid_PhysicMat},
        {6, Plumora::Plumora_big_PhysicMat},   {11, Plumora::Plumora_big_PhysicMat}};
    for (const auto& [level, material] : cases) {
        Plumora* pm = Spawn(level, {0, 2});
        EXPECT_EQ(pm->_collider->GetSharedMaterial(), material) << "level " << level;
        creater->RecycleAll();
    }
    EXPECT_FLOAT_EQ(Plumora::Plumora_mid_PhysicMat->GetFriction(), 0.4f);
}

// A restored piece: level and world position, local z forced to 0, no collider until released.
TEST_F(MergeTest, FruitDataRoundTrip) {
    Plumora* pm = creater->GetANewPM(container);
    FruitData data;
    data.SetData(7, {600, 500, 3});
    pm->SetFruitData(data);
    EXPECT_EQ(pm->cur_level, 7);
    EXPECT_NEAR(pm->node().GetPosition().x, 600, 1e-3f);
    EXPECT_NEAR(pm->node().GetPosition().y, 500, 1e-3f);
    EXPECT_FLOAT_EQ(pm->node().GetLocalPosition().z, 0);
    EXPECT_FALSE(pm->_collider->IsEnabled());
    EXPECT_FALSE(pm->iscCollided);
    FruitData back = pm->GetFruitData();
    EXPECT_EQ(back.fruitLevel, 7);
    EXPECT_NEAR(back.posx, 600, 1e-3f);
}

// The waiting piece hangs where it is and touches nothing; a display-only piece cannot move or merge.
TEST_F(MergeTest, HangingAndDisplayOnlyPiecesStayPut) {
    Plumora* waiting = Spawn(3, {-1, 3}, {0, -5});
    waiting->DisabelPlumora();
    Plumora* shown = Spawn(3, {1, 3});
    shown->SetOnlyShow(true);
    Plumora* other = Spawn(3, {1, 3.5f});
    Frames(60);
    EXPECT_NEAR(waiting->node().GetLocalPosition().y, 3, 1e-3f);
    EXPECT_FALSE(waiting->_collider->IsEnabled());
    EXPECT_TRUE(waiting->rigibody->IsSimulated());
    EXPECT_FLOAT_EQ(waiting->rigibody->GetGravityScale(), 0);
    EXPECT_NEAR(shown->node().GetLocalPosition().y, 3, 1e-3f);
    EXPECT_FALSE(shown->isCollider);
    EXPECT_FALSE(shown->rigibody->IsSimulated());
    EXPECT_TRUE(merges.empty()) << "the other piece fell through the display-only one";
    EXPECT_LT(other->node().GetLocalPosition().y, 0);
    shown->SetOnlyShow(false);
    EXPECT_TRUE(shown->isCollider && shown->rigibody->IsSimulated() && shown->_collider->IsEnabled());
}

// A "pm" object without a piece is bumped into but never merged with.
TEST_F(MergeTest, TaggedObjectWithoutAPieceNeverMerges) {
    eng::Node* fake = eng::Node::Create("fake", container);
    fake->SetTag(Plumora::kTag);
    fake->SetLocalPosition({0, 0, 0});
    fake->AddComponent<eng::CircleCollider2D>(0.5f);
    Plumora* pm = Spawn(2, {0, 0.5f + Size(2) / 2 + 0.2f});
    Frames(40);
    EXPECT_TRUE(pm->iscCollided);
    EXPECT_TRUE(merges.empty());
    EXPECT_TRUE(pm->isCollider);
}

TEST(GameFormulaManagerTest, ScoreIsTheTriangleNumberOfTheLevel) {
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 3}, {4, 10}, {10, 55}, {11, 66}};
    for (auto [level, score] : cases) EXPECT_EQ(GameFormulaManager::CalculatorPMScore(level), score) << level;
}

class RecycledTest : public MergeTest {
protected:
    // Drops a level-4 piece onto another and runs until they merged.
    Plumora* StartMerge() {
        Plumora* lower = Spawn(4, OnBottom(4, 0));
        Frames(20);
        Plumora* upper = Spawn(4, {0, lower->node().GetLocalPosition().y + Size(4) + 0.2f});
        EXPECT_LT(FramesUntil([&] { return !merges.empty(); }, 120), 120);
        return upper;
    }
};

// A restart during the 0.2-s move puts everything back: the merge neither counts nor pops a piece into the
// new box, and the winner, taken again, stays where it is put.
TEST_F(RecycledTest, RestartDuringTheMoveMakesNoPiece) {
    Plumora* winner = StartMerge();
    Frames(3);
    creater->RecycleAll();
    const int takenBefore = creater->taken;
    Frames(30);
    EXPECT_EQ(creater->taken, takenBefore);
    EXPECT_EQ(LevelManger::Instance()->mergeCount, 0);
    EXPECT_TRUE(Pieces().empty());
    Plumora* fresh = Spawn(2, {-2, 2});
    EXPECT_EQ(fresh, winner) << "the pool hands out the last one back";
    Frames(5);
    EXPECT_LT(fresh->node().GetLocalPosition().x, -1) << "the old move no longer pulls it";
}

// A restart during the pop-in: the piece, taken again, is not scaled further and no completion runs.
TEST_F(RecycledTest, RestartDuringThePopInRaisesNothing) {
    StartMerge();
    ASSERT_GE(FramesUntil([&] { return !PiecesOfLevel(5).empty(); }, 30), 0);
    Plumora* made = PiecesOfLevel(5).at(0);
    Frames(4);
    creater->RecycleAll();
    for (Plumora* pm : {Spawn(1, {2, 2}), Spawn(1, {-2, 2})}) pm->node().SetLocalScale(1);
    Frames(30);
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(made->node().GetLocalScale().x, 1);
}

// A gadget removing the moving winner on purpose: the scored merge still completes.
TEST_F(RecycledTest, RemovingTheMovingWinnerStillCompletesTheMerge) {
    Plumora* winner = StartMerge();
    Frames(3);
    winner->Recycle(false);
    EXPECT_FALSE(winner->node().ActiveSelf());
    Frames(20);
    EXPECT_EQ(PiecesOfLevel(5).size(), 1u);
    EXPECT_EQ(LevelManger::Instance()->mergeCount, 1);
}

// The super-remove hit pulses and shakes the face, then removes the piece with its burst.
TEST_F(RecycledTest, HitAnimationRemovesThePieceAtItsEnd) {
    InitParticles();
    Plumora* pm = Spawn(6, OnBottom(6, 0));
    Frames(10);
    int ended = 0;
    pm->PlaySR_BeHitAni([&] { ++ended; });
    EXPECT_FALSE(pm->isCollider);
    EXPECT_FALSE(pm->tempSkin_Imgs.empty());
    EXPECT_EQ(pm->tempSkin_Imgs[0]->material.name, "outline");
    // 0.3 s of pulse and 0.4 s of shake in the gadget settings.
    Frames(30);
    EXPECT_TRUE(pm->node().ActiveSelf());
    EXPECT_EQ(ended, 0);
    Frames(20);
    EXPECT_FALSE(pm->node().ActiveSelf());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(pm->tempSkin_Imgs[0]->material.name.empty());
    EXPECT_EQ(ParticleManager::Instance()->UIPlumoraParticle->dic[6]->poplist.size(), 1u);
}

TEST_F(RecycledTest, HitAnimationOfARecycledPieceDoesNothing) {
    Plumora* pm = Spawn(6, OnBottom(6, 0));
    Frames(10);
    int ended = 0;
    pm->PlaySR_BeHitAni([&] { ++ended; });
    Frames(5);
    creater->RecycleAll();
    Plumora* again = Spawn(3, {1, 2});
    ASSERT_EQ(again, pm);
    Frames(60);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(again->node().ActiveSelf()) << "the new life of the piece stays in the box";
}

}  // namespace
}  // namespace playtest
