/*
 * Simulates one emitter's particles and turns them into a textured mesh. Play resets the clock and
 * enters Emitting; Simulate ages the live particles, then walks the emission cycle and calls Emit
 * for bursts and rate. When a non-looping cycle runs out, or on Stop, the state becomes Draining,
 * and Finish reports and runs the stop action once no particle is left. GetViews maps the
 * simulated particles to canvas units, and DrawOnCanvas builds quads from those views in buffers
 * shared by the systems drawn on a thread.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/DrawContext.h"
#include "engine/canvas/SpriteUv.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace eng {
namespace {

std::uint32_t NextSeed() {
    static std::uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    return counter;
}

// Keys must be in ascending t. Outside their range the end values hold; inside, neighbours are
// blended: keys (0, 1) and (1, 0) give 0.75 at t = 0.25. Two keys at one t make a jump, with the
// first key's value at t itself.
float Sample(const std::vector<ParticleFloatKey>& keys, float t) {
    if (keys.empty()) return 1;
    if (t <= keys.front().t) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            float u = span > 0 ? (t - keys[i - 1].t) / span : 1;
            return Lerp(keys[i - 1].value, keys[i].value, u);
        }
    return keys.back().value;
}

Color Sample(const std::vector<ParticleColorKey>& keys, float t) {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().t) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            float u = span > 0 ? (t - keys[i - 1].t) / span : 1;
            return Color::Lerp(keys[i - 1].color, keys[i].color, u);
        }
    return keys.back().color;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

ParticleSystem::ParticleSystem(ParticleSettings s) : settings(std::move(s)) { WantUpdate(); }

// A copy takes its particle storage now, and room for the mesh it draws: a copy built ahead of its use wakes
// and shows without allocating.
ParticleSystem::ParticleSystem(const ParticleSystem& other) : Component(other), settings(other.settings) {
    // A negative maxParticles must become 0 before the cast, or it would wrap to a huge size.
    const auto most = static_cast<std::size_t>(std::max(0, settings.maxParticles));
    particles_.reserve(most);
    KeepMeshRoom(most);
}

// Systems left at seed 0 each draw the next value of a shared counter, so copies of one effect do
// not move alike.
void ParticleSystem::Awake() {
    rng_.seed(settings.randomSeed ? settings.randomSeed : NextSeed());
    particles_.reserve(static_cast<std::size_t>(std::max(0, settings.maxParticles)));
}

void ParticleSystem::OnEnable() {
    if (settings.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A pooled effect put away mid-play: quietly reset, no stop report.
    particles_.clear();
    // Set directly rather than through Finish, so the stop action is skipped as well.
    state_ = State::Stopped;
}

void ParticleSystem::Update() { Simulate(settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// Drops whatever an earlier play left, without raising onStopped for it. A fixed seed is applied
// again here so that every play repeats the same sequence.
void ParticleSystem::Play() {
    particles_.clear();
    if (settings.randomSeed) rng_.seed(settings.randomSeed);
    time_ = 0;
    // Below any valid burst time, so that a burst at 0 passes the strict comparison in Simulate.
    prevTime_ = -1;
    rateCarry_ = 0;
    delayLeft_ = std::max(0.0f, settings.startDelay);
    state_ = State::Emitting;
}

// With particles still alive this only ends emission, and a later Simulate finishes; with none
// left it finishes at once, inside this call.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    if (state_ == State::Stopped) return;
    state_ = State::Draining;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    if (particles_.empty()) Finish();
}

// Leaves the state alone: an emitting system goes on emitting, and a draining one finishes at its
// next Simulate.
void ParticleSystem::Clear() { particles_.clear(); }

float ParticleSystem::Random(ParticleRange r) {
    // A constant range takes no number from the generator, so turning a constant into a range
    // shifts all later draws of a seeded effect.
    if (r.min == r.max) return r.min;
    std::uniform_real_distribution<float> d(std::min(r.min, r.max), std::max(r.min, r.max));
    return d(rng_);
}

void ParticleSystem::Emit(int count, float oldest, float youngest) {
    const Node* node = GetNode();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        // At the cap the rest of the batch is dropped, not postponed.
        if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
        Particle p;
        float angle = (settings.emitAngle + (unit(rng_) - 0.5f) * settings.spreadAngle) * kDeg2Rad;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        // The square root spreads points evenly over the area: a draw of 0.25 gives half the
        // radius, and that inner circle holds a quarter of the area.
        float r = settings.emitRadius * std::sqrt(unit(rng_));
        float a = unit(rng_) * 2 * kPi;
        Vec2 local{r * std::cos(a), r * std::sin(a)};
        Vec2 vel = dir * Random(settings.startSpeed);
        // World particles take the node's transform once, at birth, so later moves of the node
        // leave them alone. Local ones are transformed in GetViews instead.
        if (settings.simulationSpace == ParticleSimulationSpace::World && node) {
            p.position = node->TransformPoint(Vec3(local)).xy();
            p.velocity = node->LocalToWorld().ApplyVector(vel);
            p.z = node->GetPosition().z;
        } else {
            p.position = local;
            p.velocity = vel;
        }
        // The floor keeps the division by lifetime in GetViews defined.
        p.lifetime = std::max(1e-4f, Random(settings.startLifetime));
        p.startSize = Random(settings.startSize);
        p.rotation = Random(settings.startRotation);
        p.angularVelocity = Random(settings.angularVelocity);
        p.startColor = Color::Lerp(settings.startColor, settings.startColorAlt, unit(rng_));
        // Born during the step that emits it: it has already lived part of that step.
        float age = count > 1 ? Lerp(oldest, youngest, (i + 0.5f) / static_cast<float>(count)) : oldest;
        if (age >= p.lifetime) continue;  // born and gone within one advance
        if (age > 0) {
            p.age = age;
            // Position must be advanced before velocity, since the formula uses the speed at
            // birth.
            p.position += p.velocity * age + settings.gravity * (0.5f * age * age);
            p.velocity += settings.gravity * age;
            p.rotation += p.angularVelocity * age;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that a NaN dt is refused too.
    if (state_ == State::Stopped || !(dt > 0)) return;

    // Age and move; the dead are swapped out (draw order is not kept).
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, because the particle moved into this slot has not been aged
            // yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }

    if (state_ == State::Emitting) {
        float t = dt;
        // A delay ending within this step leaves the remainder for emission: 0.03 of delay in a
        // step of 0.05 leaves 0.02.
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, t);
            delayLeft_ -= used;
            t -= used;
        }
        // A looping cycle of zero length would take steps of zero and never use up t.
        float duration = std::max(1e-4f, settings.duration);
        while (t > 0 && state_ == State::Emitting) {
            // Each pass stops at the end of the cycle, so a long dt is split. At time 0.9 of a 1
            // second loop, a dt of 0.3 gives a segment of 0.1 and then one of 0.2; particles born
            // in the first are already 0.3 to 0.2 old when the frame ends.
            float step = std::min(t, duration - time_);
            float from = time_, to = time_ + step;
            float stepEnd = dt - (t - step);  // how far into the frame's dt this segment ends
            // The window is open at prevTime_ and closed at the segment's end, so a burst lying
            // exactly on a boundary fires in the earlier segment and not again in the next.
            for (const ParticleBurst& b : settings.bursts)
                if (b.time > prevTime_ && b.time <= to && b.time >= from - 1e-6f) {
                    float age = (to - std::max(b.time, from)) + (dt - stepEnd);
                    Emit(b.count, age, age);
                }
            // Fractions carry over between steps: 50 a second at 0.016 s adds 0.8, so the first
            // step emits none and the second reaches 1.6, emits one and keeps 0.6.
            rateCarry_ += settings.rateOverTime * step;
            int n = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(n);
            Emit(n, step + (dt - stepEnd), dt - stepEnd);
            prevTime_ = to;
            time_ = to;
            t -= step;
            // The tolerance absorbs rounding in the summed steps. On a loop the time left in t
            // runs on into the new cycle.
            if (time_ >= duration - 1e-6f) {
                if (settings.loop) {
                    time_ = 0;
                    prevTime_ = -1;
                } else {
                    state_ = State::Draining;
                }
            }
        }
        if (delayLeft_ > 0) return;
    }

    if (state_ == State::Draining && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Stopped is set before the event so that a handler can call Play; the state check below then
    // skips the stop action for the new play.
    state_ = State::Stopped;
    onStopped.Invoke(*this);
    Node* node = GetNode();
    if (!node || IsDestroyed() || state_ != State::Stopped) return;  // a handler may have played it again
    switch (settings.stopAction) {
        case ParticleStopAction::Disable:
            node->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Node::Destroy(node);
            break;
        case ParticleStopAction::None:
            break;
    }
}

void ParticleSystem::GetViews(std::vector<ParticleView>& out) const {
    out.clear();
    const Node* node = GetNode();
    if (!node) return;
    const bool local = settings.simulationSpace == ParticleSimulationSpace::Local;
    const Affine2& m = node->LocalToWorld();
    float scale = 1;
    if (settings.scaleWithNode) {
        Vec3 s = node->GetLossyScale();
        // Size is a single number, so the larger axis wins; the absolute value keeps mirrored
        // nodes from giving negative sizes.
        scale = std::max(std::fabs(s.x), std::fabs(s.y));
    }
    float nodeRot = local ? node->GetRotationZ() : 0.0f;
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        ParticleView v;
        v.position = local ? m.Apply(Vec3(p.position)) : Vec3{p.position.x, p.position.y, p.z};
        v.size = p.startSize * Sample(settings.sizeOverLifetime, t) * scale;
        v.rotation = p.rotation + nodeRot;
        v.color = Multiply(p.startColor, Sample(settings.colorOverLifetime, t));
        out.push_back(v);
    }
}

std::vector<ParticleView> ParticleSystem::GetViews() const {
    std::vector<ParticleView> v;
    GetViews(v);
    return v;
}

}  // namespace eng

namespace eng {
namespace {

// What a particle without a sprite looks like: a white dot fading out towards its edge.
std::shared_ptr<Texture> ParticleDot() {
    // Built on first use, then shared by every system that has no sprite texture.
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int kSize = 32;
        auto t = std::make_shared<Texture>();
        t->name = "ParticleDot";
        t->width = t->height = kSize;
        std::vector<std::uint8_t>& px = t->Pixels();
        px.resize(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                std::uint8_t* p = &px[static_cast<std::size_t>(y * kSize + x) * 4];
                p[0] = p[1] = p[2] = 255;
                // Smoothstep falloff: halfway to the edge a is 0.5 and alpha is 128.
                p[3] = static_cast<std::uint8_t>(std::lround(255 * a * a * (3 - 2 * a)));
            }
        return t;
    }();
    return dot;
}

// Buffers a frame's particle meshes fill and drop, kept for the next system drawn.
struct ParticleMeshScratch {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<ParticleView> views;
};

// One set per thread, so contents last only until the next system draws; each use must clear
// before filling.
ParticleMeshScratch& MeshScratch() {
    thread_local ParticleMeshScratch scratch;
    return scratch;
}

}  // namespace

void ParticleSystem::KeepMeshRoom(std::size_t particles) {
    if (particles == 0) return;
    // A square per particle.
    DrawList::KeepRoom(particles * 4, particles * 6);
    ParticleMeshScratch& scratch = MeshScratch();
    // Beyond this limit the scratch is not reserved ahead and grows while drawing instead.
    if (particles * 4 > DrawList::kLargestKeptRoom) return;
    scratch.views.reserve(particles);
    scratch.vertices.reserve(particles * 4);
    scratch.indices.reserve(particles * 6);
}

void ParticleSystem::DrawOnCanvas(DrawList& list, const Affine2& toList, float alpha) const {
    ParticleMeshScratch& scratch = MeshScratch();
    GetViews(scratch.views);
    if (scratch.views.empty()) return;
    const Sprite* sprite = settings.sprite.get();
    // The texture and the UVs below must fall back together, or the dot would be drawn with a
    // sprite's coordinates.
    std::shared_ptr<Texture> texture = sprite && sprite->texture ? sprite->texture : ParticleDot();
    SpriteUv uv = SpriteUv::Of(sprite && sprite->texture ? sprite : nullptr);
    std::vector<DrawVertex>& v = scratch.vertices;
    std::vector<int>& idx = scratch.indices;
    v.clear();
    idx.clear();
    for (const ParticleView& pv : scratch.views) {
        Color c = pv.color;
        c.a *= alpha;
        if (c.a <= 0 || pv.size <= 0) continue;
        std::size_t first = v.size();
        uv.PushQuad(v, idx, {-0.5f, -0.5f, 1, 1}, 0, 0, 1, 1, c);
        Affine2 m = Affine2::TRS(pv.position, pv.rotation, Vec3{pv.size, pv.size, 1});
        // PushQuad appended a unit square centred on the origin; only the vertices from first
        // onward belong to this particle and get its transform.
        for (std::size_t i = first; i < v.size(); ++i) v[i].pos = m.Apply(Vec3{v[i].pos.x, v[i].pos.y, 0}).xy();
    }
    // The alpha is 1 here because it is already multiplied into the vertex colours.
    DrawContext(list, toList, 1).AddMesh(texture, v, idx, {});
}

}  // namespace eng
