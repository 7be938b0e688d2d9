#pragma once
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/task/Routine.h"
#include "engine/task/Task.h"
#include "play/ParticlePools.h"

// Score tokens flown along a bent curve from a start to an end. The flight runs on real time (the game's
// time scale does not slow it); the wait after arrival runs on game time. Owned by the ParticleManager.
class BezierParticleContainer {
public:
    static constexpr const char* kScoreParticlePath = "Art/eff/ScoreParticle";
    static constexpr int kCopies = 5;

    bool isRun = true;  // the curve-effect switch
    eng::Handle<eng::Node> parent;
    std::shared_ptr<particle_pools::Pool> scoreParticlePool;
    eng::Handle<eng::Node> bezierParticleContainerParent;

    eng::Task<void> InitSet(eng::Node* parent);

    // Flies a token to the fixed `end`: onStop once it has arrived, onHide `stopTime` seconds later, then
    // the token goes back. The flight goes on even if the token is recycled meanwhile.
    void StartParticle_ScoreParticle(eng::Vec3 start, eng::Vec3 end, eng::Vec3 crossDir, float walkTime, float stopTime,
                                     std::function<void()> onStop, std::function<void()> onHide);
    // The same toward a target that may move; the flight runs on the token and ends, without callbacks,
    // when the token is deactivated early (Recycle). False when no flight started (effects off, no token):
    // then no callback ever runs.
    bool StartParticle_ComboBuff(eng::Vec3 start, eng::Handle<eng::Node> end, eng::Vec3 crossDir, float walkTime,
                                 float stopTime, std::function<void()> onStop, std::function<void()> onHide);
    // Every handed-out token back to the pool.
    void Recycle();

    // The middle control point: P0 + 0.5 D + 0.2 (D x crossDir), D = P2 - P0.
    static eng::Vec3 ControlPoint(eng::Vec3 start, eng::Vec3 end, eng::Vec3 crossDir);
    // Curve parameter at normalised time t: 2t / (t + 1), fast at the start and slowing toward the end.
    static float CurveParameter(float t) { return 2 * t / (t + 1); }

private:
    bool CheckStart(float walkTime) const;
    static eng::Task<void> FlyFixed(std::weak_ptr<particle_pools::Pool> pool, eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2,
                                    float walkTime, float stopTime, std::function<void()> onStop,
                                    std::function<void()> onHide);
    static eng::Routine FlyToTarget(std::weak_ptr<particle_pools::Pool> pool, eng::Handle<SimpleParticle> token,
                                    eng::Vec3 p0, eng::Handle<eng::Node> end, eng::Vec3 crossDir, float walkTime,
                                    float stopTime, std::function<void()> onStop, std::function<void()> onHide);
};
