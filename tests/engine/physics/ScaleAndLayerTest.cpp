/*
 * Checks that changes of scale, collider shape, layer and layer matrix reach bodies that already
 * exist, including resting and sleeping ones. Most tests let a ball settle, change one thing, step
 * on and judge by where the ball ends up. With a floor top at y 0, a ball rests at the distance
 * from its node to its lowest point, and a node far below the floor means that it passed through.
 * The parameterised scale test needs no steps: it lets a query update the world and reads the
 * bounds.
 */
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using ScaleTest = PhysicsTest;
using LayerTest = PhysicsTest;

TEST_F(ScaleTest, PieceGrowingFromZeroPushesItsSleepingNeighbour) {
    World().SetGravity({0, 0});
    // At full size the radii add up to 100, which leaves a gap of 10. Only growth beyond scale 1.2
    // makes the two touch.
    Node* neighbour = Ball("neighbour", {110, 0}, 50);
    Node* piece = Ball("piece", {0, 0}, 50);
    // The heavier piece holds its ground, so the neighbour does most of the moving.
    Body(piece)->SetMass(10);
    piece->SetLocalScale(0.0f);
    ProbeOn(piece);
    // The neighbour has to be asleep first, since the point is that a growing collider wakes it.
    Steps(60);
    ASSERT_TRUE(Body(neighbour)->IsSleeping());
    EXPECT_EQ(piece->GetComponent<eng::Collider2D>()->ShapeCount(), 0);
    EXPECT_EQ(World().OverlapPoint({0, 0}), nullptr);

    // The merge pop-in: 0 -> 1.5 in 0.15 s, then -> 1 in 0.1 s.
    auto gap = [&] { return Vec2::Distance(neighbour->GetPosition().xy(), piece->GetPosition().xy()); };
    // Tracks the largest gap on the way up, as the piece shrinks again before the final checks.
    float widest = 0;
    for (int i = 1; i <= 9; ++i) {
        // At i = 7 the scale is 1.17 and the radius sum 108, still short of 110. At i = 8 it is
        // 1.33 and 117, the first overlap.
        piece->SetLocalScale(1.5f * i / 9.0f);
        // Frames is called without the fixed step time that Steps passes, so this runs at its
        // default frame length.
        eng::testing::Frames(1);
        widest = std::max(widest, gap());
    }
    for (int i = 1; i <= 6; ++i) {
        piece->SetLocalScale(1.5f - 0.5f * i / 6.0f);
        eng::testing::Frames(1);
    }
    Steps(5);
    EXPECT_GT(widest, 115.0f) << "pushed towards the 1.5x radius sum (125), lagging by what one step corrects";
    // Shrinking the piece must not draw the neighbour back.
    EXPECT_GT(gap(), 110.0f);
    EXPECT_GT(neighbour->GetPosition().x, 112.0f);
    // The fixture is rebuilt with each new scale, yet it must count as one contact.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "enter piece<-neighbour"), 1);
}

struct ScaleCase {
    float own, parent;
    // The ball has radius 50, so this is 100 times the size of own times parent. For -1 and 2 it
    // is 200: a negative scale mirrors but does not give a negative width.
    float expectedWidth;
};
class ColliderScaleTest : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ColliderScaleTest, ColliderFollowsTheWorldScaleOfItsNode) {
    Node* box = Node::Create("box");
    box->SetLocalScale(GetParam().parent);
    Node* ball = Ball("ball", {0, 0}, 50, box);
    ball->SetLocalScale(GetParam().own);
    World().OverlapPoint({});  // brings the world up to date
    EXPECT_NEAR(ball->GetComponent<eng::Collider2D>()->GetBounds().width, GetParam().expectedWidth, 0.1f);
    // Scaling the parent later (the box shrinking in a shake) rebuilds it too.
    box->SetLocalScale(GetParam().parent * 0.9f);
    World().OverlapPoint({});
    EXPECT_NEAR(ball->GetComponent<eng::Collider2D>()->GetBounds().width, GetParam().expectedWidth * 0.9f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Scales, ColliderScaleTest,
                         ::testing::Values(ScaleCase{1, 1, 100}, ScaleCase{1.5f, 1, 150}, ScaleCase{1, 0.5f, 50},
                                           ScaleCase{-1, 2, 200}));

// A step looks at a resting body's colliders only when something may have changed them: every change to a
// body that has been still for a while must still reach its fixtures.
TEST_F(ScaleTest, ChangesToAStillBodysCollidersReachItsFixtures) {
    struct Case {
        const char* name;
        // Runs once the ball is at rest; some changes also call Steps themselves.
        std::function<void(Node&)> change;
        float restingY;  // where the ball's node comes to rest on the floor afterwards; below -100: it fell through
        // Runs before the ball settles. It is last and has a default, so entries that need no
        // preparation leave it out.
        std::function<void(Node&)> setup = [](Node&) {};
    };
    const Case cases[] = {
        {"nothing", [](Node&) {}, 40},
        {"its radius grows", [](Node& n) { n.GetComponent<eng::CircleCollider2D>()->SetRadius(60); }, 60},
        {"its offset moves",
         [](Node& n) {
             // The circle now sits 20 above its node, so the node rests at 40 - 20 = 20.
             n.GetComponent<eng::CircleCollider2D>()->SetOffset({0, 20});
         },
         20},
        {"a larger collider joins it (a sleeping body keeps its sleep until woken)",
         [](Node& n) {
             n.AddComponent<eng::CircleCollider2D>(80.0f);
             // Adding a collider does not wake the body, and while asleep it would not be pushed
             // up to 80.
             n.GetComponent<eng::Rigidbody2D>()->WakeUp();
         },
         80},
        {"its collider is switched off", [](Node& n) { n.GetComponent<eng::CircleCollider2D>()->SetEnabled(false); },
         -1000},
        {"its collider is off for a moment",
         [this](Node& n) {
             auto* c = n.GetComponent<eng::CircleCollider2D>();
             c->SetEnabled(false);
             Steps(1);
             // The radius changes while the collider is off, so switching it on must build the new
             // size and not bring back the old one.
             c->SetRadius(60);
             c->SetEnabled(true);
         },
         60},
        {"its node is lifted by hand",
         [](Node& n) {
             n.SetPosition({0, 300});
         },
         40},
        {"a collider on a child node is moved down",
         [](Node& n) {
             // The foot has radius 40 and now sits 30 lower, so its lowest point is 70 below the
             // ball's node.
             n.FindChild("foot")->SetLocalPosition({0, -30, 0});
         },
         70, [](Node& n) { Node::Create("foot", &n)->AddComponent<eng::CircleCollider2D>(40.0f); }},
    };
    World().SetGravity({0, -9.81f});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Node* floor = Wall("floor", {0, -50}, {2000, 100});
        // One above the resting height, so the ball settles quickly.
        Node* ball = Ball("ball", {0, 41}, 40);
        k.setup(*ball);
        Steps(120);  // long enough to sleep
        ASSERT_NEAR(ball->GetPosition().y, 40, 1);
        k.change(*ball);
        Steps(150);
        // The -1000 in the table only marks a fall; the exact depth is not compared.
        if (k.restingY < -100)
            EXPECT_LT(ball->GetPosition().y, -100);
        else
            EXPECT_NEAR(ball->GetPosition().y, k.restingY, 1.5f);
        Node::Destroy(ball);
        Node::Destroy(floor);
        // Lets the removal take effect before the next case builds its floor and ball in the same
        // place.
        Steps(1);
    }
}

TEST_F(LayerTest, IgnoredLayerPairsPassThroughEachOther) {
    eng::Physics2D::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, since the setting holds in both directions.
    EXPECT_TRUE(eng::Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_EQ(eng::Physics2D::GetLayerCollisionMask(8) & eng::LayerBit(9), 0u);
    Wall("floor", {0, -50}, {2000, 100})->SetLayer(9);
    Node* ghost = Ball("ghost", {-300, 100}, 40);
    ghost->SetLayer(8);
    // On the default layer this ball lands on the same floor, which shows that only the ignored
    // pair passes through.
    Node* solid = Ball("solid", {300, 100}, 40);
    Steps(60);
    EXPECT_LT(ghost->GetPosition().y, -200);
    EXPECT_NEAR(solid->GetPosition().y, 40, 3);
}

TEST_F(LayerTest, LayerChangeOfARestingBodyIsRefiltered) {
    eng::Physics2D::IgnoreLayerCollision(8, 9);
    Wall("floor", {0, -50}, {2000, 100})->SetLayer(9);
    Node* ball = Ball("ball", {0, 100}, 40);
    Steps(60);
    ASSERT_NEAR(ball->GetPosition().y, 40, 3);
    // The ball is already resting on the floor, so the existing contact has to be filtered again,
    // not just new ones.
    ball->SetLayer(8);
    Steps(30);
    EXPECT_LT(ball->GetPosition().y, -100);
}

TEST_F(LayerTest, MatrixChangeAtRunTimeReachesExistingContacts) {
    Wall("floor", {0, -50}, {2000, 100})->SetLayer(9);
    Node* ball = Ball("ball", {0, 100}, 40);
    Steps(60);
    ASSERT_NEAR(ball->GetPosition().y, 40, 3);
    // Here neither node changes; the matrix alone has to break the contact that holds the ball.
    eng::Physics2D::IgnoreLayerCollision(0, 9);
    Steps(30);
    EXPECT_LT(ball->GetPosition().y, -100);
    // Writing the whole mask of layer 0 also clears the ignored pair when it is read from layer 9.
    eng::Physics2D::SetLayerCollisionMask(0, eng::kAllLayers);
    EXPECT_FALSE(eng::Physics2D::GetIgnoreLayerCollision(9, 0));
}

}  // namespace
}  // namespace physics_test
