/*
 * Exercises the object pools: component pools that stack their idle copies, node and class pools
 * that queue them, the managers that find a pool by name, and the pools for plain objects and
 * lists. PoolTest supplies a headless scene with one template piece under a parent node, and
 * PoolManagerTest adds a registered box template to it. The recurring questions are which object
 * comes out next, whether a second return is refused, where a maximum bites and whether a node is
 * active. Destroyed nodes leave the scene when a frame passes, so such tests call Frames before
 * they count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CSObjectPool.h"
#include "app/ClassPool.h"
#include "app/ClassPoolManager.h"
#include "app/GObjPool.h"
#include "app/GObjPool_WithPopList.h"
#include "app/IObjInit.h"
#include "app/IPoolObject.h"
#include "app/ListPool.h"
#include "app/ObjPoolManager.h"
#include "app/ObjectPool.h"
#include "app/ObjectPoolT.h"
#include "app/PMPoolManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/testing/Headless.h"
#include "support/LogCapture.h"

namespace {

using testsupport::LogCapture;

using eng::Node;
using eng::Vec3;
using eng::testing::Frames;

// Cloning uses the copy constructor, which leaves both counters at their initial zero. A defaulted
// one would carry the template's counts over, and a check for exactly 1 would no longer prove one
// call per copy.
class Piece : public eng::Component, public IObjInit {
    ENG_COMPONENT(Piece)
public:
    Piece() = default;
    Piece(const Piece& other) : eng::Component(other) {}  // counters start afresh on every clone
    int inits = 0;
    int awakes = 0;
    void Init() override { ++inits; }
    void Awake() override { ++awakes; }
};

// Counts the pool's reset hooks.
class PiecePool : public GObjPool_WithPopList<Piece> {
public:
    using GObjPool_WithPopList<Piece>::GObjPool_WithPopList;
    int gets = 0, recycles = 0;

protected:
    void Expand_Get(Piece*) override { ++gets; }
    void Expand_RecycleObj(Piece*) override { ++recycles; }
};

class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        parent = Node::Create("box");
        Node* t = Node::Create("Piece", parent);
        templatePiece = t->AddComponent<Piece>();
    }
    // As a member it is set up before the constructor's body creates nodes, and it outlives the
    // pools, which are locals of the tests.
    eng::testing::HeadlessScene headless;
    Node* parent = nullptr;
    Piece* templatePiece = nullptr;
};

TEST_F(PoolTest, GObjPoolMakesItsCopiesFromAHiddenPrototype) {
    GObjPool<Piece> pool(parent, templatePiece, 2);
    Piece* proto = pool.GetPrototype();
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(proto->GetNode()->GetName(), "Piece(Clone)prototype");
    EXPECT_FALSE(proto->GetNode()->ActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_EQ(parent->ChildCount(), 4);  // template, prototype, two copies
    // Child 0 is the template and child 1 the prototype, so the pool's two copies are children 2
    // and 3.
    for (int i = 2; i < 4; ++i) {
        Piece* copy = parent->GetChild(i)->GetComponent<Piece>();
        EXPECT_FALSE(copy->GetNode()->ActiveSelf());
        EXPECT_EQ(copy->inits, 1) << "IObjInit once per new copy";
        EXPECT_EQ(copy->awakes, 1) << "first copies are cloned from the still active prototype";
    }
    Piece* a = pool.GetObj();
    Piece* b = pool.GetObj();
    Piece* c = pool.GetObj();  // the stack is empty: a new clone
    EXPECT_TRUE(c->GetNode()->ActiveSelf());
    EXPECT_EQ(c->inits, 1);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    // The three pieces are still out, so the idle count was 0 before this call and must stay
    // there.
    pool.RecycleObj(proto);
    EXPECT_EQ(pool.IdleCount(), 0) << "the prototype is never recycled";
}

TEST_F(PoolTest, GObjPoolReusesTheLastRecycledFirst) {
    GObjPool<Piece> pool(parent, templatePiece, 0);
    Piece* a = pool.GetObj();
    Piece* b = pool.GetObj();
    Node* elsewhere = Node::Create("elsewhere");
    elsewhere->SetPosition({5, 5, 0});
    a->GetNode()->SetParent(elsewhere, false);
    a->GetNode()->SetLocalPosition({1, 2, 0});
    pool.RecycleObj(a);
    EXPECT_EQ(a->GetNode()->GetParent(), parent);
    // The holder stands at (5, 5) and the piece at (1, 2) inside it, which makes (6, 7) in the
    // world. Going back under parent must not move it.
    EXPECT_EQ(a->GetNode()->GetPosition(), (Vec3{6, 7, 0})) << "world position kept";
    EXPECT_FALSE(a->GetNode()->ActiveSelf());
    pool.RecycleObj(b);
    // Were this accepted, b would lie on the stack twice and two callers would later receive the
    // same piece.
    pool.RecycleObj(b);
    EXPECT_EQ(pool.IdleCount(), 2) << "a second recycle is ignored";
    EXPECT_EQ(pool.GetObj(), b);
    EXPECT_EQ(pool.GetObj(), a);
    EXPECT_TRUE(a->GetNode()->ActiveSelf());
}

TEST_F(PoolTest, WithPopListTracksHandedOutObjectsAndRecyclesThemLastFirst) {
    PiecePool pool(parent, templatePiece, 1);
    Piece* a = pool.GetObj();
    Piece* b = pool.GetObj();
    Piece* c = pool.GetObj();
    ASSERT_EQ(pool.poplist.size(), 3u);
    EXPECT_EQ(pool.poplist[0], a);
    EXPECT_EQ(pool.poplist[2], c);
    EXPECT_EQ(pool.gets, 3);
    // b leaves from the middle of the list, so poplist must drop that entry and keep a and c in
    // their order.
    pool.RecycleObj(b);
    EXPECT_EQ(pool.poplist.size(), 2u);
    EXPECT_EQ(pool.recycles, 1);
    pool.RecycleOutlist();  // c, then a
    EXPECT_TRUE(pool.poplist.empty());
    // From bottom to top the stack now holds b, c, a, so the pieces come out in the reverse of
    // that order.
    EXPECT_EQ(pool.GetObj(), a);
    EXPECT_EQ(pool.GetObj(), c);
    EXPECT_EQ(pool.GetObj(), b);
}

TEST_F(PoolTest, AdoptedTemplateIsPreparedAndPooled) {
    // Here the template itself joins the pool: it gets its Init, is hidden and becomes the first
    // object handed out. The other constructor leaves the template alone and clones a prototype
    // from it.
    PiecePool pool(parent, templatePiece, true, 0);
    EXPECT_EQ(templatePiece->inits, 1);
    EXPECT_FALSE(templatePiece->GetNode()->ActiveSelf());
    EXPECT_EQ(pool.GetObj(), templatePiece);
}

TEST_F(PoolTest, CleanPoolKeepsOnlyTheFirstChild) {
    // A node of its own, because CleanPool works on the children of the pool's parent. Under
    // holder the first child is the prototype; under the fixture's parent it would be the
    // template.
    Node* holder = Node::Create("holder");
    GObjPool<Piece> pool(holder, templatePiece, 3);
    pool.GetObj();
    // The piece handed out just before is still a child of holder, so it is destroyed along with
    // the idle ones.
    pool.CleanPool();
    Frames(1);
    EXPECT_EQ(holder->ChildCount(), 1);
    EXPECT_EQ(pool.IdleCount(), 0);
    EXPECT_NE(pool.GetObj(), nullptr) << "the prototype still makes copies";
}

TEST_F(PoolTest, ObjectPoolIsAQueueWithItsOwnRules) {
    Node* idle = Node::Create("idle");
    ObjectPool pool(templatePiece->GetNode(), 1, false, idle, 2);
    Node* a = pool.Pop();
    Node* b = pool.Pop();
    EXPECT_EQ(pool.Pop(), nullptr) << "maximum 2, both in use";
    // a goes back before b. A queue then gives a first, where a stack would give b.
    EXPECT_TRUE(pool.Push(a));
    EXPECT_FALSE(pool.Push(a)) << "a second push is refused";
    EXPECT_FALSE(pool.Push(parent)) << "not from this pool";
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetParent(), idle);
    EXPECT_TRUE(pool.Push(b));
    EXPECT_EQ(pool.Pop(), a) << "the copy idle longest comes out first";
    EXPECT_EQ(pool.Pop(), b);

    int before = 0;
    // Both copies are out again at this point, so the callback runs twice and both end up idle.
    pool.PushAll([&](Node*) { ++before; });
    EXPECT_EQ(before, 2);
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_EQ(pool.Count(), 2);
}

TEST_F(PoolTest, CopiesBuiltAheadWaitOutsideTheSceneUnderTheirBoundUntilAPoolNeedsThem) {
    PiecePool pieces(parent, templatePiece, 0);
    // The request is cut down to kMostAhead, the bound on copies waiting outside the scene.
    pieces.MakeAhead(1000);
    EXPECT_EQ(pieces.AheadCount(), PiecePool::kMostAhead);
    EXPECT_EQ(parent->ChildCount(), 2) << "only the template and the prototype are in the scene";
    // The probe takes the newest number after the copies were built. If a then gets the number
    // right after it, numbers are given on entering the scene and not on building.
    const int before = Node::Create("probe")->GetInstanceID();
    Piece* a = pieces.GetObj();
    EXPECT_EQ(pieces.AheadCount(), PiecePool::kMostAhead - 1);
    EXPECT_EQ(a->GetNode()->GetParent(), parent);
    EXPECT_EQ(a->GetNode()->GetInstanceID(), before + 1) << "numbered when placed";
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(a->awakes, 1);
    // The argument is a level to reach, not a number to add: with more than one copy waiting,
    // nothing is built and nothing is dropped.
    pieces.MakeAhead(1);
    EXPECT_EQ(pieces.AheadCount(), PiecePool::kMostAhead - 1) << "more than asked for stay";

    Node* idle = Node::Create("idle");
    ObjectPool capped(templatePiece->GetNode(), 1, false, idle, 5);
    capped.Pop();
    capped.Pop();
    // Two of at most 5 copies are in use, so 5 - 2 = 3 may wait, although 10 were asked for. The
    // next Pop uses one of them, leaving 2.
    capped.MakeAhead(10);
    EXPECT_EQ(capped.AheadCount(), 3) << "never past the pool's maximum";
    EXPECT_EQ(idle->ChildCount(), 2);
    Node* third = capped.Pop();
    EXPECT_EQ(capped.AheadCount(), 2);
    EXPECT_EQ(third->GetName(), "Piece(Clone)");
    EXPECT_EQ(third->GetParent(), idle);
    EXPECT_TRUE(third->ActiveSelf());
    capped.Clear(false);
    EXPECT_EQ(capped.AheadCount(), 0);

    // A maximum of 0 means no limit, so kMostAhead is the only bound left.
    ObjectPool open(templatePiece->GetNode(), 1, false, idle, 0);
    open.MakeAhead(1000);
    EXPECT_EQ(open.AheadCount(), ObjectPool::kMostAhead);
}

Node* BuildBox(Node* parent) {
    Node* box = Node::Create("Box", parent);
    // The pool replaces this position when it hands out a box, as the check against kParkPosition
    // shows.
    box->SetLocalPosition({3, 4, 0});
    return box;
}

class PoolManagerTest : public PoolTest {
protected:
    PoolManagerTest() { eng::TemplateRegistry::RegisterTemplate("SceneObject/Test/Box", &BuildBox); }
    // The registry is shared by the whole program, so the path is taken out again. This runs
    // before the base class tears down the scene.
    ~PoolManagerTest() override { eng::TemplateRegistry::Instance().Unregister("SceneObject/Test/Box"); }
};

TEST_F(PoolManagerTest, PMPoolManagerParksActiveCopiesAndFindsPoolsByCloneName) {
    PMPoolManager* pm = PMPoolManager::Instance();
    EXPECT_EQ(pm->GetNode()->GetName(), "[PMPoolManager]");
    Node* holder = Node::Find("[PM_ObjPools]");
    ASSERT_NE(holder, nullptr);

    // The last part of the path names things: "SceneObject/Test/Box" gives the holder pool_Box and
    // copies called Box(Clone).
    Node* a = pm->TakeOut("SceneObject/Test/Box");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName(), "Box(Clone)");
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->GetPosition(), ObjectPool::kParkPosition) << "active at the park position until moved";
    ASSERT_NE(a->GetParent(), nullptr);
    EXPECT_EQ(a->GetParent()->GetName(), "pool_Box");
    EXPECT_EQ(a->GetParent()->GetParent(), holder);

    Node* b = pm->TakeOut("SceneObject/Test/Box");
    Node* stage = Node::Create("stage");
    a->SetParent(stage);
    a->SetLocalPosition({1, 1, 0});
    // No pool name is passed, so the manager works it out from the copy's name, Box(Clone). A
    // caller that renames a copy must pass the name itself.
    EXPECT_TRUE(pm->PutBack(a));
    EXPECT_TRUE(a->ActiveSelf()) << "keep-active: parked, not hidden";
    EXPECT_EQ(a->GetPosition(), ObjectPool::kParkPosition);
    EXPECT_FALSE(pm->PutBack(a)) << "already back";
    EXPECT_TRUE(pm->PutBack(b));
    EXPECT_EQ(pm->TakeOut("SceneObject/Test/Box"), a);

    // The name has the form of a pooled copy, but there is no pool called Stranger, so the return
    // is refused and the node is not moved.
    Node* stranger = Node::Create("Stranger(Clone)", stage);
    EXPECT_FALSE(pm->PutBack(stranger));
    EXPECT_EQ(stranger->GetParent(), stage) << "an object of no pool stays where it is";
    EXPECT_FALSE(pm->PutBack(nullptr));
    EXPECT_TRUE(pm->PutBack(a, "Box")) << "an explicit pool name";
}

TEST_F(PoolManagerTest, ObjPoolManagerHidesIdleCopiesAndActivatesOnTake) {
    ObjPoolManager* om = ObjPoolManager::Instance();
    ASSERT_NE(Node::Find("[ObjPools]"), nullptr);
    // The pool is filed under the node's name, Flash, so later calls with the same node or that
    // name reach the same pool.
    Node* boxTemplate = Node::Create("Flash");
    om->PreInitPool(boxTemplate, 2);
    ObjectPool* pool = om->GetPool("Flash");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->IdleCount(), 2);
    om->PreInitPool(boxTemplate, 5);
    EXPECT_EQ(pool->IdleCount(), 2) << "an existing pool is left alone";
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(pool->IdleParent()->GetChild(i)->ActiveSelf());
    Node* f = om->TakeOut(boxTemplate);
    EXPECT_TRUE(f->ActiveSelf());
    EXPECT_TRUE(om->PutBack(f));
    EXPECT_FALSE(f->ActiveSelf());
}

TEST_F(PoolManagerTest, MissingTemplatesGiveNone) {
    LogCapture log;
    PMPoolManager* pm = PMPoolManager::Instance();
    // The cast picks the overload that takes a template node; a bare nullptr would not say whether
    // a node or a path is meant.
    EXPECT_EQ(pm->TakeOut(static_cast<Node*>(nullptr)), nullptr);
    EXPECT_EQ(pm->TakeOut("SceneObject/Test/Nothing"), nullptr);
    EXPECT_EQ(pm->CreateNewPool(nullptr, true, true, 1), nullptr);
    EXPECT_TRUE(log.Has("ObjPoolManager : CreateNewPool() : template is null!"));
    EXPECT_EQ(pm->GetPool(""), nullptr);
}

TEST_F(PoolManagerTest, APoolWhoseHolderWasDestroyedIsForgotten) {
    PMPoolManager* pm = PMPoolManager::Instance();
    // The template is not a child of the pool's holder, so it survives the destruction below and
    // can serve for a new pool.
    Node* t = Node::Create("Gem");
    pm->PreInitPool(t, 1);
    // Destruction takes effect with the next frame, so the lookup is checked after Frames(1).
    Node::Destroy(pm->GetPool("Gem")->IdleParent());
    Frames(1);
    EXPECT_EQ(pm->GetPool("Gem"), nullptr);
    EXPECT_NE(pm->TakeOut(t), nullptr) << "a fresh pool is made";
}

class Cell : public eng::Component, public IPoolObject {
    ENG_COMPONENT(Cell)
public:
    Cell() = default;
    std::vector<std::string> trace;
    PoolContext ctx;
    // Notes whether the node is active at the moment of the call, which lets the trace prove the
    // order of OnSpawn and activation.
    void OnSpawn() override { trace.push_back(GetNode()->ActiveSelf() ? "spawn-active" : "spawn-inactive"); }
    void OnUnspawn() override { trace.push_back("unspawn"); }
    int PreInitCountInPool() override { return 1; }
    int IncreaseCountInPool() override { return 1; }
    int MaxCountInPool() override { return 0; }
    eng::Node* AttachedSceneObject() override { return GetNode(); }
    PoolContext& poolContext() override { return ctx; }
};

TEST_F(PoolTest, TypedPoolSpawnsBeforeActivationAndResetsOnPush) {
    Node* t = Node::Create("Cell");
    t->SetLocalScale(2);
    t->AddComponent<Cell>();
    Node* idle = Node::Create("idle");
    ObjectPoolT<Cell> pool(t, 1, idle, 0);
    Cell* c = pool.Pop();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->GetNode()->ActiveSelf());
    c->GetNode()->SetParent(parent);
    c->GetNode()->SetPosition({9, 9, 0});
    // Differs from the template's scale of 2, so the (2, 2, 2) found after the push shows that the
    // pool restored it.
    c->GetNode()->SetLocalScale(5);
    EXPECT_TRUE(pool.Push(c));
    EXPECT_FALSE(pool.Push(c));
    // One "unspawn" for two pushes: the refused second push must not call the hook.
    EXPECT_EQ(c->trace, (std::vector<std::string>{"spawn-inactive", "unspawn"}));
    EXPECT_FALSE(c->GetNode()->ActiveSelf());
    EXPECT_EQ(c->GetNode()->GetParent(), idle);
    EXPECT_EQ(c->GetNode()->GetLocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(pool.Pop(), c);
}

struct Message {
    // ClassPoolManager shows this text as its templateName.
    static constexpr const char* kName = "Message";
    int code = 0;
};

TEST(ClassPoolTest, QueueOrderAndOnlyHandedOutObjectsComeBack) {
    ClassPool<Message> pool(1, 2);
    Message* a = pool.Pop();
    Message* b = pool.Pop();
    EXPECT_EQ(pool.Pop(), nullptr) << "maximum reached";
    // Lives on the test's stack. Accepting it would let the pool hand out a pointer to an object
    // that is gone after the test.
    Message stranger;
    EXPECT_FALSE(pool.Push(&stranger));
    EXPECT_TRUE(pool.Push(a));
    EXPECT_FALSE(pool.Push(a));
    EXPECT_TRUE(pool.Push(b));
    // Written while the object is idle in the pool, so the 5 has to survive Pop.
    a->code = 5;
    EXPECT_EQ(pool.Pop(), a);
    EXPECT_EQ(a->code, 5) << "nothing is reset";

    ClassPoolManager<Message> manager;
    // a belongs to the pool above, and the manager has not made one yet, so it can only refuse.
    EXPECT_FALSE(manager.PutBack(a)) << "no pool yet";
    manager.PreInitPool(3);
    EXPECT_EQ(manager.templateName, "Message");
    EXPECT_EQ(manager.GetPool()->Count(), 3);
    Message* m = manager.TakeOut();
    EXPECT_TRUE(manager.PutBack(m));
    EXPECT_FALSE(manager.PutBack(m));
}

TEST(CSObjectPoolTest, AnObjectAlreadyInThePoolIsRefusedWhereverItIs) {
    LogCapture log;
    int pops = 0, pushes = 0;
    CSObjectPool<Message> pool([&](Message*) { ++pops; }, [&](Message*) { ++pushes; });
    Message* x = pool.Pop();
    Message* y = pool.Pop();
    EXPECT_EQ(pops, 2);
    pool.Push(x);
    // Two positions are tried, first with x on top of the stack and later with x below y, because
    // a look at the top alone would miss the second.
    pool.Push(x);  // on top
    EXPECT_EQ(log.Count("CSObjectPool error. Trying to push object that is already in the pool, obj = "), 1);
    pool.Push(y);
    pool.Push(x);  // under y
    EXPECT_EQ(log.Count("already in the pool"), 2);
    // Two pushes were accepted and two refused; the push hook runs for the accepted ones only.
    EXPECT_EQ(pushes, 2);
    EXPECT_EQ(pool.CountInactive(), 2);
    Message* first = pool.Pop();
    Message* second = pool.Pop();
    EXPECT_EQ(first, y);
    EXPECT_EQ(second, x);
    // The stack held just y and x, so a third Pop has to supply another object.
    EXPECT_NE(pool.Pop(), x) << "x went to one borrower only";
    pool.Push(nullptr);
    EXPECT_EQ(pushes, 2);
}

TEST(ListPoolTest, GivesBackTheSameListEmptyAndNeverTwice) {
    LogCapture log;
    // The pool is reached through static calls and shared by users of the same element type, so
    // the test hands its lists back at the end.
    std::vector<int>* list = ListPool<int>::Pop();
    list->assign({1, 2, 3});
    ListPool<int>::Push(list);
    std::vector<int>* again = ListPool<int>::Pop();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());

    std::vector<int>* other = ListPool<int>::Pop();
    ListPool<int>::Push(again);
    ListPool<int>::Push(other);
    ListPool<int>::Push(again);  // a second return, not on top
    EXPECT_TRUE(log.Has("already in the pool"));
    // The idle lists are again and other. Had the repeated return been accepted, again would come
    // out twice and two of these three pointers would match.
    std::vector<int>* p1 = ListPool<int>::Pop();
    std::vector<int>* p2 = ListPool<int>::Pop();
    std::vector<int>* p3 = ListPool<int>::Pop();
    EXPECT_NE(p1, p2);
    EXPECT_NE(p2, p3);
    EXPECT_NE(p1, p3);
    for (auto* l : {p1, p2, p3}) ListPool<int>::Push(l);
}

}  // namespace
