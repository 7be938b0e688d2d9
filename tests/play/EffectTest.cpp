/*
 * Drives the pooled particle effects through the ParticleManager singleton and checks what leaves
 * and re-enters each pool. A pool hands a copy out onto its poplist, and the copy goes back to the
 * idle ones when its particle system stops, when a flight has ended, or when a container's Recycle
 * is called. Flights also carry two callbacks, on arrival and after the wait, and the tests count
 * frames of 1/60 s to place them in time. The effect switches and the time scale are global state
 * shared by the tests, so the fixture puts them back after each one.
 */
#include <gtest/gtest.h>

#include "PlayTestSupport.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/Time.h"
#include "play/EffectSwitches.h"
#include "play/ParticleManager.h"
#include "play/SimpleBezier.h"

namespace playtest {
namespace {

class EffectTest : public BoxTest {
protected:
    // InitParticles has to come first: the manager pointer taken here is what the tests reach
    // every pool through.
    EffectTest() {
        InitParticles();
        manager = ParticleManager::Instance();
    }
    // The switches and the time scale are static and outlive the fixture. Resetting them here, not
    // at the end of a test body, also covers a test that a failed ASSERT leaves early; otherwise a
    // scale of 0.5 would slow the timings of the next test.
    ~EffectTest() override {
        EffectSwitches::mergeEffects = true;
        EffectSwitches::curveEffects = true;
        eng::Time::SetTimeScale(1);
    }
    // Place of the token handed out last, read from the back of the pool's poplist. With no token
    // out, or a dead handle at the back, it gives the zero vector, so a position check fails on
    // its numbers instead of crashing the run.
    eng::Vec3 TokenAt() const {
        auto& out = manager->UIBezierParticle->scoreParticlePool->poplist;
        return out.empty() || !out.back() ? eng::Vec3{} : out.back()->node().GetPosition();
    }
    ParticleManager* manager = nullptr;
};

// Start-up builds every pool with its ready copies, the UI ones under the root canvas.
TEST_F(EffectTest, StartUpBuildsEveryPool) {
    ASSERT_TRUE(manager->IsReady());
    EXPECT_EQ(manager->parent_UI->GetParent(), canvasNode);
    EXPECT_EQ(manager->parent_Normal->GetParent(), manager->GetNode());
    auto& merge = manager->UIPlumoraParticle->dic;
    // An ASSERT, because the loop below would pass without checking anything on an empty map.
    ASSERT_EQ(merge.size(), 11u);
    for (auto& [level, pool] : merge) EXPECT_EQ(pool->IdleCount(), 2) << level;
    EXPECT_EQ(manager->UIPlumoraParticle->dicCombo.size(), 3u);
    EXPECT_EQ(manager->UIBezierParticle->scoreParticlePool->IdleCount(), 5);
    auto& shared = manager->commonParticleWarehouse->dic;
    ASSERT_EQ(shared.size(), 15u);
    for (const char* key : CommonParticleWarehouse::StartupKeys()) {
        ASSERT_TRUE(shared.contains(key)) << key;
        EXPECT_EQ(shared[key]->IdleCount(), 2) << key;
    }
    EXPECT_EQ(CountLogged("commonParticleWarehouse path:Art/eff/CommonParticle/2连爆炸"), 1);
}

// A burst is placed, plays, and goes back to its pool by itself when its system stops.
TEST_F(EffectTest, BurstReturnsItselfWhenItStops) {
    SimpleParticle* burst = manager->UIPlumoraParticle->AddParticleByPosAndLevel({300, 700, 0}, 4);
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->node().ActiveInHierarchy());
    EXPECT_EQ(burst->node().GetPosition(), (eng::Vec3{300, 700, 0}));
    auto& pool = manager->UIPlumoraParticle->dic[4];
    EXPECT_EQ(pool->poplist.size(), 1u);
    Frames(3);
    EXPECT_GT(burst->ps()->ParticleCount(), 0);
    // The wait is capped at 120 frames (2 s), so a burst that never stops fails the next check and
    // does not hang the run.
    FramesUntil([&] { return !burst->node().ActiveSelf(); }, 120);
    EXPECT_FALSE(burst->node().ActiveSelf());
    EXPECT_TRUE(pool->poplist.empty());
    EXPECT_EQ(pool->IdleCount(), 2);
    EXPECT_EQ(manager->UIPlumoraParticle->AddParticleByPosAndLevel({0, 0, 0}, 4), burst) << "reused";
    // The return outlives its own run: the reused burst goes back again when it stops.
    FramesUntil([&] { return !burst->node().ActiveSelf(); }, 120);
    EXPECT_FALSE(burst->node().ActiveSelf());
    EXPECT_TRUE(pool->poplist.empty());
    // There are 11 merge pools, and level 12 has none: the call gives null and places nothing.
    EXPECT_EQ(manager->UIPlumoraParticle->AddParticleByPosAndLevel({0, 0, 0}, 12), nullptr);
    EXPECT_NE(manager->UIPlumoraParticle->AddComboEff({0, 0, 0}, 2), nullptr);
    // The combo burst placed just above is still out, so this covers the forced return, and both
    // kinds of pool must end with an empty poplist.
    manager->UIPlumoraParticle->Recycle();
    EXPECT_TRUE(pool->poplist.empty());
    EXPECT_TRUE(manager->UIPlumoraParticle->dicCombo[2]->poplist.empty());
}

// The merge switch stops bursts from being placed; turned on again, the next merge shows one.
TEST_F(EffectTest, MergeSwitchGatesTheBursts) {
    EffectSwitches::mergeEffects = false;
    EffectSwitches::onValueChange.Invoke();
    EXPECT_EQ(manager->UIPlumoraParticle->AddParticleByPosAndLevel({0, 0, 0}, 1), nullptr);
    Plumora* lower = Spawn(2, OnBottom(2, 0));
    Frames(20);
    // The second piece starts 0.2 above touching distance and falls onto the first. Two level-2
    // pieces merge into one of level 3, which the second half of the test picks up.
    Spawn(2, {0, lower->node().GetLocalPosition().y + Size(2) + 0.2f});
    Frames(60);
    ASSERT_EQ(merges.size(), 1u);
    // The burst belongs to the level of the pieces that merge, not of the result: 2 + 2 would use
    // dic[2], and 3 + 3 below uses dic[3].
    EXPECT_TRUE(manager->UIPlumoraParticle->dic[2]->poplist.empty());

    EffectSwitches::mergeEffects = true;
    EffectSwitches::onValueChange.Invoke();
    Plumora* three = PiecesOfLevel(3).at(0);
    Spawn(3, {three->node().GetLocalPosition().x, three->node().GetLocalPosition().y + Size(3) + 0.2f});
    // Waiting for the burst to appear, not for a fixed time, catches it while it is still out;
    // after a long fixed wait it could already be back in its pool.
    FramesUntil([&] { return !manager->UIPlumoraParticle->dic[3]->poplist.empty(); }, 90);
    EXPECT_EQ(manager->UIPlumoraParticle->dic[3]->poplist.size(), 1u);
}

TEST(SimpleBezierTest, CurvesOfAnyDegree) {
    // A single control point is the whole curve, so the parameter has no effect.
    EXPECT_EQ(SimpleBezier::Beziers({{3, 4, 5}}, 0.7f), (eng::Vec3{3, 4, 5}));
    eng::Vec3 line = SimpleBezier::Beziers({{0, 0, 0}, {10, 20, 0}}, 0.25f);
    EXPECT_FLOAT_EQ(line.x, 2.5f);
    EXPECT_FLOAT_EQ(line.y, 5);
    // Weights at 0.5 are 0.25, 0.5 and 0.25: x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 2 = 1. The
    // curve is pulled towards the middle point but does not reach it.
    eng::Vec3 quad = SimpleBezier::Beziers({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, 0.5f);
    EXPECT_FLOAT_EQ(quad.x, 1);
    EXPECT_FLOAT_EQ(quad.y, 1);
    // No points at all give the zero vector.
    EXPECT_EQ(SimpleBezier::Beziers({}, 0.5f), (eng::Vec3{}));
}

// The flight runs on real time: at a time scale of 0.5 it is at curve parameter 2/3 after 0.5 s and
// arrives after 1 s; the wait after arrival follows game time.
TEST_F(EffectTest, FlightRunsOnRealTimeAndWaitsOnGameTime) {
    eng::Time::SetTimeScale(0.5f);
    const eng::Vec3 start{100, 200, 0}, end{700, 1500, 0}, cross{0, 0, 1};
    int stopped = 0, hidden = 0;
    double stopAt = 0, hideAt = 0;
    manager->UIBezierParticle->StartParticle_ScoreParticle(
        start, end, cross, 1, 0.5f, [&] { ++stopped, stopAt = eng::Time::realtimeSinceStartup(); },
        [&] { ++hidden, hideAt = eng::Time::realtimeSinceStartup(); });
    const double t0 = eng::Time::realtimeSinceStartup();
    // 30 frames are 0.5 s of real time but only 0.25 s of game time, so a flight that followed
    // game time would be well short of the expected point.
    Frames(30);
    const eng::Vec3 mid = BezierParticleContainer::ControlPoint(start, end, cross);
    const eng::Vec3 expected = SimpleBezier::Beziers({start, mid, end}, 2.0f / 3.0f);
    EXPECT_NEAR(TokenAt().x, expected.x, 1);
    EXPECT_NEAR(TokenAt().y, expected.y, 1);
    // Now 70 frames in, about 1.17 s: past the arrival at 1 s, but before the wait ends at 2 s.
    Frames(40);
    EXPECT_EQ(stopped, 1);
    EXPECT_NEAR(stopAt - t0, 1.0, 2.0 / 60);
    EXPECT_EQ(hidden, 0);
    Frames(70);
    EXPECT_EQ(hidden, 1);
    EXPECT_NEAR(hideAt - stopAt, 1.0, 2.0 / 60) << "0.5 s of game time at half speed";
    EXPECT_TRUE(manager->UIBezierParticle->scoreParticlePool->poplist.empty());
}

TEST_F(EffectTest, FlightsThatCannotStartCallNothing) {
    int calls = 0;
    auto count = [&] { ++calls; };
    // A flight time of 0 is refused with an error. The moving-target call below, with -1, logs the
    // same text, which is why the count then reaches 2.
    manager->UIBezierParticle->StartParticle_ScoreParticle({}, {100, 0, 0}, {0, 0, 1}, 0, 1, count, count);
    EXPECT_EQ(CountLogged("StartParticle_ScoreParticle时间小于等于0！"), 1);
    manager->UIBezierParticle->StartParticle_ComboBuff({}, eng::Handle<eng::Node>(canvasNode), {0, 0, 1}, -1, 1, count,
                                                       count);
    EXPECT_EQ(CountLogged("StartParticle_ScoreParticle时间小于等于0！"), 2);
    EffectSwitches::curveEffects = false;
    EffectSwitches::onValueChange.Invoke();
    manager->UIBezierParticle->StartParticle_ScoreParticle({}, {100, 0, 0}, {0, 0, 1}, 0.5f, 0, count, count);
    EXPECT_TRUE(manager->UIBezierParticle->scoreParticlePool->poplist.empty());
    // Longer than the 0.5 s flight with its wait of 0, so a flight that had started in spite of
    // the switch would have made both calls by now.
    Frames(60);
    EXPECT_EQ(calls, 0);
}

// A flight to a moving target ends at the target's place of each frame; a Recycle ends it without
// callbacks, while a fixed-target flight goes on and calls both.
TEST_F(EffectTest, MovingTargetFlightFollowsAndEndsWithItsToken) {
    eng::Node* target = eng::Node::Create("target", canvasNode);
    target->SetPosition({800, 300, 0});
    int comboCalls = 0, fixedCalls = 0;
    manager->UIBezierParticle->StartParticle_ComboBuff(
        {100, 100, 0}, eng::Handle<eng::Node>(target), {0, 0, 1}, 0.5f, 0, [&] { ++comboCalls; },
        [&] { ++comboCalls; });
    Frames(10);
    target->SetPosition({200, 1600, 0});
    // 35 frames in all, past the 0.5 s flight. With a wait of 0 both callbacks have run, hence the
    // 2.
    Frames(25);
    EXPECT_EQ(comboCalls, 2);

    manager->UIBezierParticle->StartParticle_ComboBuff(
        {100, 100, 0}, eng::Handle<eng::Node>(target), {0, 0, 1}, 1, 0, [&] { ++comboCalls; }, [&] { ++comboCalls; });
    manager->UIBezierParticle->StartParticle_ScoreParticle(
        {100, 100, 0}, {500, 500, 0}, {0, 0, 1}, 1, 0, [&] { ++fixedCalls; }, [&] { ++fixedCalls; });
    Frames(20);
    manager->UIBezierParticle->Recycle();
    // 100 frames after the start, well past the 1 s flight, so the fixed-target flight has had
    // time to finish although its token was recycled at frame 20.
    Frames(80);
    EXPECT_EQ(comboCalls, 2) << "the recycled moving-target flight called nothing";
    EXPECT_EQ(fixedCalls, 2);
}

TEST_F(EffectTest, MovingTargetEndsAtTheTargetsCurrentPlace) {
    eng::Node* target = eng::Node::Create("target", canvasNode);
    target->SetPosition({800, 300, 0});
    // The wait of 5 s keeps the token out after arrival, so its resting place can still be read.
    // Null callbacks are accepted.
    manager->UIBezierParticle->StartParticle_ComboBuff({100, 100, 0}, eng::Handle<eng::Node>(target), {0, 0, 1}, 1, 5,
                                                       nullptr, nullptr);
    Frames(20);
    target->SetPosition({200, 1600, 0});
    Frames(1);
    // 20 frames before the target jumps and 1 after. The expected curve is built from the new
    // target alone, so the control point must be recomputed as well as the end.
    const double t = 21.0 / 60;
    const eng::Vec3 p2{200, 1600, 0};
    const eng::Vec3 expected =
        SimpleBezier::Beziers({{100, 100, 0}, BezierParticleContainer::ControlPoint({100, 100, 0}, p2, {0, 0, 1}), p2},
                              BezierParticleContainer::CurveParameter(static_cast<float>(t)));
    EXPECT_NEAR(TokenAt().x, expected.x, 8);
    EXPECT_NEAR(TokenAt().y, expected.y, 8);
    // 71 frames in all, past the 1 s flight.
    Frames(50);
    EXPECT_NEAR(TokenAt().x, 200, 12);
    EXPECT_NEAR(TokenAt().y, 1600, 12);
}

// A shared effect outside the start-up list is loaded on first use and pooled; a name without a
// template gives nothing after its error; an effect of an unknown key is refused.
TEST_F(EffectTest, SharedEffectsOnDemand) {
    CommonParticleWarehouse& shared = *manager->commonParticleWarehouse;
    SimpleParticle* known = shared.GetParticle("石头破碎");
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->key, "石头破碎");
    FramesUntil([&] { return !known->node().ActiveSelf(); }, 120);
    EXPECT_FALSE(known->node().ActiveSelf()) << "back by itself";

    eng::TemplateRegistry::RegisterTemplate("Art/eff/CommonParticle/fx_test_ring", [](eng::Node* p) {
        eng::Node* n = eng::Node::Create("fx_test_ring", p);
        eng::ParticleSettings s;
        s.bursts = {{0, 5}};
        s.duration = 0.1f;
        s.startLifetime = {0.2f};
        n->AddComponent<eng::ParticleSystem>(s);
        n->AddComponent<SimpleParticle>();
        return n;
    });
    SimpleParticle* first = shared.GetParticle("fx_test_ring");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(shared.dic.contains("fx_test_ring"));
    // Emission for 0.1 s plus a particle life of 0.2 s ends at about 0.3 s, or 18 frames, so after
    // 30 the ring is back in its pool and can be handed out again.
    Frames(30);
    EXPECT_EQ(shared.GetParticle("fx_test_ring"), first) << "pooled from then on";

    logs.clear();
    EXPECT_EQ(shared.GetParticle("fx_no_such_effect"), nullptr);
    EXPECT_EQ(CountLogged("没有此粒子或者没有SimpleParticle脚本"), 1);
    // Recycle finds the pool by the effect's key, so a changed key leads nowhere. The refused
    // effect is left as it was, still active.
    first->key = "nobody";
    shared.Recycle(first);
    EXPECT_EQ(CountLogged("不存在此特效"), 1);
    EXPECT_TRUE(first->node().ActiveSelf());
}

TEST_F(EffectTest, GeneralContainerPoolsByTemplateName) {
    GeneralParticleContainer& ui = *manager->GParticleContainer_UI;
    eng::Node* proto = manager->commonParticleWarehouse->dic["草破碎"]->GetPrototype()->GetNode();
    SimpleParticle* templateParticle = proto->GetComponent<SimpleParticle>();
    ui.InitSetParticle(templateParticle, 3);
    // The second call with the same template is refused with a log line, and the container goes on
    // working with the first pool.
    ui.InitSetParticle(templateParticle, 3);
    EXPECT_EQ(CountLogged("已存在同名粒子"), 1);
    eng::Node* anchor = eng::Node::Create("anchor", canvasNode);
    anchor->SetPosition({400, 400, 0});
    SimpleParticle* copy = ui.AddParticle(templateParticle, anchor);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->node().GetParent(), anchor);
    EXPECT_EQ(copy->node().GetLocalPosition(), (eng::Vec3{}));
    FramesUntil([&] { return !copy->node().ActiveSelf(); }, 120);
    EXPECT_FALSE(copy->node().ActiveSelf());
    // With isRun off the container hands out nothing, though its pool has idle copies.
    ui.isRun = false;
    EXPECT_EQ(ui.AddParticle(templateParticle, anchor), nullptr);
}

}  // namespace
}  // namespace playtest
