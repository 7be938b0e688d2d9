// The level items in the headless level box: their pools, their life from take to recycle, the level reset,
// and what each kind does (blasts, cross bullets, the all-same sweep, copters).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "app/GameResponse.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/Records.h"
#include "config/cfg/TableClasses.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/Time.h"
#include "level/Damage.h"
#include "level/IBomb.h"
#include "level/LevelModeItemLoadHelper.h"
#include "level/LevelModeItemMgr.h"
#include "level/LevelModeItem_AllPMBeSame.h"
#include "level/LevelModeItem_Bomb.h"
#include "level/LevelModeItem_Copter.h"
#include "level/LevelModeItem_Cross.h"
#include "level/LevelModeItem_Cross_3Mul.h"
#include "level/LevelModeItem_Cross_Double.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/templates/LevelTemplates.h"

namespace {

using leveltest::HurtProbe;
using leveltest::LevelBoxTest;

// Length of one frame at 60 frames a second. Time checks state their tolerance in frames, because
// an event can only be seen on a frame boundary.
constexpr double kFrame = 1.0 / 60;

// Something a blast or bullet can hurt: a round collider on the canvas that records each hurt.
// An item that counts its hook calls, standing in for the copter's template in the framework tests.
class CountingItem : public LevelModeItemBase {
    ENG_COMPONENT(CountingItem)
public:
    CountingItem() = default;
    // The class has no instance state of its own, so a copy only has to carry over the base part.
    CountingItem(const CountingItem& other) : LevelModeItemBase(other) {}
    // Static, so the counts add up over all instances and outlive a test. A test that uses them
    // sets them to zero first.
    static inline int inits = 0, runs = 0, stops = 0, recycles = 0;

protected:
    void OnInit() override { ++inits; }
    void OnRun() override { ++runs; }
    void OnStop() override { ++stops; }
    void OnRecycle() override { ++recycles; }
};

class LevelItemTest : public LevelBoxTest {
protected:
    // The order matters: templates have to be registered before the pools are filled from them,
    // and the level starts once items can be taken.
    LevelItemTest() {
        RegisterBuffAndItemTemplates();
        FillPools();
        StartLevel("items");
    }

    // Can be called again after a template has been replaced, and then builds the pools from the
    // new set. Two tests rely on this.
    void FillPools() {
        // Filling is a task that may need several frames, so it is polled for at most 60 and then
        // has to be complete.
        eng::Task<void> items = LevelModeItemLoadHelper::InitData();
        for (int i = 0; i < 60 && !items.IsCompleted(); ++i) Frames(1);
        EXPECT_TRUE(items.IsCompleted());
        // The manager looks up rows by id or name through this pointer, so it has to be set before
        // the first Get.
        LevelModeItemMgr::Instance()->lb_LevelModeItemConfig =
            TabrelConfigController::Instance()->GetLB_LevelModeItemConfig();
    }
    static LevelModeItemLoadHelper& Pools() { return *LevelModeItemLoadHelper::Instance(); }

    // An item taken by template name and placed as its callers place it: under a canvas layer at a point.
    template <class T>
    T* Take(const std::string& name, eng::Vec2 at, eng::Node* layer = nullptr) {
        auto* item = LevelModeItemMgr::Instance()->Get<T>(name);
        // EXPECT_NE is used because the fatal ASSERT_ macros do not compile in a function that
        // returns a value. The null return below keeps a failed take from being used here.
        EXPECT_NE(item, nullptr) << name;
        if (!item) return nullptr;
        // The parent comes first. Scale and world position are set afterwards, so the item ends at
        // the given point whatever layer it hangs under.
        item->node().SetParent(layer ? layer : animParent, false);
        item->node().SetLocalScale(1);
        item->node().SetPosition({at.x, at.y, 0});
        return item;
    }

    HurtProbe* Probe(eng::Vec2 at, float radius, const char* name = "probe") {
        return leveltest::Probe(canvasNode, at, radius, name);
    }

    std::vector<MapPropItemBase*> Props() const { return MapPropLoadHelper::Instance()->OutProps(); }
    // Finds the first prop with this many hit points at the moment of the call, or null. Hits
    // change the number, so tests fetch their props before anything fires.
    MapPropItemBase* PropWithHp(int hp) const {
        for (MapPropItemBase* p : Props())
            if (p->CurrentHp() == hp) return p;
        return nullptr;
    }
};

TEST_F(LevelItemTest, EveryRowGetsAPoolOfTwoAndItemsAreTakenByIdOrName) {
    const auto* table = TabrelConfigController::Instance()->GetLB_LevelModeItemConfig();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Pools().dic_Pool_LevelModeItems.size(), table->DataList().size());
    for (const cfg::LevelModeItemData& row : table->DataList()) {
        SCOPED_TRACE(row.TemplateName);
        ASSERT_TRUE(Pools().dic_Pool_LevelModeItems.contains(row.Id));
        // Both instances are idle after filling, since nothing has been taken from the pool yet.
        EXPECT_EQ(Pools().dic_Pool_LevelModeItems.at(row.Id)->IdleCount(), 2);
        LevelModeItemBase* byName = LevelModeItemMgr::Instance()->Get(row.TemplateName);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName->id(), row.Id);
        // The address is compared, so the item has to point at the table's own row and not at a
        // copy.
        EXPECT_EQ(byName->data(), &row);
        // Taking an item initialises and shows it but does not start it. Run is a separate step
        // for the caller, after the item has been placed and given its data.
        EXPECT_TRUE(byName->isInit());
        EXPECT_FALSE(byName->isRun());
        EXPECT_TRUE(byName->node().ActiveSelf());
        // A single item out is enough to make the answer false, and returning it makes it true
        // again.
        EXPECT_FALSE(Pools().IsAllBeRecycle());
        byName->Recycle();
        EXPECT_TRUE(Pools().IsAllBeRecycle());
    }
    EXPECT_EQ(LevelModeItemMgr::Instance()->Get("LevelModeItem_Nothing"), nullptr);
    EXPECT_EQ(LevelModeItemMgr::Instance()->Get(99), nullptr);
    EXPECT_EQ(CountLogged("不存在LevelModeItem99"), 1);
}

TEST_F(LevelItemTest, WithAnEmptyTableEveryGetIsNullAndNothingIsOut) {
    cfg::LB_LevelModeItemConfig empty(nlohmann::json::array());
    LevelModeItemMgr::Instance()->lb_LevelModeItemConfig = &empty;
    Pools().dic_Pool_LevelModeItems.clear();
    // With no pools at all nothing can be out, so the answer has to be true.
    EXPECT_TRUE(Pools().IsAllBeRecycle());
    EXPECT_EQ(LevelModeItemMgr::Instance()->Get(1), nullptr);
    EXPECT_EQ(LevelModeItemMgr::Instance()->Get("LevelModeItem_Bomb"), nullptr);
    EXPECT_EQ(Pools().Get(1), nullptr);
    // The empty table is a local variable. The manager's pointer is reset before the table goes
    // out of scope, or it would be left dangling.
    LevelModeItemMgr::Instance()->lb_LevelModeItemConfig = nullptr;
}

// A row whose template is missing or carries no item gets no pool; the other rows still do.
TEST_F(LevelItemTest, ARowWithoutAUsableTemplateIsSkippedAtStartUp) {
    const std::string folder = LevelModeItemLoadHelper::kTemplateFolder;
    // Covers the two ways a template can be unusable: the cross has none registered, and the
    // copter's creates a bare node without an item component.
    eng::TemplateRegistry::Instance().Unregister(folder + "LevelModeItem_Cross/LevelModeItem_Cross");
    eng::TemplateRegistry::RegisterTemplate(folder + "LevelModeItem_Copter/LevelModeItem_Copter",
                                            [](eng::Node* p) { return eng::Node::Create("LevelModeItem_Copter", p); });
    FillPools();
    EXPECT_FALSE(Pools().dic_Pool_LevelModeItems.contains(3));
    EXPECT_FALSE(Pools().dic_Pool_LevelModeItems.contains(8));
    // Six pools remain and ids 3 and 8 are missing, so one unusable row does not stop the rows
    // after it from being loaded.
    EXPECT_EQ(Pools().dic_Pool_LevelModeItems.size(), 6u);
    EXPECT_EQ(CountLogged("LevelModeItem模板缺失"), 2);
    // The row is still in the table, so the name resolves to id 3. The lookup then fails at the
    // missing pool, which gives null and a log line with that id.
    EXPECT_EQ(LevelModeItemMgr::Instance()->Get("LevelModeItem_Cross"), nullptr);
    EXPECT_EQ(CountLogged("BuffM_Logic不存在3"), 1);
    LevelModeItemBase* bomb = LevelModeItemMgr::Instance()->Get("LevelModeItem_Bomb");
    ASSERT_NE(bomb, nullptr);
    bomb->Recycle();
}

TEST_F(LevelItemTest, AnInstanceInitialisesOnceKeepsItsFirstRowAndEndsInItsPoolOnceWhenRecycledTwice) {
    // Reset here because the counters are static and may hold counts from earlier use.
    CountingItem::inits = CountingItem::runs = CountingItem::stops = CountingItem::recycles = 0;
    eng::TemplateRegistry::RegisterTemplate(
        std::string(LevelModeItemLoadHelper::kTemplateFolder) + "LevelModeItem_Copter/LevelModeItem_Copter",
        [](eng::Node* p) {
            eng::Node* n = eng::Node::Create("LevelModeItem_Copter", p);
            n->AddComponent<CountingItem>();
            return n;
        });
    FillPools();
    auto& pool = *Pools().dic_Pool_LevelModeItems.at(8);
    auto* first = dynamic_cast<CountingItem*>(LevelModeItemMgr::Instance()->Get(8));
    ASSERT_NE(first, nullptr);
    // The pool holds two instances but one initialisation is counted, so OnInit runs when an item
    // is taken and not when the pool is filled.
    EXPECT_EQ(CountingItem::inits, 1);
    const cfg::LevelModeItemData* row = first->data();
    // A second InitSet with another row has to be ignored: the item keeps the row and id 8 from
    // its first one.
    first->InitSet(*TabrelConfigController::Instance()->GetLB_LevelModeItemConfig()->GetById(1));
    EXPECT_EQ(first->data(), row);
    EXPECT_EQ(first->id(), 8);
    first->Run();
    EXPECT_TRUE(first->isRun());
    // Its own end and a reset in one frame.
    first->Recycle();
    first->Recycle();
    EXPECT_FALSE(first->isRun());
    EXPECT_FALSE(first->node().ActiveSelf());
    // The pool was at one idle after the take. Two recycles bring it to 2 and not 3, so the
    // instance is not stored twice and cannot be handed to two callers.
    EXPECT_EQ(pool.IdleCount(), 2);
    // The hooks do run on both recycles. OnStop and OnRecycle of an item therefore have to cope
    // with being called a second time.
    EXPECT_EQ(CountingItem::stops, 2);
    EXPECT_EQ(CountingItem::recycles, 2);
    // The pool hands the same instance out again: no second OnInit, the first row kept.
    auto* again = dynamic_cast<CountingItem*>(LevelModeItemMgr::Instance()->Get(8));
    EXPECT_EQ(again, first);
    EXPECT_EQ(CountingItem::inits, 1);
    EXPECT_EQ(again->data(), row);
    // A reset recycles running items only.
    auto* idleTaken = dynamic_cast<CountingItem*>(LevelModeItemMgr::Instance()->Get(8));
    again->Run();
    GameResponse::OnMainGameReset();
    EXPECT_FALSE(again->node().ActiveSelf());
    EXPECT_TRUE(idleTaken->node().ActiveSelf());
    // The count was 2 after the double recycle, and the reset adds one for the running item alone.
    EXPECT_EQ(CountingItem::recycles, 3);
    idleTaken->Recycle();
    EXPECT_TRUE(Pools().IsAllBeRecycle());
    // A null item is reported in the log and otherwise ignored.
    Pools().Recycle(nullptr);
    EXPECT_EQ(CountLogged("BuffM_Logic不存在不能为空！"), 1);
}

TEST_F(LevelItemTest, BlastsHitSixHundredMsAfterTheyShowAndTheLastRecyclesTheItem) {
    // One blast and two blasts are run in turn, so the item has to end with the last hit in both
    // cases and not after a fixed time.
    for (int blasts : {1, 2}) {
        SCOPED_TRACE(blasts);
        HurtProbe* probe = Probe({540, 900}, 20);
        auto* bomb = Take<LevelModeItem_Bomb>("LevelModeItem_Bomb", {540, 900});
        ASSERT_NE(bomb, nullptr);
        bomb->SetData({540, 900}, 0.5f, 100, blasts);
        // Read just before Run, so the hit times below are measured from the moment the first
        // blast shows.
        const double start = eng::Time::time();
        bomb->Run();
        FramesUntil([bomb] { return !bomb->isRun(); }, 120);
        ASSERT_EQ(probe->hurts.size(), static_cast<size_t>(blasts));
        // The first hit comes 0.6 s after the start and the second 0.3 s later. A frame and a half
        // of tolerance allows for hits that fall between two frames.
        EXPECT_NEAR(probe->hurts[0] - start, 0.6, 1.5 * kFrame);
        if (blasts == 2) {
            EXPECT_NEAR(probe->hurts[1] - start, 0.9, 1.5 * kFrame);
        }
        EXPECT_EQ(probe->lastForce, 100);
        // Back in its pool in the frame of its last hit.
        EXPECT_NEAR(eng::Time::time() - probe->hurts.back(), 0, 0.5 * kFrame);
        EXPECT_TRUE(Pools().IsAllBeRecycle());
        // Removed so that the next pass, which blasts the same point, meets its own probe alone.
        eng::Node::Destroy(probe->GetNode());
    }
}

TEST_F(LevelItemTest, BlastsHitAroundTheUndriftedCentreAndSkipDisabledColliders) {
    // The later blasts drift by random amounts, so a fixed seed makes each run the same.
    eng::Random::Seed(7);
    // Just inside the circle to the lower left: a drifted centre (up and right) would miss it.
    HurtProbe* edge = Probe({540 - 70, 900 - 70}, 5, "edge");
    HurtProbe* off = Probe({560, 900}, 20, "disabled");
    // This probe lies well inside the circle, so only its disabled collider can keep it from being
    // hurt.
    off->node().GetComponent<eng::CircleCollider2D>()->SetEnabled(false);
    auto* bomb = Take<LevelModeItem_Bomb>("LevelModeItem_Bomb_Stronger1", {540, 900});
    bomb->SetData({540, 900}, 0.5f, 100, 3);
    bomb->Run();
    // At 0.3 s apart, the third blast shows from 0.6 s on. Forty frames are about 0.67 s, so it is
    // on screen when looked at.
    Frames(40);
    // Later blasts show up and right of the first.
    eng::Node* third = bomb->node().FindChild("img_Blast2");
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->ActiveSelf());
    EXPECT_GE(third->GetPosition().x, 540);
    EXPECT_GE(third->GetPosition().y, 900);
    FramesUntil([bomb] { return !bomb->isRun(); }, 120);
    // All three hits reach the probe, about 99 units from the centre, so each is measured from the
    // given point and not from where its picture has drifted.
    EXPECT_EQ(edge->hurts.size(), 3u);
    EXPECT_TRUE(off->hurts.empty());
}

TEST_F(LevelItemTest, ABombRecycledBeforeItsHitHurtsNothing) {
    HurtProbe* probe = Probe({540, 900}, 20);
    auto* bomb = Take<LevelModeItem_Bomb>("LevelModeItem_Bomb", {540, 900});
    bomb->SetData({540, 900}, 0.5f, 100, 2);
    bomb->Run();
    // Twenty frames are a third of a second, well before the first hit at 0.6 s.
    Frames(20);
    GameResponse::OnMainGameReset();
    EXPECT_TRUE(leveltest::EveryItemPoolFull());
    // Runs past both planned hits at 0.6 s and 0.9 s. The pools are checked again because a blast
    // that went on after the reset could also upset them.
    Frames(90);
    EXPECT_TRUE(probe->hurts.empty());
    EXPECT_TRUE(leveltest::EveryItemPoolFull());
}

TEST_F(LevelItemTest, ABulletPatternFliesItsLanesAtItsSpeedForThreeSeconds) {
    struct Case {
        const char* name;
        float angle;
        size_t bullets;
        int probe;             // the bullet looked at
        eng::Vec2 step;        // its canvas units per second
        eng::Vec2 laneOffset;  // its start offset from the item
    };
    const float o = 192;
    // Speed along each axis in canvas units per second. A diagonal bullet has 800 on both axes, so
    // it covers about 1131 along its own path.
    const float d = 800;
    // With a turn of 90 degrees, the upward step (0, 800) becomes (-800, 0), while the lane's
    // start offset of (192, 0) stays as it was.
    for (const Case& c : {Case{"LevelModeItem_Cross", 0, 4, 3, {d, 0}, {0, 0}},
                          Case{"LevelModeItem_Cross_Double", 0, 8, 4, {d, d}, {0, 0}},
                          Case{"LevelModeItem_Cross_3Mul", 0, 12, 4, {0, d}, {o, 0}},
                          // Turned: the bullets fly along the turned axes, the lanes stay on the world axes.
                          Case{"LevelModeItem_Cross_3Mul", 90, 12, 4, {-d, 0}, {o, 0}},
                          Case{"LevelModeItem_Cross_3Mul", 90, 12, 9, {0, -d}, {0, -o}}}) {
        SCOPED_TRACE(::testing::Message() << c.name << " at " << c.angle << " bullet " << c.probe);
        auto* cross = Take<LevelModeItem_Cross>(c.name, {540, 960}, propFront);
        ASSERT_NE(cross, nullptr);
        // The turn is set before Run, so the bullets start with directions taken from the turned
        // item.
        cross->node().SetLocalRotationZ(c.angle);
        cross->Run();
        // Fetched after Run, when the bullets exist, and kept in a local list, since the item's
        // own list is empty once it has ended.
        std::vector<eng::Node*> bullets = cross->Bullets();
        ASSERT_EQ(bullets.size(), c.bullets);
        const eng::Vec3 start = bullets[c.probe]->GetPosition();
        EXPECT_NEAR(start.x, 540 + c.laneOffset.x, 0.5f);
        EXPECT_NEAR(start.y, 960 + c.laneOffset.y, 0.5f);
        Frames(30);
        const eng::Vec3 later = bullets[c.probe]->GetPosition();
        // Thirty frames contain 29 steps of movement, about 0.483 s, so a bullet at 800 a second
        // has moved some 387 units.
        const double t = 29 * kFrame;  // the first frame steps from the start
        EXPECT_NEAR((later.x - start.x) / t, c.step.x, 30);
        EXPECT_NEAR((later.y - start.y) / t, c.step.y, 30);
        // Brings the total to 178 frames, or 2.97 s, when the item must still run. Four more make
        // 182 frames, or 3.03 s, and it must have ended.
        Frames(148);
        EXPECT_TRUE(cross->isRun());
        Frames(4);
        EXPECT_FALSE(cross->isRun());
        EXPECT_TRUE(cross->Bullets().empty());
        EXPECT_TRUE(leveltest::EveryItemPoolFull());
    }
}

TEST_F(LevelItemTest, EachColliderIsHurtOncePerFiringAndWallsStillEnterTheSet) {
    // A wide target above the item: the three upward lanes of the 3-lane item all cross it.
    eng::Node* wideNode = eng::Node::Create("wide", canvasNode);
    wideNode->SetPosition({540, 1300, 0});
    // The box reaches from x = 240 to 840, which covers the three lanes at 348, 540 and 732.
    wideNode->AddComponent<eng::BoxCollider2D>(eng::Vec2{600, 40});
    auto* wide = wideNode->AddComponent<HurtProbe>();
    eng::Node* wallNode = eng::Node::Create("wall", canvasNode);
    wallNode->SetPosition({100, 960, 0});
    // The wall has a collider but nothing that can be hurt. Bullets still note it among the
    // colliders they have met.
    auto* wall = wallNode->AddComponent<eng::BoxCollider2D>(eng::Vec2{40, 40});
    auto* cross = Take<LevelModeItem_Cross>("LevelModeItem_Cross_3Mul", {540, 960}, propFront);
    for (int firing = 1; firing <= 2; ++firing) {
        SCOPED_TRACE(firing);
        cross->Run();
        Frames(60);
        // Three bullets cross the target but it is hurt once, because the set of colliders already
        // hurt belongs to the whole firing. The second firing hurts it again, so that set has to
        // start empty each time.
        EXPECT_EQ(wide->hurts.size(), static_cast<size_t>(firing));
        EXPECT_TRUE(cross->GetHertedColliders().contains(wall));
        EXPECT_TRUE(cross->GetHertedColliders().contains(wideNode->GetComponent<eng::BoxCollider2D>()));
        FramesUntil([cross] { return !cross->isRun(); }, 200);
        // Takes an item for the next pass, since the last one has gone back to its pool. After the
        // second pass the item is never run, so it is returned below by hand.
        cross = Take<LevelModeItem_Cross>("LevelModeItem_Cross_3Mul", {540, 960}, propFront);
    }
    cross->Recycle();
}

TEST_F(LevelItemTest, CrossBulletsHurtTheMapPropsAndPiecesInTheirLanes) {
    MapPropItemBase* prop = PropWithHp(2);
    ASSERT_NE(prop, nullptr);
    // Held still: a loose prop falls through the bullets' lane.
    prop->node().GetComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Static);
    Plumora_Level* piece = LevelSpawn(3, OnBottom(3, 0));
    // The piece gets time to settle before its position is read, as the lanes are laid through it.
    Frames(20);
    const eng::Vec3 at = prop->node().GetPosition();
    const eng::Vec3 pieceAt = piece->node().GetPosition();
    // Level with the prop and straight above the piece: one lane each.
    auto* cross = Take<LevelModeItem_Cross>("LevelModeItem_Cross", {pieceAt.x, at.y}, propFront);
    cross->Run();
    Frames(100);
    // One hit point of two is gone, so the prop was hurt once. After 100 frames, about 1.67 s, the
    // item is still firing, and the reset has to bring it back.
    EXPECT_EQ(prop->CurrentHp(), 1);
    EXPECT_TRUE(cross->GetHertedColliders().contains(piece->_collider.Get()));
    GameResponse::OnMainGameReset();
    EXPECT_TRUE(leveltest::EveryItemPoolFull());
}

class AllSameTest : public LevelItemTest {
protected:
    // Takes the sweep item and connects it to the records below. Each finished piece is stored
    // with its time, and updates are counted per piece.
    LevelModeItem_AllPMBeSame* Sweep(Plumora_Level* subject) {
        auto* item = Take<LevelModeItem_AllPMBeSame>("LevelModeItem_AllPMBeSame", {0, 0});
        item->SetData(
            cloud, subject,
            [this](Plumora_Level* pm) {
                completed.push_back({pm, eng::Time::time()});
            },
            [this](Plumora_Level* pm, float) { ++updates[pm]; });
        return item;
    }
    // When each line starts (frame times), read from the item's line count.
    std::vector<double> RunAndTimeLines(LevelModeItem_AllPMBeSame* item, double& ended) {
        std::vector<double> starts;
        const double start = eng::Time::time();
        int seen = 0;
        item->Run();
        // The line count is read before each frame, so a line begun by Run itself is timed at 0.
        // The inner loop also records several lines that start in one frame, and the cap of 300
        // frames stops an item that does not end.
        for (int f = 0; f < 300 && item->isRun(); ++f) {
            while (seen < item->linesStarted) {
                starts.push_back(eng::Time::time() - start);
                ++seen;
            }
            Frames(1);
        }
        ended = eng::Time::time() - start;
        return starts;
    }
    std::vector<std::pair<Plumora_Level*, double>> completed;
    std::map<Plumora_Level*, int> updates;
};

TEST_F(AllSameTest, WithNoPlainPieceTheBallSpinsForOnePointTwoSecondsAndNoCallbackRuns) {
    Plumora_Level* subject = LevelSpawn(4, OnBottom(4, 0));
    // The buff means the piece no longer counts as plain, so the box holds nothing to sweep.
    subject->AddBuff(1);
    auto* item = Sweep(subject);
    double ended = 0;
    EXPECT_TRUE(RunAndTimeLines(item, ended).empty());
    // Without lines only the fixed part of 1.2 s is left. The other tests add 0.08 s for each
    // line.
    EXPECT_NEAR(ended, 1.2, 2 * kFrame);
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(leveltest::EveryItemPoolFull());
}

TEST_F(AllSameTest, FivePiecesAreSweptLowestFirstEightyMsApartAndTheItemEndsAtOnePointSix) {
    // Levels out of order along the floor: their centres rise with their size.
    std::vector<Plumora_Level*> pieces;
    for (auto [level, x] : {std::pair{5, -2.2f}, {1, -0.9f}, {3, 0.1f}, {2, 1.2f}, {4, 2.2f}})
        pieces.push_back(LevelSpawn(level, OnBottom(level, x)));
    // The pieces have to come to rest first, because their heights decide the order of the sweep.
    Frames(30);
    // This first sweep is only there to look at the ball, and it is cut short. A second one is run
    // afterwards for the times and the order.
    auto* item = Sweep(pieces[2]);
    auto* ball = item->node().FindChild(LevelModeItem_AllPMBeSame::kBallName);
    double ended = 0;
    item->Run();
    Frames(40);
    EXPECT_TRUE(ball->ActiveSelf());
    const float turned = ball->GetLocalEulerAngles().z;
    Frames(1);
    EXPECT_NE(ball->GetLocalEulerAngles().z, turned);  // it spins
    item->Recycle();
    completed.clear();
    // Pieces that had already started go on after the recycle. They get time to finish, and the
    // records are then cleared so that the second sweep is counted alone.
    Frames(90);
    completed.clear();
    updates.clear();

    item = Sweep(pieces[2]);
    const std::vector<double> lines = RunAndTimeLines(item, ended);
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NEAR(lines[i], 0.08 * static_cast<double>(i), 1.5 * kFrame) << i;
    // Five lines at 0.08 s make 0.4 s, and the fixed 1.2 s brings the end to 1.6 s.
    EXPECT_NEAR(ended, 1.6, 2 * kFrame);
    // The item ends before its last pieces are done, so their callbacks need these extra frames.
    Frames(60);
    std::vector<int> order;
    for (const auto& [pm, t] : completed) order.push_back(pm->cur_level);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    for (Plumora_Level* pm : pieces) {
        EXPECT_GT(updates[pm], 10) << pm->cur_level;
        // A swept piece has to be given back as it was, with its collider on and its scale at 1.
        EXPECT_TRUE(pm->isCollider);
        EXPECT_FLOAT_EQ(pm->node().GetLocalScale().x, 1);
    }
}

TEST_F(AllSameTest, APieceThatGainedABuffBeforeItsTurnIsSkippedWithoutAWait) {
    std::vector<Plumora_Level*> pieces;
    for (auto [level, x] : {std::pair{1, -2.0f}, {2, -0.5f}, {3, 1.0f}, {4, 2.3f}})
        pieces.push_back(LevelSpawn(level, OnBottom(level, x)));
    Frames(30);
    auto* item = Sweep(pieces[0]);
    item->Run();
    // Added after Run but with no frame in between. The third piece's turn comes at about 0.16 s,
    // so the sweep has to check for a buff at each turn and not just at the start.
    pieces[2]->AddBuff(1);  // before the sweep reaches it
    double ended = 0;
    const double start = eng::Time::time();
    FramesUntil([item] { return !item->isRun(); }, 200);
    ended = eng::Time::time() - start;
    EXPECT_EQ(item->linesStarted, 3);
    // Three lines and not four: 3 * 0.08 + 1.2 = 1.44 s. A skipped piece that still took its wait
    // would make it 1.52 s.
    EXPECT_NEAR(ended, 3 * 0.08 + 1.2, 2 * kFrame);
    Frames(60);
    EXPECT_EQ(completed.size(), 3u);
    for (const auto& [pm, t] : completed) EXPECT_NE(pm, pieces[2]);
}

TEST_F(AllSameTest, AResetMidSweepRecyclesTheItemAndItsLinesButStartedPiecesFinish) {
    std::vector<Plumora_Level*> pieces;
    for (auto [level, x] : {std::pair{1, -2.0f}, {2, -0.5f}, {3, 1.0f}})
        pieces.push_back(LevelSpawn(level, OnBottom(level, x)));
    Frames(30);
    auto* item = Sweep(pieces[0]);
    item->Run();
    Frames(45);  // the first line has triggered its piece
    GameResponse::OnMainGameReset();
    EXPECT_TRUE(leveltest::EveryItemPoolFull());
    // The children are checked too, since a line left active would show again the next time the
    // item is taken.
    for (int i = 0; i < item->node().ChildCount(); ++i) EXPECT_FALSE(item->node().GetChild(i)->ActiveSelf());
    Frames(90);
    EXPECT_TRUE(leveltest::EveryItemPoolFull());
    // The reset takes the item away while pieces are in the middle of their change. They have to
    // finish without it, or they would stay without a collider or at a wrong scale.
    for (Plumora_Level* pm : pieces) {
        EXPECT_TRUE(pm->isCollider);
        EXPECT_FLOAT_EQ(pm->node().GetLocalScale().x, 1);
    }
}

class CopterTest : public LevelItemTest {
protected:
    // The landing callback writes through the given pointer, so the list has to outlive the
    // flight. Without a list, landings are simply not recorded.
    LevelModeItem_Copter* Copter(eng::Vec2 at, std::vector<eng::Vec3>* landings = nullptr) {
        auto* copter = Take<LevelModeItem_Copter>("LevelModeItem_Copter", at);
        if (!copter) return nullptr;
        copter->SetData(nullptr, [landings](eng::Vec3 p) {
            if (landings) landings->push_back(p);
        });
        return copter;
    }
};

TEST_F(CopterTest, CoptersReserveTheirTargetsByHealthAndHitOnArrival) {
    MapPropItemBase* two = PropWithHp(2);
    MapPropItemBase* one = PropWithHp(1);
    ASSERT_TRUE(two && one);
    std::vector<eng::Vec3> landings;
    std::vector<LevelModeItem_Copter*> copters;
    for (int i = 0; i < 4; ++i) {
        LevelModeItem_Copter* c = Copter({540, 700}, &landings);
        // The target is reserved inside Run. The next copter therefore sees the place as taken at
        // once, although the first has not arrived.
        c->Run();
        copters.push_back(c);
        EXPECT_LE(static_cast<int>(two->GetAllLock().size()), 2);
        EXPECT_LE(static_cast<int>(one->GetAllLock().size()), 1);
    }
    // Three places in all: the fourth finds every prop fully reserved and goes back silently.
    EXPECT_EQ(two->GetAllLock().size(), 2u);
    EXPECT_EQ(one->GetAllLock().size(), 1u);
    // With 2 + 1 places reserved there is none for the fourth, so it has already stopped when its
    // Run returns.
    EXPECT_FALSE(copters[3]->isRun());
    EXPECT_EQ(CountLogged("飞镖没有飞向目标"), 0);
    // A flight takes one second, so 90 frames are enough for all three copters to arrive and free
    // their reservations.
    Frames(90);
    EXPECT_EQ(landings.size(), 3u);
    EXPECT_EQ(two->CurrentHp(), 0);
    EXPECT_EQ(one->CurrentHp(), 0);
    EXPECT_TRUE(two->GetAllLock().empty());
    EXPECT_TRUE(leveltest::EveryItemPoolFull());
}

TEST_F(CopterTest, ATargetGoneInFlightIsNotHitButTheLandingStillRuns) {
    MapPropItemBase* two = PropWithHp(2);
    // With the other props gone, the copter has just one possible target.
    for (MapPropItemBase* p : Props())
        if (p != two) p->Recycle();
    std::vector<eng::Vec3> landings;
    LevelModeItem_Copter* copter = Copter({540, 700}, &landings);
    // Set to 0 by hand to show that SetData puts the flight time back to 1, so a reused copter
    // does not keep an old value.
    copter->flyTime = 0;
    copter->SetData(nullptr, [&landings](eng::Vec3 p) { landings.push_back(p); });
    EXPECT_FLOAT_EQ(copter->flyTime, 1);
    // The flight is measured in unscaled time, which a changed time scale does not affect.
    const double start = eng::Time::unscaledTime();
    copter->Run();
    Frames(20);
    // The target goes 20 frames into the flight. The copter still flies its full second and
    // reports its landing, but no hit point is lost and the reservation is released.
    two->node().SetActive(false);
    FramesUntil([copter] { return !copter->isRun(); }, 120);
    EXPECT_NEAR(eng::Time::unscaledTime() - start, 1.0, 2 * kFrame);
    EXPECT_EQ(landings.size(), 1u);
    two->node().SetActive(true);
    EXPECT_EQ(two->CurrentHp(), 2);
    EXPECT_TRUE(two->GetAllLock().empty());
}

TEST_F(CopterTest, TwoCarriedPiecesArePulledFifteenPercentOfTheWayToTheirCircleEachFrame) {
    auto* copter = Take<LevelModeItem_Copter>("LevelModeItem_Copter", {540, 700});
    eng::Node* a = eng::Node::Create("a", canvasNode);
    eng::Node* b = eng::Node::Create("b", canvasNode);
    // Each carried piece is hung under its own holder, and the holder starts at the given world
    // point, so the piece does not jump to the copter.
    copter->SetData(a, {300, 600, 0}, b, {800, 650, 0}, nullptr);
    eng::Node* holderA = copter->node().FindChild("skinLoader_LevelA_Parent");
    eng::Node* holderB = copter->node().FindChild("skinLoader_LevelB_Parent");
    EXPECT_EQ(a->GetParent(), holderA);
    EXPECT_NEAR(holderA->GetPosition().x, 300, 1e-3f);
    Frames(1);
    // One frame's share of a full turn, with 3.14 as the value of pi. At a flight time of 1 s that
    // is about 0.105 radians. The two targets lie on opposite sides of the copter, so the sine is
    // added for one and subtracted for the other.
    const float angle = static_cast<float>(kFrame) / copter->flyTime * 3.14f * 2;
    const float targetA = 540 + std::sin(angle) * copter->roundR;
    const float targetB = 540 - std::sin(angle) * copter->roundR;
    EXPECT_NEAR(holderA->GetPosition().x, targetA + (300 - targetA) * 0.85f, 0.05f);
    // After one frame 85 percent of the distance is left. In height that means 700 - 100 * 0.85 =
    // 615, so the piece has moved 15 of its 100 units.
    EXPECT_NEAR(holderA->GetPosition().y, 700 + (600 - 700) * 0.85f, 0.05f);
    EXPECT_NEAR(holderB->GetPosition().x, targetB + (800 - targetB) * 0.85f, 0.05f);
    copter->Recycle();
}

// A reset in flight (and a copter without a target) returns its carried pieces to the dropper's pool; the
// landing never runs and the old target is not hit.
TEST_F(CopterTest, ARecycledCopterReturnsItsCarriedPiecesAndNeverLands) {
    MapPropItemBase* two = PropWithHp(2);
    // The reset case has to come first, because the case without a target recycles all the props.
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "reset in flight" : "no target");
        if (!reset)
            for (MapPropItemBase* p : Props()) p->Recycle();
        Plumora_Level* carried = LevelSpawn(2, {0, 0});
        carried->SetOnlyShow(true);
        // The generation changes when the piece goes back to its pool. The node itself may be
        // reused, so this number is what shows the return.
        const std::uint32_t use = carried->Generation();
        std::vector<eng::Vec3> landings;
        auto* copter = Take<LevelModeItem_Copter>("LevelModeItem_Copter", {540, 700});
        copter->SetData(carried->GetNode(), [&landings](eng::Vec3 p) { landings.push_back(p); });
        copter->Run();
        if (reset) {
            Frames(20);
            EXPECT_EQ(carried->Generation(), use);
            GameResponse::OnMainGameReset();
        }
        EXPECT_TRUE(leveltest::EveryItemPoolFull());
        EXPECT_NE(carried->Generation(), use);  // back in the dropper's pool
        // Runs well past the one second of flight, so a landing that was still pending would show
        // up in the list.
        Frames(90);
        EXPECT_TRUE(landings.empty());
        if (reset) {
            EXPECT_EQ(two->CurrentHp(), 2);
            EXPECT_TRUE(two->GetAllLock().empty());
        }
    }
    // Logged once over both passes, by the copter that carried a piece and found no target. The
    // reset in flight adds no line.
    EXPECT_EQ(CountLogged("飞镖没有飞向目标"), 1);
}

}  // namespace
