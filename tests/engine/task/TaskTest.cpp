/*
 * Drives the coroutine tasks and component routines of the engine on a scene without a display,
 * stepping time by hand with Frames. Each test starts coroutines, which run to their first wait
 * inside the starting call, then advances a known number of frames and checks what has resumed.
 * The expected numbers therefore count steps from the start call, as the fixture's scene begins at
 * frame 0. Warnings and errors are collected through a replaced log sink, which lets tests check
 * failures that no awaiter receives. Local guard objects inside coroutines count how often their
 * frames are destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/task/MainThread.h"
#include "engine/task/Routine.h"
#include "engine/task/RoutineRunner.h"
#include "engine/task/Task.h"
#include "engine/testing/Headless.h"

#include <thread>

namespace {

using eng::Task;
using eng::testing::Frames;

// Has no behaviour of its own; routines are started through a component, so the tests need one to
// own them.
class Host : public eng::Component {
    ENG_COMPONENT(Host)
};

class TaskTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the destructor body has put the old sink back.
    eng::testing::HeadlessScene headless;
    std::vector<std::string> logged;
    // The lambda writes to logged through this, so logged has to be declared above it and be alive
    // before the sink is installed.
    eng::Log::Sink previous = eng::Log::SetSink([this](eng::LogLevel l, std::string_view m) {
        if (l >= eng::LogLevel::Warning) logged.emplace_back(m);
    });
    // Restoring here, before any member is destroyed, keeps a message logged during the scene's
    // teardown from reaching the logged vector after it is gone.
    ~TaskTest() override { eng::Log::SetSink(previous); }
};

TEST_F(TaskTest, ZeroDelayResumesInALaterFrameNeverInsideTheCall) {
    int step = 0;
    // A coroutine lambda reaches its captures through the closure object, not through copies in
    // its frame. The closure is therefore a named local that outlives the waits; calling a
    // temporary lambda would leave the resumed body with dangling captures.
    auto body0 = [&]() -> Task<void> {
        step = 1;
        co_await eng::Delay(0);
        step = 2;
    };
    auto t = body0();
    EXPECT_EQ(step, 1) << "the task runs to its first wait inside the call";
    EXPECT_FALSE(t.IsCompleted());
    Frames(1);
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTest, DelaysFollowGameOrRealTime) {
    int64_t gameDone = -1, realDone = -1, framesDone = -1;
    auto body1 = [&]() -> Task<void> {
        co_await eng::Delay(100);
        gameDone = eng::Time::frameCount();
    };
    auto g = body1();
    auto body2 = [&]() -> Task<void> {
        co_await eng::Delay(100, eng::DelayType::RealTime);
        realDone = eng::Time::frameCount();
    };
    auto r = body2();
    auto body3 = [&]() -> Task<void> {
        co_await eng::DelayFrame(3);
        framesDone = eng::Time::frameCount();
    };
    auto f = body3();
    // Set after the tasks have started, so the game-time delay has to follow the scale while it
    // waits. Each 0.01 s frame adds 10 ms of real time but 5 ms of game time: 100 ms takes 10
    // frames for the one and 20 for the other, while DelayFrame(3) ignores both.
    eng::Time::SetTimeScale(0.5f);
    Frames(20, 0.01f);
    EXPECT_EQ(framesDone, 3);
    EXPECT_EQ(realDone, 10);
    EXPECT_EQ(gameDone, 20);
}

TEST_F(TaskTest, ExceptionTravelsToTheAwaiter) {
    auto failing = []() -> Task<int> {
        // Waiting first makes the throw happen in a later frame, so the exception has to be
        // carried to the awaiter through a resumption.
        co_await eng::NextFrame();
        throw std::runtime_error("bad table");
    };
    std::string caught;
    auto body4 = [&]() -> Task<void> {
        try {
            int v = co_await failing();
            (void)v;
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    auto outer = body4();
    Frames(2);
    EXPECT_EQ(caught, "bad table");
    EXPECT_TRUE(outer.IsCompleted());
    // The exception was caught within the body, so the outer task ends normally.
    EXPECT_FALSE(outer.IsFaulted());
}

TEST_F(TaskTest, ValuesFlowThroughNestedTasks) {
    auto inner = [](int x) -> Task<int> {
        co_await eng::NextFrame();
        co_return x * 2;
    };
    auto body5 = [&]() -> Task<int> {
        int a = co_await inner(3);
        // The second call starts only once the first has its result: inner(3) gives 6, inner(6)
        // gives 12, and the sum is 18. The two waits follow one another, which is why several
        // frames are needed.
        int b = co_await inner(a);
        co_return a + b;
    };
    auto outer = body5();
    Frames(3);
    ASSERT_TRUE(outer.IsCompleted());
    EXPECT_EQ(outer.GetResult(), 18);
}

TEST_F(TaskTest, CancellationStopsTheTaskAtItsNextWait) {
    eng::CancellationTokenSource cts;
    bool after = false, canceled = false;
    auto body6 = [&]() -> Task<void> {
        try {
            // Cancelling makes this co_await throw, so the line after it is skipped although the
            // 10 seconds have not passed.
            co_await eng::Delay(10000, eng::DelayType::GameTime, cts.Token());
            after = true;
        } catch (const eng::TaskCanceledException&) {
            canceled = true;
        }
    };
    auto t = body6();
    Frames(2);
    cts.Cancel();
    Frames(1);
    EXPECT_TRUE(canceled);
    EXPECT_FALSE(after);
}

TEST_F(TaskTest, FireAndForgetRunsOnAndLogsItsFailure) {
    bool finished = false;
    auto body7 = [&]() -> Task<void> {
        co_await eng::DelayFrame(2);
        finished = true;
        throw std::runtime_error("nobody listens");
    };
    { auto t = body7(); }
    // The only handle went out of scope while the task was still waiting; the task must go on
    // without it, and its exception can then only show up in the log.
    Frames(3);
    EXPECT_TRUE(finished);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("nobody listens"), std::string::npos);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTask) {
    std::vector<Task<void>> tasks;
    int done = 0;
    // The frame count is taken by value, so it is copied into the coroutine frame and does not
    // depend on the loop variable below.
    auto wait = [&done](int frames) -> Task<void> {
        co_await eng::DelayFrame(frames);
        ++done;
    };
    for (int n : {1, 4, 2}) tasks.push_back(wait(n));
    auto all = eng::WhenAll(std::move(tasks));
    // After three frames the waits of 1 and 2 have ended but the wait of 4 has not; the combined
    // task follows the longest one.
    Frames(3);
    EXPECT_FALSE(all.IsCompleted());
    Frames(1);
    EXPECT_TRUE(all.IsCompleted());
    EXPECT_EQ(done, 3);
}

TEST_F(TaskTest, WaitUntilAndPostsFromAnotherThread) {
    bool flag = false;
    bool resumed = false;
    auto body8 = [&]() -> Task<void> {
        co_await eng::WaitUntil([&] { return flag; });
        resumed = true;
    };
    auto t = body8();
    // The worker only queues the write, and flag itself is set on the main thread. Joining before
    // the frame is stepped guarantees that the post is already queued when that frame begins.
    std::thread worker([&] { eng::MainThread::Post([&] { flag = true; }); });
    worker.join();
    Frames(1);  // posts run first in the resume phase, then the predicate is checked
    EXPECT_TRUE(resumed);
}

TEST_F(TaskTest, PendingTasksAreFreedWithTheScene) {
    // Run under ASan: a detached task still waiting when the scene goes must not leak or crash.
    auto scene = std::make_unique<eng::testing::HeadlessScene>();
    auto body9 = [&]() -> Task<void> {
        co_await eng::Delay(100000);
        ADD_FAILURE() << "never resumed";
    };
    body9().Forget();
    Frames(1);
    scene.reset();
    SUCCEED();
}

// Detached tasks that end in any order are freed once each, and those still waiting go with the scene.
TEST_F(TaskTest, DetachedTasksEndingInAnyOrderAreFreedOnceAndTheRestGoWithTheScene) {
    // Held by pointer so the scene can be destroyed in the middle of the test, while the counter
    // is still alive.
    auto scene = std::make_unique<eng::testing::HeadlessScene>();
    int freed = 0;
    struct Counted {
        int* n;
        ~Counted() { ++*n; }
    };
    auto body10 = [&freed](int frames) -> Task<void> {
        // Lives in the coroutine frame, so its destructor runs whether the body finishes or the
        // frame is destroyed while suspended.
        Counted c{&freed};
        co_await eng::DelayFrame(frames);
    };
    // Short waits sit between long ones, so tasks leave from among others that stay. Those waiting
    // 1, 2 and 1 frames end within three steps, leaving three pending.
    for (int frames : {100000, 1, 100000, 2, 100000, 1}) body10(frames).Forget();
    Frames(3);
    EXPECT_EQ(freed, 3) << "the ones that ended";
    body10(1).Forget();
    Frames(2);
    EXPECT_EQ(freed, 4) << "a task started after others ended";
    // Destroys the three frames still suspended, taking the count from 4 to 7. Their destructors
    // write to freed, so this has to happen before that local goes.
    scene.reset();
    EXPECT_EQ(freed, 7);
}

TEST_F(TaskTest, RoutineFirstStepRunsInsideStartAndSecondsWaitOnGameTime) {
    auto* host = eng::Node::Create("host")->AddComponent<Host>();
    std::vector<int64_t> frames;
    auto body10 = [&]() -> eng::Routine {
        frames.push_back(eng::Time::frameCount());
        co_yield eng::WaitForSeconds{0.1f};
        frames.push_back(eng::Time::frameCount());
        co_yield eng::WaitForSeconds{0};
        frames.push_back(eng::Time::frameCount());
    };
    host->StartRoutine(body10());
    ASSERT_EQ(frames.size(), 1u);
    Frames(20, 0.02f);
    // The first entry comes from inside StartRoutine. At 0.02 s a frame, 0.1 s ends in frame 5,
    // and a wait of zero seconds still costs one frame.
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 5, 6}));
}

TEST_F(TaskTest, RoutineEndsWhenItsHostIsDeactivatedOrDestroyed) {
    auto* n = eng::Node::Create("host");
    auto* host = n->AddComponent<Host>();
    int ticks = 0;
    auto loop = [&]() -> eng::Routine {
        for (;;) {
            ++ticks;
            co_yield nullptr;
        }
    };
    host->StartRoutine(loop());
    Frames(3);
    // One tick inside StartRoutine plus one for each of the three frames.
    EXPECT_EQ(ticks, 4);
    n->SetActive(false);
    Frames(3);
    n->SetActive(true);
    Frames(3);
    EXPECT_EQ(ticks, 4) << "reactivation does not revive the routine";

    host->StartRoutine(loop());
    eng::Node::Destroy(n);
    Frames(3);
    // The fifth tick is the first step of the second start; destroying the node allows no further
    // one.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(headless.scene().GetSystem<eng::RoutineRunner>().Count(), 0u);
}

TEST_F(TaskTest, NestedRoutinesRunToTheEndBeforeTheParentGoesOn) {
    auto* host = eng::Node::Create("host")->AddComponent<Host>();
    std::vector<std::string> trace;
    auto child = [&]() -> eng::Routine {
        trace.push_back("child1");
        co_yield nullptr;
        trace.push_back("child2");
    };
    auto body11 = [&]() -> eng::Routine {
        trace.push_back("parent1");
        co_yield child();
        trace.push_back("parent2");
    };
    host->StartRoutine(body11());
    EXPECT_EQ(trace, (std::vector<std::string>{"parent1", "child1"}));
    // A single frame resumes the child and, since the child ends there, the parent too.
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent1", "child1", "child2", "parent2"}));
}

// Ended routines leave their holders for the next ones started: each frame must still be freed once, when its
// routine ends or is stopped, and a new routine must run only its own body.
TEST_F(TaskTest, RoutinesStartedOnKeptHoldersRunTheirOwnBodiesAndFreeEachFrameOnce) {
    auto* host = eng::Node::Create("host")->AddComponent<Host>();
    struct Guard {
        int* freed;
        ~Guard() { ++*freed; }
    };
    int freed = 0, ran = 0;
    std::vector<int> seen;
    auto child = [&](int round) -> eng::Routine {
        Guard g{&freed};
        co_yield nullptr;
        seen.push_back(-round);
    };
    auto body = [&](int round) -> eng::Routine {
        Guard g{&freed};
        seen.push_back(round);
        co_yield child(round);
        ++ran;
    };
    constexpr int kRounds = 150;  // past the entries made ahead, so holders are reused
    for (int round = 1; round <= kRounds; ++round) {
        auto handle = host->StartRoutine(body(round));
        if (round % 3 == 0) host->StopRoutine(handle);  // stopped inside the nested wait
        Frames(2);
        // Parent and child each hold a guard, so every round adds two, whether it ended or was
        // stopped.
        ASSERT_EQ(freed, 2 * round) << "round " << round;
        // A stopped child never gets past its yield, so round 3 leaves 3 as the last entry, while
        // round 4 leaves -4.
        ASSERT_EQ(seen.back(), round % 3 == 0 ? round : -round);
    }
    EXPECT_EQ(ran, kRounds - kRounds / 3);
    EXPECT_EQ(headless.scene().GetSystem<eng::RoutineRunner>().Count(), 0u);

    // A routine that ends inside its first step frees its frame there, and a routine started right after it,
    // maybe on its holder, still runs.
    auto once = [&](int round) -> eng::Routine {
        Guard g{&freed};
        seen.push_back(round);
        co_return;
    };
    for (int round = 1; round <= kRounds; ++round) {
        const int before = freed;
        // The routine is already over when StartRoutine returns, so there is nothing left for a
        // handle to refer to.
        EXPECT_FALSE(host->StartRoutine(once(round)).Valid());
        ASSERT_EQ(freed, before + 1) << "round " << round;
        // The negated argument makes the parent push -round and the child push round, so the last
        // entry is positive only if the child was resumed as well.
        host->StartRoutine(body(-round));
        Frames(2);
        ASSERT_EQ(freed, before + 3) << "round " << round;
        ASSERT_EQ(seen.back(), round);
    }
}

TEST_F(TaskTest, StopByHandleAndExceptionEndsOnlyThatRoutine) {
    auto* host = eng::Node::Create("host")->AddComponent<Host>();
    int a = 0, b = 0;
    auto counting = [&]() -> eng::Routine {
        for (;;) {
            ++a;
            co_yield nullptr;
        }
    };
    auto ha = host->StartRoutine(counting());
    auto body12 = [&]() -> eng::Routine {
        ++b;
        co_yield nullptr;
        throw std::runtime_error("broken step");
    };
    host->StartRoutine(body12());
    auto endOfFrames = []() -> eng::Routine {
        for (;;) co_yield eng::WaitForEndOfFrameInstruction{};
    };
    auto hc = host->StartRoutine(endOfFrames());
    // The throw comes in the first of these frames; the counter reaching 3 (one at start, two
    // here) shows that the other routine kept running past it.
    Frames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("broken step"), std::string::npos);
    host->StopRoutine(ha);
    Frames(2);
    EXPECT_EQ(a, 3);
    auto& runner = headless.scene().GetSystem<eng::RoutineRunner>();
    EXPECT_TRUE(runner.IsRunning(hc));
}

TEST_F(TaskTest, RoutineWaitsForATask) {
    auto* host = eng::Node::Create("host")->AddComponent<Host>();
    bool after = false;
    auto wait3 = []() -> Task<void> { co_await eng::DelayFrame(3); };
    auto body13 = [&]() -> eng::Routine {
        // The task starts within the routine's first step, so its three frames count from
        // StartRoutine.
        co_yield wait3();
        after = true;
    };
    host->StartRoutine(body13());
    Frames(2);
    EXPECT_FALSE(after);
    Frames(1);  // tasks resume before routines within a frame
    EXPECT_TRUE(after);
}

}  // namespace
