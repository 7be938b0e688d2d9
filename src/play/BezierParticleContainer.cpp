/*
 * Moves pooled tokens along a quadratic curve and reports arrival and hiding through callbacks.
 * InitSet loads the token template asynchronously, and CheckStart refuses flights until the pool
 * exists. A flight to a fixed end is a detached task that watches for scene teardown itself, while
 * a flight to a moving target is a routine on its token. Both hold the pool weakly, so a pending
 * flight does not prolong its life beyond the container's.
 */
#include "play/BezierParticleContainer.h"

#include "app/ZelmorDebug.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "play/SimpleBezier.h"

namespace {
constexpr const char* kBadTime = "StartParticle_ScoreParticle时间小于等于0！";

eng::Vec3 Cross(eng::Vec3 a, eng::Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Having no current scene counts as shutting down too. FlyFixed is bound to no node that could
// stop it, so it asks this before touching tokens or calling onHide.
bool ShuttingDown() {
    eng::Scene* scene = eng::Scene::CurrentOrNull();
    return !scene || scene->TearingDown();
}
}  // namespace

// From (0, 0, 0) to (100, 0, 0) with crossDir (0, 0, 1) the cross product is (0, -100, 0), which
// gives (50, -20, 0). The bend grows with the distance, a negated crossDir bends to the other
// side, and one parallel to the path gives a straight line.
eng::Vec3 BezierParticleContainer::ControlPoint(eng::Vec3 start, eng::Vec3 end, eng::Vec3 crossDir) {
    eng::Vec3 d = end - start;
    return start + d * 0.5f + Cross(d, crossDir) * 0.2f;
}

eng::Task<void> BezierParticleContainer::InitSet(eng::Node* parentNode) {
    parent = parentNode;
    eng::Handle<eng::Node> holder(particle_pools::MakeHolder("bezierParticleContainerParent", parentNode, true));
    bezierParticleContainerParent = holder;
    eng::Handle<eng::Node> proto = co_await particle_pools::LoadTemplateAsync(kScoreParticlePath);
    // The holder may have been destroyed during the load, hence the second test. The container
    // itself must still exist here, since the pool goes into its member.
    if (proto && holder) scoreParticlePool = particle_pools::MakePool(holder.Get(), proto.Get(), kCopies, true);
    if (!scoreParticlePool) ZelmorDebug::LogError("ScoreParticle未找到！");
}

bool BezierParticleContainer::CheckStart(float walkTime) const {
    if (!isRun) return false;
    // Written as a negation so that NaN is refused as well as zero and negative times; walkTime is
    // a divisor in both flights.
    if (!(walkTime > 0)) {
        ZelmorDebug::LogError(kBadTime);
        return false;
    }
    return scoreParticlePool != nullptr;
}

void BezierParticleContainer::StartParticle_ScoreParticle(eng::Vec3 start, eng::Vec3 end, eng::Vec3 crossDir,
                                                          float walkTime, float stopTime, std::function<void()> onStop,
                                                          std::function<void()> onHide) {
    if (!CheckStart(walkTime)) return;
    eng::Vec3 mid = ControlPoint(start, end, crossDir);
    FlyFixed(scoreParticlePool, start, mid, end, walkTime, stopTime, std::move(onStop), std::move(onHide)).Forget();
}

eng::Task<void> BezierParticleContainer::FlyFixed(std::weak_ptr<particle_pools::Pool> pool, eng::Vec3 p0, eng::Vec3 p1,
                                                  eng::Vec3 p2, float walkTime, float stopTime,
                                                  std::function<void()> onStop, std::function<void()> onHide) {
    auto taken = pool.lock();
    SimpleParticle* token = taken ? taken->GetObj() : nullptr;
    // Drops the strong reference before the first wait, leaving only the weak one across frames.
    // If no token was available the flight still runs its time unseen, and its callbacks come as
    // usual.
    taken.reset();
    eng::Handle<SimpleParticle> handle(token);
    const double start = eng::Time::realtimeSinceStartup();
    while (true) {
        if (ShuttingDown()) co_return;
        float elapsed = static_cast<float>(eng::Time::realtimeSinceStartup() - start);
        if (elapsed > walkTime) break;
        // Halfway through the time the parameter is already 1 / 1.5, about 0.67.
        float u = CurveParameter(elapsed / walkTime);
        if (SimpleParticle* t = handle.Get()) t->node().SetPosition(SimpleBezier::Beziers({p0, p1, p2}, u));
        co_await eng::NextFrame();
    }
    if (onStop) onStop();
    co_await eng::DelaySeconds(stopTime);
    // The scene may have begun to close during the wait, so this is asked again before onHide.
    if (ShuttingDown()) co_return;
    if (onHide) onHide();
    if (auto p = pool.lock(); p && handle) p->RecycleObj(handle.Get());
}

bool BezierParticleContainer::StartParticle_ComboBuff(eng::Vec3 start, eng::Handle<eng::Node> end, eng::Vec3 crossDir,
                                                      float walkTime, float stopTime, std::function<void()> onStop,
                                                      std::function<void()> onHide) {
    if (!CheckStart(walkTime)) return false;
    // CheckStart has just confirmed that the pool exists.
    SimpleParticle* token = scoreParticlePool->GetObj();
    if (!token) return false;
    eng::Handle<SimpleParticle> handle(token);
    token->StartRoutine(FlyToTarget(scoreParticlePool, handle, start, std::move(end), crossDir, walkTime, stopTime,
                                    std::move(onStop), std::move(onHide)));
    return true;
}

eng::Routine BezierParticleContainer::FlyToTarget(std::weak_ptr<particle_pools::Pool> pool,
                                                  eng::Handle<SimpleParticle> token, eng::Vec3 p0,
                                                  eng::Handle<eng::Node> end, eng::Vec3 crossDir, float walkTime,
                                                  float stopTime, std::function<void()> onStop,
                                                  std::function<void()> onHide) {
    const double start = eng::Time::realtimeSinceStartup();
    // If the target is already gone, the token stays at its start point, yet both callbacks still
    // come on time.
    eng::Vec3 p2 = end ? end->GetPosition() : p0;
    while (true) {
        float elapsed = static_cast<float>(eng::Time::realtimeSinceStartup() - start);
        if (elapsed > walkTime) break;
        // Once the target is destroyed, p2 keeps its last known position. The control point is
        // worked out anew each frame so that the bend follows the moving end.
        if (eng::Node* target = end.Get()) p2 = target->GetPosition();
        eng::Vec3 p1 = ControlPoint(p0, p2, crossDir);
        float u = CurveParameter(elapsed / walkTime);
        if (SimpleParticle* t = token.Get()) t->node().SetPosition(SimpleBezier::Beziers({p0, p1, p2}, u));
        co_yield nullptr;
    }
    if (onStop) onStop();
    co_yield eng::WaitForSeconds{stopTime};
    if (onHide) onHide();
    if (auto p = pool.lock(); p && token) p->RecycleObj(token.Get());
}

void BezierParticleContainer::Recycle() {
    // Before InitSet has finished there is no pool and so nothing to take back.
    if (scoreParticlePool) scoreParticlePool->RecycleOutlist();
}
