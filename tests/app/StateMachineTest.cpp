/*
 * Drives two state machines and judges them by a recorded trace: states append text to a vector
 * when entered, ticked or left, and comparing the whole vector checks order and repetition along
 * with occurrence. One machine takes lambdas keyed by Look, the other takes shared Recorder
 * objects keyed by AiState. Refused operations are read back from a LogCapture that already exists
 * when the operation runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GeneralFSM.h"
#include "app/LiteFSM.h"
#include "app/State_FSM_Basic.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"
#include "support/LogCapture.h"

namespace {

using testsupport::LogCapture;

enum class Look { Idle, Shine, Dim };

enum class AiState { Start, Drop, Stop };
// These names turn up in the expected log texts, such as "Start该状态已经存在".
const char* EnumName(AiState s) {
    switch (s) {
        case AiState::Start:
            return "Start";
        case AiState::Drop:
            return "Drop";
        case AiState::Stop:
            return "Stop";
    }
    return nullptr;
}

TEST(LiteFSMTest, EntryRunsOnChangesToAnotherStateOnly) {
    LiteFSM<Look> fsm;
    std::vector<std::string> trace;
    fsm.AddState(
        Look::Idle, [&] { trace.push_back("enter Idle"); }, [&] { trace.push_back("tick Idle"); });
    fsm.AddState(
        Look::Shine, [&] { trace.push_back("enter Shine"); }, nullptr);
    fsm.ChangeState(Look::Idle);  // the default value: still entered the first time
    fsm.ChangeState(Look::Idle);
    fsm.Update();
    fsm.ChangeState(Look::Shine);
    fsm.Update();  // no per-frame action
    fsm.ChangeState(Look::Idle);
    // Six calls leave four entries: the repeated change to Idle and the Update in Shine, which has
    // no tick action, add nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"enter Idle", "tick Idle", "enter Shine", "enter Idle"}));
    EXPECT_EQ(fsm.nowState, Look::Idle);
}

TEST(LiteFSMTest, RefusalsAreLoggedAndChangeNothing) {
    LogCapture log;
    LiteFSM<Look> fsm;
    fsm.Update();
    fsm.Update();
    EXPECT_EQ(log.Count("没有设置初始状态！"), 2) << "on every call before the first change";
    int entered = 0;
    fsm.AddState(
        Look::Idle, [&] { ++entered; }, nullptr);
    // Adding 100 instead of 1 makes the final count tell which action ran: 1 for the first, 100
    // for the second, 101 for both.
    fsm.AddState(
        Look::Idle, [&] { entered += 100; }, nullptr);
    EXPECT_TRUE(log.Has("stateName is already exist"));
    fsm.ChangeState(Look::Dim);
    EXPECT_TRUE(log.Has("stateName is not exist"));
    EXPECT_FALSE(fsm.isFirstChange);
    fsm.ChangeState(Look::Idle);
    EXPECT_EQ(entered, 1) << "the first registration stays";
    log.Clear();
    fsm.RemoveState(Look::Shine);
    EXPECT_TRUE(log.Has("stateName is not exist"));
    fsm.RemoveState(Look::Idle);
    fsm.Update();  // the current state is gone: nothing happens
    // Clear ran earlier, so this covers only the refused removal and what followed it.
    for (auto& l : log.Lines()) EXPECT_EQ(l.level, eng::LogLevel::Error);
    EXPECT_FALSE(log.Has("LiteFSM未初始化"));
}

// Hooks write through user, the pointer given to the base, so the vector has to outlive the
// states.
class Recorder : public State_FSM_Basic<std::vector<std::string>*> {
public:
    Recorder(std::vector<std::string>* trace, std::string name) : State_FSM_Basic(trace), name(std::move(name)) {}
    std::string name;
    std::function<void()> why;
    void WhyChange() override {
        // Recorded before why runs, so a change made inside why appears after this entry.
        user->push_back(name + ".WhyChange");
        if (why) why();
    }
    void OnUpdate() override { user->push_back(name + ".OnUpdate"); }
    void OnStart() override { user->push_back(name + ".OnStart"); }
    void OnEnd() override { user->push_back(name + ".OnEnd"); }
};

// Members are built in declaration order: log before fsm, and trace before the two states that
// point to it.
class GeneralFSMTest : public ::testing::Test {
protected:
    eng::testing::HeadlessScene headless;
    LogCapture log;
    std::vector<std::string> trace;
    GeneralFSM fsm{eng::Node::Create("ai")};
    std::shared_ptr<Recorder> start = std::make_shared<Recorder>(&trace, "start");
    std::shared_ptr<Recorder> drop = std::make_shared<Recorder>(&trace, "drop");
};

TEST_F(GeneralFSMTest, HooksRunInOrderAndAChangeToTheCurrentStateReenters) {
    fsm.Update();  // nothing before the first change
    fsm.AddState(AiState::Start, start);
    fsm.AddState(AiState::Drop, drop);
    fsm.ChangeState(AiState::Start);
    start->why = [&] { fsm.ChangeState(AiState::Drop); };
    fsm.Update();
    fsm.ChangeState(AiState::Drop);
    // The change requested inside WhyChange takes effect at once: start.OnEnd, then drop.OnStart.
    // The explicit change to Drop, already current, adds another OnEnd and OnStart, where LiteFSM
    // adds nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"start.OnStart", "start.OnUpdate", "start.WhyChange", "start.OnEnd",
                                               "drop.OnStart", "drop.OnEnd", "drop.OnStart"}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(fsm.nowState.Act, drop);
}

TEST_F(GeneralFSMTest, UnknownStatesAreLoggedByNameAndTheCurrentStateKeepsRunning) {
    fsm.AddState(AiState::Start, start);
    fsm.ChangeState(AiState::Start);
    fsm.ChangeState(AiState::Stop);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "该状态不存在：Stop");
    EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Message);
    trace.clear();
    fsm.Update();
    EXPECT_EQ(trace, (std::vector<std::string>{"start.OnUpdate", "start.WhyChange"}));

    log.Clear();
    // Offers drop under a taken key; had it replaced start, the Update further down would record
    // drop's hooks.
    fsm.AddState(AiState::Start, drop);
    fsm.RemoveState(AiState::Drop);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Start该状态已经存在");
    EXPECT_EQ(log.Lines()[1].text, "Drop未找到该状态");

    log.Clear();
    fsm.RemoveState(AiState::Start);  // the current one: not exited
    EXPECT_TRUE(log.Lines().empty());
    trace.clear();
    fsm.Update();
    // Removal takes away the key only; the machine keeps ticking the state until the next change.
    EXPECT_EQ(trace, (std::vector<std::string>{"start.OnUpdate", "start.WhyChange"}));
    fsm.AddState(AiState::Drop, drop);
    fsm.ChangeState(AiState::Drop);
    EXPECT_EQ(trace.back(), "drop.OnStart");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "start.OnEnd"), 0) << "a removed state gets no OnEnd";
}

}  // namespace
