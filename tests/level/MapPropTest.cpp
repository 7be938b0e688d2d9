// Map props in the headless level box: placement from level files, the hit path, looks, deaths, flights to
// target icons with their credit, the simple kinds, contact damping, pools at a level clear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <algorithm>
#include "LevelTestSupport.h"
#include "MapPropTestSupport.h"
#include "app/PMPoolManager.h"
#include "app/SpTools.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/Time.h"
#include "level/BackClear.h"
#include "level/BreakableProps.h"
#include "level/FruitBasket.h"
#include "level/GoldProps.h"
#include "level/IceCrusher.h"
#include "level/MapPropAnimManager.h"
#include "level/MapPropItemAction.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/Separator_invinc.h"
#include "level/Stone.h"
#include "level/WoodenBox_Moveable.h"
#include "play/CommonParticleWarehouse.h"
#include "play/ParticleManager.h"
#include "play/templates/PlayTemplates.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"

namespace {

using leveltest::LevelBoxTest;
using leveltest::MapPropTest;

// Row ids of the authored prop table.
constexpr int kWoodenBox = 1, kStone = 3, kGoldCoin = 6, kSeparatorInvinc = 13, kStickyBox = 18;

// The four props come from the good records of the level file; a bad record is logged and leaves
// no prop behind, so the list holds only what was really placed, and the indices below rely on its
// order.
TEST_F(MapPropTest, LevelPlacesItsPropsAndPiecesAndSkipsBadRecords) {
    StartLevel("props", 2);
    std::vector<MapPropItemBase*> out = Props().OutProps();
    ASSERT_EQ(out.size(), 4u);  // box, stone, lock rope, steel separator
    EXPECT_EQ(out[0]->selfMapPropItem().Id, kWoodenBox);
    // The stone's health of 2 is its own, while the box beside it falls back to the maximum in its
    // row.
    EXPECT_EQ(out[1]->CurrentHp(), 2);
    EXPECT_EQ(out[0]->CurrentHp(), Row(kWoodenBox).MaxHp);
    for (MapPropItemBase* p : out) {
        // Lock ropes go to the back prop layer and the other kinds to the front one.
        EXPECT_EQ(p->node().GetParent(), p->Kind() == cfg::MapPropType::LockRope ? propBack : propFront)
            << p->node().GetName();
        EXPECT_EQ(p->node().GetTag(), MapPropItemBase::kTag);
        EXPECT_EQ(p->mapPropItemState, MapPropItemState::Idle);
    }
    // The separator is expected at 540 + 288 = 828 across and 960 - 576 + 248 = 632 up, turned by
    // 30 degrees.
    const eng::Vec3 at = out[3]->node().GetPosition();
    EXPECT_NEAR(at.x, 540 + 1.5f * 192, 0.01f);
    EXPECT_NEAR(at.y, 960 - 3.0f * 192 + 248, 0.01f);
    EXPECT_NEAR(out[3]->node().GetLocalEulerAngles().z, 30, 0.01f);
    EXPECT_EQ(LevelsInBox(), std::vector<int>{2});
    // Each kind of bad record has its own message, logged exactly once; the row id 777 has no
    // entry in the prop table.
    EXPECT_EQ(CountLogged("包含异常数据1"), 1);
    EXPECT_EQ(CountLogged("包含屏幕外异常数据1"), 1);
    EXPECT_EQ(CountLogged("地图道具表中没有777"), 1);
    EXPECT_EQ(CountLogged("MapPropTemplate/MapProp_LockRope"), 0);

    // Dropped pieces land on the props; the movable box rests on the floor.
    Frames(90);
    // The first bound is 960 - 902.4 + 248 = 305.6, so the box must have come to rest between 200
    // and that height.
    EXPECT_LT(out[0]->node().GetPosition().y, 960 - 4.7f * 192 + 248);
    EXPECT_GT(out[0]->node().GetPosition().y, 200);
}

// The reward count comes from the props placed by the level, so it must be set anew at each start,
// down to 0 for a level without props.
TEST_F(MapPropTest, RewardLevelCountsItsRewardPropsAndLevelsWithoutPropsCountNone) {
    // The coin's own class comes with the coin; its template here is a plain collectable prop.
    eng::TemplateRegistry::RegisterTemplate("MapPropTemplate/MapProp_GoldCoin", [](eng::Node* p) {
        eng::Node* root = eng::Node::Create("MapProp_GoldCoin", p);
        root->AddComponent<eng::RectTransform>();
        root->AddComponent<BackClear>();
        return root;
    });
    StartLevel("reward_props", 3);
    // Five props are placed but three are coins, so the two others must not add to the reward
    // count.
    EXPECT_EQ(Props().OutProps().size(), 5u);
    EXPECT_EQ(cloud->rewardMapItemCount, 3);
    EXPECT_EQ(cloud->rewardMapItemOnContain[cfg::MapPropType::GoldCoin].size(), 3u);

    // Collected coins count off once each, even when one comes back twice.
    MapPropItemBase* coin = cloud->rewardMapItemOnContain[cfg::MapPropType::GoldCoin][0].Get();
    // The hit already kills the coin and counts it off; the recycle after it is the second return,
    // and the count must go from 3 to 2, not to 1.
    coin->Hurt(Damage(1));
    coin->Recycle();
    EXPECT_EQ(cloud->rewardMapItemCount, 2);

    StartLevel("only_steps", 4);
    EXPECT_TRUE(Props().OutProps().empty());
    EXPECT_EQ(cloud->rewardMapItemCount, 0);
}

// Four props are out but the reward count is 2, as the balloon and the coin it carries are left
// out of it; killing the two counted coins is enough to pass.
TEST_F(MapPropTest, ABalloonsCoinIsNoRewardToCollectSoTheCoinsInTheBoxPassTheLevel) {
    StartLevel("reward_balloon", 35);
    GlobalDataManager::Instance()->isWin = false;
    // With an icon shown, a dead coin still has a flight ahead of it. No frame runs after the
    // hits, so the pass counted below can only come from the deaths.
    iconFor = kGoldCoin;
    EXPECT_EQ(Props().OutProps().size(), 4u);  // the balloon's coin is out with it
    EXPECT_EQ(cloud->rewardMapItemCount, 2);
    int passes = 0;
    subscriptions.push_back(cloud->onPassLevel.Subscribe([&] { ++passes; }));
    // The loop runs over a copy of the list, so a coin's death may change the cloud's own list
    // without breaking the iteration.
    for (const auto& h : std::vector(cloud->rewardMapItemOnContain[cfg::MapPropType::GoldCoin]))
        if (MapPropItemBase* coin = h.Get()) coin->Hurt(Damage(1));
    EXPECT_EQ(cloud->rewardMapItemCount, 0);
    EXPECT_EQ(passes, 1);  // at the last coin's death, not after its flight
}

TEST_F(MapPropTest, HealthComesFromTheRecordOrTheRow) {
    struct Case {
        int hp, expected;
    };
    // A health of -1 in the record means the row's maximum; 0 and 3 are taken as they are, so 0 is
    // a real value and not a request for the default.
    for (Case c : {Case{-1, Row(kWoodenBox).MaxHp}, Case{0, 0}, Case{3, 3}}) {
        MapProp record;
        record.Hp = c.hp;
        EXPECT_EQ(Place(kWoodenBox, {300, 400}, record)->CurrentHp(), c.expected) << c.hp;
    }
}

// Each entry in the order list is written when its event is raised. The number after "die" is how
// many sounds had played by then, which is how the test sees that the death sound comes after the
// events.
TEST_F(MapPropTest, DeathRaisesDieThenKindDieThenTheHookOnceAndDeadPropsIgnoreHits) {
    std::vector<std::string> order;
    auto die = MapPropItemAction::OnMapPropItemDie.Subscribe(
        [&](MapPropItemBase*) { order.push_back("die" + std::to_string(sounds.size())); });
    auto kind = MapPropItemAction::OnMapPropItemTypeDie.Subscribe(
        [&](cfg::MapPropType k) { order.push_back("kind" + std::to_string(static_cast<int>(k))); });
    auto hurt = MapPropItemAction::OnMapPropItemDamage.Subscribe([&](MapPropItemBase*) { order.push_back("hurt"); });
    MapProp record;
    record.Hp = 1;
    MapPropItemBase* box = Place(kWoodenBox, {300, 400}, record);
    // A damage of 2 on a health of 1 kills outright, and the list shows no "hurt": a killing hit
    // raises the death events in place of the damage event.
    box->Hurt(Damage(2));
    EXPECT_EQ(order, (std::vector<std::string>{"die0", "kind0"}));
    EXPECT_EQ(SoundCount(Row(kWoodenBox).DieAudioName), 1);  // the death hook, after both events
    // Both ways of hitting, by a merge and by damage, must leave a dead prop alone; a further
    // event would make the list longer than 2.
    box->OnExcute(nullptr);
    box->Hurt(Damage(5));
    EXPECT_EQ(order.size(), 2u);

    // A prop placed with no health left can never be hurt and never dies.
    record.Hp = 0;
    MapPropItemBase* tough = Place(kWoodenBox, {600, 400}, record);
    tough->Hurt(Damage(3));
    EXPECT_EQ(tough->CurrentHp(), 0);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_TRUE(Props().IsOut(tough));
}

// The stone's sprite name ends in its health, so a hit from 3 to 2 swaps prop_stone_3 for
// prop_stone_2 at once, before a frame runs. The shake needs frames and must end on the exact
// resting scale and angle.
TEST_F(MapPropTest, AHitChangesTheLookToTheNewHealthAndShakes) {
    MapProp record;
    record.Hp = 3;
    MapPropItemBase* stone = Place(kStone, {300, 400}, record);
    EXPECT_EQ(SpriteOf(stone), "prop_stone_3");
    EXPECT_NEAR(stone->shapeImage->GetComponent<eng::RectTransform>()->GetWidth(), Row(kStone).PlumoraSize, 0.01f);
    stone->Hurt(Damage(1));
    EXPECT_EQ(SpriteOf(stone), "prop_stone_2");
    EXPECT_EQ(SoundCount(Row(kStone).DamageAudioName), 1);
    // Three frames in, the shake still has the image enlarged; after fifteen more it is over and
    // nothing of it may remain.
    Frames(3);
    EXPECT_GT(stone->shapeImage->node().GetLocalScale().x, 1.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(stone->shapeImage->node().GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(stone->shapeImage->node().GetLocalEulerAngles().z, 0.0f);
}

// A prop is hit in two ways: OnExcute for a merge nearby and Hurt for direct damage. The stone
// takes only the second, the steel separator neither, and the wooden box loses one health to a
// merge.
TEST_F(MapPropTest, KindsTakeTheHitsTheirKindAllows) {
    Plumora_Level* piece = LevelSpawn(1, {0, 0});
    MapProp two;
    two.Hp = 2;
    MapPropItemBase* stone = Place(kStone, {300, 400}, two);
    // Five merges would kill a stone of health 2 twice over if they counted, so an unchanged
    // health shows they are ignored.
    for (int i = 0; i < 5; ++i) stone->OnExcute(piece);
    EXPECT_EQ(stone->CurrentHp(), 2);
    stone->Hurt(Damage(2));
    EXPECT_EQ(stone->CurrentHp(), 0);

    MapPropItemBase* steel = Place(kSeparatorInvinc, {600, 600});
    const int full = steel->CurrentHp();
    int events = 0;
    auto any = MapPropItemAction::OnMapPropItemDamage.Subscribe([&](MapPropItemBase*) { ++events; });
    // Even the largest damage is refused before the damage event is raised, so listeners never
    // hear of a hit on steel.
    steel->Hurt(Damage::max());
    steel->OnExcute(piece);
    EXPECT_EQ(steel->CurrentHp(), full);
    EXPECT_EQ(events, 0);

    MapPropItemBase* box = Place(kWoodenBox, {300, 900});
    box->OnExcute(piece);
    EXPECT_EQ(box->CurrentHp(), Row(kWoodenBox).MaxHp - 1);
}

// The hit that kills the box takes another path than one that only hurts it, so both are checked:
// one splinter effect after the first hit, two after the second.
TEST_F(MapPropTest, TheMovableBoxSplintersOnEveryHitIncludingTheLast) {
    // The splinter count below reads the particle manager's warehouse without a null check, so the
    // particles must be set up first.
    InitParticles();
    MapProp two;
    two.Hp = 2;
    MapPropItemBase* box = Place(15, {300, 400}, two);
    // Counts the splinter effects now in use. The warehouse has no entry until the first one is
    // played, which counts as 0.
    auto splinters = [] {
        CommonParticleWarehouse* w = ParticleManager::Instance()->commonParticleWarehouse.get();
        auto it = w->dic.find(WoodenBox_Moveable::kSplinters);
        return it == w->dic.end() || !it->second ? 0 : static_cast<int>(it->second->GetOutlist().size());
    };
    // No frame runs between the two hits, so the first effect is still out when the second joins
    // it.
    box->Hurt(Damage(1));
    EXPECT_EQ(splinters(), 1);
    box->Hurt(Damage(1));
    EXPECT_EQ(box->CurrentHp(), 0);
    EXPECT_EQ(splinters(), 2);
    EXPECT_EQ(CountLogged("没有此粒子"), 0);
}

// Credit and flight are separate steps: the target is credited at the death with the record's own
// number, here 4, and the landing only recycles the prop and lets waiting callers go on.
TEST_F(MapPropTest, ADeadPropIsCreditedAtOnceAndThenFliesToItsIcon) {
    iconFor = kWoodenBox;
    MapProp record;
    record.Hp = 1;
    record.targetCompleteNum = 4;
    MapPropItemBase* box = Place(kWoodenBox, {300, 400}, record);
    box->OnExcute(nullptr);
    const std::vector<TaskCredit> credited{{kWoodenBox, TargetTranType::MapProp, 4, -1}};
    EXPECT_EQ(taskCredits, credited);
    EXPECT_EQ(box->mapPropItemState, MapPropItemState::FlyAnim);
    // A flying prop leaves its layer for the animation parent and loses its collider, so it can
    // neither be hit nor block pieces on its way.
    EXPECT_EQ(box->node().GetParent(), animParent);
    EXPECT_FALSE(box->IsActBuffTarget());
    EXPECT_FALSE(box->_collider->IsEnabled());
    EXPECT_EQ(MapPropAnimManager::Instance()->mapPropsAnimings, 1);
    bool landed = false;
    // True means a flight is pending and the callback is kept for later; with none in the air it
    // would run at once.
    EXPECT_TRUE(MapPropAnimManager::Instance()->WaitAnyMapPropAnimedCall([&] { landed = true; }));
    // The flight is longer than 30 frames and done within 90, so the two checks stand on either
    // side of the landing.
    Frames(30);
    EXPECT_FALSE(landed);
    EXPECT_TRUE(box->node().ActiveSelf());
    Frames(60);
    EXPECT_TRUE(landed);
    EXPECT_EQ(taskCredits, credited);  // landing credits nothing more
    EXPECT_FALSE(box->node().ActiveSelf());
    EXPECT_FALSE(Props().IsOut(box));
}

// A missing icon drops only the flight, not the credit: the prop goes inactive in the same call
// and counts 1, the record's default. A row that is not collected gets no credit, even with an
// icon on show.
TEST_F(MapPropTest, WithoutAnIconAPropIsCreditedAndVanishesAndARowNotCollectedCreditsNothing) {
    MapProp record;
    record.Hp = 1;
    MapPropItemBase* box = Place(kWoodenBox, {300, 400}, record);
    box->OnExcute(nullptr);
    EXPECT_FALSE(box->node().ActiveSelf());
    EXPECT_EQ(MapPropAnimManager::Instance()->mapPropsAnimings, 0);
    EXPECT_EQ(taskCredits, (std::vector<TaskCredit>{{kWoodenBox, TargetTranType::MapProp, 1, -1}}));
    taskCredits.clear();

    iconFor = kSeparatorInvinc;
    MapPropItemBase* steel = Place(kSeparatorInvinc, {600, 600});
    EXPECT_FALSE(steel->IsActBuffTarget());  // its row is not collected
    // The box above has already asked for its icon, so the list is cleared to show that the steel
    // separator does not even ask.
    asked.clear();
    steel->FlyUpTaskAnim();
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(steel->node().ActiveSelf());
    // These frames give a late credit the time to arrive, so the empty list also rules out one at
    // the end of a flight.
    Frames(80);
    EXPECT_TRUE(taskCredits.empty());
}

// While held, a piece hangs under its prop with its body kinematic, its collider off and merging
// barred. The death must undo all of these together, or the freed piece would hang in the air or
// never merge.
TEST_F(MapPropTest, AHeldPieceIsReleasedAtRestAndMergeableWhenItsPropDies) {
    MapProp record;
    record.Hp = 1;
    record.targetTranType = TargetTranType::MapProp_Plumora;
    // The id 1002 gives a held piece of level 2, as checked below.
    record.pmMapPropId = 1002;
    MapPropItemBase* box = Place(kWoodenBox, {540, 600}, record);
    Plumora_Level* held = box->targetPlumora_Level.Get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->cur_level, 2);
    EXPECT_EQ(held->node().GetParent(), box->targetPM->GetNode());
    EXPECT_FALSE(held->isCollider);
    EXPECT_EQ(held->rigibody->GetBodyType(), eng::RigidbodyType2D::Kinematic);
    EXPECT_FALSE(held->_collider->IsEnabled());
    Frames(10);
    // The checks follow with no frame in between, so the speed of 0 is the one the piece was
    // released with, before gravity acts on it.
    box->Hurt(Damage(1));
    EXPECT_EQ(held->node().GetParent(), container);
    EXPECT_FLOAT_EQ(held->node().GetLocalScale().x, 1);
    EXPECT_TRUE(held->isCollider);
    EXPECT_EQ(held->rigibody->GetBodyType(), eng::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(held->_collider->IsEnabled());
    EXPECT_FLOAT_EQ(held->rigibody->GetVelocity().y, 0.0f);
}

// Two pieces of equal level are dropped one above the other so that they merge right over the box.
// The box must lose exactly one health, for the merge and not for each piece.
TEST_F(MapPropTest, AMergeBesideAPropHitsIt) {
    MapPropItemBase* box = Place(kWoodenBox, {540, 300});
    Frames(40);  // resting on the floor
    // The pieces are spawned in the container's own units while the box is placed in screen units,
    // so the point 60 above its centre is converted first.
    const eng::Vec3 top = container->InverseTransformPoint(box->node().GetPosition() + eng::Vec3{0, 60, 0});
    LevelSpawn(3, {top.x - 0.2f, top.y + 0.45f});
    LevelSpawn(3, {top.x + 0.3f, top.y + 1.3f});
    // Waits for the first loss of health, at most 200 frames. The result is not read, as the check
    // below fails anyway if no hit came.
    FramesUntil([&] { return box->CurrentHp() < Row(kWoodenBox).MaxHp; }, 200);
    EXPECT_EQ(box->CurrentHp(), Row(kWoodenBox).MaxHp - 1);
}

// Friction is set per prop, not per template: two sticky boxes side by side keep 0.7 and the row's
// value. Were the material shared, the one placed last would change the other.
TEST_F(MapPropTest, EachPropKeepsItsOwnRowsFrictionAndStickyPropsDampWhatTouchesThem) {
    // The row is copied, so the changed friction does not reach the table that other tests read.
    cfg::MapPropItem slippery = Row(kStickyBox);
    slippery.Friction = 0.7f;
    MapPropItemBase* a = Place(kStickyBox, {300, 300});
    MapPropItemBase* b = Place(slippery, {700, 300});
    MapPropItemBase* plain = Place(kWoodenBox, {540, 900});
    EXPECT_FLOAT_EQ(a->_collider->GetFriction(), Row(kStickyBox).Friction);
    EXPECT_FLOAT_EQ(b->_collider->GetFriction(), 0.7f);
    // A wooden box gets no material of its own, so it keeps the engine's defaults.
    EXPECT_EQ(plain->_collider->GetSharedMaterial(), nullptr);
    EXPECT_EQ(a->_rigidbody2D->GetMass(), MapPropItemBase::kMass);
    EXPECT_EQ(a->node().GetLayer(), kLayerPMCollider);

    // What touches a sticky prop is slowed while it touches, and let go when it leaves.
    Plumora_Level* pm = LevelSpawn(2, {0, 2});
    // The contact is built by hand and passed in directly, so the drag is checked without a
    // physics step that could add contacts of its own.
    eng::Collision2D touch;
    touch.rigidbody = pm->rigibody.Get();
    touch.node = pm->GetNode();
    a->OnCollisionEnter2D(touch);
    // During the touch the piece's linear drag is the row's friction and its angular drag half of
    // that; leaving sets fixed values and does not restore what the piece had before.
    EXPECT_FLOAT_EQ(pm->rigibody->GetDrag(), Row(kStickyBox).Friction);
    EXPECT_FLOAT_EQ(pm->rigibody->GetAngularDrag(), Row(kStickyBox).Friction * 0.5f);
    a->OnCollisionExit2D(touch);
    EXPECT_FLOAT_EQ(pm->rigibody->GetDrag(), 0.0f);
    EXPECT_FLOAT_EQ(pm->rigibody->GetAngularDrag(), MapPropItemBase::kLeaveAngularDrag);
    // The piece has just been let go with a drag of 0, so any damping by the plain box would show
    // here.
    plain->OnCollisionEnter2D(touch);
    EXPECT_FLOAT_EQ(pm->rigibody->GetDrag(), 0.0f);
}

// A movable prop is dynamic from the start but sleeps when taken from its pool, so it does not
// move until it has been set in place; two frames later it must be awake.
TEST_F(MapPropTest, AFixedPropIsStaticAndAMovablePropWakesAFrameAfterItsTake) {
    MapPropItemBase* steel = Place(kSeparatorInvinc, {300, 600});
    EXPECT_EQ(steel->_rigidbody2D->GetBodyType(), eng::RigidbodyType2D::Static);
    MapPropItemBase* box = Place(kWoodenBox, {700, 600});
    EXPECT_EQ(box->_rigidbody2D->GetBodyType(), eng::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(box->_rigidbody2D->IsAwake());
    Frames(2);
    EXPECT_TRUE(box->_rigidbody2D->IsAwake());
}

// Props go back to pools that outlive the level. A clear must leave each pool with no object in
// use and as many idle as it ever made, while the loaded templates stay for the next level.
TEST_F(MapPropTest, ALevelClearRecyclesEveryPropAndTemplatesLoadOnce) {
    StartLevel("all_simple_props", 5);
    ASSERT_EQ(Props().OutProps().size(), 7u);
    Place(kWoodenBox, {300, 1200});  // a second box from the same pool
    // The second box finds its template already loaded, so there are still 7 entries for 8 props,
    // and the box pool has 2 in use.
    EXPECT_EQ(Props().mapPropTypeDict.size(), 7u);
    ObjectPool* boxes = PMPoolManager::Instance()->GetPool("MapProp_WoodenBox");
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->UsingCount(), 2);
    StartLevel("only_steps", 6);
    EXPECT_TRUE(Props().outMapPropList.empty());
    // The entries are keyed by template name, which is also the name of the pool, so one loop
    // reaches all the pools the level used.
    for (const auto& [name, master] : Props().mapPropTypeDict) {
        ObjectPool* pool = PMPoolManager::Instance()->GetPool(name);
        ASSERT_NE(pool, nullptr) << name;
        EXPECT_EQ(pool->UsingCount(), 0) << name;
        EXPECT_EQ(pool->IdleCount(), pool->Count()) << name;
    }
    EXPECT_EQ(boxes->Count(), 2);
    Frames(5);
    for (eng::Node* idle : {boxes->IdleParent()})
        for (int i = 0; i < idle->ChildCount(); ++i) EXPECT_FALSE(idle->GetChild(i)->ActiveSelf());
}

// A flight started in one attempt can still be running when the next one is set up. Its landing
// must not credit, count off or recycle anything that now belongs to the new attempt.
TEST_F(MapPropTest, AFlightThatLandsAfterTheLevelWasSetUpAgainDoesNothing) {
    eng::TemplateRegistry::RegisterTemplate("MapPropTemplate/MapProp_GoldCoin", [](eng::Node* p) {
        eng::Node* root = eng::Node::Create("MapProp_GoldCoin", p);
        root->AddComponent<eng::RectTransform>();
        root->AddComponent<BackClear>();
        return root;
    });
    StartLevel("reward_props", 7);
    iconFor = kGoldCoin;
    MapPropItemBase* coin = cloud->rewardMapItemOnContain[cfg::MapPropType::GoldCoin][0].Get();
    coin->Hurt(Damage(1));
    EXPECT_EQ(coin->mapPropItemState, MapPropItemState::FlyAnim);
    EXPECT_EQ(taskCredits.size(), 1u);
    // The credit given at the death belongs to the first attempt; it is cleared so that only a
    // credit from the stale landing could fill the list again.
    taskCredits.clear();
    StartLevel("reward_props", 7);  // the next attempt
    const int count = cloud->rewardMapItemCount;
    EXPECT_EQ(count, 3);
    // A flight takes less than 90 frames, so a landing that was still alive would have shown by
    // now.
    Frames(90);
    EXPECT_TRUE(taskCredits.empty());
    EXPECT_EQ(cloud->rewardMapItemCount, count);
    EXPECT_EQ(Props().OutProps().size(), 5u);
    EXPECT_EQ(MapPropAnimManager::Instance()->mapPropsAnimings, 0);
}

// The manager counts the flights in the air and keeps the waiting callbacks until that count is 0.
// With none in the air the callback runs inside the call, which then returns false.
TEST_F(MapPropTest, WaitingForFlightsRunsNowOrWhenTheLastOneLands) {
    MapPropAnimManager& anims = *MapPropAnimManager::Instance();
    int now = 0;
    EXPECT_FALSE(anims.WaitAnyMapPropAnimedCall([&] { ++now; }));
    EXPECT_EQ(now, 1);
    eng::Node* a = eng::Node::Create("a", canvasNode);
    eng::Node* b = eng::Node::Create("b", canvasNode);
    std::vector<std::string> order;
    anims.FlyUpAnim(
        a, {0, 500, 0}, {0, 0, 1}, [&] { order.push_back("a"); }, nullptr, 0.3f);
    anims.FlyUpAnim(
        b, {0, 500, 0}, {0, 0, 1}, [&] { order.push_back("b"); }, nullptr, 0.6f);
    EXPECT_TRUE(anims.WaitAnyMapPropAnimedCall([&] { order.push_back("wait1"); }));
    EXPECT_TRUE(anims.WaitAnyMapPropAnimedCall([&] { order.push_back("wait2"); }));
    Frames(60);
    // When "a" lands, one flight is left, so nothing else runs. When "b" lands the count reaches 0
    // and the waiters run in the order they came, before the landing callback of "b" itself.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "wait1", "wait2", "b"}));
    EXPECT_EQ(anims.mapPropsAnimings, 0);
}

// The node flies along a quadratic curve whose middle point is pushed sideways from the straight
// line. Its position is recorded at each step, so both the shape and the end of the path can be
// checked.
TEST_F(MapPropTest, AFlightBendsRightOfItsLineAndStopsAtItsLastSample) {
    MapPropAnimManager& anims = *MapPropAnimManager::Instance();
    eng::Node* flown = eng::Node::Create("flown", canvasNode);
    flown->SetPosition({500, 100, 0});
    std::vector<eng::Vec3> path;
    float startTime = eng::Time::time(), endTime = -1;
    anims.BeziserAnim(
        flown, {500, 1100, 0}, {0, 0, 1}, [&] { endTime = eng::Time::time(); },
        [&] { path.push_back(flown->GetPosition()); }, 0.9f, MapPropAnimManager::kFlyBend, MapPropAnimManager::kFlyMul);
    Frames(80);
    // The end time starts at -1, so this fails if the flight did not land within the 80 frames.
    ASSERT_GE(endTime, 0);
    EXPECT_GT(endTime - startTime, 0.9f);
    // The landing comes in the first frame past 0.9 seconds, so taking off that one frame must
    // give 0.9 or less.
    EXPECT_LE(endTime - startTime - eng::Time::deltaTime(), 0.9f + 1e-4f);
    // Straight up: the bend point sits 0.3 x 1000 to the right of the middle; the curve passes right of it.
    float maxX = 0;
    for (const eng::Vec3& p : path) maxX = std::max(maxX, p.x);
    // Half-way along, a quadratic curve has gone half the distance to its bend point: 300 to the
    // right for the bend gives 150 for the path, so the largest x is about 650.
    EXPECT_NEAR(maxX, 500 + 0.5f * 300, 2.0f);
    // The node is not snapped to its target on landing: it stays at its last step, a little below
    // 1100.
    EXPECT_LT(flown->GetPosition().y, 1100);
    EXPECT_EQ(flown->GetPosition(), path.back());
}

// The seven kinds are given 120 frames to settle together, which shows that each has a sprite and
// a collider that rests on the others or on the floor.
TEST_F(MapPropTest, EverySimplePropKindStandsInOneBox) {
    StartLevel("all_simple_props", 8);
    Frames(120);
    std::vector<MapPropItemBase*> out = Props().OutProps();
    ASSERT_EQ(out.size(), 7u);
    for (MapPropItemBase* p : out) {
        EXPECT_TRUE(p->node().ActiveInHierarchy());
        EXPECT_NE(p->shapeImage->GetSprite(), nullptr) << p->node().GetName();
        EXPECT_GT(p->node().GetPosition().y, 200) << p->node().GetName();  // nothing fell through the floor
    }
    Snapshot("simple_props.png");
}

}  // namespace

namespace {
// This unnamed namespace is the same one as above, so the earlier row ids and the using
// declarations stay visible to the tests that follow.
constexpr int kBomb = 4, kGoldPack = 7, kIceBlock = 8, kIceBlockPM = 16, kBounceBox = 17;

// The gold is read from the player's save, which may hold some already, so the tests compare it
// with an earlier reading and not with a fixed sum.
int Gold() { return PlayerSave_PlayerDataManager::Instance()->gold(); }
}  // namespace

// A bomb at health 0 waits for its delay before it blasts, and its blast can start the wait of
// another. The second bomb is 100 away and the box 100 above, both in reach; the far box, 500
// away, is not.
TEST_F(MapPropTest, BombsBlastTheirNeighboursAndChainOneDelayLater) {
    MapProp one;
    one.Hp = 1;
    MapPropItemBase* first = Place(kBomb, {400, 600}, one);
    MapPropItemBase* second = Place(kBomb, {500, 600}, one);
    MapProp tough;
    tough.Hp = 5;
    MapPropItemBase* box = Place(kWoodenBox, {400, 700}, tough);
    MapPropItemBase* far = Place(kWoodenBox, {900, 600}, tough);
    first->Hurt(Damage(1));
    first->Hurt(Damage(1));  // during its wait: no second death
    EXPECT_EQ(first->CurrentHp(), 0);
    EXPECT_TRUE(first->_collider->IsEnabled());
    // The second bomb's health falls to 0 in the frame of the first blast, which marks the moment
    // its own delay begins.
    FramesUntil([&] { return second->CurrentHp() == 0; }, 120);
    const float firstBlast = eng::Time::time();
    EXPECT_EQ(box->CurrentHp(), 4);
    EXPECT_EQ(far->CurrentHp(), 5);
    EXPECT_FALSE(Props().IsOut(first));  // not collected: gone after its blast
    // The second bomb leaves when it blasts, so the time passed since the first blast is its
    // delay, give or take 0.05 seconds.
    FramesUntil([&] { return !Props().IsOut(second); }, 120);
    EXPECT_NEAR(eng::Time::time() - firstBlast, Bomb::kBlastDelay, 0.05f);
    EXPECT_EQ(box->CurrentHp(), 3);  // hurt once by each blast
}

// The ice is as wide as its row says when empty and wider by a margin when it holds a piece. Its
// piece is freed when the ice breaks, but goes back to its pool when the ice is recycled whole.
TEST_F(MapPropTest, FrozenPieceIceIsWiderWithAPieceAndFreesItWhenItBreaks) {
    MapProp empty;
    MapPropItemBase* plain = Place(kIceBlockPM, {300, 600}, empty);
    EXPECT_FLOAT_EQ(plain->shapeImage->GetComponent<eng::RectTransform>()->GetWidth(), Row(kIceBlockPM).PlumoraSize);
    MapProp holding;
    holding.Hp = 2;
    holding.targetTranType = TargetTranType::MapProp_Plumora;
    holding.pmMapPropId = 1002;
    MapPropItemBase* ice = Place(kIceBlockPM, {700, 600}, holding);
    EXPECT_FLOAT_EQ(ice->shapeImage->GetComponent<eng::RectTransform>()->GetWidth(),
                    Row(kIceBlockPM).PlumoraSize + IceBlock_PM::kPieceMargin);
    Plumora_Level* held = ice->targetPlumora_Level.Get();
    ASSERT_NE(held, nullptr);
    // Held in a canvas-unit prop, the piece keeps the size it has in the box, and shows through the ice.
    EXPECT_NEAR(held->node().GetLossyScale().x, container->GetLossyScale().x, 1e-3f);
    // Siblings are drawn in order, so the parent of the piece must come before the ice image for
    // the ice to cover it.
    EXPECT_LT(held->node().GetParent()->GetSiblingIndex(), ice->shapeImage->node().GetSiblingIndex());
    // With a health of 2, the first hit only cracks the ice and the piece stays barred from
    // merging; the second one frees it.
    ice->Hurt(Damage(1));
    EXPECT_FALSE(held->isCollider);
    ice->Hurt(Damage(1));
    EXPECT_TRUE(held->isCollider);
    EXPECT_EQ(held->node().GetParent(), container);
    EXPECT_FLOAT_EQ(held->node().GetLocalScale().x, 1);

    // Ice cleared while still whole gives its piece back to the piece pool.
    MapPropItemBase* kept = Place(kIceBlockPM, {500, 900}, holding);
    Plumora_Level* inside = kept->targetPlumora_Level.Get();
    ASSERT_NE(inside, nullptr);
    kept->Recycle();
    EXPECT_FALSE(inside->node().ActiveSelf());
}

// Each of the two kinds is hit for 1 as many times as its row's maximum health, so it must survive
// to the last hit and then leave the box.
TEST_F(MapPropTest, IceBlocksAndBounceBoxesBreakLikeBoxesAndTheBounceBoxSoundsAtEveryTouch) {
    for (int id : {kIceBlock, kBounceBox}) {
        MapPropItemBase* p = Place(id, {540, 600});
        for (int i = 0; i < Row(id).MaxHp; ++i) p->Hurt(Damage(1));
        EXPECT_FALSE(Props().IsOut(p)) << id;  // no icon: gone at once
    }
    MapPropItemBase* bouncy = Place(kBounceBox, {540, 300});
    ASSERT_NE(bouncy->OwnMaterial(), nullptr);
    EXPECT_FLOAT_EQ(bouncy->OwnMaterial()->GetBounciness(), Row(kBounceBox).Bounce);
    // An empty contact, with no body and no node, is enough for the sound, so the touch must not
    // depend on what did the touching.
    bouncy->OnCollisionEnter2D(eng::Collision2D{});
    bouncy->OnCollisionEnter2D(eng::Collision2D{});
    EXPECT_EQ(SoundCount(BounceWoodenBox::kTouchSound), 2);
}

// Each hit credits the coin's target at once with a number of coins, but the gold reaches the save
// only when the burst lands. The pack stays out until its third burst has paid.
TEST_F(MapPropTest, AGoldPackPaysOnEveryHitOnceABurstLandsAndVanishesAfterItsLast) {
    iconFor = kGoldCoin;
    MapProp three;
    three.Hp = 3;
    MapPropItemBase* pack = Place(kGoldPack, {540, 600}, three);
    // The first reading stays fixed for the final sum, while the second moves up after each burst
    // to detect the next payment.
    const int before = Gold();
    int paid = Gold();
    for (int hit = 1; hit <= 3; ++hit) {
        pack->Hurt(Damage(1));
        EXPECT_EQ(taskCredits.size(), static_cast<std::size_t>(hit));  // the hit counts at once
        EXPECT_TRUE(Props().IsOut(pack));
        FramesUntil([&] { return Gold() > paid; }, 200);
        paid = Gold();
        // The pack is still there after the first and second payments and gone in the same frame
        // as the third is seen.
        EXPECT_EQ(Props().IsOut(pack), hit < 3) << hit;
    }
    int credited = 0;
    for (const TaskCredit& c : taskCredits) {
        EXPECT_EQ(c.id, kGoldCoin);
        EXPECT_GE(c.count, GoldPack::kMinGold);
        EXPECT_LE(c.count, GoldPack::kMaxGold);
        credited += c.count;
    }
    // The gold paid must equal the sum of the credits: a burst credited as 5 also pays 5, however
    // many coins are seen to fly.
    EXPECT_EQ(Gold() - before, credited);
    Frames(60);
    EXPECT_EQ(taskCredits.size(), 3u);  // nine more coins per burst landed, paying nothing
    EXPECT_EQ(MapPropAnimManager::Instance()->mapPropsAnimings, 0);
}

// Without the coin's icon a pack of health 3 leaves on its first hit and pays nothing, while a
// single coin still pays its 1. With the icon, a clear during the flight must cancel the payment.
TEST_F(MapPropTest, GoldWithoutATargetIconAndBurstsAfterAClear) {
    const int before = Gold();
    MapProp three;
    three.Hp = 3;
    MapPropItemBase* pack = Place(kGoldPack, {540, 600}, three);
    pack->Hurt(Damage(1));
    EXPECT_FALSE(Props().IsOut(pack));  // nowhere to pay: gone on its first hit
    MapPropItemBase* coin = Place(kGoldCoin, {300, 600});
    coin->Hurt(Damage(1));
    EXPECT_FALSE(Props().IsOut(coin));
    EXPECT_EQ(Gold() - before, 1);  // the coin pays on the spot; the pack paid nothing

    // A burst in flight when the level is set up again pays nothing to the new attempt.
    iconFor = kGoldCoin;
    MapPropItemBase* late = Place(kGoldPack, {540, 600}, three);
    late->Hurt(Damage(1));
    // Fifteen frames leave the burst in the air when the level is set up again; 90 more then give
    // it ample time to land.
    Frames(15);
    StartLevel("only_steps", 9);
    taskCredits.clear();
    Frames(90);
    EXPECT_TRUE(taskCredits.empty());
    EXPECT_EQ(Gold() - before, 1);
}

// The crusher's bar is one unit long per health, and its collider must follow the bar through the
// whole shrinking, so pieces touch the ice where it is drawn.
TEST_F(MapPropTest, TheIceCrusherBarShowsItsHealthAndShrinksWithItsColliderOverASecond) {
    constexpr int kIceCrusher = 11;
    const float s = Row(kIceCrusher).PlumoraSize;
    MapProp three;
    three.Hp = 3;
    auto* crusher = dynamic_cast<IceCrusher*>(Place(kIceCrusher, {300, 600}, three));
    ASSERT_NE(crusher, nullptr);
    auto* box = dynamic_cast<eng::BoxCollider2D*>(crusher->_collider.Get());
    ASSERT_NE(box, nullptr);
    const float iceX = crusher->rect_Ice()->node().GetLocalPosition().x;
    const float left = -s / 2;
    auto expectBar = [&](int hp, const char* when) {
        // The collider runs from the prop's left edge to the right end of the bar. For example,
        // with a unit of 100, the bar starting at 20 and a health of 3, the bar is 300 wide, the
        // collider 300 + 20 + 50 = 370, and its centre is at -50 + 185 = 135.
        const float w = s * hp + iceX - left;
        EXPECT_NEAR(crusher->rect_Ice()->GetWidth(), s * hp, 0.5f) << when;
        EXPECT_NEAR(box->GetSize().x, w, 0.5f) << when;
        EXPECT_NEAR(box->GetOffset().x, left + w / 2, 0.5f) << when;
    };
    expectBar(3, "placed");
    crusher->Hurt(Damage(1));
    // Half a second in, the bar must still be longer than its new length and the collider already
    // shorter than its old one, so neither jumps at the hit.
    Frames(30);
    EXPECT_GT(crusher->rect_Ice()->GetWidth(), s * 2 + 1);  // still shrinking half-way
    EXPECT_LT(box->GetSize().x, s * 3 + iceX - left - 1);
    Frames(35);
    expectBar(2, "after one hit");

    // A damage of two would take both units; the killing hit leaves the bar as it was.
    MapPropItemBase* other = Place(kIceCrusher, {700, 600}, three);
    other->Hurt(Damage(2));
    Frames(65);
    EXPECT_NEAR(dynamic_cast<IceCrusher*>(other)->rect_Ice()->GetWidth(), s, 0.5f);
    crusher->Hurt(Damage(2));
    EXPECT_NEAR(crusher->rect_Ice()->GetWidth(), s * 2, 0.5f);
    EXPECT_FALSE(Props().IsOut(crusher));  // not collected: gone
}

// As with the simple kinds, the props are left to settle for 120 frames, then each must be active,
// have a sprite and lie above the floor. The third prop of the level must also hold a piece.
TEST_F(MapPropTest, EveryBreakableAndPayingPropStandsInOneBox) {
    StartLevel("breakable_props", 10);
    Frames(120);
    std::vector<MapPropItemBase*> out = Props().OutProps();
    ASSERT_EQ(out.size(), 8u);
    for (MapPropItemBase* p : out) {
        EXPECT_TRUE(p->node().ActiveInHierarchy());
        EXPECT_NE(p->shapeImage->GetSprite(), nullptr) << p->node().GetName();
        EXPECT_GT(p->node().GetPosition().y, 200) << p->node().GetName();
    }
    EXPECT_NE(out[2]->targetPlumora_Level.Get(), nullptr);
    Snapshot("breakable_props.png");
}

// A dead basket throws its pieces one at a time, 0.1 seconds apart, and leaves 0.15 seconds after
// its time for throwing is up. A thrown piece starts small and cannot merge until it has grown.
TEST_F(MapPropTest, AFruitBasketThrowsAFanOfPiecesThatGrowBeforeTheyMergeThenLeaves) {
    constexpr int kBasket = 10;
    struct Case {
        int count;
        std::vector<float> sideways;  // the sign of each thrown piece's sideways speed
    };
    // The length of each list is the number of new pieces that must appear, so an empty basket
    // throws none and still has to leave.
    for (const Case& c : {Case{0, {}}, Case{1, {0}}, Case{3, {-1, 0, 1}}}) {
        StartLevel("only_steps", 11);
        MapProp record;
        record.Hp = 1;
        // The 2 in the basket's data is the level of the thrown pieces, by which they are found
        // further down.
        record.fruitBasketMapData = FruitBasketMapData{c.count, 2, TargetTranType::Plumora, 0};
        MapPropItemBase* basket = Place(kBasket, {540, 900}, record);
        const std::vector<int> before = LevelsInBox();
        std::vector<Plumora_Level*> thrown;
        std::vector<float> at;
        auto count = [&] { return LevelsInBox().size() - before.size(); };
        basket->Hurt(Damage(1));
        const float died = eng::Time::time();
        // Steps frame by frame until the basket is gone, noting when the number of pieces rises;
        // the limit of 2 seconds ends the loop if the basket never leaves.
        while (Props().IsOut(basket) && eng::Time::time() - died < 2) {
            const std::size_t had = count();
            Frames(1);
            if (count() > had) at.push_back(eng::Time::time() - died);
        }
        EXPECT_FALSE(Props().IsOut(basket)) << c.count;
        // The basket should be gone after 0.15 seconds with no pieces, 0.25 with one and 0.45 with
        // three.
        EXPECT_NEAR(eng::Time::time() - died, 0.1f * c.count + 0.15f, 0.05f) << c.count;
        ASSERT_EQ(count(), c.sideways.size()) << c.count;
        for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.1f, 0.03f);
        // A scale below 1 tells a piece that is still growing from one that was already in the
        // box.
        for (Plumora_Level* pm : LevelPieces())
            if (pm->cur_level == 2 && pm->node().GetLocalScale().x < 1) thrown.push_back(pm);
        if (c.count == 3) {
            ASSERT_EQ(thrown.size(), 3u);
            // The pieces are listed in no promised order of direction, so they are sorted by
            // sideways speed: the first must then fly left and the last right.
            std::sort(thrown.begin(), thrown.end(),
                      [](auto* a, auto* b) { return a->rigibody->GetVelocity().x < b->rigibody->GetVelocity().x; });
            EXPECT_LT(thrown[0]->rigibody->GetVelocity().x, 0);
            EXPECT_GT(thrown[2]->rigibody->GetVelocity().x, 0);
            EXPECT_FALSE(thrown[2]->isCollider);  // still growing
            // After 40 more frames the piece has finished growing and may merge.
            Frames(40);
            EXPECT_TRUE(thrown[2]->isCollider);
        }
    }
}
