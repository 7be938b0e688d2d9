/*
 * Steps a headless scene by fixed frame lengths and checks in which update or frame a callback
 * fires. Stopwatches are ticked by a component or by hand with an explicit step, while delayed
 * actions and routines go through the single DelayActionController. Because results depend on
 * exact frame counts, moving a Frames call past a Restart, Start or Stop changes the expected
 * numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DelayActionController.h"
#include "app/GUpdater.h"
#include "app/RoutineInfo.h"
#include "app/Timer_Stopwatch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/testing/Headless.h"

namespace {

using eng::Node;
using eng::testing::Frames;

// Ticks a stopwatch from its own per-frame step, as the game's owners do.
class StopwatchOwner : public eng::Component {
    ENG_COMPONENT(StopwatchOwner)
public:
    StopwatchOwner() : watch(1.0f) { WantUpdate(); }
    Timer_Stopwatch watch;
    int updates = 0;
    int finishedAtUpdate = 0;
    float timerAfterFinishUpdate = 0;
    void Update() override {
        // Counted before the watch ticks, so a callback fired from watch.Update reads the number
        // of the update it is running in.
        ++updates;
        watch.Update();
    }
};

class TimerTest : public ::testing::Test {
protected:
    TimerTest() {
        // 0.1 s frames at time scale 5: every frame is 0.5 s of game time.
        headless.scene().timeScale = 5;
    }
    void HalfSecondFrames(int n) { Frames(n, 0.1f); }

    eng::testing::HeadlessScene headless;
};

TEST_F(TimerTest, StopwatchFinishesTheFrameAfterItsTimeIsConsumed) {
    auto* owner = Node::Create("owner")->AddComponent<StopwatchOwner>();
    int finishes = 0, restarts = 0;
    owner->watch.onFinish = [&] {
        ++finishes;
        owner->finishedAtUpdate = owner->updates;
    };
    owner->watch.onRestart = [&] { ++restarts; };
    HalfSecondFrames(2);
    EXPECT_EQ(finishes, 0) << "a new stopwatch does nothing until Restart";
    EXPECT_EQ(owner->watch.timer, 0);

    owner->watch.Restart();
    EXPECT_EQ(restarts, 1);
    // Two idle updates have already been counted; subtracting them makes the first update after
    // Restart number 1.
    int base = owner->updates;
    HalfSecondFrames(2);
    EXPECT_EQ(finishes, 0);
    EXPECT_FLOAT_EQ(owner->watch.timer, 0.0f);
    HalfSecondFrames(1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(owner->finishedAtUpdate - base, 3) << "onFinish on the third update";
    // From 1.0 the timer goes to 0.5, then 0.0 without finishing. The third update finds no time
    // left, fires onFinish and still subtracts its 0.5, which leaves -0.5.
    EXPECT_FLOAT_EQ(owner->watch.timer, -0.5f);
    EXPECT_FALSE(owner->watch.isRun);
    HalfSecondFrames(3);
    EXPECT_EQ(finishes, 1);
    EXPECT_FLOAT_EQ(owner->watch.timer, -0.5f) << "a stopped stopwatch keeps its time";
}

TEST_F(TimerTest, RestartInsideOnFinishAlreadyLosesThatFrame) {
    auto* owner = Node::Create("owner")->AddComponent<StopwatchOwner>();
    int finishes = 0;
    owner->watch.onFinish = [&] {
        ++finishes;
        owner->watch.Restart();
    };
    owner->watch.Restart();
    // The third update calls onFinish, Restart refills the timer to 1.0, and the same update then
    // takes off 0.5.
    HalfSecondFrames(3);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(owner->watch.isRun);
    EXPECT_FLOAT_EQ(owner->watch.timer, 0.5f) << "duration minus one frame";
    // One update brings 0.5 to 0 and the next finishes; with the frame lost inside the callback
    // that makes three.
    HalfSecondFrames(2);
    EXPECT_EQ(finishes, 2) << "a full cycle is three updates again";
}

TEST_F(TimerTest, StopKeepsTheRemainingTimeAndResetClearsIt) {
    // Ticked by hand with an explicit step, so the scene's time scale of 5 plays no part.
    Timer_Stopwatch w(1.0f);
    int finishes = 0;
    w.onFinish = [&] { ++finishes; };

    w.Restart();
    w.Update(0.5f);  // 0.5 left
    w.Stop();
    w.Update(0.5f);
    EXPECT_FLOAT_EQ(w.timer, 0.5f);
    // Restart would refill the timer to 1.0; setting the flag alone keeps the 0.5 that was left.
    w.isRun = true;  // continues from what was left
    w.Update(0.5f);
    EXPECT_EQ(finishes, 0);
    w.Update(0.5f);
    EXPECT_EQ(finishes, 1);

    w.Restart();
    w.Update(0.5f);
    w.Reset();
    EXPECT_FALSE(w.isRun);
    EXPECT_EQ(w.timer, 0);
    w.isRun = true;
    w.Update(0.5f);
    EXPECT_EQ(finishes, 2) << "after Reset, running again finishes at the next update";
}

TEST_F(TimerTest, FreshGUpdaterEndsOnItsSecondUpdate) {
    int starts = 0, ends = 0;
    GUpdater u(
        1.0f, [&] { ++starts; }, [&] { ++ends; });
    // Only 0.2 s of the 1.0 s duration passes, so the end below does not mean the duration ran
    // out: an updater that was never restarted ends on its second update.
    u.Update(0.1f);
    EXPECT_EQ(ends, 0);
    u.Update(0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(u.isRun);
    u.Restart();
    // The count is 1 only now, so neither construction nor the two updates ran the start action.
    EXPECT_EQ(starts, 1);
    u.TurnOff(false);
    EXPECT_EQ(ends, 1);
    // The flag decides whether the end action runs, and it runs even though the updater is already
    // off.
    u.TurnOff(true);
    EXPECT_EQ(ends, 2);
}

class DelayActionTest : public ::testing::Test {
protected:
    eng::testing::HeadlessScene headless;
};

TEST_F(DelayActionTest, NegativeDelayWaitsForALaterFrameNeverInsideTheCall) {
    auto* d = DelayActionController::Instance();
    EXPECT_EQ(d->GetNode()->GetName(), "[DelayActionController]");
    int ran = 0;
    std::int64_t frame = -1;
    // The action captures locals by reference, so they must still exist when the frame runs it.
    d->DelayDoAction(-1, [&] {
        ++ran;
        frame = eng::Time::frameCount();
    });
    EXPECT_EQ(ran, 0);
    Frames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(frame, 1);
    Frames(3);
    EXPECT_EQ(ran, 1) << "once";
    d->DelayDoAction(1, nullptr);  // an absent action is ignored
}

TEST_F(DelayActionTest, GameAndRealSecondsAreMeasuredApart) {
    auto* d = DelayActionController::Instance();
    bool game = false, real = false;
    d->DelayDoAction(0.5f, [&] { game = true; });
    d->DelayDoAction(0.5f, true, [&] { real = true; });
    // Set after both delays were requested, so it acts on a delay that is already pending.
    eng::Time::SetTimeScale(0);  // game time stands still
    // Six frames give 0.6 s, one frame more than the 0.5 s asked for, so float rounding at the
    // boundary cannot decide the result.
    Frames(6, 0.1f);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    eng::Time::SetTimeScale(1);
    Frames(6, 0.1f);
    EXPECT_TRUE(game);
}

// Makes its requests once, from inside an Update in frame 1, so the expected frame numbers count
// from there.
class FrameCaller : public eng::Component {
    ENG_COMPONENT(FrameCaller)
public:
    FrameCaller() { WantUpdate(); }
    std::vector<std::string>* trace = nullptr;
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        auto* d = DelayActionController::Instance();
        // Copies s because the action may run after mark has returned, and reads the frame number
        // when it runs, not when it is requested.
        auto mark = [this](std::string s) {
            return [this, s] { trace->push_back(s + "@" + std::to_string(eng::Time::frameCount())); };
        };
        // A delay of 0 runs inside the call, hence "zero@1" before "after-zero".
        d->DelayFrameDoAction(0, mark("zero"));
        trace->push_back("after-zero");
        // With true the action runs at the end of a frame and the current frame counts as the
        // first: 1 gives end1@1 and 2 gives end2@2. Without it, 1 means the next frame.
        d->DelayFrameDoAction(1, true, mark("end1"));
        d->DelayFrameDoAction(1, mark("next1"));
        d->DelayFrameDoAction(2, mark("next2"));
        d->DelayFrameDoAction(2, true, mark("end2"));
    }
};

TEST_F(DelayActionTest, FrameDelaysCountFrameBoundaries) {
    std::vector<std::string> trace;
    DelayActionController::Instance();
    // The pointer must be set before the first frame, since Update writes through it unchecked.
    Node::Create("caller")->AddComponent<FrameCaller>()->trace = &trace;
    Frames(4);
    std::vector<std::string> expected = {"zero@1", "after-zero", "end1@1", "next1@2", "end2@2", "next2@3"};
    EXPECT_EQ(trace, expected);
}

// Counts before each yield, so after the last count one more resumption is needed for the routine
// to end.
eng::Routine Counting(int* steps, int count) {
    for (int i = 0; i < count; ++i) {
        ++*steps;
        co_yield nullptr;
    }
}

TEST_F(DelayActionTest, RoutineInfoRunsOnceAndReportsItsEnd) {
    int steps = 0, finished = 0;
    auto info = DelayActionController::Instance()->CreateRoutine(Counting(&steps, 3));
    ASSERT_NE(info, nullptr);
    auto sub = info->onFinished().Subscribe([&] { ++finished; });
    EXPECT_FALSE(info->isRunning());
    EXPECT_TRUE(info->Start().Valid());
    EXPECT_EQ(steps, 1) << "the first step runs inside Start";
    EXPECT_FALSE(info->Start().Valid()) << "already running";
    Frames(5);
    EXPECT_EQ(steps, 3) << "one routine, not two";
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(info->isRunning());
    // An empty routine gives null, not an info object.
    EXPECT_EQ(DelayActionController::Instance()->CreateRoutine(eng::Routine{}), nullptr);
}

TEST_F(DelayActionTest, PauseHoldsTheRoutineAndStopEndsItAtTheNextStep) {
    int steps = 0, finished = 0;
    // A hundred steps are more than this test ever runs, so onFinished can only come from Stop.
    auto info = DelayActionController::Instance()->CreateRoutine(Counting(&steps, 100));
    auto sub = info->onFinished().Subscribe([&] { ++finished; });
    info->Start();
    Frames(2);
    // One step inside Start plus one in each of two frames.
    EXPECT_EQ(steps, 3);
    info->Pause();
    EXPECT_TRUE(info->isPaused());
    Frames(3);
    EXPECT_EQ(steps, 3);
    info->Unpause();
    Frames(1);
    EXPECT_EQ(steps, 4);

    // Stop does not fire onFinished itself; the next frame does, without taking another step of
    // the counting routine.
    info->Stop();
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(finished, 1) << "onFinished at the wrapper's next step";
    EXPECT_EQ(steps, 4);
    Frames(3);
    EXPECT_EQ(finished, 1);

    // Starting again continues the same, already advanced routine.
    info->Start();
    EXPECT_EQ(steps, 5);
}

}  // namespace
