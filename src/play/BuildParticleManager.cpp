/*
 * Each effect here takes the same path: an Add method builds a function that places a node, and
 * ShowFor takes an effect from a pool, places it, waits and recycles it. InitEffect fills the
 * three pools one after another, and until a pool exists its effect is skipped, except that a tap
 * loads its own template on demand. The waits can outlive the manager, the parent or the effect,
 * so handles are held across them and read again afterwards.
 */
#include "play/BuildParticleManager.h"

#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"

// Reached from InitEffect and from an early tap. If the tap came first, InitEffect replaces its
// pool, and effects still out go back to the old one, which ShowFor's shared pointer keeps alive.
// The missing flag stops later taps from repeating the load and the log line.
void BuildParticleManager::MakeClickPool(eng::Node* templateObj) {
    clickGame_ParticlePool = particle_pools::MakePool(&node(), templateObj, 0, true);
    if (!clickGame_ParticlePool && !clickTemplateMissing_) {
        clickTemplateMissing_ = true;
        ZelmorDebug::LogError(eng::Format("BuildParticleManager: no effect template \"{0}\"", kClickGamePath));
    }
}

eng::Task<void> BuildParticleManager::InitEffect() {
    // The manager may be destroyed during a load, so each step asks the handle again before it
    // touches a member.
    eng::Handle<BuildParticleManager> self(this);
    eng::Handle<eng::Node> proto = co_await particle_pools::LoadTemplateAsync(kClickGamePath);
    if (BuildParticleManager* m = self.Get()) m->MakeClickPool(proto.Get());
    proto = co_await particle_pools::LoadTemplateAsync(kBuildCompletePath);
    if (BuildParticleManager* m = self.Get())
        m->BuildComplete_ParticlePool = particle_pools::MakePool(&m->node(), proto.Get(), 0, true);
    proto = co_await particle_pools::LoadTemplateAsync(kBuildSinglePartPath);
    if (BuildParticleManager* m = self.Get())
        m->BuildSinglePart_ParticlePool = particle_pools::MakePool(&m->node(), proto.Get(), 0, true);
}

eng::Task<void> BuildParticleManager::ShowFor(std::shared_ptr<particle_pools::Pool> pool, eng::Handle<eng::Node> parent,
                                              eng::InlineFunction<void(eng::Node&)> place, int ms,
                                              eng::CancellationToken token) {
    // Nothing has left the pool yet, so stopping here leaves nothing to give back. The coroutine
    // does not suspend between this check and the call of place.
    if (!pool || !parent) co_return;
    SimpleParticle* effect = pool->GetObj();
    if (!effect) co_return;
    // The effect hangs under a foreign parent during the wait and may be destroyed with it; the
    // handle then yields null and nothing is recycled.
    eng::Handle<SimpleParticle> held(effect);
    place(effect->node());
    co_await eng::Delay(ms, eng::DelayType::GameTime, token);
    if (SimpleParticle* e = held.Get()) pool->RecycleObj(e);
}

eng::Task<void> BuildParticleManager::AddBuildCompleteParticle(eng::Node* parentNode, eng::Vec3 pos) {
    eng::Handle<eng::Node> parent(parentNode);
    auto place = [parent, pos](eng::Node& n) {
        n.SetParent(parent.Get(), false);
        n.SetPosition(pos);
    };
    co_await ShowFor(BuildComplete_ParticlePool, parent, place, kBuildCompleteShowMs, {});
}

eng::Task<void> BuildParticleManager::AddBuildSinglePartParticle(eng::CancellationToken token, eng::Node* parentNode,
                                                                 eng::Vec3 pos, float spriteWidth) {
    eng::Handle<eng::Node> parent(parentNode);
    // A cancelled wait leaves the sparkle out for Clear to take back.
    auto place = [parent, pos, spriteWidth](eng::Node& n) {
        // A sprite 225 wide gives 225 / 450 = 0.5. The scale is set before the parent changes.
        n.SetLocalScale(spriteWidth / kSinglePartWidth);
        n.SetParent(parent.Get(), true);
        n.SetPosition(pos);
    };
    co_await ShowFor(BuildSinglePart_ParticlePool, parent, place, kBuildSinglePartShowMs, token);
}

void BuildParticleManager::Clear() {
    // The other two effects wait with an empty token, so their own timers bring them back.
    if (BuildSinglePart_ParticlePool) BuildSinglePart_ParticlePool->RecycleOutlist();
}

eng::Task<void> BuildParticleManager::AddClickGameParticle(eng::Node* parentNode, eng::Vec2 pos) {
    eng::Handle<eng::Node> parent(parentNode);
    // The building screen's set-up makes the pool; a tap that comes first loads the template at once.
    if (!clickGame_ParticlePool && !clickTemplateMissing_) MakeClickPool(particle_pools::LoadTemplate(kClickGamePath));
    auto place = [parent, pos](eng::Node& n) {
        n.SetParent(parent.Get(), false);
        n.SetLocalPosition({pos.x, pos.y, 0});
    };
    co_await ShowFor(clickGame_ParticlePool, parent, place, kClickGameShowMs, {});
}
