/*
 * Checks distance and hinge joints by letting bodies move and measuring the length or radius the
 * joint should hold. Further tests interrupt a joint by deactivating or cloning its bodies,
 * switching their type or simulation, or changing its partner, and then check that it is connected
 * to the right thing again. A joint lost with its body comes back in a step, so those tests step
 * before asking IsConnected.
 */
#include "PhysicsFixture.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"

namespace physics_test {
namespace {

using JointTest = PhysicsTest;

TEST_F(JointTest, DistanceJointKeepsTwoBodiesApart) {
    World().SetGravity({0, 0});
    Node* a = Ball("a", {0, 0}, 20);
    Node* b = Ball("b", {300, 0}, 20);
    // No length is set, so the joint has to adopt the 300 between the bodies.
    auto* joint = a->AddComponent<eng::DistanceJoint2D>();
    joint->SetConnectedBody(Body(b));
    // Relative to a, b moves at (2, 8), which would carry the two apart at once if nothing held
    // them.
    Body(b)->SetVelocity({0, 5});
    Body(a)->SetVelocity({-2, -3});
    Steps(100);
    EXPECT_TRUE(joint->IsConnected());
    EXPECT_NEAR(joint->GetDistance(), 300, 1e-2);
    EXPECT_NEAR(Vec2::Distance(a->GetPosition().xy(), b->GetPosition().xy()), 300, 3);
    // Guards against passing merely because both bodies stood still.
    EXPECT_GT(std::fabs(b->GetPosition().y), 10) << "they did move";
}

TEST_F(JointTest, RopeOnlyStopsTheBodiesFromMovingApart) {
    Node* hook = Node::Create("hook");
    hook->SetPosition({0, 0});
    // A static body without a collider serves as a fixed end to hang from.
    hook->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Static);
    Node* weight = Ball("weight", {0, -50}, 10);
    auto* rope = weight->AddComponent<eng::DistanceJoint2D>();
    rope->SetConnectedBody(Body(hook));
    rope->SetMaxDistanceOnly(true);
    // The gap is only 50, leaving 150 of slack. An ordinary distance joint would force the weight
    // out to 200 instead of letting it fall.
    rope->SetDistance(200);
    Steps(5);
    EXPECT_LT(weight->GetPosition().y, -50) << "slack: it falls";
    Steps(100);
    // The hook is at y 0, so a taut rope leaves the weight at -200.
    EXPECT_NEAR(weight->GetPosition().y, -200, 3);
}

TEST_F(JointTest, HingeToTheWorldSwingsOnAFixedRadius) {
    Node* bob = Ball("bob", {200, 0}, 20);
    auto* hinge = bob->AddComponent<eng::HingeJoint2D>();
    // The anchor is relative to the bob at x 200, so it lands on 0. With no connected body the
    // hinge pins that point to the world.
    hinge->SetAnchor({-200, 0});  // the world origin
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // Checked after every step, because a radius that drifts and recovers would go unnoticed
        // at the end.
        ASSERT_NEAR(bob->GetPosition().xy().Length(), 200, 2) << "step " << i;
    }
    // The bob starts level with the pin, so being this far below it proves that it swung.
    EXPECT_LT(bob->GetPosition().y, -50);
    EXPECT_EQ(hinge->GetConnectedAnchor(), (Vec2{0, 0}));
}

TEST_F(JointTest, JointIsRebuiltWhenItsBodyComesBackAndSurvivesATypeSwitch) {
    World().SetGravity({0, 0});
    Node* a = Ball("a", {0, 0}, 20);
    Node* b = Ball("b", {100, 0}, 20);
    auto* joint = a->AddComponent<eng::DistanceJoint2D>();
    joint->SetConnectedBody(Body(b));
    Steps(1);
    ASSERT_TRUE(joint->IsConnected());
    // Both switches happen without a step between them, and the joint must be connected straight
    // afterwards.
    Body(b)->SetBodyType(eng::RigidbodyType2D::Kinematic);
    Body(b)->SetBodyType(eng::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(joint->IsConnected());
    b->SetActive(false);
    // The joint is gone as soon as the partner is deactivated, before any step runs.
    EXPECT_FALSE(joint->IsConnected());
    Steps(1);
    b->SetActive(true);
    Steps(1);
    // The step restores the joint from the remembered partner; SetConnectedBody is not called
    // again.
    EXPECT_TRUE(joint->IsConnected());
    Body(b)->SetVelocity({0, 4});
    Steps(50);
    EXPECT_NEAR(Vec2::Distance(a->GetPosition().xy(), b->GetPosition().xy()), 100, 2);
}

TEST_F(JointTest, ClonedJointConnectsToTheClonedBody) {
    World().SetGravity({0, 0});
    // Both bodies sit under one parent, so a single Instantiate copies the joint together with its
    // partner.
    Node* chain = Node::Create("chain");
    Node* a = Ball("a", {0, 0}, 20, chain);
    Node* b = Ball("b", {100, 0}, 20, chain);
    a->AddComponent<eng::DistanceJoint2D>()->SetConnectedBody(Body(b));
    Node* copy = Node::Instantiate(chain);
    auto* cj = copy->FindChild("a")->GetComponent<eng::DistanceJoint2D>();
    // The reference must be redirected to the copied b. Keeping the original would tie the copy to
    // the source chain.
    EXPECT_EQ(cj->GetConnectedBody(), Body(copy->FindChild("b")));
    Steps(1);
    EXPECT_TRUE(cj->IsConnected());
}

// A chain link taken again from a pool: the hinge let go of its old partner now pins the link to the world at
// the anchor's place at the next step, and it holds through a simulation switch and a re-parent.
TEST_F(JointTest, AHingeThatLetsGoOfItsBodyPinsToTheWorldAndSurvivesASimulationSwitchAndAReparent) {
    Node* a = Ball("a", {0, 0}, 20);
    Body(a)->SetBodyType(eng::RigidbodyType2D::Static);
    Node* b = Ball("b", {0, -100}, 20);
    auto* hinge = b->AddComponent<eng::HingeJoint2D>();
    // From b at y -100 this puts the pivot at (0, -50), which is 50 from the centre of b.
    hinge->SetAnchor({0, 50});
    hinge->SetConnectedBody(Body(a));
    Steps(2);
    ASSERT_TRUE(hinge->IsConnected());
    a->SetActive(false);  // the old partner goes back to its pool
    hinge->SetConnectedBody(nullptr);
    // The move comes after letting go but before the step, so the new pin must be taken from here:
    // x 300, y -100 + 50 = -50.
    b->SetPosition({300, -100, 0});
    Body(b)->SetVelocity({0, 0});
    Steps(1);
    ASSERT_TRUE(hinge->IsConnected());
    EXPECT_EQ(hinge->GetConnectedBody(), nullptr);
    EXPECT_NEAR(hinge->GetConnectedAnchor().x, 300, 0.5f);
    EXPECT_NEAR(hinge->GetConnectedAnchor().y, -50, 0.5f);
    // A sideways push makes the link swing, so the distance check is not met by a link at rest.
    Body(b)->SetVelocity({3, 0});
    Steps(60);
    const auto pin = Vec2{300, -50};
    EXPECT_NEAR(Vec2::Distance(b->GetPosition().xy(), pin), 50, 2) << "it swings about the new pin";

    Body(b)->SetSimulated(false);
    Steps(5);
    Body(b)->SetSimulated(true);
    Node* holder = Node::Create("holder");
    holder->SetPosition({10, 10, 0});
    // The world pose is kept while the parent sits at (10, 10). A pin that followed the new parent
    // would shift and fail the distance check.
    b->SetParent(holder, true);
    Steps(60);
    EXPECT_TRUE(hinge->IsConnected());
    EXPECT_NEAR(Vec2::Distance(b->GetPosition().xy(), pin), 50, 2);
}

}  // namespace
}  // namespace physics_test
