/*
 * Checks ray casts, overlap queries and contact lists against three shelves of known size. Shelf
 * tops and bottoms lie at -90/-110, -290/-310 and -490/-510, and each spans x from -150 to 150, so
 * the expected hits follow from plain arithmetic. Gravity is off unless a test needs bodies to
 * settle. Several tests query straight after a change with no step between, so queries must see
 * the current state of the nodes.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        World().SetGravity({0, 0});
        // Three shelves below the origin, layers 1, 2, 3 from the top.
        for (int i = 0; i < 3; ++i)
            Wall("shelf" + std::to_string(i + 1), {0, -100.0f - 200 * i}, {300, 20})->SetLayer(i + 1);
    }
};

TEST_F(QueryTest, RayCastHitsTheClosestColliderOfTheMask) {
    struct Case {
        eng::LayerMask mask;
        // Null means that the ray should hit nothing.
        const char* hit;
    };
    // Each mask removes nearer shelves, so the ray must pass through them to the first one
    // allowed. No shelf is on layer 7.
    for (Case c : {Case{eng::kAllLayers, "shelf1"}, Case{eng::LayerBit(2) | eng::LayerBit(3), "shelf2"},
                   Case{eng::LayerBit(3), "shelf3"}, Case{eng::LayerBit(7), nullptr}}) {
        auto hit = World().Raycast({0, 0}, {0, -1}, eng::kInfiniteDistance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.hit;
        EXPECT_EQ(hit->node->GetName(), c.hit);
        EXPECT_EQ(hit->collider, hit->node->GetComponent<eng::Collider2D>());
        EXPECT_NEAR(hit->normal.y, 1, 1e-4);
        // Half the shelf height is 10, so the hit lies on the top face.
        EXPECT_NEAR(hit->point.y, hit->node->GetPosition().y + 10, 0.01);
        // The ray starts at y 0 and goes straight down, so its length is the negated y: 90 for
        // shelf1.
        EXPECT_NEAR(hit->distance, -hit->point.y, 0.01);
    }
}

TEST_F(QueryTest, RayLengthIsLimitedOnlyWhenAsked) {
    // The nearest surface is 90 away, out of reach for a ray of 50.
    EXPECT_FALSE(World().Raycast({0, 0}, {0, -1}, 50).has_value());
    Wall("far", {5000, -100 * 192.0f}, {300, 20});      // 100 world units down
    // The default length therefore lies between 100 and 1200 world units: long, but not endless.
    Wall("beyond", {9000, -1200 * 192.0f}, {300, 20});  // past the long ray
    EXPECT_TRUE(World().Raycast({5000, 0}, {0, -1}).has_value());
    EXPECT_FALSE(World().Raycast({9000, 0}, {0, -1}).has_value());
    // A zero direction gives no hit rather than a ray of some arbitrary heading.
    EXPECT_FALSE(World().Raycast({0, 0}, {0, 0}).has_value());
}

TEST_F(QueryTest, QueriesSkipDisabledCollidersAndBodiesThatAreNotSimulated) {
    Node* ball = Ball("ball", {0, 300}, 40);
    EXPECT_EQ(World().OverlapPoint({0, 300}), ball->GetComponent<eng::Collider2D>());
    ball->GetComponent<eng::Collider2D>()->SetEnabled(false);
    EXPECT_EQ(World().OverlapPoint({0, 300}), nullptr);
    ball->GetComponent<eng::Collider2D>()->SetEnabled(true);
    Body(ball)->SetSimulated(false);
    EXPECT_EQ(World().OverlapPoint({0, 300}), nullptr);
    // The ray covers y 400 to 200 and would cross the ball at 340 to 260. The limit keeps shelf1
    // out of reach, so a hit could only be the ball.
    EXPECT_FALSE(World().Raycast({0, 400}, {0, -1}, 200).has_value());
}

TEST_F(QueryTest, OverlapsReturnShapesTouchingTheAreaInCreationOrder) {
    auto names = [](const std::vector<eng::Collider2D*>& v) {
        std::vector<std::string> out;
        for (auto* c : v) out.push_back(c->GetName());
        return out;
    };
    using V = std::vector<std::string>;
    // Radius 95 reaches from -105 to -295, 5 into both shelves. Radius 80 further down stops at
    // -120 and -280, between them.
    EXPECT_EQ(names(World().OverlapCircleAll({0, -200}, 95)), (V{"shelf1", "shelf2"}));
    EXPECT_EQ(names(World().OverlapCircleAll({0, -200}, 95, eng::LayerBit(2))), (V{"shelf2"}));
    EXPECT_EQ(names(World().OverlapCircleAll({0, -200}, 80)), V{});
    // The box spans y -90 to -510 and so reaches all three shelves.
    EXPECT_EQ(names(World().OverlapBoxAll({0, -300}, {20, 420}, 0)), (V{"shelf1", "shelf2", "shelf3"}));
    // Turned by 90 degrees the box is 420 wide and 20 high, covering only y -290 to -310.
    EXPECT_EQ(names(World().OverlapBoxAll({0, -300}, {20, 420}, 90)), (V{"shelf2"}));
    // x 140 is inside the half width of 150, and 160 in the next check is outside.
    EXPECT_EQ(names(World().OverlapPointAll({140, -100})), (V{"shelf1"}));
    EXPECT_EQ(World().OverlapPoint({160, -100}), nullptr);
}

TEST_F(QueryTest, TriggersAreHitUnlessTheWorldSaysOtherwise) {
    Wall("zone", {0, 200}, {100, 100})->GetComponent<eng::Collider2D>()->SetTrigger(true);
    EXPECT_NE(World().OverlapPoint({0, 200}), nullptr);
    World().SetQueriesHitTriggers(false);
    EXPECT_EQ(World().OverlapPoint({0, 200}), nullptr);
    // The ray still passes through the zone at y 250 to 150, but has to go on to the first solid
    // collider.
    EXPECT_EQ(World().Raycast({0, 400}, {0, -1})->node->GetName(), "shelf1");
}

TEST_F(QueryTest, CurrentContactsOfARestingBody) {
    World().SetGravity({0, -9.81f});
    Node* ball = Ball("ball", {0, 0}, 40);  // falls onto shelf1 (top at -90)
    Node* box = Node::Create("crate");
    // The crate starts right above the ball and comes to rest on it, giving the ball one contact
    // below and one above.
    box->SetPosition({0, 100});
    box->AddComponent<eng::Rigidbody2D>();
    box->AddComponent<eng::BoxCollider2D>(Vec2{60, 60});
    Steps(120);
    auto contacts = Body(ball)->GetContacts();
    ASSERT_GE(contacts.size(), 2u);
    std::vector<std::string> others;
    for (auto& cp : contacts) {
        others.push_back(cp.collider->GetName());
        // As in the collision records, the "other" fields name the side that was asked, here the
        // ball.
        EXPECT_EQ(cp.otherCollider->GetNode(), ball);
        EXPECT_EQ(cp.otherRigidbody, Body(ball));
        if (cp.collider->GetName() == "shelf1") {
            EXPECT_NEAR(cp.normal.y, 1, 1e-3);
        }
    }
    EXPECT_NE(std::find(others.begin(), others.end(), "shelf1"), others.end());
    EXPECT_NE(std::find(others.begin(), others.end(), "crate"), others.end());
    eng::ContactPoint2D one[1];
    // The ball has at least two contacts, so the result is capped by the size of the buffer.
    EXPECT_EQ(Body(ball)->GetContacts(one, 1), 1);
    EXPECT_TRUE(ball->GetComponent<eng::Collider2D>()->IsTouching(box->GetComponent<eng::Collider2D>()));
    EXPECT_TRUE(ball->GetComponent<eng::Collider2D>()->IsTouchingLayers(eng::LayerBit(1)));
    EXPECT_FALSE(ball->GetComponent<eng::Collider2D>()->IsTouchingLayers(eng::LayerBit(3)));
}

}  // namespace
}  // namespace physics_test
