/*
 * Checks that callbacks registered through AnimatorExtend run when an animator's state reaches its
 * end. A test builds a controller from clips, puts an Animator on a new node, registers callbacks
 * and then steps headless frames, comparing counters before and after the expected end. Callbacks
 * are kept per animator in AnimatorOverCallMgr, while the "OverCall" marker sits on the clip,
 * which several animators may share. That split is what the last two tests exercise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AnimatorExtend.h"
#include "app/AnimatorOverCall.h"
#include "app/AnimatorOverCallMgr.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"

namespace {

std::shared_ptr<eng::AnimationClip> Clip(std::string name, float length, bool loop = false) {
    return std::make_shared<eng::AnimationClip>(std::move(name), length, loop);
}

// A rank-up window's animator: an idle loop, and an exit that lasts 0.5 s.
std::shared_ptr<eng::AnimatorController> Controller(std::shared_ptr<eng::AnimationClip> idle,
                                                    std::shared_ptr<eng::AnimationClip> out) {
    // Idle is added first, so the exit clip is Clips()[1]; the marker count in the shared
    // controller test relies on this order.
    auto c = std::make_shared<eng::AnimatorController>("RankUp");
    c->AddLayer("Base");
    c->AddState(0, "Idle", std::move(idle));
    c->AddState(0, "RankUp_eff_out", std::move(out));
    c->SetDefaultState(0, "Idle");
    return c;
}

class AnimatorCallbackTest : public ::testing::Test {
protected:
    AnimatorCallbackTest() {
        // The sink captures this, so it has to be replaced before the fixture is gone. The
        // destructor body does so before any member is destroyed, so nothing logged while the
        // scene is torn down reaches errors.
        previous_ = eng::Log::SetSink([this](eng::LogLevel l, std::string_view m) {
            if (l == eng::LogLevel::Error) errors.emplace_back(m);
        });
    }
    ~AnimatorCallbackTest() override { eng::Log::SetSink(previous_); }

    eng::Animator* Make(const char* name, std::shared_ptr<eng::AnimatorController> controller) {
        return eng::Node::Create(name)->AddComponent<eng::Animator>(std::move(controller));
    }
    // Runs 60 frames for each second. Adding 0.5 before the cast rounds to the nearest frame, so a
    // product such as 17.999 gives 18 frames and not 17.
    void Seconds(float s) { eng::testing::Frames(static_cast<int>(s * 60 + 0.5f)); }

    eng::testing::HeadlessScene headless;
    std::vector<std::string> errors;

private:
    eng::Log::Sink previous_;
};

// Offers both callback shapes: Done for the one-shot Play, and OnEnd, which receives layer and
// state hash, for AddOverCall.
struct Listener {
    int calls = 0;
    std::vector<std::pair<int, int>> ends;
    void Done() { ++calls; }
    void OnEnd(int layer, int hash) { ends.emplace_back(layer, hash); }
};

// The exit clip lasts 0.5 s, so nothing may fire at 0.3 s and everything must have fired by 0.6 s.
// The same object and method registered twice collapse into one call, while the lambda counts as a
// registration of its own.
TEST_F(AnimatorCallbackTest, PlayCallsBackOnceWhenTheStateEnds) {
    auto* animator = Make("window", Controller(Clip("Idle", 1, true), Clip("Out", 0.5f)));
    Listener l;
    AnimatorExtend::Play(animator, "RankUp_eff_out", &l, &Listener::Done);
    // Registered twice before the end: still one call.
    AnimatorExtend::Play(animator, "RankUp_eff_out", &l, &Listener::Done);
    int anonymous = 0;
    AnimatorExtend::Play(animator, "RankUp_eff_out", [&] { ++anonymous; });
    Seconds(0.3f);
    EXPECT_EQ(l.calls, 0);
    Seconds(0.3f);
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(anonymous, 1);
    // One-shot: gone after it fired.
    animator->Play("RankUp_eff_out");
    // Long enough for the 0.5 s clip to end again, so an entry that had survived would raise calls
    // to 2.
    Seconds(0.6f);
    EXPECT_EQ(l.calls, 1);
    EXPECT_NE(animator->GetNode()->GetComponent<AnimatorOverCall>(), nullptr);
}

// A caller that waits for the callback to go on must not hang, so it runs inside Play itself, with
// no frame stepped, when the state, the layer or the animator is missing.
TEST_F(AnimatorCallbackTest, MissingStateCallsBackAtOnceAndLogs) {
    auto* animator = Make("window", Controller(Clip("Idle", 1, true), Clip("Out", 0.5f)));
    int calls = 0;
    AnimatorExtend::Play(animator, "Nope", [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors, std::vector<std::string>{"没有：NopeState"});
    // Wrong layer: also missing.
    AnimatorExtend::Play(
        animator, "Idle", [&] { ++calls; }, 3);
    // The controller has only layer 0, so Idle is not found on layer 3.
    EXPECT_EQ(calls, 2);
    AnimatorExtend::Play(nullptr, "Idle", [&] { ++calls; });
    EXPECT_EQ(calls, 3);
}

TEST_F(AnimatorCallbackTest, PermanentListenersHearEveryEndWithLayerAndStateUntilRemoved) {
    auto* animator = Make("window", Controller(Clip("Idle", 0.25f, true), Clip("Out", 0.5f)));
    Listener l;
    AnimatorExtend::AddOverCall(animator, &l, &Listener::OnEnd);
    AnimatorExtend::AddOverCall(animator, &l, &Listener::OnEnd);
    Seconds(0.55f);  // two loops of the idle
    // With a 0.25 s loop the ends fall at 0.25 s and 0.5 s, the next only at 0.75 s. Two entries,
    // not four, show that the second registration was ignored.
    ASSERT_EQ(l.ends.size(), 2u);
    EXPECT_EQ(l.ends[0], std::make_pair(0, eng::Animator::StringToHash("Idle")));
    AnimatorExtend::RemoveOverCall(animator, &l, &Listener::OnEnd);
    // Would cover the ends at 0.75 s and 1.0 s if the listener were still there.
    Seconds(0.5f);
    EXPECT_EQ(l.ends.size(), 2u);
}

TEST_F(AnimatorCallbackTest, AnimatorsSharingAControllerKeepSeparateEntries) {
    auto controller = Controller(Clip("Idle", 1, true), Clip("Out", 0.5f));
    auto* a = Make("a", controller);
    auto* b = Make("b", controller);
    int aCalls = 0, bCalls = 0;
    AnimatorExtend::Play(a, "RankUp_eff_out", [&] { ++aCalls; });
    Seconds(0.2f);
    AnimatorExtend::Play(b, "RankUp_eff_out", [&] { ++bCalls; });
    AnimatorOverCallMgr* mgr = AnimatorOverCallMgr::Instance();
    EXPECT_EQ(mgr->callManager.size(), 2u);
    // The clock now stands at 0.6 s: a began at 0 and is past its 0.5 s, while b began at 0.2 s
    // and has played only 0.4 s. If entries were kept per controller, the end of a would also call
    // b.
    Seconds(0.4f);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
    Seconds(0.2f);
    EXPECT_EQ(bCalls, 1);
    // The shared clip carries one marker, however many animators use it.
    int markers = 0;
    for (const auto& e : controller->Clips()[1]->Events()) markers += e.name == "OverCall";
    EXPECT_EQ(markers, 1);
    // An animator's object going away drops its entry.
    eng::Node::Destroy(a->GetNode());
    // Steps a frame so that the destruction takes effect before the entries are counted. The entry
    // of b is still there although its one-shot has already fired.
    eng::testing::Frames(1);
    EXPECT_EQ(mgr->callManager.count(AnimatorOverCallMgr::KeyOf(b)), 1u);
    EXPECT_EQ(mgr->callManager.size(), 1u);
}

// Playing on a marks the shared clip first. When the second controller is then marked, finding
// that clip already done must skip only that clip; stopping there would leave Exit unmarked and
// its callback would never run.
TEST_F(AnimatorCallbackTest, AClipMarkedByAnotherControllerDoesNotStopTheMarkingOfLaterClips) {
    auto shared = Clip("Shared", 0.5f);
    auto first = std::make_shared<eng::AnimatorController>("First");
    first->AddState(0, "Shared", shared);
    auto second = std::make_shared<eng::AnimatorController>("Second");
    second->AddState(0, "Shared", shared);
    second->AddState(0, "Exit", Clip("Exit", 0.4f));
    auto* a = Make("a", first);
    auto* b = Make("b", second);
    AnimatorExtend::Play(a, "Shared", [] {});
    int exits = 0;
    AnimatorExtend::Play(b, "Exit", [&] { ++exits; });
    Seconds(0.5f);
    // The exit clip came after the already-marked shared clip: its end still reaches the caller.
    EXPECT_EQ(exits, 1);
}

}  // namespace
