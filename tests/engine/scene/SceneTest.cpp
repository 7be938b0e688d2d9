/*
 * Runs small scenes without a window and compares what their components and systems did with the
 * exact order expected. Probe components and systems append a word to a shared trace from each
 * hook; the fixture points the global trace pointer at its own list, and tests clear that list
 * just before the step they measure. Frames are driven by hand, so a test chooses what happens
 * between two of them. Other tests read node state directly: lookups, transforms, clone numbering
 * and change stamps. Tests that loop over several cases in one scene swap in a trace of their own
 * and destroy their nodes before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Time.h"
#include "engine/task/Routine.h"
#include "engine/task/Task.h"
#include "engine/testing/Headless.h"

namespace {

using eng::Node;
using Trace = std::vector<std::string>;

// Null means nobody is listening and Mark drops the word. The hooks reach the trace through this
// global because the scene calls them and passes nothing along.
Trace* gTrace = nullptr;
void Mark(const std::string& s) {
    if (gTrace) gTrace->push_back(s);
}

class Hooks : public eng::Component {
    ENG_COMPONENT(Hooks)
public:
    // The component asks for all three update calls here, before it belongs to a node, so even its
    // first frame includes them.
    explicit Hooks(std::string tag = "h") : tag_(std::move(tag)) {
        WantUpdate();
        WantLateUpdate();
        WantFixedUpdate();
    }
    void Awake() override { Mark(tag_ + ".Awake"); }
    void OnEnable() override { Mark(tag_ + ".OnEnable"); }
    void OnDisable() override { Mark(tag_ + ".OnDisable"); }
    void Start() override { Mark(tag_ + ".Start"); }
    void Update() override { Mark(tag_ + ".Update"); }
    void LateUpdate() override { Mark(tag_ + ".LateUpdate"); }
    void FixedUpdate() override { Mark(tag_ + ".FixedUpdate"); }
    void OnDestroy() override { Mark(tag_ + ".OnDestroy"); }
    std::string tag_;
};

// Records the system phases of the frame.
class PhaseProbe final : public eng::SceneSystem {
public:
    // Lower than the kOrder of the layout systems further down, so this probe's word comes before
    // theirs in a phase they share.
    static constexpr int kOrder = 25;
    explicit PhaseProbe(eng::Scene&) {}
    void OnInput() override { Mark("input"); }
    void OnFixedStep(float) override { Mark("physics"); }
    void OnResume() override { Mark("resume"); }
    void OnTweens() override { Mark("tweens"); }
    void OnLayout() override { Mark("layout"); }
    void OnRender() override { Mark("render"); }
    void OnEndOfFrame() override { Mark("endOfFrame"); }
};

struct Host : eng::Component {
    ENG_COMPONENT(Host)
};

struct Spawner : eng::Component {
    ENG_COMPONENT(Spawner)
public:
    Spawner() { WantUpdate(); }
    void Update() override {
        // Without the flag a new Hooks would be added every frame, and the counts of "late" would
        // no longer describe a single component.
        if (!spawned) {
            spawned = true;
            GetNode()->AddComponent<Hooks>("late");
        }
    }
    bool spawned = false;
};

struct Killer : eng::Component {
    ENG_COMPONENT(Killer)
public:
    Killer() { WantUpdate(); }
    void Update() override {
        Mark(GetName() + ".Update");
        if (victim) Node::Destroy(victim.Get());
        // Clearing the handle limits the kill to one frame; later frames only record the Update.
        victim.Reset();
    }
    eng::Handle<Node> victim;
};

struct Ref : eng::Component {
    ENG_COMPONENT(Ref)
public:
    // Only target is remapped. The other handle keeps the value it was copied with, so in a copy
    // it still names the node the source named.
    void RemapReferences(const eng::CloneMap& map) override { target = map.Remap(target); }
    eng::Handle<Node> target;
    eng::Handle<Node> outside;
};

struct Pausable : eng::Component {
    ENG_COMPONENT(Pausable)
public:
    void OnApplicationPause(bool p) override { Mark(p ? "pause" : "resume"); }
};

struct Count : eng::Component {
    ENG_COMPONENT(Count)
public:
    Count() { WantFixedUpdate(); }
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

// What a component saw when it woke: its own number and the next draw of the shared random sequence.
struct Waker : eng::Component {
    ENG_COMPONENT(Waker)
public:
    void Awake() override {
        // Taking a draw makes the moment of waking visible: a component that woke earlier or later
        // than expected shifts every draw after it in the shared sequence.
        idAtAwake = GetInstanceID();
        draw = eng::Random::Value();
    }
    int idAtAwake = 0;
    float draw = -1;
};

// Everything of a placed copy that another object could tell apart.
struct PlacedCopy {
    std::vector<int> idsAfterProbe;  // node, then its components, pre-order
    std::vector<int> idsAtAwake;
    std::vector<float> draws;
    std::vector<std::string> names;
    std::vector<bool> active;
    Trace hooks;
    int siblingIndex = -1;
    int probeGap = 0;          // numbers taken between two objects made around the build
    float drawBetween = 0;     // the shared sequence between the build and the placement
    float drawAfter = 0;       // and after the placement
    bool refRemapped = false;  // a reference into the copy points at the copy's own node
    bool foundBeforePlacing = false;
    // The comparison covers every member and compares floats exactly, so two runs match only if
    // they number, wake and draw in the same order.
    friend bool operator==(const PlacedCopy&, const PlacedCopy&) = default;
};

// A copy of a small tree placed under a shelf, built ahead (other objects and draws in between) or at once.
PlacedCopy PlaceACopy(bool builtAhead, Trace& trace) {
    eng::testing::HeadlessScene own;
    // Both runs start the sequence from the same seed; otherwise their draws could not be
    // compared.
    eng::Random::Seed(7);
    Node* proto = Node::Create("Piece");
    proto->AddComponent<Waker>();
    proto->AddComponent<Hooks>("p");
    Node* face = Node::Create("face", proto);
    face->AddComponent<Waker>();
    proto->AddComponent<Ref>()->target = face;
    Node* eye = Node::Create("eye", face);
    eye->AddComponent<Hooks>("e");
    // The eye is copied switched off, so its Hooks must not wake in the copy, though its node and
    // component still take numbers.
    eye->SetActive(false);
    Node::Create("mouth", face)->AddComponent<Waker>();
    Node* shelf = Node::Create("shelf");
    Node::Create("first", shelf);

    PlacedCopy out;
    const int before = Node::Create("before")->GetInstanceID();
    // The copy built ahead belongs to this pointer until Place takes it over; the scene does not
    // hold it in the meantime.
    std::unique_ptr<Node> early = builtAhead ? Node::CloneAhead(proto) : nullptr;
    // Numbers are handed out in sequence, so a gap of 1 means that nothing was numbered between
    // the two nodes.
    out.probeGap = Node::Create("after")->GetInstanceID() - before;
    out.foundBeforePlacing = Node::Find("Piece(Clone)", true) != nullptr;
    Node::Create("between", shelf);
    // The prototype's three Wakers have taken three draws by now, so this is the fourth. Had the
    // early copy woken while it was built, it would be the seventh.
    out.drawBetween = eng::Random::Value();
    // Numbers are recorded relative to this node, made right before the copy enters the scene,
    // which makes the two runs comparable whatever came before.
    const int probe = Node::Create("probe")->GetInstanceID();
    trace.clear();
    Node* copy = builtAhead ? Node::Place(std::move(early), shelf) : Node::Instantiate(proto, shelf);
    out.drawAfter = eng::Random::Value();
    // The frame lets the trace include the copy's Start and update calls as well as its waking.
    eng::testing::Frames(1);
    out.hooks = trace;
    out.siblingIndex = copy->GetSiblingIndex();
    out.refRemapped = copy->GetComponent<Ref>()->target.Get() == copy->FindChild("face");
    copy->Visit([&](Node& n) {
        out.idsAfterProbe.push_back(n.GetInstanceID() - probe);
        out.names.push_back(n.GetName());
        out.active.push_back(n.ActiveInHierarchy());
        for (auto& c : n.Components()) {
            out.idsAfterProbe.push_back(c->GetInstanceID() - probe);
            if (auto* w = c->As<Waker>()) {
                // Zero stands for a Waker that has not woken. Subtracting the probe's number from
                // it would give a meaningless negative value.
                out.idsAtAwake.push_back(w->idAtAwake ? w->idAtAwake - probe : 0);
                out.draws.push_back(w->draw);
            }
        }
        return true;
    });
    return out;
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace = &trace; }
    // This runs before the members are destroyed, so hooks called while the scene comes down find
    // no trace and write nothing.
    void TearDown() override { gTrace = nullptr; }
    Trace trace;
    eng::testing::HeadlessScene headless;
};

TEST_F(SceneTest, OneFrameRunsThePhasesInTheDocumentedOrder) {
    headless.scene().GetSystem<PhaseProbe>();
    auto* n = Node::Create("probe");
    auto* h = n->AddComponent<Hooks>();
    // A routine and a task that each resume once, to place them in the frame.
    auto* host = n->AddComponent<Host>();
    // The lambda captures nothing on purpose: the closure object dies at the end of this statement
    // while the coroutine is still suspended, so a capture would dangle when it resumes.
    host->StartRoutine([]() -> eng::Routine {
        co_yield nullptr;
        Mark("routine");
    }());
    auto task = []() -> eng::Task<void> {
        co_await eng::NextFrame();
        Mark("task");
    }();
    (void)h;
    // Awake and OnEnable were recorded when the component was added; they are no part of the
    // frame.
    trace.clear();
    // The frame lasts 0.02 s, enough for exactly one fixed step, so FixedUpdate and the physics
    // phase each appear once.
    eng::testing::Frames(1, 0.02f);
    Trace expected = {"input",   "h.Start", "h.FixedUpdate", "physics", "h.Update", "resume",    "task",
                      "routine", "tweens",  "h.LateUpdate",  "layout",  "render",   "endOfFrame"};
    EXPECT_EQ(trace, expected);
}

// Systems with a few hooks of their own, one taking its hooks from a base it shares with another system.
class LayoutAndRender : public eng::SceneSystem {
public:
    static constexpr int kOrder = 61;
    explicit LayoutAndRender(eng::Scene&) {}
    void OnLayout() override { Mark("a.layout"); }
    void OnRender() override { Mark("a.render"); }
};
// OnLayout and OnRender come from the base and mark the same words, so the expected trace holds
// "a.layout" and "a.render" twice when both systems exist.
class InheritsLayout final : public LayoutAndRender {
public:
    static constexpr int kOrder = 62;
    using LayoutAndRender::LayoutAndRender;
    void OnInput() override {
        Mark("b.input");
        // Made during a phase: from the next phase on.
        eng::Scene::Current().GetSystem<PhaseProbe>();
    }
};

// Each phase calls the systems whose class, or a base of it, overrides its hook, in their order; a system made
// while a phase runs misses only that phase.
TEST_F(SceneTest, APhaseCallsTheSystemsWithItsHookInOrder) {
    headless.scene().GetSystem<InheritsLayout>();
    headless.scene().GetSystem<LayoutAndRender>();
    trace.clear();
    eng::testing::Frames(1, 0.02f);
    Trace expected = {"b.input",  "physics", "resume",   "tweens",   "layout",    "a.layout",
                      "a.layout", "render",  "a.render", "a.render", "endOfFrame"};
    EXPECT_EQ(trace, expected);
}

// Systems that, as they go, ask their scene for each other: the scene frees them last made order first.
struct Asked {
    eng::Scene* scene = nullptr;
    // Both flags start as the opposite of what the test expects, so a destructor that doesn't run
    // fails the test as well.
    bool earlySawLate = true, lateSawEarly = false;
} gAsked;
class EarlySystem;
class LateSystem final : public eng::SceneSystem {
public:
    static constexpr int kOrder = 90;
    explicit LateSystem(eng::Scene&) {}
    ~LateSystem() override;
};
class EarlySystem final : public eng::SceneSystem {
public:
    static constexpr int kOrder = 5;
    explicit EarlySystem(eng::Scene&) {}
    ~EarlySystem() override { gAsked.earlySawLate = gAsked.scene->FindSystem<LateSystem>() != nullptr; }
};
// Defined down here because the lookup names EarlySystem, which is only declared at the point
// where LateSystem is defined.
LateSystem::~LateSystem() { gAsked.lateSawEarly = gAsked.scene->FindSystem<EarlySystem>() != nullptr; }

// A system is found by its exact type, in the scene that made it only, and not once it is freed.
TEST_F(SceneTest, ASystemIsFoundByItsTypeInItsOwnSceneWhileItLives) {
    eng::Scene& scene = headless.scene();
    EXPECT_EQ(scene.FindSystem<LayoutAndRender>(), nullptr);
    auto& derived = scene.GetSystem<InheritsLayout>();
    EXPECT_EQ(scene.FindSystem<InheritsLayout>(), &derived);
    EXPECT_EQ(scene.FindSystem<LayoutAndRender>(), nullptr);  // a base is another system
    auto& base = scene.GetSystem<LayoutAndRender>();
    EXPECT_EQ(scene.FindSystem<LayoutAndRender>(), &base);
    // Asking again returns the existing system instead of making a second one.
    EXPECT_EQ(&scene.GetSystem<InheritsLayout>(), &derived);
    {
        eng::Scene other;
        EXPECT_EQ(other.FindSystem<InheritsLayout>(), nullptr);
        EXPECT_NE(&other.GetSystem<LayoutAndRender>(), &base);
    }
    // The other scene made and freed a system of the same type in between; that must not disturb
    // the lookup in this one.
    EXPECT_EQ(scene.FindSystem<LayoutAndRender>(), &base);

    gAsked = {};
    {
        eng::Scene own;
        gAsked.scene = &own;
        // LateSystem is made first and has the higher kOrder. It is freed first and still finds
        // EarlySystem, which in its own destructor finds LateSystem gone. Freeing strictly in
        // reverse of making would turn both answers round.
        own.GetSystem<LateSystem>();
        own.GetSystem<EarlySystem>();
    }
    EXPECT_TRUE(gAsked.lateSawEarly);
    EXPECT_FALSE(gAsked.earlySawLate);
}

TEST_F(SceneTest, AwakeInsideAddComponentAndOnEnableInsideSetActive) {
    auto* n = Node::Create("n");
    n->AddComponent<Hooks>("a");
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable"}));
    trace.clear();

    auto* inactive = Node::Create("inactive");
    // The node is switched off before the component arrives, so AddComponent has no active node to
    // wake it on.
    inactive->SetActive(false);
    inactive->AddComponent<Hooks>("b");
    EXPECT_TRUE(trace.empty()) << "an inactive node defers Awake to its first activation";
    inactive->SetActive(true);
    EXPECT_EQ(trace, (Trace{"b.Awake", "b.OnEnable"}));
    trace.clear();

    // Switching the node off calls OnDisable inside SetActive, with no frame needed.
    n->SetActive(false);
    EXPECT_EQ(trace, (Trace{"a.OnDisable"}));
    trace.clear();
    eng::testing::Frames(1);
    // Only b: a is inactive, and b's Start comes before its first Update.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a.Update"), 0);
    auto s = std::find(trace.begin(), trace.end(), "b.Start");
    auto u = std::find(trace.begin(), trace.end(), "b.Update");
    ASSERT_NE(s, trace.end());
    EXPECT_LT(s, u);
}

TEST_F(SceneTest, ActivationWalksTheSubtreePreOrderAndSkipsInactiveChildren) {
    auto* root = Node::Create("root");
    // With the root off, none of the Hooks added below wakes yet, so the single SetActive(true) at
    // the end produces the whole trace.
    root->SetActive(false);
    auto* a = Node::Create("a", root);
    auto* b = Node::Create("b", root);
    auto* a1 = Node::Create("a1", a);
    root->AddComponent<Hooks>("root");
    a->AddComponent<Hooks>("a");
    a1->AddComponent<Hooks>("a1");
    b->AddComponent<Hooks>("b");
    // This switches off b's own flag, which the root's activation leaves alone; b therefore adds
    // nothing to the trace.
    b->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(trace, (Trace{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable"}));
    EXPECT_TRUE(a1->ActiveInHierarchy());
    EXPECT_FALSE(b->ActiveInHierarchy());
}

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Node::Create("s")->AddComponent<Spawner>();
    eng::testing::Frames(1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "late.Update"), 0);
    // The new component wakes inside AddComponent, in the middle of the Update pass, but that same
    // pass doesn't call its Update.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "late.Awake"), 1);
    trace.clear();
    eng::testing::Frames(1);
    auto s = std::find(trace.begin(), trace.end(), "late.Start");
    ASSERT_NE(s, trace.end());
    EXPECT_LT(s, std::find(trace.begin(), trace.end(), "late.Update"));
}

TEST_F(SceneTest, DestroyIsDeferredAndHandlesReadNullAfterTheFrame) {
    auto* parent = Node::Create("parent");
    auto* child = Node::Create("child", parent);
    child->AddComponent<Hooks>("c");
    eng::Handle<Node> hp(parent), hc(child);
    trace.clear();
    // Destroying the parent reaches the child's component at once with OnDisable, while OnDestroy
    // waits for the frees at the end of the frame.
    Node::Destroy(parent);
    EXPECT_EQ(trace, (Trace{"c.OnDisable"}));
    EXPECT_TRUE(hp) << "freed only at the end of the frame";
    EXPECT_EQ(Node::Find("parent"), nullptr) << "detached at once";
    eng::testing::Frames(1);
    EXPECT_FALSE(hp);
    // The child was not destroyed by name; it is freed with its parent, and handles to it read
    // null too.
    EXPECT_FALSE(hc);
    EXPECT_EQ(trace.back(), "c.OnDestroy");
}

TEST_F(SceneTest, DestroyDuringUpdateIteration) {
    auto* a = Node::Create("a");
    auto* b = Node::Create("b");
    auto* c = Node::Create("c");
    auto* ka = a->AddComponent<Killer>();
    b->AddComponent<Killer>();
    c->AddComponent<Killer>();
    ka->victim = b;  // b comes after a in this frame's list
    eng::testing::Frames(1);
    // The first component's Update destroys b before its turn comes, so b must be skipped without
    // c losing its call.
    EXPECT_EQ(trace, (Trace{"a.Update", "c.Update"}));
    trace.clear();
    eng::testing::Frames(1);
    EXPECT_EQ(trace, (Trace{"a.Update", "c.Update"}));
}

TEST_F(SceneTest, OnDestroyReachesInactiveComponentsThatWereAwoken) {
    auto* n = Node::Create("n");
    n->AddComponent<Hooks>("x");
    // OnDisable has been called by this point, so the destruction adds only OnDestroy and no
    // second OnDisable.
    n->SetActive(false);
    trace.clear();
    Node::Destroy(n);
    eng::testing::Frames(1);
    EXPECT_EQ(trace, (Trace{"x.OnDestroy"}));
}

TEST_F(SceneTest, FindsArePreOrderSelfFirst) {
    auto* root = Node::Create("root");
    auto* a = Node::Create("x", root);
    // Two nodes share the name "target", one a grandchild and one a direct child. Walking root, x,
    // target, target, a deep search meets the grandchild first, while FindChild looks among direct
    // children and follows a path only when given one.
    auto* deep = Node::Create("target", a);
    auto* b = Node::Create("target", root);
    EXPECT_EQ(root->DeepFind("target"), deep);
    EXPECT_EQ(root->DeepFind("root"), root);
    EXPECT_EQ(root->FindChild("x/target"), deep);
    EXPECT_EQ(root->FindChild("target"), b);
    EXPECT_EQ(root->FindChild("missing/target"), nullptr);
    a->SetActive(false);
    EXPECT_EQ(Node::Find("target"), b) << "global find skips inactive nodes";
    EXPECT_EQ(Node::Find("target", true), deep);
    EXPECT_EQ(root->DeepFind("target"), deep) << "deep find includes inactive nodes";
}

TEST_F(SceneTest, GetComponentsInChildrenHonoursInactiveFlagInHierarchyOrder) {
    auto* root = Node::Create("root");
    auto* a = Node::Create("a", root);
    auto* b = Node::Create("b", root);
    auto* a1 = Node::Create("a1", a);
    for (Node* n : {root, a, a1, b}) n->AddComponent<Hooks>(n->GetName());
    // The own flag of a1 stays on, yet it is left out of the default search because an ancestor is
    // off.
    a->SetActive(false);
    auto active = root->GetComponentsInChildren<Hooks>();
    auto all = root->GetComponentsInChildren<Hooks>(true);
    auto names = [](const std::vector<Hooks*>& v) {
        Trace t;
        for (auto* h : v) t.push_back(h->tag_);
        return t;
    };
    EXPECT_EQ(names(active), (Trace{"root", "b"}));
    EXPECT_EQ(names(all), (Trace{"root", "a", "a1", "b"}));
    // The upward search starts at the node itself, so it returns a1's own component before its
    // parent's.
    EXPECT_EQ(a1->GetComponentInParent<Hooks>()->tag_, "a1");
}

TEST_F(SceneTest, InstantiateClonesDeeplyAndRemapsInternalReferences) {
    auto* outside = Node::Create("outside");
    auto* proto = Node::Create("Piece");
    auto* face = Node::Create("face", proto);
    face->SetLocalPosition({1, 2, 0});
    auto* ref = proto->AddComponent<Ref>();
    ref->target = face;
    ref->outside = outside;
    proto->AddComponent<Hooks>("p");
    trace.clear();

    Node* clone = Node::Instantiate(proto);
    // Only the root of the copy gets the suffix; nodes below keep their names, which is what lets
    // FindChild find "face" in the clone.
    EXPECT_EQ(clone->GetName(), "Piece(Clone)");
    Node* cloneFace = clone->FindChild("face");
    ASSERT_NE(cloneFace, nullptr);
    EXPECT_EQ(cloneFace->GetName(), "face");
    EXPECT_EQ(cloneFace->GetLocalPosition(), (eng::Vec3{1, 2, 0}));
    auto* cref = clone->GetComponent<Ref>();
    EXPECT_EQ(cref->target.Get(), cloneFace);
    EXPECT_EQ(cref->outside.Get(), outside);
    // Just one pair of calls: the copy wakes once, and copying doesn't wake the prototype again.
    EXPECT_EQ(trace, (Trace{"p.Awake", "p.OnEnable"}));
}

TEST_F(SceneTest, InstantiateUnderInactiveParentDefersAwake) {
    auto* proto = Node::Create("proto");
    proto->AddComponent<Hooks>("p");
    auto* shelf = Node::Create("shelf");
    shelf->SetActive(false);
    trace.clear();
    Node* clone = Node::Instantiate(proto, shelf);
    EXPECT_TRUE(trace.empty());
    // The clone's own switch is on and only the shelf above holds it back, so showing the shelf is
    // enough to wake it.
    EXPECT_TRUE(clone->ActiveSelf());
    shelf->SetActive(true);
    EXPECT_EQ(trace, (Trace{"p.Awake", "p.OnEnable"}));
}

TEST_F(SceneTest, ACopyBuiltAheadAndPlacedLaterIsTheOneInstantiateMakesThen) {
    // Each run makes a scene of its own and clears the trace before the copy enters it, so the
    // order of the two runs has no effect on the result.
    PlacedCopy atOnce = PlaceACopy(false, trace);
    PlacedCopy ahead = PlaceACopy(true, trace);
    EXPECT_EQ(ahead, atOnce);
    EXPECT_EQ(ahead.probeGap, 1) << "building ahead takes no number";
    EXPECT_FALSE(ahead.foundBeforePlacing) << "a copy built ahead is outside the scene";
    // Pre-order with each node ahead of its components: Piece 1 and its three components 2 to 4,
    // face 5 and 6, eye 7 and 8, mouth 9 and 10.
    EXPECT_EQ(ahead.idsAfterProbe, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(ahead.refRemapped);
    // The shelf already holds "first" and "between", the second of them added after the early
    // build. The index is settled at placement, giving 2.
    EXPECT_EQ(ahead.siblingIndex, 2);
}

TEST_F(SceneTest, TransformsComposeAndReparentKeepsWorldPosition) {
    auto* parent = Node::Create("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale(2);
    parent->SetLocalRotationZ(90);
    auto* child = Node::Create("child", parent);
    child->SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then the offset: (1, 0) becomes (2, 0), turned by 90
    // degrees (0, 2), and moved by the parent (10, 2).
    eng::Vec3 w = child->GetPosition();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(child->GetLossyScale().x, 2, 1e-6);
    auto back = parent->InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 1, 1e-4);

    auto* other = Node::Create("other");
    other->SetLocalPosition({-5, 5, 0});
    // To stay at (10, 2) under a parent at (-5, 5), the local position becomes (15, -3), and the
    // local scale takes over the factor 2 that the old parent supplied.
    child->SetParent(other, true);
    EXPECT_NEAR(child->GetPosition().x, 10, 1e-4);
    EXPECT_NEAR(child->GetPosition().y, 2, 1e-4);
    EXPECT_NEAR(child->GetLossyScale().x, 2, 1e-5);
    child->SetParent(parent, false);
    EXPECT_NEAR(child->GetLocalPosition().x, 15, 1e-4) << "without keeping world, local values stay";
}

TEST_F(SceneTest, ParentMoveChangesTheChildsTransformVersion) {
    auto* parent = Node::Create("parent");
    auto* child = Node::Create("child", parent);
    (void)child->GetPosition();
    auto v = child->TransformVersion();
    parent->SetLocalPosition({3, 0, 0});
    EXPECT_NE(child->TransformVersion(), v);
    EXPECT_NEAR(child->GetPosition().x, 3, 1e-6);

    // Two moves with no read between them: the second must still show.
    auto* grand = Node::Create("grand");
    parent->SetParent(grand);
    (void)child->GetPosition();
    grand->SetLocalPosition({1, 0, 0});
    auto afterFirst = child->TransformVersion();
    // A scheme that merely marks the child stale would see it stale already and change nothing
    // here, leaving a reader unaware of the second move.
    grand->SetLocalPosition({2, 0, 0});
    EXPECT_NE(child->TransformVersion(), afterFirst);
}

// Whichever nodes of a chain were read last, a move anywhere above changes the version below, and no move
// leaves it as it was.
TEST_F(SceneTest, ATransformVersionSeesAMoveAboveWhicheverNodesWereReadSince) {
    // Four choices of what was read and three of what moves give twelve chains, each covering a
    // different mix of up-to-date and stale matrices.
    for (int read = 0; read < 4; ++read) {
        for (int moved = 0; moved < 3; ++moved) {
            SCOPED_TRACE("read " + std::to_string(read) + ", moved " + std::to_string(moved));
            Node* chain[3] = {Node::Create("top")};
            chain[1] = Node::Create("middle", chain[0]);
            chain[2] = Node::Create("leaf", chain[1]);
            Node* leaf = chain[2];
            (void)leaf->GetPosition();
            // The leaf was just read, so this move leaves stored world matrices out of date before
            // the next read brings some of them back.
            chain[0]->SetLocalPosition({1, 0, 0});
            // read 0..2: that node's matrix is worked out again; 3: none is.
            if (read < 3) (void)chain[read]->GetPosition();
            const auto before = leaf->TransformVersion();
            EXPECT_EQ(leaf->TransformVersion(), before) << "nothing moved";
            chain[moved]->SetLocalPosition({2, 3, 0});
            EXPECT_NE(leaf->TransformVersion(), before);
            const auto after = leaf->TransformVersion();
            (void)leaf->GetPosition();
            EXPECT_EQ(leaf->TransformVersion(), after) << "reading changes nothing";
            Node::Destroy(chain[0]);
        }
    }
}

// A component switched off and on again, in one frame or over two, by its own switch or its node's, is
// called once a frame while on and never while off.
TEST_F(SceneTest, AComponentSwitchedOffAndOnIsCalledOnceAFrameWhileOn) {
    struct Way {
        const char* name;
        bool sameFrame;
        bool byNode;
    };
    for (const Way& way : {Way{"own switch, over two frames", false, false}, Way{"own switch, one frame", true, false},
                           Way{"node, over two frames", false, true}, Way{"node, one frame", true, true}}) {
        SCOPED_TRACE(way.name);
        Trace trace;
        // The hooks now write to this loop's own trace, which hides the fixture's. The pointer
        // must be cleared before the iteration ends, as the list dies with it.
        gTrace = &trace;
        Node* n = Node::Create("n");
        auto* h = n->AddComponent<Hooks>("h");
        auto set = [&](bool on) {
            if (way.byNode)
                n->SetActive(on);
            else
                h->SetEnabled(on);
        };
        eng::testing::Frames(1);
        set(false);
        // In the one-frame ways the component is switched back on before any frame has dealt with
        // its leaving. Entering it a second time would give 6 calls in three frames instead of 3.
        if (!way.sameFrame) eng::testing::Frames(1);
        set(true);
        trace.clear();
        eng::testing::Frames(3);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "h.Update"), 3);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "h.LateUpdate"), 3);
        set(false);
        // Cleared after switching off, so the OnDisable word and the earlier frames can't hide a
        // stray Update.
        trace.clear();
        eng::testing::Frames(2);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "h.Update"), 0);
        gTrace = nullptr;
        Node::Destroy(n);
        eng::testing::Frames(1);
    }
}

// Takes another node with it when destroyed, so that node is freed in a later round of the same frame's frees.
struct TakesAlong : eng::Component {
    ENG_COMPONENT(TakesAlong)
public:
    void OnDestroy() override {
        if (Node* n = along.Get()) Node::Destroy(n);
    }
    eng::Handle<Node> along;
};

// Three updating components a, b, c switched on in that order; b leaves in one of many ways (and may come back).
// Each frame calls the ones on in the order they were switched on, b never after it left, and one switched
// off and on within a frame keeps its place.
TEST_F(SceneTest, TheFrameCallsWhatIsOnInTheOrderItCameThroughEveryWayOfLeaving) {
    struct Way {
        const char* name;
        // Each way receives b's component, the parent of b's node and an otherwise empty node, and
        // may run frames itself.
        std::function<void(Hooks& b, Node& parent, Node& spare)> leave;
        std::vector<std::string> after;  // the Update calls of the frames after
    };
    const std::vector<std::string> abc{"a", "b", "c"}, acb{"a", "c", "b"}, ac{"a", "c"};
    const Way ways[] = {
        {"switched off and on in one frame", [](Hooks& b, Node&, Node&) { b.SetEnabled(false), b.SetEnabled(true); },
         abc},
        {"switched off, on a frame later",
         [](Hooks& b, Node&, Node&) {
             // A whole frame spent switched off gives up b's place: on its return it joins the
             // end, behind c. Switching off and on within a frame, as in the case before, keeps
             // it.
             b.SetEnabled(false);
             eng::testing::Frames(1);
             b.SetEnabled(true);
             eng::testing::Frames(1);  // its Start
         },
         acb},
        {"its node hidden, shown a frame later",
         [](Hooks& b, Node&, Node&) {
             // Hiding the node has the same effect on the order as switching off the component.
             b.GetNode()->SetActive(false);
             eng::testing::Frames(1);
             b.GetNode()->SetActive(true);
             eng::testing::Frames(1);
         },
         acb},
        {"its parent hidden and shown in one frame",
         [](Hooks&, Node& p, Node&) { p.SetActive(false), p.SetActive(true); }, abc},
        {"switched off", [](Hooks& b, Node&, Node&) { b.SetEnabled(false); }, ac},
        {"destroyed", [](Hooks& b, Node&, Node&) { Node::Destroy(&b); }, ac},
        {"switched off, then destroyed", [](Hooks& b, Node&, Node&) { b.SetEnabled(false), Node::Destroy(&b); }, ac},
        {"its node destroyed", [](Hooks& b, Node&, Node&) { Node::Destroy(b.GetNode()); }, ac},
        {"its parent destroyed", [](Hooks&, Node& p, Node&) { Node::Destroy(&p); }, ac},
        {"destroyed along with another node while the frame frees",
         [](Hooks& b, Node&, Node& spare) {
             // Destroying the spare node marks only that one. Its OnDestroy then destroys b's node
             // while the frame is already freeing, so b still gets its Update in this frame and
             // none afterwards.
             spare.AddComponent<TakesAlong>()->along = b.GetNode();
             Node::Destroy(&spare);
             eng::testing::Frames(1);  // b's last, freed at its end
         },
         ac},
        {"destroyed on a frame it was switched off and on",
         [](Hooks& b, Node&, Node&) {
             // Leaving, returning and leaving again before a frame runs: the return keeps the
             // place in the order, and the destruction must still empty it.
             b.SetEnabled(false);
             b.SetEnabled(true);
             Node::Destroy(b.GetNode());
         },
         ac},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Trace trace;
        gTrace = &trace;
        Node* parent = Node::Create("parent");
        Node* spare = Node::Create("spare");
        Node::Create("a")->AddComponent<Hooks>("a");
        auto* b = Node::Create("b", parent)->AddComponent<Hooks>("b");
        Node::Create("c")->AddComponent<Hooks>("c");
        // This frame fixes the order a, b, c and gets their Start calls out of the way before b
        // leaves.
        eng::testing::Frames(1);
        way.leave(*b, *parent, *spare);
        // The second frame catches an order that comes out right once and then changes, or a
        // component that returns late.
        for (int frame = 0; frame < 2; ++frame) {
            trace.clear();
            eng::testing::Frames(1);
            std::vector<std::string> updates;
            for (const std::string& t : trace)
                if (t.ends_with(".Update")) updates.push_back(t.substr(0, t.size() - 7));
            EXPECT_EQ(updates, way.after) << "frame " << frame;
        }
        gTrace = nullptr;
        // The next way uses the same names, so leftovers would mix with its nodes. The search
        // includes hidden nodes, and one that the way already destroyed is simply not found.
        for (const char* name : {"a", "b", "c", "parent", "spare"})
            if (Node* n = Node::Find(name, true)) Node::Destroy(n);
        eng::testing::Frames(1);
    }
}

// An updating component that can go idle, and runs what it is handed in its Update.
struct Dozer : eng::Component {
    ENG_COMPONENT(Dozer)
public:
    explicit Dozer(std::string tag = "d") : tag(std::move(tag)) { WantUpdate(); }
    void Update() override {
        Mark(tag + ".Update");
        if (onUpdate) onUpdate();
    }
    void Idle(bool idle) { SetUpdateIdle(idle); }
    std::string tag;
    // Lets a test act from inside the Update pass, at this component's turn, which can't be done
    // between frames.
    std::function<void()> onUpdate;
};

// a, b and c update in that order; b goes idle and wakes in many ways. While idle it is never called, and it
// wakes in its place: woken by a's Update it runs in that frame, as a component that never idled would.
TEST_F(SceneTest, AnIdleComponentIsPassedByAndWakesInItsPlace) {
    struct Way {
        const char* name;
        std::function<void(Dozer& a, Dozer& b)> idle;  // b goes idle; the next two frames must pass it by
        std::function<void(Dozer& a, Dozer& b)> wake;  // the frame after calls what `woken` says
        std::vector<std::string> woken;
    };
    const std::vector<std::string> abc{"a", "b", "c"};
    const Way ways[] = {
        {"idle, then awake", [](Dozer&, Dozer& b) { b.Idle(true); }, [](Dozer&, Dozer& b) { b.Idle(false); }, abc},
        {"idle from its own Update",
         [](Dozer&, Dozer& b) {
             // Here b is called once more and goes idle during that very call, so the frame that
             // puts it to sleep has to run inside this step.
             b.onUpdate = [&b] { b.Idle(true); };
             eng::testing::Frames(1);
             b.onUpdate = nullptr;
         },
         [](Dozer&, Dozer& b) { b.Idle(false); }, abc},
        {"woken by a component before it in the same frame", [](Dozer&, Dozer& b) { b.Idle(true); },
         [](Dozer& a, Dozer& b) {
             // The wake happens in the measured frame, before b's turn. The expected a, b, c shows
             // that the pass looks at b's idleness when it reaches b, not when the frame begins.
             a.onUpdate = [&a, &b] {
                 b.Idle(false);
                 a.onUpdate = nullptr;
             };
         },
         abc},
        {"switched off and on while idle: it stays idle",
         [](Dozer&, Dozer& b) {
             // Two rules meet here: switching on again doesn't end the idling, and a frame spent
             // switched off costs the place, so once woken b runs after c.
             b.Idle(true);
             b.SetEnabled(false);
             eng::testing::Frames(1);
             b.SetEnabled(true);
         },
         [](Dozer&, Dozer& b) { b.Idle(false); },
         {"a", "c", "b"}},
        {"idle while switched off", [](Dozer&, Dozer& b) { b.SetEnabled(false), b.Idle(true), b.SetEnabled(true); },
         [](Dozer&, Dozer& b) { b.Idle(false); }, abc},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Trace trace;
        gTrace = &trace;
        auto* a = Node::Create("a")->AddComponent<Dozer>("a");
        auto* b = Node::Create("b")->AddComponent<Dozer>("b");
        Node::Create("c")->AddComponent<Dozer>("c");
        eng::testing::Frames(1);
        // Runs one frame and returns the tags whose Update was called, in order. What happened
        // before the call is cleared away, including frames run by a way's own steps.
        auto updates = [&] {
            trace.clear();
            eng::testing::Frames(1);
            std::vector<std::string> called;
            for (const std::string& t : trace)
                if (t.ends_with(".Update")) called.push_back(t.substr(0, t.size() - 7));
            return called;
        };
        way.idle(*a, *b);
        EXPECT_EQ(updates(), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(updates(), (std::vector<std::string>{"a", "c"}));
        way.wake(*a, *b);
        EXPECT_EQ(updates(), way.woken);
        gTrace = nullptr;
        for (const char* name : {"a", "b", "c"})
            if (Node* n = Node::Find(name, true)) Node::Destroy(n);
        eng::testing::Frames(1);
    }
}

// A copy of an idle component is a fresh one: it updates until it goes idle itself.
TEST_F(SceneTest, ACopyOfAnIdleComponentUpdates) {
    auto* b = Node::Create("b")->AddComponent<Dozer>("b");
    b->Idle(true);
    auto* copy = Node::Instantiate(b->GetNode())->GetComponent<Dozer>();
    // The copy took over the tag "b", so it is renamed to tell the two apart in the trace; only
    // its calls may appear there.
    copy->tag = "copy";
    trace.clear();
    eng::testing::Frames(2);
    EXPECT_EQ(trace, (Trace{"copy.Update", "copy.Update"}));
}

// A subtree stamp moves for changes at or below its node, a chain stamp for changes at or above it; each change
// is read on every node, so a stamp that moves too often shows as much as one that stays.
TEST_F(SceneTest, SubtreeAndChainStampsMoveExactlyWhereAChangeCanReach) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b", a);
    Node* c = Node::Create("c", b);
    Node::Create("c2", b);
    Node* d = Node::Create("d");
    Node* e = Node::Create("e", d);
    // The node c2 isn't watched; it exists so that c has a sibling to change places with.
    const std::vector<std::pair<char, Node*>> watched = {{'a', a}, {'b', b}, {'c', c}, {'d', d}, {'e', e}};
    Count* count = nullptr;
    struct Step {
        const char* change;
        const char* subtrees;  // nodes whose subtree stamp moves
        const char* chains;    // nodes whose chain stamp moves
        std::function<void()> apply;
    };
    // The steps build on each other: each acts on the tree the one before left, and the first sets
    // the component that the next three use. Moving or removing a step changes what the later ones
    // should expect.
    const std::vector<Step> steps = {
        {"a component added to b", "ab", "bc", [&] { count = b->AddComponent<Count>(); }},
        {"b's component switched off", "ab", "bc", [&] { count->SetEnabled(false); }},
        {"b's component switched on", "ab", "bc", [&] { count->SetEnabled(true); }},
        {"b's component destroyed", "ab", "bc", [&] { Node::Destroy(count); }},
        {"c put after its sibling", "ab", "", [&] { c->SetAsLastSibling(); }},
        {"c put where it already is", "", "", [&] { c->SetAsLastSibling(); }},
        {"c hidden", "abc", "c", [&] { c->SetActive(false); }},
        {"c hidden again", "", "", [&] { c->SetActive(false); }},
        {"c shown", "abc", "c", [&] { c->SetActive(true); }},
        {"a node made under e", "de", "", [&] { Node::Create("f", e); }},
        {"c moved under e", "abde", "c", [&] { c->SetParent(e); }},
        {"b moved under d", "ad", "b", [&] { b->SetParent(d); }},
        {"d hidden", "bcde", "bcde", [&] { d->SetActive(false); }},
        {"a cloned under e", "de", "", [&] { Node::Instantiate(a, e); }},
        {"b destroyed while hidden", "d", "b", [&] { Node::Destroy(b); }},
        {"d shown", "cde", "cde", [&] { d->SetActive(true); }},
        {"a moved under c", "cde", "a", [&] { a->SetParent(c); }},
    };
    // No frame runs in this loop. That matters once b is destroyed: it is still read in the
    // remaining steps, and it stays allocated only until the end of a frame.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        std::vector<std::pair<std::uint64_t, std::uint64_t>> before;
        for (auto& [name, n] : watched) before.emplace_back(n->SubtreeStamp(), n->ChainStamp());
        step.apply();
        for (std::size_t i = 0; i < watched.size(); ++i) {
            const auto& [name, n] = watched[i];
            // Both sides are booleans, so a stamp that moved without being listed fails just as
            // one that was listed and stayed. For "c moved under e", the subtrees of a and b
            // change by losing c, those of d and e by gaining it, while c's own does not.
            EXPECT_EQ(n->SubtreeStamp() != before[i].first, std::string(step.subtrees).find(name) != std::string::npos)
                << "subtree of " << name;
            EXPECT_EQ(n->ChainStamp() != before[i].second, std::string(step.chains).find(name) != std::string::npos)
                << "chain of " << name;
        }
    }
}

TEST_F(SceneTest, SiblingOrder) {
    auto* root = Node::Create("root");
    auto* a = Node::Create("a", root);
    auto* b = Node::Create("b", root);
    auto* c = Node::Create("c", root);
    // The order goes from a, b, c to c, a, b, and the next call makes it c, b, a.
    c->SetAsFirstSibling();
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(a->GetSiblingIndex(), 2);
}

TEST_F(SceneTest, ApplicationPauseReachesAwokenComponents) {
    Node::Create("a")->AddComponent<Pausable>();
    auto* hidden = Node::Create("b");
    hidden->AddComponent<Pausable>();
    // Hidden only after its component woke, so it still hears of the pause. Both components get
    // the pause before either gets the resume, which puts the words in pairs.
    hidden->SetActive(false);
    headless.scene().SendApplicationPause(true);
    headless.scene().SendApplicationPause(false);
    EXPECT_EQ(trace, (Trace{"pause", "pause", "resume", "resume"}));
}

TEST_F(SceneTest, TimeScaleAndFixedStepsFollowGameTime) {
    auto* c = Node::Create("c")->AddComponent<Count>();
    eng::testing::Frames(10, 0.05f);  // 0.5 s of game time
    EXPECT_NEAR(eng::Time::time(), 0.5f, 1e-4);
    // Half a second holding 25 steps means 0.02 s for each; the slack of one allows for rounding
    // as the frame times add up.
    EXPECT_NEAR(c->steps, 25, 1);
    // At scale 0 the next ten frames add nothing to game time and run no fixed steps, while
    // unscaled time goes on from 0.5 to 1.0 s.
    eng::Time::SetTimeScale(0);
    int before = c->steps;
    eng::testing::Frames(10, 0.05f);
    EXPECT_EQ(c->steps, before);
    EXPECT_NEAR(eng::Time::time(), 0.5f, 1e-4);
    EXPECT_NEAR(eng::Time::unscaledTime(), 1.0f, 1e-4);
    // The scale has to be back at 1 before the stall, since a frame at scale 0 would not show
    // where a long delta is capped.
    eng::Time::SetTimeScale(1);
    eng::testing::Frames(1, 2.0f);  // a stall feeds at most kMaxDeltaTime
    EXPECT_NEAR(eng::Time::deltaTime(), eng::Scene::kMaxDeltaTime, 1e-6);
}

}  // namespace
