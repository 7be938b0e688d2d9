#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/canvas/ICanvasDrawable.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

enum class ParticleSimulationSpace {
    Local,  // particles move with the emitter's node
    World,  // once emitted, particles stay where the canvas put them
};

// What happens to the emitter's node when the system has stopped (after onStopped).
enum class ParticleStopAction { None, Disable, Destroy };

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A random value between min and max (equal for a constant).
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

// Piecewise-linear keys over a particle's age, 0 (born) to 1 (dies).
struct ParticleFloatKey {
    float t = 0, value = 1;
};
struct ParticleColorKey {
    float t = 0;
    Color color;
};

// The settings of one emitter. Lengths in canvas units of the emitter's node, angles in degrees.
struct ParticleSettings {
    float duration = 1;  // one emission cycle
    bool loop = false;
    bool playOnAwake = true;  // plays each time the node becomes active
    float startDelay = 0;
    int maxParticles = 100;
    ParticleRange startLifetime{1};
    ParticleRange startSpeed{200};
    ParticleRange startSize{20};
    ParticleRange startRotation{0};
    ParticleRange angularVelocity{0};
    Color startColor = Color::White();
    Color startColorAlt = Color::White();  // each particle takes a random mix of the two
    Vec2 gravity{0, 0};                    // canvas units per second squared, in the simulation space
    float rateOverTime = 0;                // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float emitAngle = 90;                             // direction of emission, 90 = up
    float spreadAngle = 360;                          // full width of the cone of directions
    float emitRadius = 0;                             // particles start anywhere in this circle
    std::vector<ParticleFloatKey> sizeOverLifetime;   // multiplies the start size; empty = 1
    std::vector<ParticleColorKey> colorOverLifetime;  // multiplies the start colour; empty = white
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool scaleWithNode = true;  // sizes follow the node's world scale
    bool useUnscaledTime = false;
    std::uint32_t randomSeed = 0;  // 0: a seed of its own per system
    ParticleStopAction stopAction = ParticleStopAction::None;
    std::shared_ptr<Sprite> sprite;  // what the renderer draws for each particle (none: a soft dot)
};

// One particle as the renderer draws it: canvas (world) units.
struct ParticleView {
    Vec3 position;
    float size = 0;
    float rotation = 0;  // degrees
    Color color;
};

// A particle emitter with burst and rate emission that reports when it has stopped: every particle
// has died after its emission ended (a non-looping cycle ran out, or Stop). Reusable: Play restarts
// it, and with playOnAwake a pooled effect plays again each time its node is activated. Particles
// live in a buffer of maxParticles allocated once. The renderer reads Particles() / GetViews().
class ParticleSystem final : public Component, public ICanvasDrawable {
    ENG_COMPONENT(ParticleSystem)
public:
    ParticleSystem();
    explicit ParticleSystem(ParticleSettings s);
    ParticleSystem(const ParticleSystem& other);

    ParticleSettings settings;

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear();
    // Advances by dt seconds (the frame does this in Update).
    void Simulate(float dt);

    bool IsPlaying() const { return state_ != State::Stopped; }
    bool IsEmitting() const { return state_ == State::Emitting; }
    bool IsStopped() const { return state_ == State::Stopped; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float GetTime() const { return time_; }  // seconds into the current cycle

    // Raised once per play, when the system has stopped; then the stop action runs.
    Event<ParticleSystem&> onStopped;

    struct Particle {
        Vec2 position;  // in the simulation space
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float startSize = 1;
        float rotation = 0, angularVelocity = 0;
        Color startColor;
        float z = 0;
    };
    const std::vector<Particle>& Particles() const { return particles_; }
    // Every live particle in canvas units, with size and colour over life applied.
    void GetViews(std::vector<ParticleView>& out) const;
    std::vector<ParticleView> GetViews() const;
    // Every live particle as one mesh: a square per particle, turned by its rotation.
    void DrawOnCanvas(DrawList& list, const Affine2& toList, float alpha) const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Emitting, Draining };
    // Ages spread from `oldest` to `youngest` seconds: how long ago within this advance each was born.
    void Emit(int count, float oldest, float youngest);
    void Finish();
    float Random(ParticleRange r);

    // Room, ahead of its first draw, for a mesh of that many particles.
    static void KeepMeshRoom(std::size_t particles);

    State state_ = State::Stopped;
    float time_ = 0;  // in the current cycle
    float delayLeft_ = 0;
    float prevTime_ = -1;  // cycle time before the last advance, for bursts
    float rateCarry_ = 0;
    std::vector<Particle> particles_;
    std::mt19937 rng_;
};

}  // namespace eng
