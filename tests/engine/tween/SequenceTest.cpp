/*
 * Tests sequences, which place tweens, callbacks and gaps on one timeline and play them as a unit.
 * A test builds a sequence, steps headless frames with Run or Frames, then compares the node's
 * transform, the callback records and the handle's state with values worked out from the timeline.
 * The manager in the headless scene drives playback, so a sequence plays on even when its handle
 * was a temporary. The fixture also collects logged warnings, because a refused call on a nested
 * tween shows up as one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/testing/Headless.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Node;
using eng::Sequence;
using eng::Tween;
using eng::Vec3;
namespace tween = eng::tween;

// A power of two, so frame times add up without rounding and callback times can be compared with
// ==.
constexpr float kStep = 0.0625f;

class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() {
        // The sink captures this, so the destructor must put the old one back before the fixture's
        // members go; otherwise a later log call would use a dead object.
        previousSink = eng::Log::SetSink([this](eng::LogLevel level, std::string_view m) {
            if (level == eng::LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    ~SequenceTest() override { eng::Log::SetSink(previousSink); }

    void Run(float seconds, float dt = kStep) { eng::testing::Frames(static_cast<int>(std::lround(seconds / dt)), dt); }
    // With the default out-quad the mid-way values would be curved; linear lets the tests work
    // them out by proportion.
    Tween Linear(Tween t) { return t.SetEase(Ease::Linear); }
    void Mark(const std::string& what) { log.push_back(what); }
    float Now() const { return eng::Time::time(); }

    eng::Log::Sink previousSink;
    std::vector<std::string> warnings;
    // Declared before node because members are initialised in this order: the scene has to exist
    // when Node::Create runs.
    eng::testing::HeadlessScene headless;
    Node* node = Node::Create("n");
    std::vector<std::string> log;
};

TEST_F(SequenceTest, InsertedFadeStartsHalfWayThroughThePulse) {
    // The close pulse: up to 1.1, down to 0, with the fade inserted at half the time.
    const float time = 0.5f;
    float alpha = 1;
    int fadeStarts = 0;
    Sequence seq = tween::NewSequence();
    seq.Append(Linear(tween::Scale(node, 1.1f, time / 2)))
        .Append(Linear(tween::Scale(node, 0, time / 2)).OnComplete([&] { Mark("shrunk"); }))
        .Insert(time * 0.5f, Linear(tween::To(
                                        node, [&] { return alpha; }, [&](float a) { alpha = a; }, 0, time / 2))
                                 .OnStart([&] { ++fadeStarts; })
                                 .OnComplete([&] { Mark("faded"); }))
        .OnComplete([&] { Mark("sequence"); });
    // The inserted fade covers 0.25 to 0.5, inside the two appended steps, so it adds nothing to
    // the length.
    EXPECT_FLOAT_EQ(seq.Duration(), time);
    Run(0.1875f);
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(fadeStarts, 0);
    // Three quarters through the first step: 1 + 0.1 * 0.75.
    EXPECT_FLOAT_EQ(node->GetLocalScale().x, 1.075f);
    Run(0.125f);  // 0.3125 s
    EXPECT_EQ(fadeStarts, 1);
    EXPECT_FLOAT_EQ(alpha, 0.75f);
    // A quarter through the second step, which starts at 1.1: 1.1 * 0.75. The fade is a quarter
    // through as well.
    EXPECT_FLOAT_EQ(node->GetLocalScale().x, 0.825f);
    Run(0.1875f);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(node->GetLocalScale(), (Vec3{0, 0, 0}));
    // Both children end at 0.5 s and complete in the order they were added; the sequence's own
    // callback comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"shrunk", "faded", "sequence"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, JoinRunsWithThePreviousAndAppendWaitsForTheLongest) {
    Sequence seq = tween::NewSequence()
                       .Append(Linear(tween::LocalMoveX(node, 10, 0.5f)))
                       .Join(Linear(tween::Scale(node, 2, 0.25f)))
                       .Append(Linear(tween::LocalMoveY(node, 10, 0.25f)));
    // Join starts at 0 with the first move and ends sooner, so the next Append waits for the
    // move's end: 0.5 + 0.25.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(node->GetLocalPosition().x, 5);
    EXPECT_EQ(node->GetLocalScale().x, 2);
    EXPECT_EQ(node->GetLocalPosition().y, 0);
    Run(0.375f);
    EXPECT_FLOAT_EQ(node->GetLocalPosition().y, 5);
    Run(0.125f);
    EXPECT_EQ(node->GetLocalPosition(), (Vec3{10, 10, 0}));
}

TEST_F(SequenceTest, CallbacksIntervalsAndPrependPlaceOnTheTimeline) {
    std::vector<std::pair<std::string, float>> fired;
    // The name is captured by value because the parameter is gone once this lambda returns; fired
    // outlives the sequence's run and can be held by reference.
    auto at = [&](std::string name) { return [&, name] { fired.emplace_back(name, Now()); }; };
    Sequence seq = tween::NewSequence();
    seq.AppendCallback(at("a"))
        .AppendInterval(0.25f)
        .AppendCallback(at("b"))
        .Append(Linear(tween::LocalMoveX(node, 10, 0.25f)))
        .InsertCallback(0.125f, at("c"))
        .Prepend(Linear(tween::LocalMoveY(node, 10, 0.25f)))  // everything above moves 0.25 later
        .OnComplete(at("end"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Run(1);
    using P = std::pair<std::string, float>;
    // Before the Prepend, a, c and b stood at 0, 0.125 and 0.25. The list is in firing order, not
    // in the order of the calls.
    EXPECT_EQ(fired, (std::vector<P>{{"a", 0.25f}, {"c", 0.375f}, {"b", 0.5f}, {"end", 0.75f}}));
    EXPECT_EQ(node->GetLocalPosition(), (Vec3{10, 10, 0}));
}

TEST_F(SequenceTest, ALargeStepPlaysChildrenInOrderAndEachCapturesItsStart) {
    // The pop-in: 0 -> 1.5 -> 1; the second step starts from what the first left.
    node->SetLocalScale(0);
    int calls = 0;
    tween::NewSequence()
        .Append(Linear(tween::Scale(node, 1.5f, 0.15f)))
        .Append(Linear(tween::Scale(node, 1, 0.1f)))
        .AppendCallback([&] { ++calls; });
    // 0.2 s is 0.05 into the 0.1 s second step, so halfway from 1.5 to 1.
    eng::testing::Frames(2, 0.1f);
    EXPECT_NEAR(node->GetLocalScale().x, 1.25f, 1e-5f);
    eng::testing::Frames(1, 0.1f);
    EXPECT_EQ(node->GetLocalScale().x, 1);
    // One step over the whole of it still runs every callback.
    node->SetLocalScale(0);
    tween::NewSequence()
        .AppendCallback([&] { ++calls; })
        .Append(tween::Scale(node, 1.5f, 0.01f))
        .AppendCallback([&] { ++calls; })
        .Append(tween::Scale(node, 1, 0.01f));
    // The whole sequence lasts 0.02 s, so one 0.1 s frame has to pass both callbacks and both
    // scales.
    eng::testing::Frames(1, 0.1f);
    EXPECT_EQ(node->GetLocalScale().x, 1);
    EXPECT_EQ(calls, 3);
}

TEST_F(SequenceTest, BuiltOnceAndRestartedOnReuse) {
    node->SetLocalScale(0);
    int completed = 0;
    Sequence pop = tween::NewSequence()
                       .Append(Linear(tween::Scale(node, 1.5f, 0.15f)))
                       .Append(Linear(tween::Scale(node, 1, 0.1f)))
                       .SetAutoKill(false)
                       .OnComplete([&] { ++completed; });
    Run(0.5f);
    EXPECT_EQ(node->GetLocalScale().x, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(pop.IsActive());
    for (int reuse = 0; reuse < 2; ++reuse) {
        node->SetLocalScale(7);
        pop.Restart();
        // Restart writes the start value at once, without waiting for a frame, and uses the 0
        // captured on the first run, not the 7 just set.
        EXPECT_EQ(node->GetLocalScale().x, 0);
        eng::testing::Frames(2, 0.1f);
        EXPECT_NEAR(node->GetLocalScale().x, 1.25f, 1e-5f);
        Run(0.5f);
        EXPECT_EQ(node->GetLocalScale().x, 1);
    }
    EXPECT_EQ(completed, 3);
    pop.Kill();
    Run(kStep);
    EXPECT_EQ(headless.scene().GetSystem<eng::TweenManager>().ActiveCount(), 0u);
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    struct Case {
        LoopType type;
        float at0625, atEnd;
        int callbacks;
    };
    // 0.625 s is a quarter into the second pass: Restart is at 2.5 again, Yoyo is on its way back
    // at 7.5. The callback sits at the turning point and fires once under Yoyo, while a step
    // completes for each pass.
    const Case cases[] = {{LoopType::Restart, 2.5f, 10, 2}, {LoopType::Yoyo, 7.5f, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        node->SetLocalPosition({});
        int callbacks = 0, steps = 0;
        tween::NewSequence()
            .Append(Linear(tween::LocalMoveX(node, 10, 0.5f)))
            .AppendCallback([&] { ++callbacks; })
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        Run(0.625f);
        EXPECT_FLOAT_EQ(node->GetLocalPosition().x, c.at0625);
        Run(0.625f);
        EXPECT_EQ(node->GetLocalPosition().x, c.atEnd);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(steps, 2);
    }
}

TEST_F(SequenceTest, NestedSequencesAndDelayedChildren) {
    Sequence inner = tween::NewSequence()
                         .Append(Linear(tween::LocalMoveX(node, 10, 0.25f)))
                         .Append(Linear(tween::LocalMoveX(node, 0, 0.25f)));
    Sequence outer =
        tween::NewSequence().Append(inner).Append(Linear(tween::LocalMoveY(node, 10, 0.25f)).SetDelay(0.25f));
    // The child's delay counts towards the length: 0.5 for the inner sequence, 0.25 of delay, 0.25
    // of movement.
    EXPECT_FLOAT_EQ(outer.Duration(), 1);
    Run(0.125f);
    EXPECT_FLOAT_EQ(node->GetLocalPosition().x, 5);
    Run(0.5f);  // 0.625: inside the child's delay
    EXPECT_EQ(node->GetLocalPosition(), (Vec3{0, 0, 0}));
    Run(0.25f);
    EXPECT_FLOAT_EQ(node->GetLocalPosition().y, 5);
    Run(0.125f);
    EXPECT_EQ(node->GetLocalPosition().y, 10);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, ChildrenAreDrivenByTheirSequenceOnly) {
    Tween child = tween::LocalMoveX(node, 10, 0.5f);
    Sequence seq = tween::NewSequence().Append(child);
    EXPECT_TRUE(child.IsNested());
    child.Kill();  // refused: the sequence owns it
    EXPECT_TRUE(child.IsActive());
    EXPECT_EQ(warnings.size(), 1u);
    tween::NewSequence().Append(child);  // already in a sequence
    EXPECT_EQ(warnings.size(), 2u);
    Run(0.25f);
    Tween late = tween::LocalMoveY(node, 10, 0.5f);
    // The child list is fixed once playing has begun, so the length stays 0.5 and late runs under
    // the manager instead.
    seq.Append(late);  // started: too late; the tween plays on its own
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_FALSE(late.IsNested());
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    seq.Kill();
    seq.Reset();
    // Killing the sequence kills its children too, even one whose handle is still held here.
    EXPECT_FALSE(child.IsActive());
    Run(0.5f);
    EXPECT_LT(node->GetLocalPosition().x, 10);
    EXPECT_EQ(node->GetLocalPosition().y, 10);
    // The sequence is gone; its child's handle still answers safely.
    EXPECT_FALSE(child.IsPlaying());
    child.Restart();
    child.Complete();
    EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheRestAtOnce) {
    int calls = 0;
    Sequence seq = tween::NewSequence()
                       .Append(tween::LocalMoveX(node, 10, 1))
                       .AppendCallback([&] { ++calls; })
                       .Append(tween::LocalMoveY(node, 10, 1))
                       .OnComplete([&] { ++calls; });
    Run(0.25f);
    // Only 0.25 s of 2 s has played. The remaining children are finished in order, and the
    // callback between them and OnComplete each run once.
    seq.Complete();
    EXPECT_EQ(node->GetLocalPosition(), (Vec3{10, 10, 0}));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
