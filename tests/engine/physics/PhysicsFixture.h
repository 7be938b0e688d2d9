/*
 * Provides the common ground of the physics tests: a scene without a window, short builders for
 * walls and balls, and a component that turns contact callbacks into text. A test builds nodes,
 * attaches Probes that all write to the fixture's trace, advances with Steps and compares the
 * lines in order. gtest creates a new fixture for each test, so every trace starts empty.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"

namespace physics_test {

using eng::Node;
using eng::Vec2;
using eng::Vec3;

// Records the contact hooks of its node as "enter A<-B" lines in one shared trace.
class Probe : public eng::Component {
    ENG_COMPONENT(Probe)
public:
    // Without a trace the Probe records nothing but still calls its handlers.
    explicit Probe(std::vector<std::string>* trace = nullptr) : trace_(trace) {}
    std::function<void(Probe&, const eng::Collision2D&)> onEnter;
    std::function<void(Probe&, eng::Collider2D*)> onTriggerEnter;
    std::uint64_t stepsSeenAtEnter = 0;

    void OnCollisionEnter2D(const eng::Collision2D& c) override {
        // The receiver stands left of the arrow and the other side right. The line is written
        // before the handler runs, so a delivery is on record even if the handler disables a node.
        Add("enter " + GetName() + "<-" + c.GetName());
        if (onEnter) onEnter(*this, c);
    }
    void OnCollisionExit2D(const eng::Collision2D& c) override { Add("exit " + GetName() + "<-" + c.GetName()); }
    void OnTriggerEnter2D(eng::Collider2D* other) override {
        // Trigger lines start with "t" to keep them apart from solid contacts.
        Add("tenter " + GetName() + "<-" + other->GetName());
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerExit2D(eng::Collider2D* other) override { Add("texit " + GetName() + "<-" + other->GetName()); }

private:
    void Add(std::string s) {
        if (trace_) trace_->push_back(std::move(s));
    }
    std::vector<std::string>* trace_;
};

class PhysicsTest : public ::testing::Test {
protected:
    eng::testing::HeadlessScene headless;
    std::vector<std::string> trace;

    eng::PhysicsSystem& Sys() { return eng::Physics2D::System(); }
    eng::PhysicsWorld& World() { return eng::Physics2D::DefaultWorld(); }

    // A static wall: a box collider on a node without a body.
    Node* Wall(const std::string& name, Vec2 center, Vec2 size, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->SetPosition(center);
        n->AddComponent<eng::BoxCollider2D>(size);
        return n;
    }
    // The body type is left at its default, which moves under gravity. The position is in world
    // space even when a parent is given.
    Node* Ball(const std::string& name, Vec2 pos, float radius, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->SetPosition(pos);
        n->AddComponent<eng::Rigidbody2D>();
        n->AddComponent<eng::CircleCollider2D>(radius);
        return n;
    }
    // Returns the Probe so that a test can attach a handler to it directly.
    Probe* ProbeOn(Node* n) { return n->AddComponent<Probe>(&trace); }
    static eng::Rigidbody2D* Body(Node* n) { return n->GetComponent<eng::Rigidbody2D>(); }

    // One frame of exactly one fixed step.
    void Steps(int n) { eng::testing::Frames(n, eng::Scene::kFixedDeltaTime); }
};

}  // namespace physics_test
