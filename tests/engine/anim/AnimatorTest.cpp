/*
 * Plays small hand-made clips on a node in a headless scene and checks what comes out: the node's
 * transform, the order of clip events and end notices, and the current state of a layer. The
 * fixture builds a clip that moves x from 0 to 100 and an animator whose events and ends land in
 * one log, so their order can be compared. Tests then add states to a controller, make the
 * animator from it, play a state and step time, mostly by calling Advance with exact seconds. The
 * JSON tests at the end need no scene: they parse text and inspect the resulting clip or
 * controller, or the reason for refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"

namespace {

using eng::AnimationClip;
using eng::Animator;
using eng::AnimatorController;
using eng::Node;

using P = AnimationClip::Property;

// The event's other fields, intParameter among them, keep their defaults.
eng::AnimationEvent Ev(float time, const char* name) {
    eng::AnimationEvent e;
    e.time = time;
    e.name = name;
    return e;
}

// Receives the clip events of its node's animator.
class ClipEvents : public eng::Component, public eng::AnimationEventReceiver {
    ENG_COMPONENT(ClipEvents)
public:
    // Points at the fixture's log and is set after the component is added; events that arrive
    // while it is null are dropped.
    std::vector<std::string>* log = nullptr;
    void OnAnimationEvent(const eng::AnimationEvent& e) override {
        if (log) log->push_back("event " + e.name);
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    eng::testing::HeadlessScene headless;
    std::vector<std::string> log;

    // The empty path targets the animator's own node. The curve is linear, so x reads as percent
    // of the clip: 0.15 s into a 0.3 s clip gives 50.
    static std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop) {
        auto c = std::make_shared<AnimationClip>(name, length, loop);
        c->AddCurve("", P::PositionX, {{0, 0}, {length, 100}});
        return c;
    }
    // The receiver sits on the same node as the animator, which is how clip events reach it. Ends
    // are logged as "end layer hash" beside the "event name" entries.
    Animator* Make(std::shared_ptr<AnimatorController> ctrl) {
        Node* n = Node::Create("anim");
        auto* a = n->AddComponent<Animator>(std::move(ctrl));
        n->AddComponent<ClipEvents>()->log = &log;
        ends = a->onClipEnd.Subscribe([this](int layer, int hash) {
            log.push_back("end " + std::to_string(layer) + " " + std::to_string(hash));
        });
        return a;
    }
    // Held as a member so the subscription outlives Make; a second Make in one test would replace
    // it.
    eng::Subscription ends;
};

TEST_F(AnimatorTest, LoopingClipReportsItsEndOnEveryLoop) {
    auto ctrl = std::make_shared<AnimatorController>("c");
    ctrl->AddState(0, "Spin", Clip("spin", 0.5f, true));
    Animator* a = Make(ctrl);
    ASSERT_TRUE(a->Play("Spin"));
    eng::testing::Frames(80, 0.02f);  // 1.6 s
    std::string end = "end 0 " + std::to_string(Animator::StringToHash("Spin"));
    EXPECT_EQ(log, (std::vector<std::string>{end, end, end}));
    // Normalized time keeps counting across loops: 1.6 s / 0.5 s = 3.2. Its whole part is the
    // three ends logged, and its fraction puts x at 0.2 * 100 = 20.
    EXPECT_NEAR(a->GetNormalizedTime(0), 3.2f, 1e-3);
    EXPECT_NEAR(a->GetNode()->GetLocalPosition().x, 20, 1e-2);

    log.clear();
    a->Advance(1.0f);  // one long step over two more loops
    // Time goes from 1.6 s to 2.6 s, or 3.2 to 5.2 loops, crossing 4 and 5. Each crossing must be
    // reported even within a single step.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(AnimatorTest, ClipWithoutLoopEndsOnceHoldsItsLastFrameAndMovesToTheNextState) {
    auto ctrl = std::make_shared<AnimatorController>("c");
    ctrl->AddState(0, "Open", Clip("open", 0.3f, false)).next = "Idle";
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
    // A single key makes the curve constant. Idle has no position curve, so x can only stay at 100
    // below if the state change leaves Open's last value in place.
    idle->AddCurve("", P::Rotation, {{0, 45}});
    ctrl->AddState(0, "Idle", idle);
    Animator* a = Make(ctrl);
    a->Play("Open");
    a->Advance(0.15f);
    EXPECT_NEAR(a->GetNode()->GetLocalPosition().x, 50, 1e-3);
    // The total of 0.35 s passes the 0.3 s end, so this one step both finishes Open and enters
    // Idle.
    a->Advance(0.2f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_NEAR(a->GetNode()->GetLocalPosition().x, 100, 1e-3) << "last frame held";
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    EXPECT_EQ(a->GetCurrentStateNameHash(0), Animator::StringToHash("Idle"));
    EXPECT_FLOAT_EQ(a->GetNode()->GetLocalRotationZ(), 45);
}

TEST_F(AnimatorTest, EventsFireInTimeOrderEachLoopAndBeforeTheEnd) {
    auto clip = Clip("shake", 0.4f, true);
    // Added out of time order on purpose, and placed exactly at the clip's length, where it must
    // still fire before the end notice.
    clip->AddEvent(Ev(0.4f, "End"));
    clip->AddEvent(Ev(0.1f, "Hit"));
    auto ctrl = std::make_shared<AnimatorController>("c");
    ctrl->AddState(0, "Shake", clip);
    Animator* a = Make(ctrl);
    std::vector<std::string> viaEvent;
    auto sub = a->onEvent.Subscribe([&](const eng::AnimationEvent& e) { viaEvent.push_back(e.name); });
    a->Play("Shake");
    // 0.55 s is one full loop plus 0.15 s: Hit at 0.1, End at 0.4, the loop's end, then Hit again
    // at 0.5.
    a->Advance(0.55f);
    std::string end = "end 0 " + std::to_string(Animator::StringToHash("Shake"));
    EXPECT_EQ(log, (std::vector<std::string>{"event Hit", "event End", end, "event Hit"}));
    EXPECT_EQ(viaEvent, (std::vector<std::string>{"Hit", "End", "Hit"}));
}

TEST_F(AnimatorTest, StatesLayersAndMissingStates) {
    auto ctrl = std::make_shared<AnimatorController>("c");
    ctrl->AddLayer("Base");
    int fx = ctrl->AddLayer("Effects");
    ctrl->AddState(0, "Idle", Clip("idle", 1, true));
    ctrl->AddState(fx, "Flash", Clip("flash", 1, false));
    Animator* a = Make(ctrl);
    EXPECT_EQ(a->GetLayerCount(), 2);
    EXPECT_TRUE(a->HasState(1, "Flash"));
    EXPECT_FALSE(a->HasState(0, "Flash"));
    EXPECT_FALSE(a->Play("Missing"));
    EXPECT_FALSE(a->Play("Flash", 0));
    // 0 means that no state plays on the layer; the two refused Play calls above have not started
    // anything.
    EXPECT_EQ(a->GetCurrentStateNameHash(1), 0);
    EXPECT_TRUE(a->Play("Flash"));  // layer -1 finds it
    EXPECT_EQ(a->GetCurrentStateNameHash(1), Animator::StringToHash("Flash"));
    EXPECT_NE(Animator::StringToHash("Flash"), Animator::StringToHash("Idle"));
}

TEST_F(AnimatorTest, HandlerThatPlaysAnotherStateStopsTheOldOne) {
    auto clip = Clip("a", 0.2f, true);
    clip->AddEvent(Ev(0.2f, "Late"));
    auto ctrl = std::make_shared<AnimatorController>("c");
    ctrl->AddState(0, "A", clip);
    ctrl->AddState(0, "B", Clip("b", 10.0f, true));
    Animator* a = Make(ctrl);
    // Runs inside Advance, while time of the step is still left to spend on A.
    auto sub = a->onClipEnd.Subscribe([&](int, int) { a->Play("B"); });
    a->Play("A");
    a->Advance(0.5f);  // would be 2.5 loops of A
    EXPECT_TRUE(a->IsInState(0, "B"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "event Late"), 1);
    // The 0.3 s left of the step is not handed to B; if it were, x would be 0.3 / 10 * 100 = 3.
    EXPECT_NEAR(a->GetNode()->GetLocalPosition().x, 0, 1e-3) << "B starts at its beginning";
}

TEST_F(AnimatorTest, DefaultStatePlaysOnEnableAndAdditiveClipsMoveFromWhereTheNodeIs) {
    auto shake = std::make_shared<AnimationClip>("shake", 0.4f, false);
    shake->SetAdditive(true);
    shake->AddCurve("", P::PositionX, {{0, 0}, {0.2f, 10}, {0.4f, 0}});
    shake->AddCurve("lid", P::Scale, {{0, 1}, {0.4f, 2}});
    auto ctrl = std::make_shared<AnimatorController>("c");
    ctrl->AddState(0, "Shake", shake);
    ctrl->SetDefaultState(0, "Shake");
    Node* box = Node::Create("box");
    box->SetLocalPosition({540, 900, 0});
    Node* lid = Node::Create("lid", box);
    lid->SetLocalScale(0.5f);
    // The box is off while the animator is added, so switching it on is what plays the default
    // state; there is no Play call here.
    box->SetActive(false);
    auto* a = box->AddComponent<Animator>(ctrl);
    box->SetActive(true);
    EXPECT_TRUE(a->IsInState(0, "Shake"));
    a->Advance(0.2f);
    EXPECT_NEAR(box->GetLocalPosition().x, 550, 1e-3);
    // An additive scale multiplies: halfway the curve gives 1.5, and 0.5 * 1.5 = 0.75. Position
    // adds instead: 540 + 10 = 550.
    EXPECT_NEAR(lid->GetLocalScale().x, 0.75f, 1e-4);
    a->Advance(0.3f);
    // The step runs past the 0.4 s end, where the curve is back at 0. Offsets count from the
    // starting position and do not pile up from step to step.
    EXPECT_NEAR(box->GetLocalPosition().x, 540, 1e-3);
}

TEST_F(AnimatorTest, AlphaCurvesGoToTheInstalledWriter) {
    std::vector<float> alphas;
    Animator::SetAlphaWriter([&](Node&, float v) { alphas.push_back(v); });
    auto fade = std::make_shared<AnimationClip>("fade", 1.0f, false);
    fade->AddCurve("", P::Alpha, {{0, 1}, {1, 0}});
    auto ctrl = std::make_shared<AnimatorController>("c");
    ctrl->AddState(0, "Fade", fade);
    Animator* a = Make(ctrl);
    a->Play("Fade");
    a->Advance(0.25f);
    // The writer is static, shared by all animators, and captures a local vector by reference. It
    // is removed before the ASSERT, which could leave the test early and keep a dangling reference
    // installed.
    Animator::SetAlphaWriter(nullptr);
    // One write comes from Play, which applies time 0 at once, and one from Advance.
    ASSERT_EQ(alphas.size(), 2u);
    EXPECT_FLOAT_EQ(alphas[0], 1);
    EXPECT_FLOAT_EQ(alphas[1], 0.75f);
}

TEST(AnimationClipJson, ReadsTheClipFormat) {
    std::string error;
    // Keys may be [time, value] pairs or objects, even mixed in one curve. The length is left out
    // so that it has to be derived.
    auto clip = AnimationClip::Parse(R"({
        "name": "BuildRewardGift_Start", "loop": false,
        "curves": [{"path": "lid", "property": "position.y", "keys": [[0, 0], {"time": 0.5, "value": 30}]},
                   {"property": "scale", "interpolation": "step", "keys": [[0, 1], [0.25, 1.2]]}],
        "events": [{"time": 0.5, "name": "OverCall", "int": 3}]})",
                                     &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->GetName(), "BuildRewardGift_Start");
    EXPECT_FLOAT_EQ(clip->GetLength(), 0.5f) << "from the last key or event";
    ASSERT_EQ(clip->Curves().size(), 2u);
    EXPECT_EQ(clip->Curves()[0].path, "lid");
    EXPECT_FLOAT_EQ(clip->Curves()[0].Evaluate(0.25f), 15);
    // A step curve holds the earlier key until the next one at 0.25; linear interpolation would
    // give 1.16 here.
    EXPECT_FLOAT_EQ(clip->Curves()[1].Evaluate(0.2f), 1);
    EXPECT_TRUE(clip->HasEvent("OverCall"));
    EXPECT_EQ(clip->Events()[0].intParameter, 3);
}

// Covers text that is not JSON, a root that is not an object, an unknown property, a key without a
// value, an unknown interpolation, an event without a name and a length that is not a number.
TEST(AnimationClipJson, RejectsMalformedClipsWithAReason) {
    for (const char* text : {
             "not json",
             R"([1, 2])",
             R"({"curves": [{"property": "colour", "keys": []}]})",
             R"({"curves": [{"property": "alpha", "keys": [[0]]}]})",
             R"({"curves": [{"property": "alpha", "interpolation": "cubic", "keys": []}]})",
             R"({"events": [{"time": 1}]})",
             R"({"length": "long"})",
         }) {
        // Fresh for each text, so a message from an earlier case cannot satisfy the check.
        std::string error;
        EXPECT_EQ(AnimationClip::Parse(text, &error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(AnimatorControllerJson, ResolvesClipsByNameOrInline) {
    auto shared = std::make_shared<AnimationClip>("Box_Idle", 1.0f, true);
    std::string error;
    auto ctrl =
        AnimatorController::Parse(R"({"name": "Box", "layers": [{"name": "Base", "default": "Idle",
        "states": [{"name": "Idle", "clip": "Box_Idle"},
                   {"name": "Shake", "speed": 2, "next": "Idle", "clip": {"length": 0.4}}]}]})",
                                  [&](std::string_view n) { return n == "Box_Idle" ? shared : nullptr; }, &error);
    ASSERT_TRUE(ctrl) << error;
    EXPECT_EQ(ctrl->GetLayer(0).defaultState, "Idle");
    // Compares pointers: the state shares the clip the resolver returned and holds no copy.
    EXPECT_EQ(ctrl->GetLayer(0).states[0].clip, shared);
    EXPECT_EQ(ctrl->GetLayer(0).states[1].next, "Idle");
    EXPECT_EQ(ctrl->Clips().size(), 2u);
    // With an empty resolver no name can be found, so the whole controller is refused and the
    // error names the clip.
    EXPECT_EQ(AnimatorController::Parse(R"({"layers": [{"states": [{"name": "X", "clip": "nope"}]}]})", {}, &error),
              nullptr);
    EXPECT_NE(error.find("nope"), std::string::npos);
}

}  // namespace
