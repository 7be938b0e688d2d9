/*
 * Checks the order of the start-up from outside the object that runs it, then checks the step
 * runner by itself. The first test runs the real sequence, looks at a list of visible effects
 * after every reported step and compares when each one first appeared. The second swaps in short
 * hand-made step lists and compares the reported names, the failed step and the reason. In both,
 * Build comes first, settings on app follow, and RunStartup then drives the frames.
 */
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "app/AnimatorOverCallMgr.h"
#include "app/GameManager.h"
#include "boot/StartupStep.h"
#include "duel/AIManager.h"
#include "duel/Panel_OnlineMatch.h"
#include "duel/Panel_OnlineMergePM.h"
#include "duel/Panel_OnlineOver.h"
#include "home/GuideHandMgr.h"
#include "home/Pane_GM.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_BuildAreaBG.h"
#include "home/Panel_EditName.h"
#include "home/Panel_GuideBuild.h"
#include "home/Panel_Rating.h"
#include "level/BuffManager.h"
#include "level/LevelModeItemMgr.h"
#include "level/Panel_Lose_Level.h"
#include "play/PMMergeTipHelper.h"
#include "play/Panel_Lose.h"
#include "play/Panel_MainGame.h"
#include "play/Panel_PMMergeTip.h"
#include "play/ParticleManager.h"
#include "play/SkinLoadHelper.h"
#include "player/GlobalDataManager.h"
#include "player/ItemFlightAniManager.h"
#include "player/ItemManager.h"
#include "player/MonthCardMgr.h"
#include "player/Panel_DailyReward.h"
#include "player/Panel_MonthCardUnlock.h"
#include "player/PlayerSaveHelper.h"
#include "player/PlayerSave_ActivityManager.h"
#include "player/PlayerSave_LevelManager.h"
#include "player/PlayerSave_PMEventMgr.h"
#include "player/PlayerSave_SettingManager.h"
#include "ranking/Panel_Rank.h"
#include "ranking/RankManager.h"
#include "services/PMSDKManager.h"
#include "support/StartupTestSupport.h"
#include "ui/Panel_Waiting.h"
#include "ui/RedPointNotify.h"
#include "ui/UIManager.h"

namespace startuptest {
namespace {

using Vorn::ERedPointItem;
using Vorn::RedPointNotify;

// Something a step leaves behind, looked at from outside the start-up object.
struct Trace {
    std::string what;
    // Asked again at every look until it first returns true, so it has to cope with a world in
    // which nothing is up yet.
    std::function<bool()> holds;
};

// Asks through InstanceNotAutoCreate, because a look must not itself bring up the manager it is
// looking for.
template <class T>
Trace Exists() {
    return {std::string(T::kName) + " exists", [] { return T::InstanceNotAutoCreate() != nullptr; }};
}
// Says only that the window object exists, not that it is visible. The null check on ui matters
// because looks begin before there is a window manager.
template <class T>
Trace PreLoaded() {
    return {std::string(T::kName) + " pre-loaded", [] {
                UIManager* ui = UIManager::InstanceNotAutoCreate();
                return ui && ui->GetWindow<T>() != nullptr;
            }};
}
template <class T>
Trace Shown() {
    return {std::string(T::kName) + " shown", [] {
                UIManager* ui = UIManager::InstanceNotAutoCreate();
                return ui && ui->IsWindowShown<T>();
            }};
}

// Suspends once per count, so WaitFrames(3) needs three frames; zero or less awaits nothing.
eng::Task<void> WaitFrames(int n) {
    for (int i = 0; i < n; ++i) co_await eng::NextFrame();
}

// The throw comes after a suspension, so the error has to travel through the awaited task and not
// out of the call that created it.
eng::Task<void> FailsAfterAFrame() {
    co_await eng::NextFrame();
    throw std::runtime_error("the disk went away");
}

}  // namespace

// After every step the world is looked at; each trace must first show up no earlier than the one before
// it. Two steps run the wrong way round show their traces the wrong way round.
TEST_F(StartupTest, WhatEachStepLeavesBehindAppearsInTheFixedOrder) {
    // The start-up adds one to this mark, so the badge trace waits for 3. Starting from 2 keeps
    // that trace false at the first look.
    RedPointNotify::SetMark(ERedPointItem::BabyGoHome, 2);
    Build(true);
    app->targetFrameRate = 45;
    // The trace below keeps this raw pointer, so a missing bar has to end the test before any look
    // uses it.
    GLoadBar* bar = app->softLoadingObj->gLoadBar.Get();
    ASSERT_NE(bar, nullptr);
    const std::vector<Trace> traces = {
        {"launch id", [] { return !AppInit::AppOpenID.empty(); }},
        {"bar at 0.1", [bar] { return bar->GetValue() >= 0.1f; }},
        // The configuration is process-wide (kept from an earlier start-up in the same program): the
        // sequence test checks it is in before the first manager.
        Exists<GameManager>(),
        Exists<GlobalDataManager>(),
        Exists<RankManager>(),
        Exists<AIManager>(),
        Exists<PlayerSaveHelper>(),
        Exists<PlayerSave_ActivityManager>(),
        Exists<PlayerSave_LevelManager>(),
        // The player record's and the score's managers come up with the activity manager, which asks them.
        Exists<PlayerSave_SettingManager>(),
        Exists<PlayerSave_PMEventMgr>(),
        Exists<SkinLoadHelper>(),
        Exists<AnimatorOverCallMgr>(),
        Exists<PMSDKManager>(),
        {"effects ready",
         [] {
             ParticleManager* p = ParticleManager::InstanceNotAutoCreate();
             // Existence is not enough here: the trace holds only once the manager also reports
             // itself ready.
             return p && p->IsReady();
         }},
        Exists<PMMergeTipHelper>(),
        Exists<GuideHandMgr>(),
        Exists<ItemManager>(),
        Exists<ItemFlightAniManager>(),
        Exists<BuffManager>(),
        Exists<LevelModeItemMgr>(),
        Exists<MonthCardMgr>(),
        {"frame rate handed over", [this] { return scene->scene().targetFrameRate == 45; }},
        {"music playing", [this] { return audio->IsMusicPlaying(); }},
        Exists<UIManager>(),
        PreLoaded<Panel_Lose>(),
        PreLoaded<Panel_Lose_Level>(),
        PreLoaded<Panel_Waiting>(),
        PreLoaded<Panel_PMMergeTip>(),
        PreLoaded<Panel_DailyReward>(),
        PreLoaded<Panel_Rating>(),
        PreLoaded<Panel_OnlineOver>(),
        PreLoaded<Panel_OnlineMergePM>(),
        PreLoaded<Panel_OnlineMatch>(),
        PreLoaded<Panel_BuildAreaBG>(),
        PreLoaded<Panel_BuildArea>(),
        PreLoaded<Panel_Rank>(),
        PreLoaded<Panel_MonthCardUnlock>(),
        PreLoaded<Panel_GuideBuild>(),
        Shown<Pane_GM>(),
        Shown<Panel_BuildAreaBG>(),
        Shown<Panel_MainGame>(),
        Shown<Panel_EditName>(),
        {"badge up by one", [] { return RedPointNotify::GetCount(ERedPointItem::BabyGoHome) == 3; }},
        {"loading canvas hidden", [this] { return !app->softLoadingObj->GetNode()->ActiveSelf(); }},
    };
    // Holds the number of the look at which each trace first held; -1 means not seen so far. Look
    // 0 is taken before the start-up, so a trace first seen after the third reported step gets 3.
    std::vector<int> firstSeen(traces.size(), -1);
    int looks = 0;
    auto look = [&] {
        // The sign test comes first, so a trace that has been seen is not asked again and keeps
        // its number even if it later stops holding.
        for (std::size_t i = 0; i < traces.size(); ++i)
            if (firstSeen[i] < 0 && traces[i].holds()) firstSeen[i] = looks;
        ++looks;
    };
    // This baseline look gives 0 to whatever is already there, which the check for a number above
    // 0 then rejects.
    look();
    onStep = [&](int, const std::string&) { look(); };
    RunStartup();
    ASSERT_TRUE(app->Finished()) << app->FailedReason();

    for (std::size_t i = 0; i < traces.size(); ++i) {
        SCOPED_TRACE(traces[i].what);
        EXPECT_GT(firstSeen[i], 0) << "there before the start-up ran, or never";
        if (i > 0) {
            // Equal numbers pass, since one step may leave several traces. Comparing neighbours is
            // enough to order the whole list. A trace that never came carries -1 and fails here as
            // well as above.
            EXPECT_GE(firstSeen[i], firstSeen[i - 1]) << "came before " << traces[i - 1].what;
        }
    }
}

TEST_F(StartupTest, TheRunnerRunsTheStepsItIsGivenInTheirOrderAndStopsAtTheFirstFailure) {
    using S = StartupStep;
    // One step list with its expected outcome. A failedStep of 0 means the run finishes, and
    // reason is then not compared.
    struct Case {
        std::string label;
        std::vector<StartupStep> steps;
        std::vector<std::string> reported;
        int failedStep;
        std::string reason;
    };
    std::vector<std::string> ran;
    std::vector<std::int64_t> frameOf;
    // Makes a step action that records its name and the frame it ran in. The name is captured by
    // value because the parameter is gone by the time the step runs.
    auto did = [&](std::string what) {
        return [&ran, &frameOf, this, what](AppInit&) {
            ran.push_back(what);
            frameOf.push_back(scene->scene().frameCount);
        };
    };
    std::vector<Case> cases;
    // The frame wait and the step whose condition is false leave no name in the reported list. The
    // two steps numbered 6 show a choice: only the one whose condition holds runs.
    cases.push_back(
        {"all through",
         {S::Call(1, "a", did("a")), S::NextFrame(2), S::Call(3, "b", did("b")),
          S::Await(4, "wait", [](AppInit&) { return WaitFrames(3); }), S::Call(5, "c", did("c")),
          S::Call(6, "skipped", did("skipped")).If([](AppInit&) { return false; }),
          S::Call(6, "taken", did("taken")).If([](AppInit& a) { return a.isDebug; }), S::Bar(7, 0.5f, false)},
         {"a", "b", "wait", "c", "taken", "Bar 0.5"},
         0,
         ""});
    // The failing step is not reported as done. Its number goes to FailedStep, and the reason
    // joins its name and the exception text as "boom: no disk".
    cases.push_back(
        {"a call that throws",
         {S::Call(1, "a", did("a")), S::Call(2, "boom", [](AppInit&) { throw std::runtime_error("no disk"); }),
          S::Call(3, "never", did("never"))},
         {"a"},
         2,
         "boom: no disk"});
    cases.push_back(
        {"a task that fails",
         {S::Await(1, "load", [](AppInit&) { return FailsAfterAFrame(); }), S::Call(2, "never", did("never"))},
         {},
         1,
         "load: the disk went away"});
    // An exception from the condition counts as a failure of the step it guards, and the action
    // does not run.
    cases.push_back({"a condition that throws",
                     {S::Call(1, "a", did("a")).If([](AppInit&) -> bool { throw std::runtime_error("no save"); })},
                     {},
                     1,
                     "a: no save"});
    // An empty list counts as finished, with nothing reported.
    cases.push_back({"nothing to do", {}, {}, 0, ""});

    // The reference is not const because the steps are moved out of the case below; label,
    // reported and reason stay usable afterwards.
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        Restart();
        ran.clear();
        frameOf.clear();
        Build(true);
        app->SetSteps(std::move(c.steps));
        RunStartup(100);
        EXPECT_THAT(StepNames(), ::testing::ElementsAreArray(c.reported));
        EXPECT_EQ(app->FailedStep(), c.failedStep);
        EXPECT_EQ(app->Finished(), c.failedStep == 0);
        if (c.failedStep != 0) {
            EXPECT_EQ(app->FailedReason(), c.reason);
        }
        for (const std::string& what : ran) EXPECT_NE(what, "never");
        if (c.label == "all through") {
            // One frame between a and b, at least three for the awaited task; the bar is set at once.
            ASSERT_EQ(frameOf.size(), 4u);
            EXPECT_EQ(frameOf[1] - frameOf[0], 1);
            EXPECT_GE(frameOf[2] - frameOf[1], 3);
            // Only a refused step lies between c and taken, and it costs no frame.
            EXPECT_EQ(frameOf[3], frameOf[2]);
            EXPECT_FLOAT_EQ(app->softLoadingObj->gLoadBar->GetValue(), 0.5f);
        }
    }
}

}  // namespace startuptest
