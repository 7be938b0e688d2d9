/*
 * Checks that a component can be asked for by its class, a base class or an interface, and that
 * the pointer returned is adjusted to the part asked for. Virtual calls through the interface
 * pointers prove the adjustment, since they return text built from the component's own data. A
 * second test asks the same of a clone and of a destroyed component.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Headless.h"

namespace {

using eng::Node;

// Interfaces that sit behind the Component part of their implementers, so a wrong offset reads garbage.
class IFirst {
public:
    virtual ~IFirst() = default;
    virtual std::string First() const = 0;
};
class ISecond {
public:
    virtual ~ISecond() = default;
    virtual std::string Second() const = 0;
};

class Base : public eng::Component {
    ENG_COMPONENT(Base)
public:
    std::string tag = "base";
};
// Component, IFirst and ISecond are separate subobjects at different addresses, so reaching one
// from another needs a pointer adjustment, not a plain reinterpretation.
class Both : public Base, public IFirst, public ISecond {
    ENG_COMPONENT(Both)
public:
    std::string First() const override { return "first of " + tag; }
    std::string Second() const override { return "second of " + tag; }
};
class OnlySecond : public eng::Component, public ISecond {
    ENG_COMPONENT(OnlySecond)
public:
    std::string Second() const override { return "only second"; }
};

TEST(ComponentLookupTest, ClassesBasesAndInterfacesAreFoundAtTheirOwnPlace) {
    eng::testing::HeadlessScene hs;
    Node* n = Node::Create("n");
    auto* plain = n->AddComponent<Base>();
    auto* both = n->AddComponent<Both>();
    auto* second = n->AddComponent<OnlySecond>();
    // Only this component's tag changes, so its answers can't be confused with those of the plain
    // Base, which keeps "base".
    both->tag = "both";
    // Asked twice: the first answer is learnt, the second read from what was learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(n->GetComponent<Base>(), plain) << "the first component that is a Base";
        EXPECT_EQ(n->GetComponent<Both>(), both);
        ASSERT_NE(n->GetComponent<IFirst>(), nullptr);
        EXPECT_EQ(n->GetComponent<IFirst>()->First(), "first of both");
        EXPECT_EQ(n->GetComponent<ISecond>()->Second(), "second of both");
        // Both and OnlySecond implement ISecond with different offsets. The list follows the order
        // they were added in, so index 1 is OnlySecond.
        EXPECT_EQ(n->GetComponents<ISecond>().size(), 2u);
        EXPECT_EQ(n->GetComponents<ISecond>()[1]->Second(), "only second");
        EXPECT_EQ(plain->As<Both>(), nullptr) << "a Base is not a Both";
        EXPECT_EQ(plain->As<IFirst>(), nullptr);
        EXPECT_EQ(second->As<Base>(), nullptr);
        // The lookup also has to work from a const component to a const interface.
        EXPECT_EQ(static_cast<const eng::Component*>(both)->As<const ISecond>()->Second(), "second of both");
    }
}

TEST(ComponentLookupTest, ClonesAndDestroyedComponentsAnswerAsTheirOwnClassDoes) {
    eng::testing::HeadlessScene hs;
    Node* n = Node::Create("n");
    n->AddComponent<Both>()->tag = "source";
    Node* clone = Node::Instantiate(n);
    auto* copy = clone->GetComponent<IFirst>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->First(), "first of source");
    EXPECT_NE(clone->GetComponent<Both>(), n->GetComponent<Both>());

    // No frame runs before the next check, so the lookup must drop the component at the Destroy
    // call rather than when it is freed.
    Node::Destroy(clone->GetComponent<Both>());
    EXPECT_EQ(clone->GetComponent<IFirst>(), nullptr) << "a destroyed component is found no more";
}

}  // namespace
