#include "PhysicsFixture.h"

#include <cmath>
#include <functional>
#include <memory>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "support/LogCapture.h"

namespace physics_test {
namespace {

class BodyTest : public PhysicsTest {
protected:
    void SetUp() override { World().SetGravity({0, 0}); }
};

TEST_F(BodyTest, MassIsSetDirectlyWithHalfMRSquaredInertia) {
    Node* ball = Ball("ball", {0, 0}, 96);  // 0.5 world units
    auto* rb = Body(ball);
    rb->SetMass(4);
    Steps(1);
    EXPECT_FLOAT_EQ(rb->GetMass(), 4);
    EXPECT_NEAR(rb->GetInertia(), 0.5f * 4 * 0.25f, 1e-5);
    ball->SetLocalScale(2.0f);  // radius 1 world unit
    Steps(1);
    EXPECT_NEAR(rb->GetInertia(), 0.5f * 4 * 1.0f, 1e-4);
    rb->SetMass(8);
    EXPECT_NEAR(rb->GetInertia(), 0.5f * 8 * 1.0f, 1e-4);
}

TEST_F(BodyTest, ForcesAndImpulsesChangeVelocityByTheirMode) {
    struct Case {
        eng::ForceMode2D mode;
        float expectedVx;  // after one 0.02 s step, mass 2, push 10
    };
    for (Case c : {Case{eng::ForceMode2D::Impulse, 5.0f}, Case{eng::ForceMode2D::Force, 0.1f}}) {
        Node* ball = Ball("ball", {0, 0}, 20);
        Body(ball)->SetMass(2);
        Body(ball)->AddForce({10, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(Body(ball)->GetVelocity().x, c.expectedVx, 1e-4);
        Steps(1);
        EXPECT_NEAR(Body(ball)->GetVelocity().x, c.expectedVx, 1e-4) << "a force lasts one step";
        Node::Destroy(ball);
    }
}

TEST_F(BodyTest, ConstraintsFreezeTheirAxes) {
    Node* ball = Ball("ball", {0, 0}, 20);
    auto* rb = Body(ball);
    rb->SetConstraints(eng::RigidbodyConstraints2D::FreezePositionX | eng::RigidbodyConstraints2D::FreezeRotation);
    rb->SetVelocity({3, -3});
    rb->SetAngularVelocity(100);
    Steps(10);
    EXPECT_NEAR(ball->GetPosition().x, 0, 1e-4);
    EXPECT_LT(ball->GetPosition().y, -100);
    EXPECT_EQ(ball->GetRotationZ(), 0);
    EXPECT_GT(rb->GetInertia(), -1);  // mass data survived the fixed-rotation switch
    EXPECT_FLOAT_EQ(rb->GetMass(), 1);
}

TEST_F(BodyTest, MovePositionSweepsAKinematicWallAndRestoresItsVelocity) {
    Node* wall = Node::Create("wall");
    auto* rb = wall->AddComponent<eng::Rigidbody2D>();
    rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
    wall->AddComponent<eng::BoxCollider2D>(Vec2{20, 400});
    Node* ball = Ball("ball", {40, 0}, 20);
    Steps(1);
    for (int i = 1; i <= 10; ++i) {
        rb->MovePosition({10.0f * i, 0});
        Steps(1);
        EXPECT_NEAR(wall->GetPosition().x, 10.0f * i, 1e-3);
    }
    EXPECT_EQ(rb->GetVelocity(), (Vec2{0, 0}));
    EXPECT_GT(ball->GetPosition().x, 80) << "pushed along";
}

TEST_F(BodyTest, SharedMaterialChangesReachEveryColliderUsingIt) {
    World().SetGravity({0, -9.81f});
    auto mat = eng::PhysicsMaterial2D::Create("Plumora_small", 0.4f, 0.0f);
    Wall("floor", {0, -50}, {2000, 100});
    Node* a = Ball("a", {-200, 300}, 30);
    Node* b = Ball("b", {200, 300}, 30);
    for (Node* n : {a, b}) n->GetComponent<eng::Collider2D>()->SetSharedMaterial(mat);
    Steps(5);
    mat->SetBounciness(0.9f);
    EXPECT_FLOAT_EQ(a->GetComponent<eng::Collider2D>()->GetBounciness(), 0.9f);
    float bestA = -1e9f, bestB = -1e9f;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        bestA = std::max(bestA, Body(a)->GetVelocity().y);
        bestB = std::max(bestB, Body(b)->GetVelocity().y);
    }
    EXPECT_GT(bestA, 2);
    EXPECT_GT(bestB, 2);
}

// Each step skips colliders whose material is the one last applied at the same version: every other way
// the values can change must still reach the fixtures. A ball rests on a floor with the first values, then
// after the change is dropped again; its rebound shows which bounciness its fixture has.
TEST_F(BodyTest, EveryWayAColliderGetsNewMaterialValuesReachesItsFixtures) {
    using Mat = std::shared_ptr<eng::PhysicsMaterial2D>;
    struct Case {
        const char* name;
        bool bouncesAfter;
        // Sets up the first materials, then changes them.
        std::function<void(eng::Collider2D&, eng::Rigidbody2D&)> before, change;
    };
    auto make = [](float bounce) { return eng::PhysicsMaterial2D::Create("m", 0.4f, bounce); };
    Mat flat = make(0), bouncy = make(0.9f);
    const Case cases[] = {
        {"the collider's material changes its value", true, [&](auto& c, auto&) { c.SetSharedMaterial(make(0)); },
         [&](auto& c, auto&) { c.GetSharedMaterial()->SetBounciness(0.9f); }},
        {"the collider takes another material", true, [&](auto& c, auto&) { c.SetSharedMaterial(flat); },
         [&](auto& c, auto&) { c.SetSharedMaterial(bouncy); }},
        {"the collider takes a flat one back", false, [&](auto& c, auto&) { c.SetSharedMaterial(bouncy); },
         [&](auto& c, auto&) { c.SetSharedMaterial(flat); }},
        {"the collider drops its material for its body's", true,
         [&](auto& c, auto& rb) {
             c.SetSharedMaterial(flat);
             rb.SetSharedMaterial(bouncy);
         },
         [&](auto& c, auto&) { c.SetSharedMaterial(nullptr); }},
        {"the body takes a material", true, [&](auto&, auto&) {}, [&](auto&, auto& rb) { rb.SetSharedMaterial(bouncy); }},
        {"the body's material changes its value", true, [&](auto&, auto& rb) { rb.SetSharedMaterial(make(0)); },
         [&](auto&, auto& rb) { rb.GetSharedMaterial()->SetBounciness(0.9f); }},
        {"the body drops its material for the defaults", false, [&](auto&, auto& rb) { rb.SetSharedMaterial(bouncy); },
         [&](auto&, auto& rb) { rb.SetSharedMaterial(nullptr); }},
        {"the collider's own material hides the body's new one", false,
         [&](auto& c, auto&) { c.SetSharedMaterial(flat); }, [&](auto&, auto& rb) { rb.SetSharedMaterial(bouncy); }},
    };
    World().SetGravity({0, -9.81f});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        flat->SetBounciness(0);
        bouncy->SetBounciness(0.9f);
        Node* floor = Wall("floor", {0, -50}, {2000, 100});
        Node* ball = Ball("ball", {0, 31}, 30);
        auto* collider = ball->GetComponent<eng::Collider2D>();
        k.before(*collider, *Body(ball));
        Steps(30);  // resting on the first values
        k.change(*collider, *Body(ball));
        ball->SetPosition({0, 300});
        Body(ball)->SetVelocity({0, 0});
        float best = -1e9f;
        for (int i = 0; i < 90; ++i) {
            Steps(1);
            best = std::max(best, Body(ball)->GetVelocity().y);
        }
        if (k.bouncesAfter)
            EXPECT_GT(best, 2);
        else
            EXPECT_LT(best, 0.5f);
        Node::Destroy(ball);
        Node::Destroy(floor);
        Steps(1);
    }
}

TEST_F(BodyTest, SleepAndStartAsleep) {
    Node* ball = Node::Create("ball");
    auto* rb = ball->AddComponent<eng::Rigidbody2D>();
    rb->SetSleepMode(eng::RigidbodySleepMode2D::StartAsleep);
    ball->AddComponent<eng::CircleCollider2D>(20.0f);
    World().SetGravity({0, -9.81f});
    Steps(5);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(ball->GetPosition().y, 0);
    rb->WakeUp();
    Steps(5);
    EXPECT_LT(ball->GetPosition().y, 0);
}

TEST_F(BodyTest, PolygonAndEdgeCollidersTakePartLikeTheOthers) {
    World().SetGravity({0, -9.81f});
    Node* ground = Node::Create("ground");
    ground->AddComponent<eng::EdgeCollider2D>(std::vector<Vec2>{{-500, 0}, {0, -10}, {500, 0}});
    // An L shape: concave, so it is split into triangles.
    Node* ell = Node::Create("ell");
    ell->SetPosition({0, 200});
    ell->AddComponent<eng::Rigidbody2D>();
    auto* poly = ell->AddComponent<eng::PolygonCollider2D>(
        std::vector<Vec2>{{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}});
    Steps(120);
    EXPECT_GE(poly->ShapeCount(), 4);
    EXPECT_GT(ell->GetPosition().y, -20);
    EXPECT_LT(ell->GetPosition().y, 100);
    EXPECT_NE(World().OverlapPoint(ell->TransformPoint({10, 50}).xy()), nullptr);
    EXPECT_EQ(World().OverlapPoint(ell->TransformPoint({70, 70}).xy()), nullptr) << "the notch is empty";
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

using HierarchyTest = PhysicsTest;

// A body-less node at (0, 300) with two circle colliders as children, 60 either side.
Node* CartOnTwoWheels() {
    Node* cart = Node::Create("cart");
    cart->SetPosition({0, 300});
    for (float x : {-60.0f, 60.0f}) {
        Node* wheel = Node::Create("wheel", cart);
        wheel->SetLocalPosition({x, 0, 0});
        wheel->AddComponent<eng::CircleCollider2D>(30.0f);
    }
    return cart;
}

TEST_F(HierarchyTest, ChildCollidersBelongToTheBodyAboveThem) {
    Wall("floor", {0, -50}, {2000, 100});
    Node* cart = CartOnTwoWheels();
    // The body comes after its colliders: they were static bodies of their own until now.
    World().OverlapPoint({});
    EXPECT_EQ(World().BodyCount(), 3);
    auto* rb = cart->AddComponent<eng::Rigidbody2D>();
    Steps(100);
    EXPECT_EQ(World().BodyCount(), 2);
    EXPECT_NEAR(cart->GetPosition().y, 30, 2);
    EXPECT_NEAR(cart->GetRotationZ(), 0, 0.5);
    Node* wheel = cart->GetChild(0);
    EXPECT_EQ(wheel->GetComponent<eng::Collider2D>()->GetAttachedRigidbody(), rb);
    EXPECT_NEAR(wheel->GetPosition().x, -60, 2);

    // Turning the body off takes its colliders out of the world with it.
    rb->SetEnabled(false);
    EXPECT_EQ(World().OverlapPoint(wheel->GetPosition().xy()), nullptr);
    rb->SetEnabled(true);
    EXPECT_EQ(World().OverlapPoint(wheel->GetPosition().xy()), wheel->GetComponent<eng::Collider2D>());
}

TEST_F(HierarchyTest, ClonesOfAnInactivePrototypeGetBodiesOfTheirOwn) {
    Wall("floor", {0, -50}, {2000, 100});
    Node* proto = Ball("pm", {0, 0}, 40, &eng::Scene::Current().PrototypeRoot());
    Body(proto)->SetMass(6);
    Body(proto)->SetGravityScale(0.98f);
    Steps(5);
    EXPECT_EQ(Body(proto)->GetWorld(), nullptr);
    Node* a = Node::Instantiate(proto);
    a->SetPosition({-200, 300});
    Node* b = Node::Instantiate(proto);
    b->SetPosition({200, 300});
    Steps(60);
    for (Node* n : {a, b}) {
        EXPECT_NEAR(n->GetPosition().y, 40, 2);
        EXPECT_FLOAT_EQ(Body(n)->GetMass(), 6);
        EXPECT_FLOAT_EQ(Body(n)->GetGravityScale(), 0.98f);
    }
    EXPECT_EQ(World().BodyCount(), 3);
}

// A switched-off body's record is kept for the next body made: that body holds only its own collider, and the
// first one switched on again gets a record of its own, so neither takes the other's colliders with it.
TEST_F(HierarchyTest, ABodyMadeOnAKeptRecordCarriesNothingOfTheLastOne) {
    Wall("floor", {0, -50}, {2000, 100});
    Node* cart = CartOnTwoWheels();
    auto* rb = cart->AddComponent<eng::Rigidbody2D>();
    Steps(100);
    rb->SetEnabled(false);
    Node* ball = Ball("ball", {400, 300}, 20);
    auto* ballCollider = ball->GetComponent<eng::Collider2D>();
    Steps(100);
    EXPECT_EQ(World().BodyCount(), 2);
    EXPECT_EQ(ballCollider->GetAttachedRigidbody(), Body(ball));
    EXPECT_NEAR(ball->GetPosition().x, 400, 1);
    EXPECT_NEAR(ball->GetPosition().y, 20, 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(World().OverlapPoint(cart->GetChild(i)->GetPosition().xy()), nullptr);

    rb->SetEnabled(true);
    Steps(10);
    EXPECT_EQ(World().BodyCount(), 3);
    Body(ball)->SetEnabled(false);
    for (int i = 0; i < 2; ++i) {
        auto* wheel = cart->GetChild(i)->GetComponent<eng::Collider2D>();
        EXPECT_EQ(wheel->GetAttachedRigidbody(), rb);
        EXPECT_EQ(World().OverlapPoint(wheel->GetNode()->GetPosition().xy()), wheel);
    }
    EXPECT_EQ(World().OverlapPoint(ball->GetPosition().xy()), nullptr);
    Body(ball)->SetEnabled(true);
    EXPECT_EQ(World().OverlapPoint(ball->GetPosition().xy()), ballCollider);
    EXPECT_EQ(World().OverlapPoint(cart->GetChild(0)->GetPosition().xy()), cart->GetChild(0)->GetComponent<eng::Collider2D>());
}

// Far-away or scaled bodies give Box2D mass data it asserts on; the wrapper logs and keeps such a body
// without rotation instead of aborting the game.
TEST_F(BodyTest, BodiesWhoseMassDataBox2DWouldRejectAreRefusedWithALog) {
    struct Case {
        const char* name;
        Vec2 pos;
        float scale;
    };
    for (Case c : {Case{"far", {0, 1e38f}, 1}, Case{"farX", {-3e37f, 5e36f}, 1}, Case{"huge", {10, 10}, 1e19f}}) {
        testsupport::LogCapture log;
        Node* ball = Ball(c.name, c.pos, 50);
        ball->SetLocalScale(c.scale);
        Steps(2);
        EXPECT_FALSE(log.With("unusable mass data").empty()) << c.name;
        auto* rb = Body(ball);
        EXPECT_TRUE(std::isfinite(rb->GetInertia())) << c.name;
        EXPECT_GE(rb->GetInertia(), 0) << c.name;
        Node::Destroy(ball);
        Steps(1);
    }
    // A sound ball still rotates, and keeps its mass when given none that is usable.
    testsupport::LogCapture log;
    Node* ball = Ball("ok", {0, 0}, 96);
    Steps(1);
    EXPECT_GT(Body(ball)->GetInertia(), 0);
    EXPECT_TRUE(log.With("unusable").empty());
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) Body(ball)->SetMass(bad);
    EXPECT_FLOAT_EQ(Body(ball)->GetMass(), 1);
    EXPECT_EQ(log.With("refused").size(), 4u);
}

}  // namespace
}  // namespace physics_test
