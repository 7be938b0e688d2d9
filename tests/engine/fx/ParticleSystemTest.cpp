/*
 * Steps particle systems and an effect pool through frames of a given length in a headless scene,
 * and checks particle counts, stop reports, views and reuse. Each test fills in a
 * ParticleSettings, mostly through the fixture's burst helper, adds the component to a node and
 * advances time by hand, so a particle's age follows from the number of frames times their length.
 * Stop reports are counted through a subscription whose handle is kept in a local while the count
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticlePool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"

namespace {

using eng::Node;
using eng::ParticleSettings;
using eng::ParticleSystem;

class ParticleTest : public ::testing::Test {
protected:
    eng::testing::HeadlessScene headless;

    static ParticleSettings Burst(int count, float lifetime, float duration = 0.5f) {
        ParticleSettings s;
        s.duration = duration;
        // The burst sits at time 0 of the cycle, so a looping system fires it again once per
        // duration.
        s.bursts = {{0, count}};
        s.startLifetime = lifetime;
        s.randomSeed = 7;
        return s;
    }
    // Frames of 0.02 s until the predicate holds; the frame count, or -1.
    template <class F>
    static int FramesUntil(F&& done, int limit = 500) {
        // The predicate is looked at only after a frame has run, so one that already holds still
        // costs a frame and gives 1.
        for (int i = 1; i <= limit; ++i) {
            eng::testing::Frames(1, 0.02f);
            if (done()) return i;
        }
        // A value that fails the callers' checks: -1 is not above 0, and -1 * 0.02 + 0.02 = 0 is
        // far from 0.8.
        return -1;
    }
};

TEST_F(ParticleTest, BurstPlaysOnActivationAndReportsOnceWhenTheLastParticleDies) {
    Node* n = Node::Create("eff");
    auto s = Burst(10, 0.8f);
    s.stopAction = eng::ParticleStopAction::Disable;
    auto* ps = n->AddComponent<ParticleSystem>(s);
    int stops = 0;
    auto sub = ps->onStopped.Subscribe([&](ParticleSystem&) { ++stops; });
    eng::testing::Frames(1, 0.02f);
    EXPECT_EQ(ps->ParticleCount(), 10);
    EXPECT_TRUE(ps->IsPlaying());
    // Emission ends at 0.5 s but the particles live until 0.8 s.
    int frames = FramesUntil([&] { return stops > 0; });
    // The added 0.02 is the frame already run for the count check above. A stop after 39 counted
    // frames gives 0.78 + 0.02 = 0.8, and the tolerance allows one frame either way.
    EXPECT_NEAR(frames * 0.02f + 0.02f, 0.8f, 0.021f);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(n->ActiveSelf()) << "stop action";
    eng::testing::Frames(20, 0.02f);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleTest, RateEmissionIsCappedByMaxParticles) {
    struct Case {
        int max;
        int expected;
    };
    // At 50 a second for 1 s, a cap of 1000 lets all 50 out while a cap of 20 cuts in. Each
    // particle lives 5 s, so none dies during the run and the count equals what was emitted.
    for (Case c : {Case{1000, 50}, Case{20, 20}}) {
        ParticleSettings s;
        s.duration = 1;
        s.rateOverTime = 50;
        s.startLifetime = 5;
        s.maxParticles = c.max;
        auto* ps = Node::Create("rain")->AddComponent<ParticleSystem>(s);
        eng::testing::Frames(60, 1.0f / 60);
        EXPECT_NEAR(ps->ParticleCount(), c.expected, 1) << c.max;
        EXPECT_FALSE(ps->IsEmitting());
    }
}

TEST_F(ParticleTest, LoopingSystemStopsOnlyWhenAskedAndClearReportsAtOnce) {
    auto s = Burst(5, 2.0f, 0.2f);
    s.loop = true;
    auto* ps = Node::Create("loop")->AddComponent<ParticleSystem>(s);
    int stops = 0;
    auto sub = ps->onStopped.Subscribe([&](ParticleSystem&) { ++stops; });
    eng::testing::Frames(50, 0.02f);  // 1 s: a burst per 0.2 s cycle
    // Five cycles of 5 particles; each lives 2 s, so none has died after 1 s.
    EXPECT_EQ(ps->ParticleCount(), 25);
    EXPECT_EQ(stops, 0);
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_EQ(stops, 0) << "still draining";
    EXPECT_GT(FramesUntil([&] { return stops > 0; }), 0);

    ps->Play();
    eng::testing::Frames(2, 0.02f);
    // Unlike the plain Stop above, clearing has to report inside the call: the count is read as 2
    // with no frame in between.
    ps->Stop(eng::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, SizeAndColourFollowTheParticlesAge) {
    ParticleSettings s = Burst(1, 1.0f, 0.1f);
    s.startSize = 40;
    s.startSpeed = 0;
    s.sizeOverLifetime = {{0, 1}, {1, 0}};
    s.colorOverLifetime = {{0, eng::Color(1, 1, 1, 1)}, {1, eng::Color(1, 0, 0, 0)}};
    Node* n = Node::Create("dot");
    n->SetPosition({100, 200});
    n->SetLocalScale(2.0f);
    auto* ps = n->AddComponent<ParticleSystem>(s);
    eng::testing::Frames(25, 0.02f);  // age 0.5 s
    auto views = ps->GetViews();
    ASSERT_EQ(views.size(), 1u);
    // At half its life the size curve gives 0.5, so 40 becomes 20, and the node's scale of 2
    // brings it to 40.
    EXPECT_NEAR(views[0].size, 40 * 0.5f * 2, 1.0f);
    EXPECT_NEAR(views[0].color.g, 0.5f, 0.03f);
    EXPECT_NEAR(views[0].color.a, 0.5f, 0.03f);
    EXPECT_NEAR(views[0].position.x, 100, 1e-3);
    EXPECT_NEAR(views[0].position.y, 200, 1e-3);
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheNodeWorldParticlesStay) {
    for (auto space : {eng::ParticleSimulationSpace::Local, eng::ParticleSimulationSpace::World}) {
        ParticleSettings s = Burst(1, 5.0f, 0.1f);
        s.startSpeed = 0;
        s.gravity = {0, -100};
        s.simulationSpace = space;
        Node* n = Node::Create("eff");
        auto* ps = n->AddComponent<ParticleSystem>(s);
        eng::testing::Frames(50, 0.02f);  // 1 s of gravity: y = -50 (Euler steps: a little more)
        // The node moves after the last simulated frame, so the views alone must apply its
        // position: a local particle shows x = 300, a world one stays at 0.
        n->SetPosition({300, 0});
        auto v = ps->GetViews();
        ASSERT_EQ(v.size(), 1u);
        // Fifty semi-implicit steps fall 100 * 0.02 * 0.02 * (1 + 2 + ... + 50) = 0.04 * 1275 =
        // 51.
        EXPECT_NEAR(v[0].position.y, -51, 1.5f);
        EXPECT_NEAR(v[0].position.x, space == eng::ParticleSimulationSpace::Local ? 300 : 0, 1e-3);
        Node::Destroy(n);
    }
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    ParticleSettings s = Burst(20, 1.0f);
    s.startSpeed = {100, 300};
    s.startSize = {5, 30};
    auto* a = Node::Create("a")->AddComponent<ParticleSystem>(s);
    auto* b = Node::Create("b")->AddComponent<ParticleSystem>(s);
    eng::testing::Frames(10, 0.02f);
    auto va = a->GetViews(), vb = b->GetViews();
    ASSERT_EQ(va.size(), vb.size());
    for (std::size_t i = 0; i < va.size(); ++i) {
        EXPECT_EQ(va[i].position, vb[i].position);
        EXPECT_EQ(va[i].size, vb[i].size);
    }
}

TEST_F(ParticleTest, PooledEffectReturnsWhenStoppedAndPlaysAgainOnReuse) {
    Node* holder = Node::Create("ParticleManager_parent_Normal");
    Node* proto = Node::Create("Particle_01", holder);
    proto->AddComponent<ParticleSystem>(Burst(8, 0.2f, 0.1f));
    proto->SetActive(false);
    eng::ParticlePool pool(proto, holder, 1);
    EXPECT_EQ(pool.Available(), 1);

    Node* a = pool.Spawn({50, 60, 0});
    EXPECT_EQ(pool.Available(), 0);
    EXPECT_TRUE(a->ActiveInHierarchy());
    eng::testing::Frames(1, 0.02f);
    EXPECT_EQ(a->GetComponent<ParticleSystem>()->ParticleCount(), 8);
    // 0.6 s outlasts both the 0.1 s of emission and the 0.2 s lifetime, so the effect stops and
    // goes back to the pool without a call from the test.
    eng::testing::Frames(30, 0.02f);
    EXPECT_EQ(pool.Available(), 1) << "came back when it stopped";
    EXPECT_FALSE(a->ActiveSelf());

    Node* b = pool.Spawn({0, 0, 0});
    EXPECT_EQ(b, a);
    EXPECT_EQ(pool.Created(), 1);
    eng::testing::Frames(1, 0.02f);
    EXPECT_EQ(b->GetComponent<ParticleSystem>()->ParticleCount(), 8);
}

TEST_F(ParticleTest, PutAwayMidPlayDoesNotReportAndReplaysOnActivation) {
    Node* n = Node::Create("eff");
    auto* ps = n->AddComponent<ParticleSystem>(Burst(4, 1.0f));
    int stops = 0;
    auto sub = ps->onStopped.Subscribe([&](ParticleSystem&) { ++stops; });
    eng::testing::Frames(5, 0.02f);
    n->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_EQ(stops, 0);
    // Activation alone starts the effect over from its burst; nothing calls Play.
    n->SetActive(true);
    eng::testing::Frames(1, 0.02f);
    EXPECT_EQ(ps->ParticleCount(), 4);
}

}  // namespace
