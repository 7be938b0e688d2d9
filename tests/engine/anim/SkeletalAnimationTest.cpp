/*
 * Plays small clips of known length on a SkeletalAnimation and checks tracks, signals and pose
 * against times worked out by hand. Each component test starts from Make, which also ties the four
 * signals to one text log, so the order of callbacks can be compared as a list of strings. Time
 * moves by headless frames or by a direct Advance. The last test needs no scene and parses
 * skeleton data from JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletalAnimation.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"

namespace {

using eng::Node;
using eng::SkeletalAnimation;
using eng::SkeletalData;
using eng::TrackEntry;

class SkeletalTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the subscriptions go first, then the log their
    // callbacks write to, and the scene last.
    eng::testing::HeadlessScene headless;
    std::vector<std::string> log;
    std::vector<eng::Subscription> subs;

    SkeletalAnimation* Make() {
        auto data = std::make_shared<SkeletalData>("coin");
        data->width = 200;
        data->height = 100;
        data->AddAnimation("animation", 1.0f);
        eng::AnimationEvent blink;
        blink.time = 0.5f;
        blink.name = "blink";
        data->AddAnimation("idle", 2.0f).events = {blink};
        data->AddAnimation("chuxian", 0.5f);
        auto* s = Node::Create("OstrelGraphicUIWin")->AddComponent<SkeletalAnimation>(data);
        subs.push_back(s->onStart.Subscribe([this](TrackEntry& e) { log.push_back("start " + e.animation); }));
        subs.push_back(s->onComplete.Subscribe([this](TrackEntry& e) { log.push_back("complete " + e.animation); }));
        subs.push_back(s->onEnd.Subscribe([this](TrackEntry& e) { log.push_back("end " + e.animation); }));
        subs.push_back(s->onEvent.Subscribe([this](TrackEntry& e, const eng::AnimationEvent& ev) {
            log.push_back("event " + e.animation + " " + ev.name);
        }));
        return s;
    }
};

TEST_F(SkeletalTest, LoopingAnimationCompletesEveryPassWithItsEvents) {
    auto* s = Make();
    EXPECT_TRUE(s->HasAnimation("idle"));
    EXPECT_FLOAT_EQ(s->GetDuration("idle"), 2);
    EXPECT_FALSE(s->HasAnimation("combo 2"));
    auto entry = s->SetAnimation(1, "idle", true);
    ASSERT_TRUE(entry);
    int completes = 0;
    auto sub = entry->onComplete.Subscribe([&](TrackEntry&) { ++completes; });
    eng::testing::Frames(250, 0.02f);  // 5 s: two and a half passes
    // Passes complete at 2 s and 4 s, and the next would at 6 s. The run stops at 5 s, well clear
    // of both, so rounding in the 0.02 steps cannot tip the count.
    EXPECT_EQ(completes, 2);
    using V = std::vector<std::string>;
    EXPECT_EQ(log, (V{"start idle", "event idle blink", "complete idle", "event idle blink", "complete idle",
                      "event idle blink"}));
    EXPECT_EQ(s->GetCurrent(1), entry);
    EXPECT_TRUE(s->IsVisible());
}

TEST_F(SkeletalTest, QueuedAnimationFollowsWhenTheCurrentPassCompletes) {
    auto* s = Make();
    s->SetAnimation(1, "chuxian", false);
    auto next = s->AddAnimation(1, "idle", true);
    s->Advance(0.3f);
    EXPECT_EQ(s->GetCurrent(1)->animation, "chuxian");
    // 0.3 + 0.3 = 0.6 s passes the 0.5 s length, so the queued entry takes over. Its start is
    // logged only then, after the complete and end of the old one.
    s->Advance(0.3f);
    EXPECT_EQ(s->GetCurrent(1), next);
    using V = std::vector<std::string>;
    EXPECT_EQ(log, (V{"start chuxian", "complete chuxian", "end chuxian", "start idle"}));

    // A positive delay counts from the start of the entry before it.
    log.clear();
    s->SetAnimation(0, "animation", true);
    // The 1 s loop completes passes before this, yet the swap waits for 2.5 s: not yet at 2.0,
    // done by 2.6.
    s->AddAnimation(0, "chuxian", false, 2.5f);
    s->Advance(2.0f);
    EXPECT_EQ(s->GetCurrent(0)->animation, "animation");
    s->Advance(0.6f);
    EXPECT_EQ(s->GetCurrent(0)->animation, "chuxian");
}

TEST_F(SkeletalTest, EmptyAnimationClearsTheTrackAtOnceOrAfterItsMix) {
    auto* s = Make();
    s->SetAnimation(1, "idle", true);
    s->SetEmptyAnimation(1, 0);
    EXPECT_EQ(s->GetCurrent(1), nullptr);
    EXPECT_FALSE(s->IsVisible());
    EXPECT_EQ(log.back(), "end ");

    s->SetAnimation(1, "idle", true);
    // With a mix the track keeps a current entry until 0.2 s have passed, though the component
    // reports itself invisible at once.
    s->SetEmptyAnimation(1, 0.2f);
    EXPECT_NE(s->GetCurrent(1), nullptr);
    EXPECT_FALSE(s->IsVisible());
    s->Advance(0.25f);
    EXPECT_EQ(s->GetCurrent(1), nullptr);
}

TEST_F(SkeletalTest, TimeScaleZeroPausesAndMissingAnimationsAreRefused) {
    auto* s = Make();
    auto e = s->SetAnimation(1, "animation", true);
    s->timeScale = 0;
    eng::testing::Frames(30, 0.02f);
    EXPECT_FLOAT_EQ(e->trackTime, 0);
    s->timeScale = 1;
    e->timeScale = 2;
    // Both scales multiply the step: 0.1 s * 1 * 2 = 0.2 s of track time.
    s->Advance(0.1f);
    EXPECT_NEAR(e->trackTime, 0.2f, 1e-6);
    EXPECT_EQ(s->SetAnimation(1, "combo 5", true), nullptr);
    EXPECT_EQ(s->GetCurrent(1), e) << "a refused animation leaves the track alone";
}

TEST_F(SkeletalTest, PoseMovesTheSpriteByTheAnimationsMotion) {
    auto* s = Make();
    s->SetAnimation(1, "animation", true);  // the coin's spin: a flip of the sprite
    // A quarter of the 1 s spin shows the sprite edge-on, scale 0; half of it shows the mirror
    // image, scale -1.
    s->Advance(0.25f);
    EXPECT_NEAR(s->GetPose().scale.x, 0, 1e-5);
    s->Advance(0.25f);
    EXPECT_NEAR(s->GetPose().scale.x, -1, 1e-5);

    s->SetAnimation(1, "idle", true);
    // A new animation on the track starts from time 0, so this is a quarter of idle's 2 s. The
    // expected offset is 4% of the data's height of 100.
    s->Advance(0.5f);
    EXPECT_NEAR(s->GetPose().offset.y, 0.04f * 100, 1e-4);

    s->SetAnimation(1, "chuxian", false);  // pops in and rests at full size
    s->Advance(0.1f);
    EXPECT_LT(s->GetPose().scale.x, 1);
    // 1.1 s is well past the 0.5 s length, and without a loop the pose stays as the animation left
    // it.
    s->Advance(1.0f);
    EXPECT_NEAR(s->GetPose().scale.x, 1, 1e-5);
    s->color.a = 0.5f;
    EXPECT_FLOAT_EQ(s->GetPose().alpha, 0.5f);
}

TEST(SkeletalDataJson, ReadsAnimationsAndRejectsUnknownMotions) {
    auto j = nlohmann::json::parse(R"({"name": "cloud", "width": 300, "animations": [
        {"name": "hold tight", "duration": 0.6, "events": [{"time": 0.3, "name": "grab"}]},
        {"name": "combo 2", "duration": 1, "motion": "spin"}]})");
    std::string error;
    auto data = SkeletalData::FromJson(j, &error);
    ASSERT_TRUE(data) << error;
    EXPECT_FLOAT_EQ(data->width, 300);
    ASSERT_NE(data->FindAnimation("hold tight"), nullptr);
    EXPECT_EQ(SkeletalData::MotionFor(*data->FindAnimation("hold tight")), eng::SkeletalMotion::Sway);
    EXPECT_EQ(SkeletalData::MotionFor(*data->FindAnimation("combo 2")), eng::SkeletalMotion::Spin);
    EXPECT_EQ(data->FindAnimation("hold tight")->events.at(0).name, "grab");
    // Only the motion changes, so the refusal and its message can come from nothing else.
    j["animations"][0]["motion"] = "wobble";
    EXPECT_EQ(SkeletalData::FromJson(j, &error), nullptr);
    EXPECT_NE(error.find("wobble"), std::string::npos);
}

}  // namespace
