/*
 * Checks that copying a component through a field list gives the copy equal values, and that
 * handles into the copied tree lead to the copy's own nodes. Two classes, one derived from the
 * other, each list only their own fields; their copy constructors and remap overrides both work
 * from those lists. Cloning a node copies its components first, while their handles still name the
 * template's nodes, and the remap then redirects the handles that point inside the tree. Handles
 * to nodes outside it stay as they are.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Headless.h"

namespace {

using eng::Handle;
using eng::Node;

// A base that lists and remaps its own fields, as the game's window bases do.
class Widget : public eng::Component {
    ENG_COMPONENT(Widget)
public:
    // Declaring a copy constructor suppresses the implicit default one, which AddComponent without
    // arguments needs.
    Widget() = default;
    Widget(const Widget& other) : Component(other) { eng::CopyFields(*this, other); }

    std::string label;
    Handle<Node> anchor;

    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }

private:
    // S is deduced as const or not, so one list serves both for reading the source and for writing
    // the copy.
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.label, s.anchor);
    }
};

// The subscribers are not listed: a clone starts without them.
class Gauge : public Widget {
    ENG_COMPONENT(Gauge)
public:
    Gauge() = default;
    // A member left out of the list keeps its default here, since a hand-written copy constructor
    // copies only what it names. A new field must be added to Fields or clones lose its value.
    Gauge(const Gauge& other) : Widget(other) { eng::CopyFields(*this, other); }

    eng::Event<> onFull;
    float level = 0;
    int steps = 0;
    Handle<Node> needle;
    Handle<Node> elsewhere;
    std::vector<Handle<Node>> marks;
    std::array<Handle<Node>, 2> ends;
    std::vector<std::string> names;

    void RemapReferences(const eng::CloneMap& map) override {
        // Fields below lists nothing of the base, so without this call a clone's anchor would
        // still point at the template's node.
        Widget::RemapReferences(map);
        eng::RemapFields(*this, map);
    }

private:
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.level, s.steps, s.needle, s.elsewhere, s.marks, s.ends, s.names);
    }
};

class CloneFieldsTest : public ::testing::Test {
protected:
    eng::testing::HeadlessScene headless;
};

TEST_F(CloneFieldsTest, AClonedTreePointsIntoItselfKeepsOutsideReferencesAndCopiesValues) {
    Node* outside = Node::Create("outside");
    Node* proto = Node::Create("gauge");
    Node* needle = Node::Create("needle", proto);
    Node* tick = Node::Create("tick", needle);
    Node* left = Node::Create("left", proto);
    auto* g = proto->AddComponent<Gauge>();
    g->label = "fuel";
    g->anchor = left;
    g->level = 0.75f;
    g->steps = 4;
    g->needle = needle;
    g->elsewhere = outside;
    // One vector holds all three kinds of handle: a nested node of the tree, a node outside it and
    // an empty one. The first must change in the clone, the other two must not.
    g->marks = {tick, outside, nullptr};
    g->ends = {left, outside};
    g->names = {"low", "high"};
    int fired = 0;
    auto token = g->onFull.Subscribe([&fired] { ++fired; });

    Node* clone = Node::Instantiate(proto);
    auto* c = clone->GetComponent<Gauge>();
    ASSERT_NE(c, nullptr);
    Node* cNeedle = clone->FindChild("needle");
    Node* cLeft = clone->FindChild("left");
    ASSERT_NE(cNeedle, nullptr);
    ASSERT_NE(cLeft, nullptr);

    EXPECT_EQ(c->label, "fuel");
    EXPECT_EQ(c->anchor.Get(), cLeft) << "the base's own list is remapped too";
    EXPECT_EQ(c->level, 0.75f);
    EXPECT_EQ(c->steps, 4);
    EXPECT_EQ(c->names, (std::vector<std::string>{"low", "high"}));
    EXPECT_EQ(c->needle.Get(), cNeedle);
    EXPECT_EQ(c->elsewhere.Get(), outside);
    ASSERT_EQ(c->marks.size(), 3u);
    EXPECT_EQ(c->marks[0].Get(), cNeedle->FindChild("tick"));
    EXPECT_EQ(c->marks[1].Get(), outside);
    EXPECT_EQ(c->marks[2].Get(), nullptr);
    EXPECT_EQ(c->ends[0].Get(), cLeft);
    EXPECT_EQ(c->ends[1].Get(), outside);

    // The template itself is untouched.
    EXPECT_EQ(g->needle.Get(), needle);
    EXPECT_EQ(g->marks[0].Get(), tick);
    EXPECT_EQ(g->anchor.Get(), left);

    // Invoking the clone's event would raise the counter if the subscription had come along with
    // the copy.
    c->onFull.Invoke();
    EXPECT_EQ(fired, 0) << "a clone starts without the template's subscribers";
}

TEST_F(CloneFieldsTest, ACloneOfACloneStillPointsIntoItsOwnTree) {
    Node* proto = Node::Create("gauge");
    Node* needle = Node::Create("needle", proto);
    auto* g = proto->AddComponent<Gauge>();
    g->needle = needle;
    g->marks = {needle};

    Node* first = Node::Instantiate(proto);
    Node* second = Node::Instantiate(first);
    auto* c = second->GetComponent<Gauge>();
    EXPECT_EQ(c->needle.Get(), second->FindChild("needle"));
    EXPECT_EQ(c->marks[0].Get(), second->FindChild("needle"));
    // Had the second clone kept handles from the first, they would name valid nodes in the wrong
    // tree, so the first clone's needle is ruled out by name.
    EXPECT_NE(c->needle.Get(), first->FindChild("needle"));
}

}  // namespace
