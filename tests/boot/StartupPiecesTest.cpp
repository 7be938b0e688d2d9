/*
 * Tests the smaller parts around the start-up one at a time, without running the whole sequence.
 * Each test calls a part directly, moves time on with Frames and reads the outcome from the log,
 * the nodes or static flags. Those flags outlive a single test, so the tests set or restore them
 * themselves.
 */
#include <cmath>
#include <string>

#include "app/ZelmorStopwatch.h"
#include "engine/scene/Node.h"
#include "support/StartupTestSupport.h"
#include "ui/LoadingHelper.h"
#include "ui/Loading_RotateAnimation.h"
#include "ui/Panel_Loading.h"
#include "ui/UIManager.h"

namespace startuptest {

TEST_F(StartupTest, StopwatchLogsEachPairedEndAndRefusesAnUnpairedOne) {
    // The flag is static, so it is cleared here to make sure the first End has no Start before it.
    ZelmorStopwatch::startRecord = false;
    ZelmorStopwatch::End("early");
    EXPECT_TRUE(Logged("ZelmorStopwatch Start and End Method应该配对使用"));
    EXPECT_FALSE(Logged("----------early"));

    ZelmorStopwatch::Start();
    ZelmorStopwatch::End("x");
    // Right after Start: a handful of milliseconds at most, and the name after the dashes.
    bool found = false;
    for (const auto& [level, text] : logs) {
        std::size_t at = text.find("Stopwatch total:");
        if (at == std::string::npos) continue;
        found = true;
        // The label is 16 characters long, and stol skips leading blanks and stops at the first
        // non-digit, so "Stopwatch total: 3 ms" gives 3.
        long ms = std::stol(text.substr(at + 16));
        EXPECT_GE(ms, 0);
        EXPECT_LT(ms, 100);
        EXPECT_NE(text.find(" ms ----------x"), std::string::npos) << text;
    }
    EXPECT_TRUE(found);
    // Without this, the warning logged for "early" would satisfy the check below.
    logs.clear();
    // The End for "x" used up the only Start, so this one is refused too.
    ZelmorStopwatch::End("again");
    EXPECT_TRUE(Logged("应该配对使用"));
    EXPECT_FALSE(Logged("----------again"));
}

TEST_F(StartupTest, StepWrappersWaitTheDelayTimeTheStepAndTreatAMissingRoutineAsOneFrame) {
    eng::Node* host = eng::Node::Create("host");
    auto* init = host->AddComponent<AppInit>();  // the routines run on it, its own start-up aside
    init->SetEnabled(false);
    int calls = 0;
    // init only builds the wrapper routines; this component starts them, while init itself stays
    // disabled.
    auto* runner = eng::Node::Create("runner")->AddComponent<Loading_RotateAnimation>();
    runner->StartRoutine(init->RegisterNormalMethod([&] { ++calls; }, true, true, "normal"));
    EXPECT_EQ(calls, 0);
    Frames(6);  // 0.1 s
    EXPECT_EQ(calls, 0);
    Frames(9);  // 0.25 s: past the 0.2 s delay
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Logged("----------normal"));

    // No delay, no stopwatch: in the same call; an absent routine is one frame.
    runner->StartRoutine(init->RegisterNormalMethod([&] { ++calls; }, false, false, "quiet"));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(Logged("----------quiet"));
    runner->StartRoutine(init->RegisterRoutineMethod(eng::Routine{}, false, true, "none"));
    EXPECT_FALSE(Logged("----------none"));
    Frames(1);
    EXPECT_TRUE(Logged("----------none"));
    // A routine step: the stopwatch ends in the frame the routine finished.
    auto twoFrames = []() -> eng::Routine {
        // Two yields make the routine finish on the second frame: no log line after one frame, the
        // line after two.
        co_yield nullptr;
        co_yield nullptr;
    };
    runner->StartRoutine(init->RegisterRoutineMethod(twoFrames(), false, true, "two"));
    Frames(1);
    EXPECT_FALSE(Logged("----------two"));
    Frames(1);
    EXPECT_TRUE(Logged("----------two"));
}

TEST_F(StartupTest, StartUpObjectMarksTheShutdown) {
    eng::Node* node = eng::Node::Create("AppInit");
    node->AddComponent<AppInit>()->SetEnabled(false);
    EXPECT_FALSE(AppInit::IsDestroy);
    eng::Node::Destroy(node);
    Frames(1);
    EXPECT_TRUE(AppInit::IsDestroy);
    // Put back because the flag is static, and this test itself expects it to be false at the
    // beginning.
    AppInit::IsDestroy = false;
}

TEST_F(StartupTest, LoadingWindowCoversEverythingAndItsSpinnerSwingsOnRealTime) {
    LoadingHelper::Show();
    UIManager* ui = UIManager::Instance();
    auto* loading = ui->GetWindow<Panel_Loading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(ui->IsWindowShown<Panel_Loading>());
    EXPECT_EQ(loading->WindowProperty().windowType, UIWindowType::Top2);
    EXPECT_EQ(loading->WindowProperty().bgMaskMode, UIWindowBgMaskMode::Normal);
    EXPECT_TRUE(loading->HasColliderBg());
    EXPECT_TRUE(Logged("show loading"));

    auto* spin = loading->GetNode()->GetComponentInChildren<Loading_RotateAnimation>();
    ASSERT_NE(spin, nullptr);
    scene->scene().timeScale = 0;  // a paused game still swings it
    Frames(30);
    double t = scene->scene().realtimeSinceStartup;
    // The angle follows 20 * sin(2t), which changes by at most 40 degrees a second, or about 0.67
    // in a sixtieth of a second. The tolerance of 1.5 therefore allows a lag of about two such
    // frames.
    EXPECT_NEAR(spin->GetNode()->GetLocalRotationZ(), 20 * std::sin(t * 2), 1.5);
    EXPECT_LE(std::abs(spin->GetNode()->GetLocalRotationZ()), 20.0f + 1e-3f);
    scene->scene().timeScale = 1;

    LoadingHelper::Hide();
    // The window may take some frames to go, so it is checked after 40 and not straight after
    // Hide.
    Frames(40);
    EXPECT_FALSE(ui->IsWindowShown<Panel_Loading>());
    EXPECT_TRUE(Logged("hide loading"));
    // Shown again, the spinner starts from rest.
    spin->GetNode()->SetLocalRotationZ(13);
    LoadingHelper::Show();
    EXPECT_FLOAT_EQ(spin->GetNode()->GetLocalRotationZ(), 0);
}

}  // namespace startuptest
