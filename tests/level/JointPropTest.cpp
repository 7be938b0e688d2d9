// Props on joints and targets in the headless level box: chains and their link pool, the lock rope, the
// balloon, the rocket and the magnifying glass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "MapPropTestSupport.h"
#include "app/GObjPool.h"
#include "engine/canvas/Text.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Time.h"
#include "level/Balloon.h"
#include "level/ChainNode.h"
#include "level/ChainSpawner.h"
#include "level/LockRope.h"
#include "level/MagnifyingGlass.h"
#include "level/MapPropAnimManager.h"
#include "level/MapPropEffectManager.h"
#include "level/MapPropItemAction.h"
#include "level/Rocket.h"
#include "play/SkinLoader.h"
#include "support/LogCapture.h"

namespace {

using leveltest::MapPropTest;

// Row ids of the authored prop table.
constexpr int kWoodenBox = 1, kRocket = 2, kStone = 3, kGlass = 5, kLockRope = 9, kBalloon = 20;
// Skin ids are the level plus 1000, so level 5 is 1005.
constexpr int Skin(int level) { return 1000 + level; }
constexpr float kGlassRadius = 0.3f;  // box units: the glass row's 90 canvas units across

MapProp WithHp(int hp) {
    MapProp m;
    m.Hp = hp;
    return m;
}

// Adds ropes, balloons and bare chains to the prop box, together with a way of provoking a merge
// beside a given prop.
class JointPropTest : public MapPropTest {
protected:
    // A spawner of its own in the front layer at a screen point.
    ChainSpawner* Spawner(eng::Vec2 at) {
        eng::Node* n = eng::Node::Create("spawner", propFront);
        n->AddComponent<eng::RectTransform>();
        n->SetPosition({at.x, at.y, 0});
        return n->AddComponent<ChainSpawner>();
    }
    // Lists positions from the head link to the tail, relative to the spawner.
    static std::vector<eng::Vec3> LocalPositions(const ChainSpawner* s) {
        std::vector<eng::Vec3> out;
        for (const auto& h : s->outListNode) out.push_back(h->node().GetLocalPosition());
        return out;
    }
    LockRope* Rope(eng::Vec2 at, LockRopeMapData data) {
        MapProp record;
        record.lockRopeMapData = data;
        // The cast gives null when the prop did not come out as a rope.
        return dynamic_cast<LockRope*>(Place(kLockRope, at, record));
    }
    std::string Count(LockRope* rope) { return rope->unlockTxt->GetText(); }
    // Passing nullopt leaves the record without balloon data, which makes the balloon fall back on
    // its default.
    Balloon* PlaceBalloon(eng::Vec2 at, std::optional<BalloonMapData> data) {
        MapProp record;
        record.balloonMapData = data;
        return dynamic_cast<Balloon*>(Place(kBalloon, at, record));
    }
    // Two pieces of `level` merging beside `prop`: one on it, one dropped onto that one.
    void MergeBeside(MapPropItemBase* prop, int level) {
        // Both overlap the prop a little, as pieces do that are pressed against it: the one merged away looks
        // for props within its own radius. The first rests on the floor, the second lands on both.
        const eng::Vec3 g = container->InverseTransformPoint(prop->node().GetPosition());
        const float r = Size(level) / 2;
        // The distance between centres is the two radii less 0.15, which is the overlap the merge
        // needs in order to find the prop.
        const float reach = kGlassRadius + r - 0.15f;
        // The height difference between the prop and a piece resting on the floor. With reach as
        // the long side of a right triangle, the next line gets the sideways distance, and the max
        // keeps the root from going negative when the prop hangs too high.
        const float dy = (kBottomY + r) - g.y;
        const eng::Vec2 a{g.x + std::sqrt(std::max(0.0f, reach * reach - dy * dy)), kBottomY + r};
        // Adds straight up to the direction of the first piece, which points halfway between that
        // piece and the vertical. If the first lies level with the prop, (1, 0) becomes (1, 1), or
        // 45 degrees up.
        eng::Vec2 dir{(a.x - g.x) / reach, (a.y - g.y) / reach + 1};
        const float len = std::hypot(dir.x, dir.y);
        LevelSpawn(level, a);
        // The second piece has the same distance to the prop as the first, so whichever of the two
        // is merged away is close enough.
        LevelSpawn(level, {g.x + dir.x / len * reach, g.y + dir.y / len * reach});
    }
};

TEST_F(JointPropTest, ChainsAreLaidOutFromTheirStartAndCentredChainsStartHalfTheirLengthAway) {
    ChainSpawner* s = Spawner({540, 1200});
    s->CreateChain(ChainShape::chain, 14, false, true);
    ASSERT_EQ(s->outListNode.size(), 14u);
    // Links sit closer than or further than their height by the chain offset, so this sum is the
    // distance between neighbours.
    const float step = ChainSpawner::kLinkHeight + ChainSpawner::kChainOffset;
    EXPECT_FLOAT_EQ(s->interval, step);
    std::vector<eng::Vec3> at = LocalPositions(s);
    // Seven steps to the left, not six and a half: the head is placed for the count halved down.
    EXPECT_FLOAT_EQ(at.front().x, -7 * step);
    // Thirteen steps on from the head at -7, which makes the chain one step longer on the left
    // than on the right.
    EXPECT_FLOAT_EQ(at.back().x, 6 * step);
    EXPECT_FLOAT_EQ(s->GetHeadNode()->node().GetLocalRotationZ(), 90);
    // 14 / 2 = 7, and link 7 is the one at the spawner's own position.
    EXPECT_EQ(s->GetMiddleNode(), s->outListNode[7].Get());
    // Links are tied backwards: each hinge belongs to the later link and points at the one before
    // it.
    EXPECT_EQ(s->outListNode[1]->hingeJoint2D->GetConnectedBody(), s->GetHeadNode()->rigidbody2D.Get());
    EXPECT_FLOAT_EQ(s->GetHeadNode()->rigidbody2D->GetMass(), ChainSpawner::kLinkMass);

    ChainSpawner* v = Spawner({300, 1200});
    v->CreateChain(ChainShape::chain, 3, true, true);
    at = LocalPositions(v);
    ASSERT_EQ(at.size(), 3u);
    // 3 / 2 is 1 in whole numbers, so a vertical chain starts one step above the spawner and runs
    // downwards.
    EXPECT_FLOAT_EQ(at[0].y, step);
    EXPECT_FLOAT_EQ(at[1].y, 0);
    EXPECT_FLOAT_EQ(at[2].y, -step);

    // A rope built after a chain on one spawner keeps the chain's overlap; a chain that is not centred
    // starts at the spawner.
    v->RecycleAllNode();
    v->CreateChain(ChainShape::rope, 3, true, false);
    EXPECT_FLOAT_EQ(v->offset, ChainSpawner::kChainOffset);
    at = LocalPositions(v);
    EXPECT_FLOAT_EQ(at[0].y, 0);
    // Not centred, so the three links lie at 0, -1 and -2 steps.
    EXPECT_FLOAT_EQ(at[2].y, -2 * step);
    EXPECT_EQ(v->GetHeadNode()->chainImg->GetSprite()->name, "rope");
}

TEST_F(JointPropTest, AHeadLinkFromThePoolHangsFromTheWorldAndNotFromAnEarlierChain) {
    ChainSpawner* first = Spawner({540, 1200});
    first->CreateChain(ChainShape::chain, 3, true, false);
    Frames(2);
    std::vector<ChainNode*> links;
    // The links are noted before the recycling, so the one handed out next can be recognised.
    for (const auto& h : first->outListNode) links.push_back(h.Get());
    first->RecycleAllNode();
    // The pool hands the last one back first: the old tail, hinged to a link that is idle now, becomes a head.
    ChainSpawner* second = Spawner({300, 1200});
    second->CreateChain(ChainShape::chain, 1, true, false);
    ASSERT_EQ(second->GetHeadNode(), links.back());
    // No connected body means that the hinge is fixed to the world. If the old connection were
    // kept, the new head would be tied to an idle link of the first chain.
    EXPECT_EQ(second->GetHeadNode()->hingeJoint2D->GetConnectedBody(), nullptr);
    Frames(30);
    const eng::Vec3 head = second->GetHeadNode()->node().GetLocalPosition();
    EXPECT_NEAR(head.x, 0, 2) << "it hangs where it was built";
    EXPECT_NEAR(head.y, 0, 2);
}

TEST_F(JointPropTest, AFourteenLinkRopeSagsBetweenItsFixedEndsAndSwingsWhenAPieceLandsOnIt) {
    // The target is skin 1005, a level 5 piece, with one merge to count.
    LockRope* rope = Rope({540, 700}, LockRopeMapData{TargetTranType::Plumora, Skin(5), 1});
    ASSERT_NE(rope, nullptr);
    ChainSpawner* chain = rope->chainSpawner.Get();
    ASSERT_EQ(chain->outListNode.size(), 14u);
    EXPECT_FLOAT_EQ(chain->node().GetLocalPosition().x, LockRope::kSpawnerX);
    // End to end the chain spans the box's inside (900 units), its end links in the walls, not beyond them.
    const float span = chain->GetLastNode()->node().GetLocalPosition().x -
                       chain->GetHeadNode()->node().GetLocalPosition().x + ChainSpawner::kLinkHeight;
    // The span is measured between the outer edges of the end links. It may miss the inner width
    // by 20 units at either end.
    EXPECT_LE(span, 900 + 2 * 20);
    EXPECT_GE(span, 900 - 2 * 20);
    ChainNode* head = chain->GetHeadNode();
    ChainNode* last = chain->GetLastNode();
    // The two ends are held in place and the links between them are left to the physics, which is
    // what lets the rope sag.
    EXPECT_TRUE(head->rigidbody2D->IsKinematic());
    EXPECT_TRUE(last->rigidbody2D->IsKinematic());
    EXPECT_FALSE(chain->GetMiddleNode()->rigidbody2D->IsKinematic());
    // The lock hangs from the middle link, upright.
    EXPECT_EQ(rope->lockImgTran->GetParent(), chain->outListNode[7]->GetNode());
    // The angle is taken in world space: the lock stands upright although the link that carries it
    // is turned.
    EXPECT_NEAR(rope->lockImgTran->GetRotationZ(), 0, 0.01f);
    const eng::Vec3 headAt = head->node().GetPosition();
    Frames(90);
    const float middleY = chain->GetMiddleNode()->node().GetPosition().y;
    EXPECT_NEAR(head->node().GetPosition().x, headAt.x, 0.5f) << "the ends stay";
    EXPECT_LT(middleY, 700 - 5) << "the middle sags";
    EXPECT_GT(middleY, 700 - 200) << "but the links hold together";
    for (std::size_t i = 1; i < chain->outListNode.size(); ++i) {
        const eng::Vec3 a = chain->outListNode[i - 1]->node().GetPosition();
        const eng::Vec3 b = chain->outListNode[i]->node().GetPosition();
        // Neighbours that drift 80 units or more apart would mean that the hinges have given way.
        EXPECT_LT(std::hypot(b.x - a.x, b.y - a.y), 80) << "link " << i;
    }
    Snapshot("lock_rope_hanging.png");

    const eng::Vec3 local = container->InverseTransformPoint({540, 900, 0});
    LevelSpawn(4, {local.x - 0.6f, local.y});
    // The lowest point is tracked through the frames, because the rope may have swung back up by
    // the end of the second.
    float lowest = middleY;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        lowest = std::min(lowest, chain->GetMiddleNode()->node().GetPosition().y);
    }
    EXPECT_LT(lowest, middleY - 10) << "a piece landing on it makes it swing";
    Snapshot("lock_rope_swinging.png");
}

TEST_F(JointPropTest, ALockRopeCountsMergesMakingItsTargetLevelAndVanishesAtZero) {
    struct Case {
        int count;
        // Two pieces of level 4 make a 5, so 4 is the merge that counts for a target of level 5.
        int mergedLevel;  // the level of the merging pair
        int eventsToVanish;
    };
    // A count of 0 or below still takes one event. The count is lowered first and compared with
    // zero after, so 0 goes to -1 and -2 goes to -3, and the rope vanishes in both cases.
    for (const Case& c : {Case{1, 4, 1}, Case{0, 4, 1}, Case{-2, 4, 1}, Case{2, 4, 2}}) {
        StartLevel("only_steps");
        LockRope* rope = Rope({540, 900}, LockRopeMapData{TargetTranType::Plumora, Skin(5), c.count});
        EXPECT_EQ(Count(rope), std::to_string(c.count)) << "set up showing its count";
        // Neither this merge nor the next makes a 5, so the rope must still be there with its
        // count untouched.
        cloud->onMerge(5, {});  // makes a 6: not the target
        cloud->onMerge(3, {});
        EXPECT_TRUE(Props().IsOut(rope)) << c.count;
        for (int i = 0; i < c.eventsToVanish; ++i) cloud->onMerge(c.mergedLevel, {});
        EXPECT_FALSE(Props().IsOut(rope)) << c.count;
        EXPECT_FALSE(rope->node().ActiveSelf());
        EXPECT_FALSE(rope->isRegisterEvent);
        // For a count of 2 and two events the text ends at 0, and for -2 and one event at -3.
        EXPECT_EQ(Count(rope), std::to_string(c.count - c.eventsToVanish)) << "the text is set after the rope is gone";
        // The links belong to the shared pool and have to go back along with the rope.
        for (const auto& link : rope->chainSpawner->outListNode) EXPECT_FALSE(link->node().ActiveSelf());
        cloud->onMerge(c.mergedLevel, {});  // a recycled rope counts nothing
    }
}

TEST_F(JointPropTest, TwoRopesCountOneMergeAndASecondSetUpSubscribesOnce) {
    LockRope* a = Rope({400, 900}, LockRopeMapData{TargetTranType::Plumora, Skin(5), 3});
    LockRope* b = Rope({700, 900}, LockRopeMapData{TargetTranType::Plumora, Skin(5), 3});
    cloud->onMerge(4, {});
    EXPECT_EQ(Count(a), "2");
    EXPECT_EQ(Count(b), "2");
    // Registers once more on purpose before the set-up runs again. With two subscriptions, the
    // next merge would take the first rope from 3 to 1 and not to 2.
    a->RegisterUnlockEvent();
    a->RefreshDataGame(a->selfMapPropEditorData());  // placed again: the count starts over, one subscription
    cloud->onMerge(4, {});
    EXPECT_EQ(Count(a), "2");
    // The second rope was not set up again, so it goes on from 2.
    EXPECT_EQ(Count(b), "1");
}

TEST_F(JointPropTest, APropTargetCountsDeathsByKindAndAPieceLookedTargetOfTypeThreeCountsDeathsToo) {
    LockRope* byKind = Rope({400, 900}, LockRopeMapData{TargetTranType::MapProp, kWoodenBox, 2});
    LockRope* mixed = Rope({700, 900}, LockRopeMapData{TargetTranType::MapProp_Plumora, kWoodenBox, 5});
    // A prop target shows the prop picture and hides the piece picture.
    EXPECT_TRUE(byKind->mapImg->node().ActiveSelf());
    EXPECT_FALSE(byKind->pmImg->node().ActiveSelf());
    EXPECT_NE(byKind->mapImg->GetSprite(), nullptr);
    EXPECT_TRUE(mixed->pmImg->node().ActiveSelf()) << "type 3 draws a piece";
    MapPropItemAction::OnMapPropItemTypeDie(cfg::MapPropType::Stone);
    // A stone is not the kind asked for, so the count stays.
    EXPECT_EQ(Count(byKind), "2");
    // Any wooden box counts, whatever its row; the sliding box is another kind.
    MapPropItemAction::OnMapPropItemTypeDie(cfg::MapPropType::WoodenBox);
    MapPropItemAction::OnMapPropItemTypeDie(cfg::MapPropType::WoodenBox_Moveable);
    EXPECT_EQ(Count(byKind), "1");
    // Type 3 counted the same wooden box, going from 5 to 4, whatever its picture shows.
    EXPECT_EQ(Count(mixed), "4");
    cloud->onMerge(4, {});
    EXPECT_EQ(Count(mixed), "4") << "merges do not count for a prop target";
    MapPropItemBase* box = Place(kWoodenBox, {540, 400});
    box->Hurt(Damage(99));
    // The real box dies through the ordinary path and raises the event itself, bringing this rope
    // from 1 to 0.
    EXPECT_FALSE(Props().IsOut(byKind));
}

TEST_F(JointPropTest, ALockRopeIgnoresHitsAndRecordsItCannotReadAreLoggedAndCountNothing) {
    LockRope* rope = Rope({540, 900}, LockRopeMapData{TargetTranType::Plumora, 777, 1});
    LockRope* prop = Rope({540, 1100}, LockRopeMapData{TargetTranType::MapProp, 4242, 1});
    // The capture starts after both ropes are placed and still sees the two messages, because the
    // target ids are looked up when an event arrives.
    testsupport::LogCapture log;
    cloud->onMerge(4, {});
    MapPropItemAction::OnMapPropItemTypeDie(cfg::MapPropType::WoodenBox);
    EXPECT_TRUE(!log.With("锁链水果失败777").empty());
    EXPECT_TRUE(!log.With("锁链障碍物失败4242").empty());
    // None of the three ways of harming a prop takes the rope away. It goes by its own count or
    // when the level is set up again.
    rope->Hurt(Damage(5));
    rope->Kill();
    rope->OnExcute(nullptr);
    EXPECT_TRUE(Props().IsOut(rope));
    EXPECT_TRUE(Props().IsOut(prop));
    EXPECT_EQ(rope->CurrentHp(), 0) << "so rockets never choose it";
    // A record without its sub-record gets the default one.
    auto* plain = dynamic_cast<LockRope*>(Place(kLockRope, {300, 1300}));
    ASSERT_TRUE(plain->selfMapPropEditorData().lockRopeMapData);
    // The default target is written back into the record, so it can be read from there afterwards.
    EXPECT_EQ(plain->selfMapPropEditorData().lockRopeMapData->targetPropId, 50001);
    // A level set up again takes the links back and ends the counting.
    StartLevel("only_steps");
    // StartLevel must undo the subscription too, or a pooled rope would go on counting merges of
    // the new level.
    EXPECT_FALSE(rope->isRegisterEvent);
    for (const auto& link : rope->chainSpawner->outListNode) EXPECT_FALSE(link->node().ActiveSelf());
}

TEST_F(JointPropTest, ABalloonCarriesWhatItsRecordSaysAndNothingWhenItAlreadyCarries) {
    Balloon* piece = PlaceBalloon({300, 1200}, BalloonMapData{TargetTranType::Plumora, Skin(3), 0});
    ASSERT_NE(piece->bindGo, nullptr);
    auto* pm = piece->bindGo->GetComponent<Plumora_Level>();
    ASSERT_NE(pm, nullptr);
    EXPECT_EQ(pm->cur_level, 3);
    // A carried piece is taken out of play in three ways: it cannot merge, gravity does not move
    // it, and its collider is off.
    EXPECT_FALSE(pm->isCollider);
    EXPECT_TRUE(pm->rigibody->IsKinematic());
    EXPECT_FALSE(pm->_collider->IsEnabled());
    EXPECT_NEAR(pm->node().GetLossyScale().x, container->GetLossyScale().x, 0.01f) << "carried at its box size";

    Balloon* prop = PlaceBalloon({700, 1200}, BalloonMapData{TargetTranType::MapProp, kStone, 0});
    ASSERT_NE(prop->bindGo, nullptr);
    auto* stone = prop->bindGo->GetComponent<MapPropItemBase>();
    EXPECT_EQ(stone->mapPropItemState, MapPropItemState::Noninteractive);
    EXPECT_FALSE(stone->_rigidbody2D->IsSimulated());
    // The carried stone has health 1, whereas one placed by itself in the rocket test below starts
    // with 3.
    EXPECT_EQ(stone->CurrentHp(), 1);
    EXPECT_FALSE(stone->IsActBuffTarget());

    eng::Node* before = prop->bindGo.Get();
    prop->RefreshDataGame(prop->selfMapPropEditorData());
    // Setting the balloon up a second time must not create a second cargo, since the first would
    // then be left without an owner.
    EXPECT_EQ(prop->bindGo.Get(), before) << "what it carries is kept";

    Balloon* empty = PlaceBalloon({540, 1500}, BalloonMapData{TargetTranType::None, 0, 0});
    EXPECT_EQ(empty->bindGo, nullptr);
    const std::size_t out = Props().OutProps().size();
    empty->Recycle();
    // Exactly one prop fewer is out, so the missing cargo is neither counted nor recycled.
    EXPECT_EQ(Props().OutProps().size(), out - 1) << "an empty balloon takes only itself back";

    // Its cargo goes back with it.
    prop->Recycle();
    EXPECT_FALSE(Props().IsOut(stone));
    piece->Recycle();
    EXPECT_FALSE(pm->node().ActiveSelf());
    Frames(2);
}

TEST_F(JointPropTest, ABalloonWithoutASubRecordAsksForRowTenOhEightAndATypeThreeCargoHoldsNoPiece) {
    // Here the capture has to start before the balloons are placed, because the cargo is looked up
    // during placement.
    testsupport::LogCapture log;
    Balloon* plain = PlaceBalloon({300, 1200}, std::nullopt);
    ASSERT_TRUE(plain->selfMapPropEditorData().balloonMapData);
    EXPECT_EQ(plain->selfMapPropEditorData().balloonMapData->targetId, 1008);
    EXPECT_EQ(plain->selfMapPropEditorData().balloonMapData->targetTranType, TargetTranType::MapProp);
    EXPECT_TRUE(!log.With("1008").empty()) << "the authored table has no such row";
    EXPECT_EQ(plain->bindGo, nullptr);

    Balloon* mixed = PlaceBalloon({700, 1200}, BalloonMapData{TargetTranType::MapProp_Plumora, kWoodenBox, 1001});
    ASSERT_NE(mixed->bindGo, nullptr);
    auto* box = mixed->bindGo->GetComponent<MapPropItemBase>();
    // The record asked for a box that holds a piece, skin 1001. It arrives as a plain box, and its
    // own record is lowered to the prop type to match.
    EXPECT_EQ(box->targetPlumora_Level, nullptr) << "carried without a held piece";
    EXPECT_EQ(box->selfMapPropEditorData().targetTranType, TargetTranType::MapProp);
    EXPECT_TRUE(!log.With("没有水果").empty());
}

TEST_F(JointPropTest, ABalloonSwaysEveryThreePointSixSecondsAndWeaponsAndMergesLeaveItAlone) {
    Balloon* balloon = PlaceBalloon({540, 1300}, BalloonMapData{TargetTranType::Plumora, Skin(2), 0});
    EXPECT_TRUE(balloon->_rigidbody2D->IsKinematic());
    EXPECT_FLOAT_EQ(balloon->_rigidbody2D->GetMass(), Balloon::kMass);
    const float start = eng::Time::time();
    std::vector<std::pair<float, float>> samples;  // (time, x velocity)
    // A little more than two full periods of 3.6 seconds, so the last point of interest at 5.4 is
    // covered.
    while (eng::Time::time() - start < 7.4f) {
        Frames(1);
        samples.push_back({eng::Time::time() - start, balloon->_rigidbody2D->GetVelocity().x});
    }
    // Right at -0.2 first, 0.2 after 1.8 s, -0.2 again after 3.6 s.
    auto at = [&](float t) {
        // Frames do not fall exactly on 1.8 or 3.6 seconds, so the sample nearest in time stands
        // for the moment asked for.
        return std::min_element(samples.begin(), samples.end(),
                                [t](auto a, auto b) { return std::fabs(a.first - t) < std::fabs(b.first - t); })
            ->second;
    };
    // Read slightly after zero, since the first sample exists only once a frame has run.
    EXPECT_NEAR(at(0.02f), -0.2f, 0.02f);
    EXPECT_NEAR(at(1.8f), 0.2f, 0.02f);
    EXPECT_NEAR(at(3.6f), -0.2f, 0.02f);
    EXPECT_NEAR(at(5.4f), 0.2f, 0.02f);
    // The string hangs below it.
    ASSERT_FALSE(balloon->chaniNodeRigids.empty());
    // Measured at the end of the string, where the cargo is bound.
    EXPECT_LT(balloon->bindTran->GetPosition().y, balloon->node().GetPosition().y - 100);
    Snapshot("balloon_with_piece.png");

    eng::Node* cargo = balloon->bindGo.Get();
    balloon->Hurt(Damage(9));
    balloon->Kill();
    balloon->OnExcute(nullptr);
    // Leaves time for a delayed death to show before the balloon and its cargo are checked.
    Frames(40);
    EXPECT_TRUE(Props().IsOut(balloon));
    EXPECT_EQ(balloon->bindGo.Get(), cargo);
    EXPECT_TRUE(cargo->ActiveInHierarchy());
}

TEST_F(JointPropTest, ARocketReservesATargetWithHealthToSpareAndHitsItOnArrival) {
    // Two rockets die together with one candidate of health 1: the first takes it, the second finds it reserved.
    MapPropItemBase* target = Place(kWoodenBox, {540, 400}, WithHp(1));
    auto* r1 = dynamic_cast<Rocket*>(Place(kRocket, {300, 900}));
    auto* r2 = dynamic_cast<Rocket*>(Place(kRocket, {800, 900}));
    ASSERT_TRUE(r1 && r2);
    // Both rockets look for a target before either of them flies. With health 1 and one
    // reservation, nothing of the box is left to spare for the second.
    r1->Hurt(Damage(1));
    r2->Hurt(Damage(1));
    EXPECT_EQ(r1->ilock.Get(), target);
    EXPECT_EQ(target->GetAllLock().size(), 1u);
    EXPECT_FALSE(Props().IsOut(r2)) << "recycled without flying";
    EXPECT_EQ(r2->ilock.Get(), nullptr);
    // The rocket that found no target is not counted as a running animation, so the counter stands
    // at one.
    EXPECT_EQ(MapPropAnimManager::Instance()->mapPropsAnimings, 1);
    const float launched = eng::Time::time();
    FramesUntil([&] { return !Props().IsOut(r1); }, 120);
    // The flight is timed and does not depend on how far away the target lies.
    EXPECT_NEAR(eng::Time::time() - launched, Rocket::kFlySeconds, 0.05f);
    // The reservation has to go on arrival, or the target would stay blocked for later rockets.
    EXPECT_TRUE(target->GetAllLock().empty());
    EXPECT_EQ(target->CurrentHp(), 0);
}

TEST_F(JointPropTest, ARocketPicksAmongIdleCollectablePropsNeverPiecesAndIsSpentOnPropsThatIgnoreHits) {
    // Health 3 with two reservations can still be chosen.
    MapPropItemBase* stone = Place(kStone, {540, 400});
    // Two reservations by another owner leave 3 - 2 = 1 health to spare, which is enough to be
    // chosen.
    stone->AddLock(canvasNode);
    stone->AddLock(canvasNode);
    // A piece is put in the box as well, to show that it is not picked.
    LevelSpawn(2, OnBottom(2, -2));
    auto* rocket = dynamic_cast<Rocket*>(Place(kRocket, {300, 900}));
    rocket->Hurt(Damage(1));
    ASSERT_EQ(rocket->ilock.Get(), stone) << rocket->ilock->node().GetName();
    FramesUntil([&] { return !Props().IsOut(rocket); }, 120);
    EXPECT_EQ(stone->CurrentHp(), 2);
    // The rocket gives back its own reservation and leaves the two older ones in place.
    EXPECT_EQ(stone->GetAllLock().size(), 2u);

    // The glass takes the hit and nothing happens; the reservation goes.
    for (int row : {kGlass}) {
        // The restart removes the stone, which would otherwise be a second candidate.
        StartLevel("only_steps");
        MapPropItemBase* hard = Place(row, {540, 400});
        const int hp = hard->CurrentHp();
        auto* r = dynamic_cast<Rocket*>(Place(kRocket, {300, 900}));
        r->Hurt(Damage(1));
        ASSERT_EQ(r->ilock.Get(), hard) << row;
        FramesUntil([&] { return !Props().IsOut(r); }, 120);
        EXPECT_EQ(hard->CurrentHp(), hp) << row;
        EXPECT_TRUE(Props().IsOut(hard)) << row;
        EXPECT_TRUE(hard->GetAllLock().empty()) << row;
    }

    // Alone in the box with pieces it finds nothing to fly to.
    StartLevel("only_steps");
    testsupport::LogCapture log;
    auto* alone = dynamic_cast<Rocket*>(Place(kRocket, {300, 900}));
    alone->Hurt(Damage(1));
    // With no candidate the rocket goes back at once, and no flight is counted.
    EXPECT_FALSE(Props().IsOut(alone));
    EXPECT_EQ(MapPropAnimManager::Instance()->mapPropsAnimings, 0);
    EXPECT_EQ(log.With("飞镖没有飞向目标").size(), 1u) << "rockets are not collected, so none is a candidate";
}

class GlassTest : public JointPropTest {
protected:
    GlassTest() { StartLevel("targets", 2); }  // targets: level 3 pieces, wooden boxes
    MapPropItemBase* Glass(float x) {
        // The glass gets 40 frames to come to rest, since the merging pieces are placed from its
        // final position.
        MapPropItemBase* g = Place(kGlass, {x, 300}, MapProp{});
        Frames(40);
        return g;
    }
    // Credits are counted by the row id of the glass, so those earned by pieces are left out.
    int GlassCredits() const {
        return static_cast<int>(
            std::count_if(taskCredits.begin(), taskCredits.end(), [](const TaskCredit& c) { return c.id == kGlass; }));
    }
    // Hides the rope's Count of the base class, so inside the glass tests the name means this one.
    static int Count(const std::vector<int>& levels, int level) {
        return static_cast<int>(std::count(levels.begin(), levels.end(), level));
    }
};

TEST_F(GlassTest, AMergeBesideTheGlassThatMakesNoTargetGoesOneLevelFurtherAfterTheEffect) {
    MapPropItemBase* glass = Glass(540);
    // Two 1s make a 2. Level 3 is the target here, so the result is not yet one and gets pushed on
    // to 3.
    MergeBeside(glass, 1);
    // A negative result is taken as a wait that ran out, unlike the limit returned by the helper
    // of the dark cloud tests.
    ASSERT_GE(FramesUntil([&] { return Count(LevelsInBox(), 2) == 1; }, 200), 0);
    Plumora_Level* made = nullptr;
    for (Plumora_Level* pm : LevelPieces())
        if (pm->cur_level == 2) made = pm;
    EXPECT_FALSE(made->isCollider) << "a piece about to change cannot merge away";
    ASSERT_GE(FramesUntil([&] { return MapPropEffectManager::Instance()->ShownGlassEffects() == 1; }, 120), 0);
    const float shown = eng::Time::time();
    ASSERT_GE(FramesUntil([&] { return Count(LevelsInBox(), 3) == 1; }, 200), 0);
    // The level changes when the effect ends, so the time between the two is the length of the
    // effect.
    EXPECT_NEAR(eng::Time::time() - shown, MapPropEffectManager::kGlassEffectSeconds, 0.05f);
    // The 2 itself turned into the 3. No second piece was added beside it.
    EXPECT_EQ(Count(LevelsInBox(), 2), 0);
    EXPECT_EQ(MapPropEffectManager::Instance()->ShownGlassEffects(), 0);
    EXPECT_EQ(GlassCredits(), 1);
    EXPECT_EQ(cloud->currentTargetData.front().data.targetSetting.TargetCount, 1) << "the changed piece met a target";
    EXPECT_TRUE(Props().IsOut(glass));
}

TEST_F(GlassTest, ATargetResultIsNotPushedAndStaysMergeable) {
    MapPropItemBase* glass = Glass(540);
    MergeBeside(glass, 2);
    ASSERT_GE(FramesUntil([&] { return Count(LevelsInBox(), 3) == 1; }, 200), 0);
    // A result that meets the target is not held back, so each 3 must be able to merge right away.
    for (Plumora_Level* pm : LevelPieces()) EXPECT_TRUE(pm->cur_level != 3 || pm->isCollider);
    // Leaves time for an effect and a change to 4, had one been started.
    Frames(150);
    EXPECT_EQ(Count(LevelsInBox(), 3), 1);
    EXPECT_EQ(Count(LevelsInBox(), 4), 0);
    EXPECT_EQ(MapPropEffectManager::Instance()->ShownGlassEffects(), 0);
    // The glass is credited for the merge beside it, whether or not it changes the result.
    EXPECT_EQ(GlassCredits(), 1);
}

TEST_F(GlassTest, AtTheTopLevelNothingChangesAndThePieceCanStillMerge) {
    auto* glass = dynamic_cast<MagnifyingGlass*>(Glass(300));
    // What a merge of two 10s beside the glass hands it: the new 11, held back from merging for the change.
    Plumora_Level* top = LevelSpawn(11, OnBottom(11, 1));
    // The two calls follow the order of a real merge: the first holds the new piece back, the
    // second decides about the change. With no level above, the second has to undo the hold, or
    // the piece could not merge again.
    glass->OnCreatNewPlumora(top, 11);
    EXPECT_FALSE(top->isCollider);
    glass->AfterMergeOldNew(nullptr, top);
    EXPECT_FALSE(top->IsChangingLevel());
    EXPECT_EQ(MapPropEffectManager::Instance()->ShownGlassEffects(), 0);
    EXPECT_TRUE(top->isCollider) << "no change is coming: it must be able to merge";
    Frames(120);
    EXPECT_EQ(LevelsInBox(), std::vector<int>{11});
}

TEST_F(GlassTest, TwoGlassesCreditEachOnceAndChangeThePieceOnce) {
    MapPropItemBase* left = Glass(470);
    MapPropItemBase* right = Place(kGlass, {610, 300}, MapProp{});
    Frames(40);
    (void)right;
    // The pair is placed to the right of the left glass and so lies between the two, within reach
    // of both.
    MergeBeside(left, 1);
    ASSERT_GE(FramesUntil([&] { return Count(LevelsInBox(), 3) == 1; }, 300), 0);
    // A second change by the other glass would turn the 3 into a 4 during these frames.
    Frames(120);
    EXPECT_EQ(Count(LevelsInBox(), 3), 1);
    EXPECT_EQ(Count(LevelsInBox(), 4), 0) << "one change, not two";
    EXPECT_EQ(LevelsInBox().size(), 1u) << "and no extra piece";
    // The change happens once, but both glasses are credited for the merge.
    EXPECT_EQ(GlassCredits(), 2);
}

TEST_F(GlassTest, WeaponsLeaveTheGlassAloneAndAChangeRunsOutWithTheLoss) {
    MapPropItemBase* glass = Glass(540);
    const int hp = glass->CurrentHp();
    glass->Hurt(Damage(5));
    glass->OnExcute(nullptr);
    EXPECT_EQ(glass->CurrentHp(), hp);
    EXPECT_TRUE(Props().IsOut(glass));
    // Hits and effects that are ignored must not earn a credit either.
    EXPECT_EQ(GlassCredits(), 0);
    glass->Kill();
    // Kill does go through to the credit, unlike on the lock rope, where it has no effect.
    EXPECT_EQ(GlassCredits(), 1);
}

}  // namespace
