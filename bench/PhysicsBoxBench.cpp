// The 60-circle box stepped raw in Box2D and through PhysicsWorld (nodes, sync, contacts), side by
// side; prints how much slower the engine's path is. The circles are bodies as the game makes its pieces:
// not bullets, gravity scale 0.98, mass 2 per level, the small piece's material. The raw world is a body-for-body copy
// of the one the engine builds, so both compute the very same steps.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"

namespace {

constexpr int kBalls = 60;
constexpr int kSteps = 300;  // 6 s: the drop, the pile-up and most of the settling
constexpr float kDt = 0.02f;
constexpr float kHalfWidth = 400, kBottom = -800, kRadius = 36;

struct Wall {
    float x, y, w, h;
};
constexpr Wall kWalls[] = {{0, kBottom - 50, 2 * kHalfWidth + 200, 100},
                           {-kHalfWidth - 50, 200, 100, 2200},
                           {kHalfWidth + 50, 200, 100, 2200}};

float BallX(int i) { return -250.0f + (i % 6) * 100.0f + ((i / 6) % 2 ? 12.0f : -12.0f) + static_cast<float>(i % 3); }
float BallY(int i) { return -400.0f + (i / 6) * 95.0f; }
float BallMass(int i) { return 2.0f * static_cast<float>(1 + i % 4); }

struct EngineBox {
    std::unique_ptr<eng::testing::HeadlessScene> headless = std::make_unique<eng::testing::HeadlessScene>();
    eng::PhysicsWorld* world = nullptr;
};

EngineBox EngineBoxScene() {
    EngineBox box;
    auto material = eng::PhysicsMaterial2D::Create("Plumora_small", 0.3f, 0.1f);
    eng::Node* root = eng::Node::Create("box");
    box.world = &root->AddComponent<eng::PhysicsWorld2D>()->World();
    box.world->SetSimulationMode(eng::SimulationMode2D::Script);
    for (const Wall& w : kWalls) {
        eng::Node* n = eng::Node::Create("wall", root);
        n->SetPosition({w.x, w.y});
        n->AddComponent<eng::BoxCollider2D>(eng::Vec2{w.w, w.h});
    }
    for (int i = 0; i < kBalls; ++i) {
        eng::Node* n = eng::Node::Create("pm", root);
        n->SetPosition({BallX(i), BallY(i)});
        auto* rb = n->AddComponent<eng::Rigidbody2D>();
        rb->SetMass(BallMass(i));
        rb->SetGravityScale(0.98f);
        rb->SetVelocity({0, -4});
        n->AddComponent<eng::CircleCollider2D>(kRadius)->SetSharedMaterial(material);
    }
    return box;
}

// A raw Box2D world with exactly the bodies and fixtures the engine placed, in the same order, so that
// both runs compute the same simulation and differ only by the engine's own work.
std::unique_ptr<b2World> RawBox() {
    EngineBox box = EngineBoxScene();
    eng::Physics2D::System().Flush();
    b2World& src = box.world->Impl().world;
    auto world = std::make_unique<b2World>(src.GetGravity());
    std::vector<b2Body*> bodies;
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::reverse(bodies.begin(), bodies.end());  // creation order
    std::vector<std::pair<b2Body*, b2Body*>> copies;
    for (b2Body* b : bodies) {
        b2BodyDef bd;
        bd.type = b->GetType();
        bd.position = b->GetPosition();
        bd.angle = b->GetAngle();
        bd.linearVelocity = b->GetLinearVelocity();
        bd.angularVelocity = b->GetAngularVelocity();
        bd.linearDamping = b->GetLinearDamping();
        bd.angularDamping = b->GetAngularDamping();
        bd.allowSleep = b->IsSleepingAllowed();
        bd.awake = b->IsAwake();
        bd.fixedRotation = b->IsFixedRotation();
        bd.bullet = b->IsBullet();
        bd.enabled = b->IsEnabled();
        bd.gravityScale = b->GetGravityScale();
        copies.emplace_back(b, world->CreateBody(&bd));
    }
    // The engine made the walls' fixtures first (their colliders were enabled first), then the balls'.
    for (bool walls : {true, false})
        for (auto [b, copy] : copies) {
            if ((b->GetType() == b2_staticBody) != walls) continue;
            std::vector<b2Fixture*> fixtures;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
            for (auto ft = fixtures.rbegin(); ft != fixtures.rend(); ++ft) {
                b2FixtureDef fd;
                fd.shape = (*ft)->GetShape();
                fd.friction = (*ft)->GetFriction();
                fd.restitution = (*ft)->GetRestitution();
                fd.restitutionThreshold = (*ft)->GetRestitutionThreshold();
                fd.density = (*ft)->GetDensity();
                fd.isSensor = (*ft)->IsSensor();
                copy->CreateFixture(&fd);
            }
            if (b->GetType() == b2_dynamicBody) {
                b2MassData md;
                b->GetMassData(&md);
                copy->SetMassData(&md);
            }
        }
    return world;
}

void BM_Box_RawBox2D(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = RawBox();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) world->Step(kDt, 8, 3);
        benchmark::DoNotOptimize(world->GetBodyList()->GetPosition());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(kSteps) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Box_RawBox2D)->Unit(benchmark::kMillisecond);

void BM_Box_PhysicsWorld(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        EngineBox box = EngineBoxScene();
        eng::Physics2D::System().Flush();  // places the bodies, as the raw setup does
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) box.world->Simulate(kDt);
        state.PauseTiming();
        box.headless.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(kSteps) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Box_PhysicsWorld)->Unit(benchmark::kMillisecond);

// Remembers each benchmark's time per iteration so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

// Both paths must compute the same simulation for the ratio to mean anything.
bool SameSteps() {
    auto raw = RawBox();
    EngineBox box = EngineBoxScene();
    eng::Physics2D::System().Flush();
    for (int s = 0; s < kSteps; ++s) {
        raw->Step(kDt, 8, 3);
        box.world->Simulate(kDt);
    }
    const b2Body* a = raw->GetBodyList();
    const b2Body* b = box.world->Impl().world.GetBodyList();
    for (; a && b; a = a->GetNext(), b = b->GetNext())
        if (!(a->GetPosition().x == b->GetPosition().x && a->GetPosition().y == b->GetPosition().y)) return false;
    return !a && !b;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bool same = SameSteps();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto raw = reporter.times.find("BM_Box_RawBox2D");
    auto ours = reporter.times.find("BM_Box_PhysicsWorld");
    if (raw != reporter.times.end() && ours != reporter.times.end() && raw->second > 0)
        std::printf("PhysicsWorld / raw Box2D time ratio (our overhead): %.3f%s\n", ours->second / raw->second,
                    same ? "" : " (the two runs diverged: not comparable)");
    benchmark::Shutdown();
    return 0;
}
