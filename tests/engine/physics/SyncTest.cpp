#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class SyncTest : public PhysicsTest {
protected:
    void SetUp() override { World().SetGravity({0, 0}); }
};

TEST_F(SyncTest, MovingTheNodeTeleportsTheBodyBeforeTheNextStep) {
    Node* wall = Node::Create("wall");
    auto* rb = wall->AddComponent<eng::Rigidbody2D>();
    rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
    wall->AddComponent<eng::BoxCollider2D>(Vec2{100, 100});
    Steps(1);
    wall->SetPosition({300, 200});
    wall->SetRotationZ(30);
    Steps(1);
    EXPECT_NEAR(rb->GetPosition().x, 300, 1e-3);
    EXPECT_NEAR(rb->GetPosition().y, 200, 1e-3);
    EXPECT_NEAR(rb->GetRotation(), 30, 1e-3);
    EXPECT_EQ(World().OverlapPoint({300, 200}), wall->GetComponent<eng::Collider2D>());
}

TEST_F(SyncTest, TeleportKeepsVelocityAndNodesFollowTheirBodies) {
    Node* ball = Ball("ball", {0, 0}, 30);
    Body(ball)->SetVelocity({1, 0});  // 1 world unit = 192 canvas units per second
    Body(ball)->SetAngularDrag(0);
    Body(ball)->SetAngularVelocity(90);
    Steps(50);
    EXPECT_NEAR(ball->GetPosition().x, 192, 0.5);
    EXPECT_NEAR(ball->GetRotationZ(), 90, 0.5);
    ball->SetPosition({-500, 10});
    Steps(50);
    EXPECT_NEAR(ball->GetPosition().x, -308, 0.5);
    EXPECT_NEAR(ball->GetPosition().y, 10, 1e-3);
}

TEST_F(SyncTest, BodyRidesItsMovingParentAndReparentingKeepsItsPose) {
    Node* dropper = Node::Create("generatePoint");
    Node* piece = Ball("piece", {0, 0}, 30, dropper);
    Steps(1);
    for (int i = 1; i <= 10; ++i) {
        dropper->SetPosition({10.0f * i, 0});
        Steps(1);
        EXPECT_NEAR(Body(piece)->GetPosition().x, 10.0f * i, 1e-3);
    }
    Node* box = Node::Create("box");
    box->SetPosition({-40, 25});
    piece->SetParent(box, true);
    Steps(1);
    EXPECT_NEAR(Body(piece)->GetPosition().x, 100, 1e-3);
    EXPECT_NEAR(piece->GetLocalPosition().x, 140, 1e-3);
}

// A moving piece's node is written from its body each step: its depth under a parent placed in depth stays
// its own, and its world pose matches the body's, also after its parent moved before a step.
TEST_F(SyncTest, AMovingBodyWritesItsPoseBackAndKeepsItsDepth) {
    Node* box = Node::Create("box");
    box->SetLocalPosition({50, 20, 7.5f});
    box->SetLocalRotationZ(10);
    Node* piece = Ball("piece", {60, 400}, 30, box);
    piece->SetLocalPosition({piece->GetLocalPosition().x, piece->GetLocalPosition().y, -2.25f});
    Body(piece)->SetVelocity({0.5f, -1});
    Body(piece)->SetAngularVelocity(45);
    for (int i = 0; i < 30; ++i) {
        if (i == 15) box->SetLocalPosition({80, 20, 7.5f});
        Steps(1);
        ASSERT_EQ(piece->GetLocalPosition().z, -2.25f) << "step " << i;
        EXPECT_NEAR(piece->GetPosition().z, 5.25f, 1e-6) << "step " << i;
        EXPECT_NEAR(piece->GetPosition().x, Body(piece)->GetPosition().x, 1e-2) << "step " << i;
        EXPECT_NEAR(piece->GetPosition().y, Body(piece)->GetPosition().y, 1e-2) << "step " << i;
        EXPECT_NEAR(piece->GetRotationZ(), Body(piece)->GetRotation(), 1e-2) << "step " << i;
    }
    EXPECT_LT(piece->GetPosition().y, 300) << "it moved";
}

// A waiting piece: its body follows the dropper with the collider off; the collider switched on after a
// last move (no step between) must sit on the body, not where the body was at the last step.
TEST_F(SyncTest, AColliderSwitchedOnAfterAMoveIsCentredOnItsBody) {
    Node* dropper = Node::Create("generatePoint");
    Node* piece = Ball("piece", {0, 0}, 30, dropper);
    auto* circle = piece->GetComponent<eng::CircleCollider2D>();
    circle->SetEnabled(false);
    Steps(1);
    for (Vec2 move : {Vec2{120, 0}, Vec2{-80, 40}}) {
        SCOPED_TRACE(move.x);
        dropper->SetPosition(dropper->GetPosition().xy() + move);
        circle->SetEnabled(true);
        Steps(1);
        const eng::Rect bounds = circle->GetBounds();
        EXPECT_NEAR(bounds.x + bounds.width / 2, piece->GetPosition().x, 0.5);
        EXPECT_NEAR(bounds.y + bounds.height / 2, piece->GetPosition().y, 0.5);
        EXPECT_EQ(World().OverlapPoint(piece->GetPosition().xy()), circle);
        circle->SetEnabled(false);
        Steps(1);
    }
}

TEST_F(SyncTest, ScriptModeStandsStillUntilSimulateAndEachSimulateDeliversItsOwnBatch) {
    Node* boxNode = Node::Create("box");
    auto& world = boxNode->AddComponent<eng::PhysicsWorld2D>()->World();
    world.SetSimulationMode(eng::SimulationMode2D::Script);
    world.SetGravity({0, -9.81f});
    Node* a = Ball("a", {0, 0}, 50, boxNode);
    Node* b = Ball("b", {99, 0}, 50, boxNode);
    ProbeOn(a);
    ProbeOn(b);
    Steps(30);
    EXPECT_EQ(world.StepCount(), 0u);
    EXPECT_EQ(a->GetPosition().y, 0);
    EXPECT_TRUE(trace.empty());

    EXPECT_FALSE(World().Simulate(0.02f)) << "the default world steps automatically";
    EXPECT_FALSE(world.Simulate(0));
    EXPECT_TRUE(world.Simulate(0.02f));
    EXPECT_EQ(trace.size(), 2u) << "delivered inside Simulate";
    EXPECT_LT(a->GetPosition().y, 0);
    EXPECT_EQ(world.StepCount(), 1u);

    world.SetSimulationMode(eng::SimulationMode2D::FixedUpdate);
    Steps(3);
    EXPECT_EQ(world.StepCount(), 4u);
}

TEST_F(SyncTest, WorldsAreIsolatedAndReparentingMovesABodyAcross) {
    Node* boxA = Node::Create("boxA");
    auto& worldA = boxA->AddComponent<eng::PhysicsWorld2D>()->World();
    Node* boxB = Node::Create("boxB");
    auto& worldB = boxB->AddComponent<eng::PhysicsWorld2D>()->World();
    Node* a = Ball("a", {0, 0}, 50, boxA);
    Node* b = Ball("b", {0, 0}, 50, boxB);  // same place, other world
    Node* c = Ball("c", {500, 0}, 50);
    ProbeOn(a);
    ProbeOn(b);
    Steps(5);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(a->GetPosition().x, 0);
    EXPECT_EQ(Body(a)->GetWorld(), &worldA);
    EXPECT_EQ(Body(b)->GetWorld(), &worldB);
    EXPECT_EQ(Body(c)->GetWorld(), &World());
    EXPECT_EQ(worldA.BodyCount(), 1);

    b->SetParent(boxA, true);
    Steps(2);  // leaves B at B's next step, which may come after A's
    EXPECT_EQ(Body(b)->GetWorld(), &worldA);
    EXPECT_EQ(worldB.BodyCount(), 0);
    EXPECT_EQ(trace.size(), 2u);  // now they overlap in one world

    boxA->GetComponent<eng::PhysicsWorld2D>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(Body(a)->GetWorld(), &World()) << "falls back to the next world up";
}

// A body's world is looked up again only when something on the way down to it changed; a move anywhere
// above it must still carry it into the world now above it, and a plain move must keep it where it is.
TEST_F(SyncTest, ABodyJoinsTheWorldAboveItWhicheverNodeOnTheWayDownMoves) {
    enum class Moved { Ball, Holder, HolderOfHolder, BallOnly };
    struct Case {
        const char* name;
        Moved moved;
        bool intoA;
    };
    const Case cases[] = {
        {"the ball itself goes under A", Moved::Ball, true},
        {"its holder goes under A", Moved::Holder, true},
        {"the holder's holder goes under A", Moved::HolderOfHolder, true},
        {"the ball only moves", Moved::BallOnly, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Node* boxA = Node::Create("boxA");
        auto& worldA = boxA->AddComponent<eng::PhysicsWorld2D>()->World();
        Node* outer = Node::Create("outer");
        Node* holder = Node::Create("holder", outer);
        Node* ball = Ball("ball", {0, 0}, 50, holder);
        Ball("other", {300, 0}, 50, boxA);  // where the ball ends up: they touch only in A
        ProbeOn(ball);
        Steps(3);
        ball->SetPosition({10, 0});  // a move before: its world was looked up and kept
        Steps(1);
        ASSERT_EQ(Body(ball)->GetWorld(), &World());
        switch (k.moved) {
            case Moved::Ball:
                ball->SetParent(boxA, true);
                break;
            case Moved::Holder:
                holder->SetParent(boxA, true);
                break;
            case Moved::HolderOfHolder:
                outer->SetParent(boxA, true);
                break;
            case Moved::BallOnly:
                break;
        }
        ball->SetPosition({300, 40});
        trace.clear();
        Steps(2);
        EXPECT_EQ(Body(ball)->GetWorld(), k.intoA ? &worldA : &World());
        EXPECT_EQ(worldA.BodyCount(), k.intoA ? 2 : 1);
        EXPECT_EQ(!trace.empty(), k.intoA) << "touches the ball of A only there";
        EXPECT_NEAR(ball->GetPosition().x, 300, 1) << "placed where its node is, in either world";
        for (Node* n : {boxA, outer}) Node::Destroy(n);
        Steps(1);
    }
}

}  // namespace
}  // namespace physics_test
