#pragma once
// What a game did to its Box2D worlds, step by step: bodies made, pushed (moved, sped up, woken, given new
// shapes or mass) and destroyed between steps, then replayed in bare Box2D worlds with nothing else, as the
// floor the game's own frames are measured against. Differences are taken at each step, so forces applied
// without a step in between are not seen (the classic game applies none).
#include <box2d/box2d.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Callgrind.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/StepObserver.h"

// Box2D keeps a body's time at rest to itself; the game restarts it whenever it wakes a body (a move, a new
// gravity scale), and an island falls asleep on it, so the replay carries it over. An explicit
// instantiation may name a private member; the friend it defines hands the member pointer out.
float b2Body::*BodySleepTime();
template <float b2Body::*Member>
struct BodySleepTimeAccess {
    friend float b2Body::*BodySleepTime() { return Member; }
};
template struct BodySleepTimeAccess<&b2Body::m_sleepTime>;

class PhysicsJournal final : public eng::StepObserver {
public:
    static double ThreadSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    // The layer matrix the contact filter of every replayed world consults.
    void TakeLayerMatrix(const eng::PhysicsSystem& system) {
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) collides_[a][b] = system.GetLayerCollision(a, b);
    }

    void Start() { eng::StepObserver::Set(this); }
    void Stop() {
        if (eng::StepObserver::Current() == this) eng::StepObserver::Set(nullptr);
    }
    // Thread CPU time spent in the observer's callbacks, to be taken off the game's.
    double OwnSeconds() const { return ownSeconds_; }
    // Thread CPU time of Box2D's own steps inside the game's frames, beside the replay's.
    double GameStepSeconds() const { return gameStepSeconds_; }
    // How many times the callbacks timed themselves: each costs the frames about one clock read.
    long long TimedCallbacks() const { return timedCallbacks_; }

    // What one ThreadSeconds() costs (a system call, not a vDSO read): the median of a few batches.
    static double ClockReadSeconds() {
        std::array<double, 9> batches{};
        for (double& b : batches) {
            const double begin = ThreadSeconds();
            for (int i = 0; i < 200; ++i) ThreadSeconds();
            b = (ThreadSeconds() - begin) / 201;
        }
        std::sort(batches.begin(), batches.end());
        return batches[batches.size() / 2];
    }
    std::size_t Steps() const { return steps_.size(); }
    std::size_t BodiesMade() const { return bodiesMade_; }

    void BodyCreated(b2World& world, b2Body& body) override {
        Timed t(*this);
        WorldLog& w = Log(world);
        const int id = nextBody_++;
        w.live[&body] = id;
        w.pendingCreates.push_back(&body);
        ++bodiesMade_;
    }
    void BodyDestroyed(b2World& world, b2Body& body) override {
        Timed t(*this);
        WorldLog& w = Log(world);
        auto it = w.live.find(&body);
        if (it == w.live.end()) return;
        std::erase(w.pendingCreates, &body);  // made and gone between two steps: never stepped
        if (w.known.count(&body)) w.pending.push_back({.kind = Op::Kind::Destroy, .body = it->second, .state = {}, .fixtures = {}});
        w.known.erase(&body);
        w.live.erase(it);
    }
    void BeforeStep(b2World& world, float dt) override {
        Timed t(*this);
        WorldLog& w = Log(world);
        // Bodies made before the journal started join at their world's first step it sees.
        std::vector<b2Body*> older;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            if (!w.live.count(b)) older.push_back(b);
        for (auto it = older.rbegin(); it != older.rend(); ++it) {
            w.live[*it] = nextBody_++;
            ++bodiesMade_;
        }
        w.pendingCreates.insert(w.pendingCreates.begin(), older.rbegin(), older.rend());
        const std::size_t firstOp = ops_.size();
        for (Op& op : w.pending) ops_.push_back(std::move(op));
        w.pending.clear();
        // Creation order is body-list order in Box2D, and that order decides how islands are solved.
        for (b2Body* b : w.pendingCreates) {
            BodyState state = Read(*b);
            ops_.push_back({.kind = Op::Kind::Create, .body = w.live[b], .state = state, .fixtures = ReadFixtures(*b)});
            w.known[b] = {state, FixtureKeys(*b)};
        }
        w.pendingCreates.clear();
        for (auto& [body, seen] : w.known) {
            std::vector<Key> keys = FixtureKeys(*body);
            BodyState now = Read(*body);
            if (keys != seen.fixtures && SameShapes(keys, seen.fixtures)) {
                // The same fixtures on a new layer or material: the game refilters and retunes them in place,
                // keeping their contacts (and the contacts' impulses).
                ops_.push_back({.kind = Op::Kind::Retune, .body = w.live[body], .state = now,
                                .fixtures = ReadFixtures(*body)});
                seen.fixtures = std::move(keys);
            } else if (keys != seen.fixtures) {
                // Box2D resets the mass when a fixture goes; the state that follows puts it back.
                ops_.push_back({.kind = Op::Kind::Fixtures, .body = w.live[body], .state = now,
                                .fixtures = ReadFixtures(*body)});
                seen.fixtures = std::move(keys);
            }
            if (!(now == seen.state)) {
                ops_.push_back({.kind = Op::Kind::State, .body = w.live[body], .state = now, .fixtures = {}});
                seen.state = now;
            }
        }
        steps_.push_back({w.index, dt, world.GetGravity(), firstOp, ops_.size()});
    }
    void AfterStep(b2World& world) override {
        Timed t(*this);
        gameStepSeconds_ += t.begin - lastEnd_;  // since BeforeStep's end: Box2D's step
        WorldLog& w = Log(world);
        for (auto& [body, seen] : w.known) seen.state = Read(*body);
        contactSteps_ += world.GetContactCount();
    }

    void WorldDestroyed(b2World& world) override {
        Timed t(*this);
        auto it = worlds_.find(&world);
        if (it == worlds_.end()) return;
        worlds_.erase(it);
    }

    // Thread CPU seconds of one replay from empty worlds. Box2D's solver order follows its proxies and
    // contacts, which the replay cannot rebuild bit for bit, so poses drift apart in the last digits after
    // a while; the work stays the same, which `contactSteps` (contacts summed over the steps) shows.
    double Replay(long long* contactSteps = nullptr) const {
        Filter filter(collides_);
        std::vector<std::unique_ptr<b2World>> worlds(static_cast<std::size_t>(nextWorld_));
        std::vector<b2Body*> bodies(static_cast<std::size_t>(nextBody_), nullptr);
        long long contacts = 0;
        const double begin = ThreadSeconds();
        for (const StepRecord& s : steps_) {
            auto& world = worlds[static_cast<std::size_t>(s.world)];
            if (!world) {
                world = std::make_unique<b2World>(s.gravity);
                world->SetContactFilter(&filter);
            }
            for (std::size_t i = s.firstOp; i < s.endOp; ++i) Apply(ops_[i], *world, bodies);
            world->Step(s.dt, 8, 3);
            contacts += world->GetContactCount();
        }
        const double seconds = ThreadSeconds() - begin;
        if (contactSteps) *contactSteps = contacts;
        return seconds;
    }
    // The same sum over the game's own steps.
    long long ContactSteps() const { return contactSteps_; }

private:
    // The observer's own work, left out of the game's time (and of callgrind's collection, which the frame
    // benchmark has on while the game's frames run).
    struct Timed {
        explicit Timed(PhysicsJournal& j) : journal(j), begin(ThreadSeconds()) {
            CALLGRIND_TOGGLE_COLLECT;
            ++journal.timedCallbacks_;
        }
        ~Timed() {
            CALLGRIND_TOGGLE_COLLECT;
            journal.lastEnd_ = ThreadSeconds();
            journal.ownSeconds_ += journal.lastEnd_ - begin;
        }
        PhysicsJournal& journal;
        double begin;
    };
    struct BodyState {
        b2BodyType type = b2_staticBody;
        b2Vec2 position{0, 0}, velocity{0, 0};
        float angle = 0, angularVelocity = 0, linearDamping = 0, angularDamping = 0, gravityScale = 1;
        bool awake = true, enabled = true, fixedRotation = false, bullet = false, sleepingAllowed = true;
        float sleepTime = 0;
        float mass = 0, inertia = 0;
        b2Vec2 center{0, 0};
        bool operator==(const BodyState& o) const {
            return type == o.type && position == o.position && velocity == o.velocity && angle == o.angle &&
                   angularVelocity == o.angularVelocity && linearDamping == o.linearDamping &&
                   angularDamping == o.angularDamping && gravityScale == o.gravityScale && awake == o.awake &&
                   enabled == o.enabled && fixedRotation == o.fixedRotation && bullet == o.bullet &&
                   sleepingAllowed == o.sleepingAllowed && sleepTime == o.sleepTime && mass == o.mass && inertia == o.inertia &&
                   center == o.center;
        }
    };
    struct FixtureCopy {
        b2Shape::Type type = b2Shape::e_circle;
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        float friction = 0, restitution = 0, restitutionThreshold = 0, density = 0;
        bool sensor = false;
        int layer = 0;
    };
    // A fixture as the contact filter and the solver see it: itself, its layer and its material.
    // The shape is in it too: Box2D hands a rebuilt fixture the memory of the one before.
    struct Key {
        const b2Fixture* fixture;
        int layer;
        float friction, restitution;
        bool sensor;
        std::array<float, 3> shape;
        bool operator==(const Key& o) const {
            return fixture == o.fixture && layer == o.layer && friction == o.friction &&
                   restitution == o.restitution && sensor == o.sensor && shape == o.shape;
        }
    };
    struct Op {
        enum class Kind { Create, Destroy, Fixtures, State, Retune };
        Kind kind = Kind::State;
        int body = 0;
        BodyState state;
        std::vector<FixtureCopy> fixtures;  // in creation order
    };
    struct StepRecord {
        int world;
        float dt;
        b2Vec2 gravity;
        std::size_t firstOp, endOp;
    };
    struct Seen {
        BodyState state;
        std::vector<Key> fixtures;
    };
    struct WorldLog {
        int index = 0;
        std::map<b2Body*, int> live;
        std::vector<b2Body*> pendingCreates;
        std::vector<Op> pending;  // destroys since the last step
        std::map<b2Body*, Seen> known;  // stepped at least once
    };
    using Matrix = std::array<std::array<bool, 32>, 32>;
    class Filter final : public b2ContactFilter {
    public:
        explicit Filter(const Matrix& m) : m_(m) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            auto* la = reinterpret_cast<const int*>(a->GetUserData().pointer);
            auto* lb = reinterpret_cast<const int*>(b->GetUserData().pointer);
            return !la || !lb || m_[static_cast<std::size_t>(*la)][static_cast<std::size_t>(*lb)];
        }

    private:
        const Matrix& m_;
    };

    WorldLog& Log(b2World& world) {
        auto [it, made] = worlds_.try_emplace(&world);
        if (made) it->second.index = nextWorld_++;
        return it->second;
    }

    static int LayerOf(const b2Fixture& f) {
        const auto* link = eng::physics_detail::LinkOf(&f);
        return link ? std::clamp(link->layer, 0, 31) : 0;
    }
    static BodyState Read(const b2Body& b) {
        BodyState s;
        s.type = b.GetType();
        s.position = b.GetPosition();
        s.angle = b.GetAngle();
        s.velocity = b.GetLinearVelocity();
        s.angularVelocity = b.GetAngularVelocity();
        s.linearDamping = b.GetLinearDamping();
        s.angularDamping = b.GetAngularDamping();
        s.gravityScale = b.GetGravityScale();
        s.awake = b.IsAwake();
        s.enabled = b.IsEnabled();
        s.fixedRotation = b.IsFixedRotation();
        s.bullet = b.IsBullet();
        s.sleepingAllowed = b.IsSleepingAllowed();
        s.sleepTime = b.*BodySleepTime();
        b2MassData md;
        b.GetMassData(&md);
        s.mass = md.mass;
        s.inertia = md.I;
        s.center = md.center;
        return s;
    }
    static std::vector<const b2Fixture*> InCreationOrder(const b2Body& b) {
        std::vector<const b2Fixture*> out;
        for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) out.push_back(f);
        std::reverse(out.begin(), out.end());
        return out;
    }
    static std::vector<Key> FixtureKeys(const b2Body& b) {
        std::vector<Key> keys;
        for (const b2Fixture* f : InCreationOrder(b))
            keys.push_back({f, LayerOf(*f), f->GetFriction(), f->GetRestitution(), f->IsSensor(), ShapeOf(*f)});
        return keys;
    }
    static bool SameShapes(const std::vector<Key>& a, const std::vector<Key>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Key& x, const Key& y) {
            return x.fixture == y.fixture && x.sensor == y.sensor && x.shape == y.shape;
        });
    }
    static std::array<float, 3> ShapeOf(const b2Fixture& f) {
        const b2Shape* shape = f.GetShape();
        if (f.GetType() == b2Shape::e_circle) {
            auto* c = static_cast<const b2CircleShape*>(shape);
            return {c->m_radius, c->m_p.x, c->m_p.y};
        }
        if (f.GetType() == b2Shape::e_polygon) {
            auto* p = static_cast<const b2PolygonShape*>(shape);
            float x = 0, y = 0;
            for (int i = 0; i < p->m_count; ++i) x += p->m_vertices[i].x, y += p->m_vertices[i].y;
            return {static_cast<float>(p->m_count), x, y};
        }
        if (f.GetType() == b2Shape::e_edge) {
            auto* e = static_cast<const b2EdgeShape*>(shape);
            return {e->m_vertex1.x + e->m_vertex2.x, e->m_vertex1.y, e->m_vertex2.y};
        }
        return {0, 0, 0};
    }
    static std::vector<FixtureCopy> ReadFixtures(const b2Body& b) {
        std::vector<FixtureCopy> out;
        for (const b2Fixture* f : InCreationOrder(b)) {
            FixtureCopy c;
            c.type = f->GetType();
            switch (c.type) {
                case b2Shape::e_circle:
                    c.circle = *static_cast<const b2CircleShape*>(f->GetShape());
                    break;
                case b2Shape::e_polygon:
                    c.polygon = *static_cast<const b2PolygonShape*>(f->GetShape());
                    break;
                case b2Shape::e_edge:
                    c.edge = *static_cast<const b2EdgeShape*>(f->GetShape());
                    break;
                default:
                    continue;  // the engine makes no chains
            }
            c.friction = f->GetFriction();
            c.restitution = f->GetRestitution();
            c.restitutionThreshold = f->GetRestitutionThreshold();
            c.density = f->GetDensity();
            c.sensor = f->IsSensor();
            c.layer = LayerOf(*f);
            out.push_back(c);
        }
        return out;
    }

    void Apply(const Op& op, b2World& world, std::vector<b2Body*>& bodies) const {
        b2Body*& body = bodies[static_cast<std::size_t>(op.body)];
        switch (op.kind) {
            case Op::Kind::Create: {
                b2BodyDef def;
                def.type = op.state.type;
                def.position = op.state.position;
                def.angle = op.state.angle;
                def.linearVelocity = op.state.velocity;
                def.angularVelocity = op.state.angularVelocity;
                def.linearDamping = op.state.linearDamping;
                def.angularDamping = op.state.angularDamping;
                def.gravityScale = op.state.gravityScale;
                def.awake = op.state.awake;
                def.enabled = op.state.enabled;
                def.fixedRotation = op.state.fixedRotation;
                def.bullet = op.state.bullet;
                def.allowSleep = op.state.sleepingAllowed;
                body = world.CreateBody(&def);
                AddFixtures(*body, op.fixtures);
                SetMass(*body, op.state);
                (*body).*BodySleepTime() = op.state.sleepTime;
                return;
            }
            case Op::Kind::Destroy:
                if (body) world.DestroyBody(body);
                body = nullptr;
                return;
            case Op::Kind::Fixtures:
                if (!body) return;
                while (b2Fixture* f = body->GetFixtureList()) body->DestroyFixture(f);
                AddFixtures(*body, op.fixtures);
                SetMass(*body, op.state);
                return;
            case Op::Kind::Retune: {
                if (!body) return;
                // As the game's layer and material pushes: refilter, and reset the touching contacts' mix.
                std::vector<b2Fixture*> own;
                for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) own.push_back(f);
                std::reverse(own.begin(), own.end());
                for (std::size_t i = 0; i < own.size() && i < op.fixtures.size(); ++i) {
                    b2Fixture* f = own[i];
                    const FixtureCopy& c = op.fixtures[i];
                    if (*reinterpret_cast<const int*>(f->GetUserData().pointer) != c.layer) {
                        f->GetUserData().pointer =
                            reinterpret_cast<std::uintptr_t>(&kLayers[static_cast<std::size_t>(c.layer)]);
                        f->Refilter();
                    }
                    if (f->GetFriction() == c.friction && f->GetRestitution() == c.restitution) continue;
                    f->SetFriction(c.friction);
                    f->SetRestitution(c.restitution);
                    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next)
                        if (ce->contact->GetFixtureA() == f || ce->contact->GetFixtureB() == f) {
                            ce->contact->ResetFriction();
                            ce->contact->ResetRestitution();
                        }
                }
                return;
            }
            case Op::Kind::State: {
                if (!body) return;
                const BodyState& s = op.state;
                if (body->GetType() != s.type) body->SetType(s.type);
                if (body->IsEnabled() != s.enabled) body->SetEnabled(s.enabled);
                if (body->GetPosition() != s.position || body->GetAngle() != s.angle)
                    body->SetTransform(s.position, s.angle);
                body->SetLinearVelocity(s.velocity);
                body->SetAngularVelocity(s.angularVelocity);
                body->SetLinearDamping(s.linearDamping);
                body->SetAngularDamping(s.angularDamping);
                body->SetGravityScale(s.gravityScale);
                body->SetFixedRotation(s.fixedRotation);
                body->SetBullet(s.bullet);
                body->SetSleepingAllowed(s.sleepingAllowed);
                SetMass(*body, s);
                if (body->IsAwake() != s.awake) body->SetAwake(s.awake);
                // Last: the setters above wake the body, which restarts its time at rest.
                (*body).*BodySleepTime() = s.sleepTime;
                return;
            }
        }
    }
    void AddFixtures(b2Body& body, const std::vector<FixtureCopy>& fixtures) const {
        for (const FixtureCopy& c : fixtures) {
            b2FixtureDef fd;
            fd.shape = c.type == b2Shape::e_circle    ? static_cast<const b2Shape*>(&c.circle)
                       : c.type == b2Shape::e_polygon ? static_cast<const b2Shape*>(&c.polygon)
                                                      : static_cast<const b2Shape*>(&c.edge);
            fd.friction = c.friction;
            fd.restitution = c.restitution;
            fd.restitutionThreshold = c.restitutionThreshold;
            fd.density = c.density;
            fd.isSensor = c.sensor;
            fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&kLayers[static_cast<std::size_t>(c.layer)]);
            body.CreateFixture(&fd);
        }
    }
    static void SetMass(b2Body& body, const BodyState& s) {
        if (body.GetType() != b2_dynamicBody) return;
        b2MassData md;
        body.GetMassData(&md);
        if (md.mass == s.mass && md.I == s.inertia && md.center == s.center) return;
        md.mass = s.mass;
        md.I = s.inertia;
        md.center = s.center;
        body.SetMassData(&md);
    }
    static constexpr std::array<int, 32> kLayers = [] {
        std::array<int, 32> a{};
        for (int i = 0; i < 32; ++i) a[static_cast<std::size_t>(i)] = i;
        return a;
    }();

    Matrix collides_{};
    std::map<const b2World*, WorldLog> worlds_;
    std::vector<Op> ops_;
    std::vector<StepRecord> steps_;
    long long contactSteps_ = 0;
    int nextWorld_ = 0, nextBody_ = 0;
    std::size_t bodiesMade_ = 0;
    double ownSeconds_ = 0;
    double gameStepSeconds_ = 0, lastEnd_ = 0;
    long long timedCallbacks_ = 0;
};
