/*
 * Checks how contact and trigger callbacks reach the two nodes of a pair: how often, on which
 * side, after which step, and what ends or restarts a contact. The tests place nodes, attach a
 * Probe to those being watched, advance a counted number of steps and compare the shared trace.
 * SetUp turns gravity off, so tests that need a fall turn it on again before stepping. Where the
 * order of the two sides is not the point, the trace is sorted or both orders are accepted.
 */
#include <algorithm>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class ContactTest : public PhysicsTest {
protected:
    void SetUp() override { World().SetGravity({0, 0}); }
};

TEST_F(ContactTest, TouchingCirclesBeginOncePerSideAfterTheStep) {
    Node* a = Ball("a", {0, 0}, 50);
    // The radii add up to 100 and the centres are 99 apart, so the balls overlap by 1 from the
    // start and need no motion to touch.
    Node* b = Ball("b", {99, 0}, 50);
    std::vector<std::uint64_t> stepsAtDelivery;
    for (Node* n : {a, b}) {
        ProbeOn(n)->onEnter = [&](Probe& self, const eng::Collision2D&) {
            // Storing the step count rather than a flag shows when delivery happens: a call from
            // inside the step would not yet see the finished count.
            stepsAtDelivery.push_back(World().StepCount());
            // The world is unlocked: moving a node and querying (which teleports bodies) is allowed.
            self.GetNode()->SetPosition(self.GetNode()->GetPosition());
            World().OverlapPoint({0, 0});
        };
    }
    // Creating overlapping bodies reports nothing by itself; the contact begins in a step.
    EXPECT_TRUE(trace.empty());
    Steps(1);
    ASSERT_EQ(trace.size(), 2u);
    // Either side may come first, but both must appear, so two lines from the same side would
    // fail.
    EXPECT_TRUE((trace[0] == "enter a<-b" && trace[1] == "enter b<-a") ||
                (trace[0] == "enter b<-a" && trace[1] == "enter a<-b"));
    EXPECT_EQ(stepsAtDelivery, (std::vector<std::uint64_t>{1, 1}));
    // Further steps must bring neither a repeated enter nor an exit.
    Steps(10);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(ContactTest, EachPairIsDeliveredSideASideBBeforeTheNextPair) {
    // Centres lie at 0, 99, 198 and 297. Neighbours overlap by 1, while balls two places apart are
    // 198 from each other and stay clear, which gives three pairs and six lines.
    for (int i = 0; i < 4; ++i) {
        std::string name = "n";
        name += std::to_string(i);  // not "n" + ...: g++ 12 warns falsely on that at -O2
        ProbeOn(Ball(name, {i * 99.0f, 0}, 50));
    }
    Steps(1);
    ASSERT_EQ(trace.size(), 6u);
    for (std::size_t i = 0; i < trace.size(); i += 2) {
        // "enter x<-y" is followed by "enter y<-x".
        std::string first = trace[i].substr(6), second = trace[i + 1].substr(6);
        // For "enter n0<-n1" the first six characters are dropped, leaving "n0<-n1" with the arrow
        // at index 2. Swapping the parts around it gives "n1<-n0", which the next line must equal.
        auto arrow = first.find("<-");
        EXPECT_EQ(second, first.substr(arrow + 2) + "<-" + first.substr(0, arrow)) << trace[i] << " / " << trace[i + 1];
    }
}

struct DisableCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold only characters gtest accepts there, such as letters and digits.
    const char* name;
    // Receives the node on the far side of the contact and takes it, its body or its collider out
    // of play.
    std::function<void(Node*)> disable;
};

class DisableOtherTest : public ContactTest, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(DisableOtherTest, HandlerThatDisablesTheOtherStopsItsPendingDeliveryAndItsContactEndsSilently) {
    Node* a = Ball("a", {0, 0}, 50);
    Node* b = Ball("b", {99, 0}, 50);
    // Shared by both handlers, so only the first delivery disables anything, whichever side it
    // goes to.
    bool done = false;
    for (Node* n : {a, b}) {
        ProbeOn(n)->onEnter = [&](Probe&, const eng::Collision2D& c) {
            if (done) return;
            done = true;
            GetParam().disable(c.node);
        };
    }
    Steps(1);
    // The one line is from the handler that ran. The other side's enter was already due in the
    // same batch and has to be dropped.
    ASSERT_EQ(trace.size(), 1u) << trace[0];
    Steps(10);
    EXPECT_EQ(trace.size(), 1u) << trace.back();  // no exit on either side
}

// The ways work at three levels: the whole node, its body, or only its collider. Each must silence
// the pending delivery and the later exit alike.
INSTANTIATE_TEST_SUITE_P(
    Ways, DisableOtherTest,
    ::testing::Values(
        DisableCase{"NodeInactive", [](Node* n) { n->SetActive(false); }},
        DisableCase{"NodeDestroyed", [](Node* n) { Node::Destroy(n); }},
        DisableCase{"BodyNotSimulated", [](Node* n) { n->GetComponent<eng::Rigidbody2D>()->SetSimulated(false); }},
        DisableCase{"BodyComponentOff", [](Node* n) { n->GetComponent<eng::Rigidbody2D>()->SetEnabled(false); }},
        DisableCase{"ColliderOff", [](Node* n) { n->GetComponent<eng::Collider2D>()->SetEnabled(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, DisabledNeighbourInTheBatchIsSkippedEvenWhenReenabledBeforeItsTurn) {
    // Pool reuse: a handler recycles the other piece and takes it straight back out.
    Node* a = Ball("a", {0, 0}, 50);
    Node* b = Ball("b", {99, 0}, 50);
    bool done = false;
    for (Node* n : {a, b})
        ProbeOn(n)->onEnter = [&](Probe&, const eng::Collision2D& c) {
            if (done) return;
            // Set before the node is switched, so the contact that starts again in the second step
            // leaves the nodes alone.
            done = true;
            c.node->SetActive(false);
            c.node->SetActive(true);
        };
    Steps(1);
    // Being active again is not enough to receive the old delivery: the disabling in between has
    // already cancelled it.
    EXPECT_EQ(trace.size(), 1u);
    Steps(1);  // the re-enabled piece begins afresh
    // One line from the first step plus an enter for each side from the new contact makes three.
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(ContactTest, ReenablingABodyBeginsItsContactsAfresh) {
    Node* a = Ball("a", {0, 0}, 50);
    Node* b = Ball("b", {99, 0}, 50);
    ProbeOn(a);
    ProbeOn(b);
    Steps(1);
    ASSERT_EQ(trace.size(), 2u);
    // Taking the body out of simulation ends the contact without exit lines, so the count stays at
    // 2.
    Body(b)->SetSimulated(false);
    Steps(3);
    EXPECT_EQ(trace.size(), 2u);
    // The balls still overlap, and the old contact must not be taken for a continuing one: two new
    // enters bring the count to 4.
    Body(b)->SetSimulated(true);
    Steps(1);
    EXPECT_EQ(trace.size(), 4u);
}

TEST_F(ContactTest, SeparatingBodiesExitOncePerSide) {
    Node* a = Ball("a", {0, 0}, 50);
    Node* b = Ball("b", {99, 0}, 50);
    ProbeOn(a);
    ProbeOn(b);
    Steps(1);
    // At 400 the balls are far beyond their radius sum of 100. The exits are reported by the next
    // step, making two enters and two exits.
    b->SetPosition({400, 0});
    Steps(1);
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace[2].substr(0, 5), "exit ");
    EXPECT_EQ(trace[3].substr(0, 5), "exit ");
    // Different lines mean that each side got its own exit, in whichever order.
    EXPECT_NE(trace[2], trace[3]);
    Steps(5);
    EXPECT_EQ(trace.size(), 4u);
}

TEST_F(ContactTest, TriggersReportEnterAndExitOnBothSides) {
    World().SetGravity({0, -9.81f});
    // The zone spans y from -50 to 50, so a ball of radius 30 dropped from 300 enters near y 80
    // and leaves near -80.
    Node* zone = Wall("zone", {0, 0}, {400, 100});
    zone->GetComponent<eng::Collider2D>()->SetTrigger(true);
    ProbeOn(zone);
    Node* ball = Ball("ball", {0, 300}, 30);
    ProbeOn(ball);
    Steps(100);
    // The exact order is compared here, with the zone's side first for both enter and exit.
    EXPECT_EQ(trace, (std::vector<std::string>{"tenter zone<-ball", "tenter ball<-zone", "texit zone<-ball",
                                               "texit ball<-zone"}));
    EXPECT_LT(ball->GetPosition().y, -100);  // fell through: a trigger does not push
}

TEST_F(ContactTest, CollisionTellsTheOtherSideAndPointsTheNormalAtTheReceiver) {
    World().SetGravity({0, -9.81f});
    // The top face lies at y 0. The floor has a collider but no body, which is why the ball's side
    // expects a null rigidbody below.
    Node* floor = Wall("coll_buttom", {0, -50}, {1000, 100});
    floor->SetTag("wall");
    floor->SetLayer(5);
    Node* ball = Ball("pm", {0, 200}, 40);
    ball->SetTag("pm");
    std::vector<eng::Collision2D> seen;
    // The records are copied so that they can be examined after the steps; the nodes and colliders
    // they point to stay alive throughout the test.
    for (Node* n : {floor, ball}) ProbeOn(n)->onEnter = [&](Probe&, const eng::Collision2D& c) { seen.push_back(c); };
    Steps(60);
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& c : seen) {
        // otherCollider is the receiver's own collider, while the name, tag, layer and rigidbody
        // describe the opposite side. This test therefore tells whose callback a record came from.
        bool ballSide = c.otherCollider->GetNode() == ball;
        EXPECT_EQ(c.GetName(), ballSide ? "coll_buttom" : "pm");
        EXPECT_EQ(c.GetTag(), ballSide ? "wall" : "pm");
        // The ball's layer is never set, so 0 is the default.
        EXPECT_EQ(c.GetLayer(), ballSide ? 5 : 0);
        EXPECT_NE(c.GetComponent<Probe>(), nullptr);
        EXPECT_EQ(c.rigidbody, ballSide ? nullptr : Body(ball));
        ASSERT_GE(c.contactCount, 1);
        // The normal points towards the receiver: up for the ball, down for the floor.
        EXPECT_NEAR(c.contacts[0].normal.y, ballSide ? 1.0f : -1.0f, 1e-3f);
        EXPECT_NEAR(c.contacts[0].point.y, 0, 2);
        // The other moves relative to the receiver: the ball falls onto the floor.
        EXPECT_LT(ballSide ? -c.relativeVelocity.y : c.relativeVelocity.y, -1);
    }
}

TEST_F(ContactTest, RebuiltFixturesKeepAContactAndShrinkingToZeroEndsIt) {
    World().SetGravity({0, -9.81f});
    Wall("floor", {0, -50}, {1000, 100});
    // The bottom of the ball starts at y -5, already 5 inside the floor, so contact does not
    // depend on a fall.
    Node* ball = Ball("ball", {0, 45}, 50);
    ProbeOn(ball);
    Steps(30);
    ASSERT_EQ(trace, (std::vector<std::string>{"enter ball<-floor"}));
    for (int i = 1; i <= 10; ++i) {
        // The scale runs from 1.02 to 1.20, so the radius grows from 51 to 60 and the fixture
        // changes before every step.
        ball->SetLocalScale(1.0f + 0.02f * i);
        Steps(1);
    }
    EXPECT_EQ(trace.size(), 1u) << "a growing collider is the same contact";
    // At scale zero the collider has no shape left, which must end the contact with a proper exit,
    // unlike switching it off.
    ball->SetLocalScale(0.0f);
    Steps(1);
    EXPECT_EQ(ball->GetComponent<eng::Collider2D>()->ShapeCount(), 0);
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[1], "exit ball<-floor");
    ball->SetLocalScale(1.0f);
    Steps(30);
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[2], "enter ball<-floor");
}

// Ended pairs' records are reused: a later pair must start from nothing of the earlier one (its trigger
// flag, its count, its colliders).
TEST_F(ContactTest, AnEndedPairLeavesNothingBehindForTheNextPair) {
    Node* zone = Wall("zone", {0, 0}, {200, 200});
    zone->GetComponent<eng::Collider2D>()->SetTrigger(true);
    ProbeOn(zone);
    Node* b = Ball("b", {0, 0}, 30);
    ProbeOn(b);
    Steps(1);
    // Leaving the zone ends the trigger pair and frees its record for the solid pair that follows.
    b->SetPosition({1000, 0});
    Steps(1);
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace[3].substr(0, 6), "texit ");
    trace.clear();

    // These two are far from the zone and are not triggers, so a leftover trigger flag would show
    // up as "tenter" in place of "enter".
    Node* c = Ball("c", {3000, 0}, 50);
    Node* d = Ball("d", {3099, 0}, 50);
    ProbeOn(c);
    ProbeOn(d);
    Steps(1);
    std::sort(trace.begin(), trace.end());
    EXPECT_EQ(trace, (std::vector<std::string>{"enter c<-d", "enter d<-c"}));
    trace.clear();
    d->SetPosition({5000, 0});
    Steps(1);
    std::sort(trace.begin(), trace.end());
    EXPECT_EQ(trace, (std::vector<std::string>{"exit c<-d", "exit d<-c"}));
    trace.clear();
    // The first pair again, as a fresh contact.
    b->SetPosition({0, 0});
    Steps(1);
    std::sort(trace.begin(), trace.end());
    EXPECT_EQ(trace, (std::vector<std::string>{"tenter b<-zone", "tenter zone<-b"}));
}

}  // namespace
}  // namespace physics_test
