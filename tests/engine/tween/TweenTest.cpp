#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/testing/Headless.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Color;
using eng::Ease;
using eng::LoopType;
using eng::Node;
using eng::Tween;
using eng::Vec2;
using eng::Vec3;
namespace tween = eng::tween;

// 1/16 s frames add up exactly, so times in the tests are exact.
constexpr float kStep = 0.0625f;

class TweenTest : public ::testing::Test {
protected:
    void Run(float seconds, float dt = kStep) { eng::testing::Frames(static_cast<int>(std::lround(seconds / dt)), dt); }
    eng::TweenManager& Manager() { return headless.scene().GetSystem<eng::TweenManager>(); }
    float X() const { return node->GetLocalPosition().x; }

    eng::testing::HeadlessScene headless;
    Node* node = Node::Create("n");
    std::vector<std::string> log;
};

TEST_F(TweenTest, RunsWithTheDefaultEaseAndEndsExactly) {
    int completed = 0;
    Tween t = tween::LocalMoveX(node, 100, 1).OnComplete([&] { ++completed; });
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 75);  // out-quad at half time
    EXPECT_TRUE(t.IsPlaying());
    Run(0.5f);
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Run(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, OneFrameLongerThanTheTweenLandsExactlyOnTheEnd) {
    for (Ease e : {Ease::Linear, Ease::OutBack, Ease::InBack, Ease::OutElastic, Ease::InOutBounce}) {
        SCOPED_TRACE(eng::EaseName(e));
        node->SetLocalPosition({0.1f, 0.3f, 0});
        node->SetLocalScale(1);
        tween::LocalMoveX(node, 0.7f, 0.05f).SetEase(e);
        tween::Scale(node, Vec3{0.3f, 1.7f, 0.9f}, 0.05f).SetEase(e);
        eng::testing::Frames(1, 0.1f);
        EXPECT_EQ(X(), 0.7f);
        EXPECT_EQ(node->GetLocalScale(), (Vec3{0.3f, 1.7f, 0.9f}));
    }
}

TEST_F(TweenTest, LoopsCarryTheRemainderOverLargeSteps) {
    int steps = 0;
    tween::LocalMoveX(node, 10, 0.25f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
    eng::testing::Frames(3, 0.1f);  // 0.3 s: 0.05 into the second loop
    EXPECT_NEAR(X(), 2, 1e-4f);
    EXPECT_EQ(steps, 1);
    eng::testing::Frames(3, 0.1f);  // 0.6 s: 0.1 into the third
    EXPECT_NEAR(X(), 4, 1e-4f);
    EXPECT_EQ(steps, 2);
}

TEST_F(TweenTest, LoopTypesAtKnownTimes) {
    struct Case {
        LoopType type;
        float at25, at125, at250, atEnd;
    };
    // 0 -> 10 linear over 1 s, three loops.
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 2.5f, 5, 10},
        {LoopType::Yoyo, 2.5f, 7.5f, 5, 10},
        {LoopType::Incremental, 2.5f, 12.5f, 25, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        node->SetLocalPosition({});
        int completed = 0;
        tween::LocalMoveX(node, 10, 1).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completed; });
        Run(0.25f);
        EXPECT_FLOAT_EQ(X(), c.at25);
        Run(1);
        EXPECT_FLOAT_EQ(X(), c.at125);
        Run(1.25f);
        EXPECT_FLOAT_EQ(X(), c.at250);
        EXPECT_EQ(completed, 0);
        Run(1);
        EXPECT_FLOAT_EQ(X(), c.atEnd);
        EXPECT_EQ(completed, 1);
    }
    // An even number of yoyo loops ends back at the start; the way back replays the ease in reverse.
    node->SetLocalPosition({});
    tween::LocalMoveX(node, 10, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Run(1.75f);
    EXPECT_FLOAT_EQ(X(), 0.625f);  // in-quad at 0.25 on the way back
    Run(1);
    EXPECT_EQ(X(), 0);
}

TEST_F(TweenTest, KillTweensOfTargetStopsWithoutCompleting) {
    Node* other = Node::Create("other");
    int completed = 0, killed = 0;
    tween::LocalMoveX(node, 100, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    tween::Scale(node, 2, 1).OnComplete([&] { ++completed; });
    tween::NewSequence().AppendInterval(0.25f).Append(tween::LocalMoveY(node, 50, 1)).OnComplete([&] { ++completed; });
    Tween otherTween = tween::LocalMoveX(other, 100, 1);
    Run(0.5f);
    float x = X();
    Vec3 scale = node->GetLocalScale();
    float y = node->GetLocalPosition().y;
    EXPECT_GT(x, 0);
    EXPECT_GT(y, 0);

    EXPECT_TRUE(tween::IsTweening(node));
    EXPECT_EQ(tween::KillTweensOf(node), 3);
    EXPECT_FALSE(tween::IsTweening(node));
    EXPECT_EQ(killed, 1);
    Run(1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(X(), x);
    EXPECT_EQ(node->GetLocalScale(), scale);
    EXPECT_EQ(node->GetLocalPosition().y, y);
    EXPECT_EQ(other->GetLocalPosition().x, 100);
    EXPECT_EQ(tween::KillTweensOf(node), 0);
    EXPECT_EQ(tween::KillTweensOf(static_cast<const eng::Object*>(nullptr)), 0);
}

TEST_F(TweenTest, KillByHandleAndKillWithCompletion) {
    int completed = 0;
    Tween a = tween::LocalMoveX(node, 100, 1).OnComplete([&] { ++completed; });
    Tween b = tween::LocalMoveY(node, 100, 1).OnComplete([&] { ++completed; });
    Run(0.25f);
    float x = X();
    a.Kill();
    b.Kill(true);
    EXPECT_EQ(node->GetLocalPosition().y, 100);
    EXPECT_EQ(completed, 1);
    a.Kill(true);  // already dead: nothing
    Run(1);
    EXPECT_EQ(X(), x);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

// Destroys its victim in Update, before the tween phase of the same frame.
struct Destroyer : eng::Component {
    ENG_COMPONENT(Destroyer)
public:
    Destroyer() { WantUpdate(); }
    void Update() override {
        if (armed && victim) Node::Destroy(victim.Get());
        armed = false;
    }
    bool armed = false;
    eng::Handle<Node> victim;
};

TEST_F(TweenTest, TweenOnADestroyedNodeWritesNothingAndIsDropped) {
    Node* host = Node::Create("host");
    auto* destroyer = host->AddComponent<Destroyer>();
    destroyer->victim = node;
    int writes = 0, completed = 0, killed = 0;
    tween::To(
        node, [] { return 0.0f; }, [&](float) { ++writes; }, 1, 1)
        .OnComplete([&] { ++completed; })
        .OnKill([&] { ++killed; });
    Node* child = Node::Create("child", node);
    eng::Sequence seq =
        tween::NewSequence().Append(tween::LocalMoveX(child, 10, 1)).OnComplete([&] { ++completed; }).OnKill([&] {
            ++killed;
        });
    Run(0.25f);
    int before = writes;
    EXPECT_GT(before, 0);
    destroyer->armed = true;
    eng::Handle<Node> gone = node;
    Run(kStep);  // destroyed in Update: this frame's tween phase must not touch it
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(gone);  // freed at the end of that frame
    EXPECT_EQ(killed, 2);
    EXPECT_FALSE(seq.IsActive());
    Run(1);
    EXPECT_EQ(writes, before);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, KeepsRunningAndCompletesOnAnInactiveNode) {
    int completed = 0;
    tween::LocalMoveX(node, 10, 0.5f).OnComplete([&] { ++completed; });
    Run(0.25f);
    node->SetActive(false);
    Run(0.25f);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, AutoKillOffKeepsItForRestart) {
    int completed = 0, started = 0;
    Tween t = tween::LocalMoveX(node, 10, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetAutoKill(false)
                  .OnStart([&] { ++started; })
                  .OnComplete([&] { ++completed; });
    Run(1);
    EXPECT_EQ(X(), 10);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(Manager().ActiveCount(), 1u);

    node->SetLocalPosition({99, 0, 0});
    t.Restart();
    EXPECT_EQ(X(), 0);  // back to the start value it first captured
    EXPECT_TRUE(t.IsPlaying());
    Run(0.25f);
    EXPECT_FLOAT_EQ(X(), 5);
    Run(0.25f);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(started, 1);  // once, on the first start

    t.Rewind();
    EXPECT_EQ(X(), 0);
    Run(0.5f);
    EXPECT_EQ(X(), 0);  // rewound tweens are paused
    t.Play();
    Run(0.5f);
    EXPECT_EQ(X(), 10);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    t.Restart();
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, PauseAndCompleteByHandle) {
    Tween t = tween::LocalMoveX(node, 10, 1).SetEase(Ease::Linear);
    Run(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 2.5f);
    t.TogglePause();
    Run(0.25f);
    EXPECT_FLOAT_EQ(X(), 5);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    int completed = 0;
    Tween forever = tween::LocalMoveY(node, 10, 1).SetLoops(-1).OnComplete([&] { ++completed; });
    EXPECT_TRUE(std::isinf(forever.Duration()));
    Run(0.25f);
    forever.Complete();  // ends its current loop
    EXPECT_EQ(node->GetLocalPosition().y, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(forever.IsActive());
    t.Complete();
    EXPECT_EQ(X(), 10);
}

TEST_F(TweenTest, RealTimeTweenRunsUnderTimeScaleZero) {
    eng::Time::SetTimeScale(0);
    int gameStarted = 0;
    tween::LocalMoveX(node, 10, 0.5f).SetUpdate(true);
    Node* other = Node::Create("other");
    tween::LocalMoveX(other, 10, 0.5f).OnStart([&] { ++gameStarted; });
    Run(0.5f);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(other->GetLocalPosition().x, 0);
    EXPECT_EQ(gameStarted, 0);
    eng::Time::SetTimeScale(2);
    Run(0.25f);
    EXPECT_EQ(other->GetLocalPosition().x, 10);
}

TEST_F(TweenTest, DelayedTweenCapturesItsStartValueWhenItStarts) {
    int started = 0;
    tween::LocalMoveX(node, 100, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    Run(0.25f);
    node->SetLocalPosition({50, 0, 0});
    Run(0.1875f);
    EXPECT_EQ(X(), 50);  // untouched during the delay
    EXPECT_EQ(started, 0);
    Run(kStep);  // the delay ends: it starts from where the node is now
    EXPECT_EQ(started, 1);
    EXPECT_EQ(X(), 50);
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 75);
    Run(0.5f);
    EXPECT_EQ(X(), 100);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringCompletion) {
    Node* other = Node::Create("other");
    Tween victim = tween::LocalMoveX(other, 100, 1);
    Tween follow;
    tween::LocalMoveX(node, 10, 0.25f).OnComplete([&] {
        log.push_back("first done");
        victim.Kill();
        follow =
            tween::LocalMoveY(node, 20, 0.25f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("second done"); });
    });
    Run(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"first done"}));
    float victimX = other->GetLocalPosition().x;
    EXPECT_FALSE(victim.IsActive());
    // Made in the tween phase: it first moves in the next frame.
    EXPECT_EQ(node->GetLocalPosition().y, 0);
    Run(kStep);
    EXPECT_FLOAT_EQ(node->GetLocalPosition().y, 5);
    Run(0.25f);
    EXPECT_EQ(node->GetLocalPosition().y, 20);
    EXPECT_EQ(log.back(), "second done");
    EXPECT_EQ(other->GetLocalPosition().x, victimX);
}

TEST_F(TweenTest, CallbacksMayReplaceOrKillTheirOwnTween) {
    Tween t;
    int updates = 0;
    t = tween::LocalMoveX(node, 10, 1).OnUpdate([&] {
        ++updates;
        t.OnUpdate([&] {
            ++updates;
            t.Kill();
        });
    });
    Run(1);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(t.IsActive());
    // A tween whose callback holds its own handle is released once it is gone.
    Tween self = tween::LocalMoveY(node, 1, 0.125f);
    self.OnComplete([self] { (void)self.IsActive(); });
    self.Reset();
    Run(0.25f);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayRestartOrCompleteTheirOwnTween) {
    int completes = 0;
    Tween t = tween::LocalMoveX(node, 10, 0.25f).SetEase(Ease::Linear);
    t.OnComplete([&] {
        if (++completes < 3) t.Restart();
    });
    Run(0.375f);
    EXPECT_FLOAT_EQ(X(), 5);  // restarted at 0.25 from its start
    Run(0.625f);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(t.IsActive());  // auto-killed after the last, not restarted

    int uCompletes = 0;
    Tween u = tween::LocalMoveY(node, 10, 1).SetAutoKill(false).OnComplete([&] { ++uCompletes; });
    u.OnUpdate([&] { u.Complete(); });
    Run(kStep);
    EXPECT_EQ(node->GetLocalPosition().y, 10);
    EXPECT_EQ(uCompletes, 1);
    EXPECT_TRUE(u.IsComplete());
    EXPECT_EQ(u.CompletedLoops(), 1);
    Run(0.25f);
    EXPECT_TRUE(u.IsComplete());

    // Completing from OnStart: the first frame does not go back to render its own time.
    Tween v = tween::LocalMoveX(node, -10, 1);
    v.OnStart([&] { v.Complete(); });
    Run(kStep);
    EXPECT_EQ(X(), -10);
    EXPECT_FALSE(v.IsActive());
}

TEST_F(TweenTest, GetterSetterTweensOfEveryValueType) {
    float alpha = 1;
    Vec2 anchored{3, 4};
    Color color{1, 0.5f, 0.25f, 1};
    Vec3 v{};
    std::vector<float> seen;
    tween::To(
        node, [&] { return alpha; }, [&](float a) { alpha = a; }, 0, 0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(alpha); });
    tween::AnchorPos(
        node, [&] { return anchored; }, [&](Vec2 p) { anchored = p; }, Vec2{10, 20}, 0.5f);
    tween::Fade(
        node, [&] { return color; }, [&](Color c) { color = c; }, 0, 0.5f);
    tween::To([&] { return v; }, [&](Vec3 x) { v = x; }, Vec3{1, 2, 3}, 0.5f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    color.r = 0.75f;  // someone else changes the rgb mid-fade
    Run(0.25f);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(anchored, (Vec2{10, 20}));
    EXPECT_EQ(color, (Color{0.75f, 0.5f, 0.25f, 0}));
    EXPECT_EQ(v, (Vec3{1, 2, 3}));

    // One axis leaves the other as it stands at each step.
    tween::AnchorPosX(
        node, [&] { return anchored; }, [&](Vec2 p) { anchored = p; }, 0, 0.5f);
    Run(0.25f);
    anchored.y = -1;
    Run(0.25f);
    EXPECT_EQ(anchored, (Vec2{0, -1}));

    std::vector<float> values;
    tween::Value(2, 4, 0.25f, [&](float x) { values.push_back(x); }).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 3, 3.5f, 4}));
}

TEST_F(TweenTest, NodeKindsAndRelativeEnds) {
    Node* parent = Node::Create("parent");
    parent->SetLocalPosition({100, 0, 0});
    Node* child = Node::Create("child", parent);
    tween::Move(child, Vec3{110, 5, 0}, 0.25f);
    tween::LocalRotateZ(node, 90, 0.25f);
    tween::Scale(node, 0.5f, 0.25f);
    tween::LocalMoveY(node, 100, 0.25f).SetRelative();
    node->SetLocalPosition({0, 30, 0});
    Run(0.25f);
    EXPECT_EQ(child->GetLocalPosition(), (Vec3{10, 5, 0}));
    EXPECT_EQ(node->GetLocalRotationZ(), 90);
    EXPECT_EQ(node->GetLocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(node->GetLocalPosition().y, 130);
    EXPECT_FALSE(tween::LocalMoveX(nullptr, 1, 1));  // null target: empty handle, calls ignored
    tween::LocalMoveX(nullptr, 1, 1).SetEase(Ease::OutBack).Kill();
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    tween::DelayedCall(0.5f, [&] { ++calls; });
    Tween cancelled = tween::DelayedCall(0.5f, [&] { calls += 100; });
    Run(0.4375f);
    EXPECT_EQ(calls, 0);
    cancelled.Kill();
    Run(0.0625f);
    EXPECT_EQ(calls, 1);
    Run(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CurveEaseDrivesTheTween) {
    // A pop: over to 1.2 at 60%, back to 1 at the end.
    eng::AnimationCurve pop{{0, 0, 0, 4}, {0.6f, 1.2f, 0, 0}, {1, 1, 0, 0}};
    tween::LocalMoveX(node, 10, 1).SetEase(pop);
    Run(0.625f);
    EXPECT_NEAR(X(), 10 * pop.Evaluate(0.625f), 1e-4f);
    EXPECT_GT(X(), 10);
    Run(0.375f);
    EXPECT_EQ(X(), 10);
}

// A dead tween's property value is kept for the next tween of its kind: the closures it held are let go with
// the tween, and the tween that takes it over reads its own start and writes only through its own setter.
TEST_F(TweenTest, AKeptPropertyValueHoldsOnlyTheNewTweensClosures) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    float a = 0, b = 10;
    Tween first = tween::To([&a, token] { return a; }, [&a, token](float v) { a = v; }, 4.0f, 0.5f);
    first.SetEase(Ease::Linear);
    token.reset();
    const eng::detail::TweenValue* value = first.Core()->value.get();
    first.Reset();
    Run(1);
    EXPECT_EQ(a, 4);
    EXPECT_TRUE(watch.expired()) << "the dead tween's closures are still held";

    Tween second = tween::To([&b] { return b; }, [&b](float v) { b = v; }, 20.0f, 1);
    second.SetEase(Ease::Linear);
    EXPECT_EQ(second.Core()->value.get(), value) << "the dead tween's value was not kept";
    Run(0.5f);
    EXPECT_FLOAT_EQ(b, 15);  // from its own start, 10, not from the last life's
    Run(0.5f);
    EXPECT_EQ(b, 20);
    EXPECT_EQ(a, 4);
}

// A dead tween's core is made into the next tween once nothing holds it: whatever its last life was (a
// tweener with every setting and callback, or a sequence with children), the new tween starts as a just-made
// one, and a tween whose handle is still held is never taken over.
TEST_F(TweenTest, ATweenOnAReusedCoreCarriesNothingOfItsLastLife) {
    struct Case {
        const char* name;
        std::function<Tween(Node*, std::vector<std::string>&)> lastLife;  // ends within a second
    };
    const std::vector<Case> cases = {
        {"tweener",
         [](Node* n, std::vector<std::string>& log) {
             return tween::LocalMoveY(n, 5, 0.25f)
                 .SetEase(Ease::OutBack)
                 .SetLoops(2, LoopType::Yoyo)
                 .SetDelay(0.125f)
                 .SetRelative()
                 .SetUpdate(true)
                 .OnStart([&log] { log.push_back("old start"); })
                 .OnUpdate([&log] { log.push_back("old update"); })
                 .OnStepComplete([&log] { log.push_back("old step"); })
                 .OnComplete([&log] { log.push_back("old complete"); })
                 .OnKill([&log] { log.push_back("old kill"); });
         }},
        {"sequence",
         [](Node* n, std::vector<std::string>& log) {
             eng::Sequence s = tween::NewSequence();
             s.Append(tween::LocalMoveY(n, 5, 0.25f))
                 .AppendCallback([&log] { log.push_back("old callback"); })
                 .SetLoops(2)
                 .OnComplete([&log] { log.push_back("old complete"); });
             return Tween(s.Core());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* oldTarget = Node::Create("old");
        node->SetLocalPosition({0, 0, 0});
        Tween last = c.lastLife(oldTarget, log);
        const eng::detail::TweenCore* core = last.Core().get();
        last.Reset();
        Run(1);
        ASSERT_EQ(Manager().ActiveCount(), 0u);
        log.clear();

        int completed = 0;
        Tween t = tween::LocalMoveX(node, 100, 1).OnComplete([&] { ++completed; });
        ASSERT_EQ(t.Core().get(), core) << "the dead tween's core was not reused";
        Node::Destroy(oldTarget);  // the last life's target: no business of this tween any more
        eng::Time::SetTimeScale(0);
        Run(0.5f);
        EXPECT_EQ(X(), 0);  // on game time, not real time
        eng::Time::SetTimeScale(1);
        Run(0.5f);
        EXPECT_FLOAT_EQ(X(), 75);  // no delay, the default ease, not relative
        EXPECT_TRUE(t.IsPlaying());
        EXPECT_EQ(t.Duration(), 1);
        Run(0.5f);
        EXPECT_EQ(X(), 100);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(t.CompletedLoops(), 1);
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(log.empty()) << log.front();
    }

    // A killed tween still held keeps its core: the handle goes on ignoring calls, the next tween gets another.
    Tween held = tween::LocalMoveX(node, 50, 1);
    held.Kill();
    Run(0.125f);
    Tween next = tween::LocalMoveX(node, 200, 1).SetEase(Ease::Linear);
    EXPECT_NE(next.Core(), held.Core());
    held.Restart();
    held.Complete();
    EXPECT_FALSE(held.IsActive());
    Run(0.5f);
    EXPECT_TRUE(next.IsPlaying());
    EXPECT_LT(X(), 200);
}

}  // namespace
