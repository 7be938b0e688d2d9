#include "play/BuildParticleManager.h"

#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"

void BuildParticleManager::MakeClickPool(eng::Node* templateObj) {
    clickGame_ParticlePool = particle_pools::MakePool(&node(), templateObj, 0, true);
    if (!clickGame_ParticlePool && !clickTemplateMissing_) {
        clickTemplateMissing_ = true;
        ZelmorDebug::LogError(eng::Format("BuildParticleManager: no effect template \"{0}\"", kClickGamePath));
    }
}

eng::Task<void> BuildParticleManager::InitEffect() {
    eng::Handle<BuildParticleManager> self(this);
    eng::Handle<eng::Node> proto = co_await particle_pools::LoadTemplateAsync(kClickGamePath);
    if (BuildParticleManager* m = self.Get()) m->MakeClickPool(proto.Get());
    proto = co_await particle_pools::LoadTemplateAsync(kBuildCompletePath);
    if (BuildParticleManager* m = self.Get()) m->BuildComplete_ParticlePool = particle_pools::MakePool(&m->node(), proto.Get(), 0, true);
    proto = co_await particle_pools::LoadTemplateAsync(kBuildSinglePartPath);
    if (BuildParticleManager* m = self.Get()) m->BuildSinglePart_ParticlePool = particle_pools::MakePool(&m->node(), proto.Get(), 0, true);
}

eng::Task<void> BuildParticleManager::AddBuildCompleteParticle(eng::Node* parentNode, eng::Vec3 pos) {
    eng::Handle<eng::Node> parent(parentNode);
    std::shared_ptr<particle_pools::Pool> pool = BuildComplete_ParticlePool;
    if (!pool || !parent) co_return;
    SimpleParticle* effect = pool->GetObj();
    if (!effect) co_return;
    eng::Handle<SimpleParticle> held(effect);
    effect->node().SetParent(parent.Get(), false);
    effect->node().SetPosition(pos);
    co_await eng::Delay(kBuildCompleteShowMs);
    if (SimpleParticle* e = held.Get()) pool->RecycleObj(e);
}

eng::Task<void> BuildParticleManager::AddBuildSinglePartParticle(eng::CancellationToken token, eng::Node* parentNode, eng::Vec3 pos,
                                                                 float spriteWidth) {
    eng::Handle<eng::Node> parent(parentNode);
    std::shared_ptr<particle_pools::Pool> pool = BuildSinglePart_ParticlePool;
    if (!pool || !parent) co_return;
    SimpleParticle* effect = pool->GetObj();
    if (!effect) co_return;
    eng::Handle<SimpleParticle> held(effect);
    effect->node().SetLocalScale(spriteWidth / kSinglePartWidth);
    effect->node().SetParent(parent.Get(), true);
    effect->node().SetPosition(pos);
    // A cancelled wait leaves the sparkle out for Clear to take back.
    co_await eng::Delay(kBuildSinglePartShowMs, eng::DelayType::GameTime, token);
    if (SimpleParticle* e = held.Get()) pool->RecycleObj(e);
}

void BuildParticleManager::Clear() {
    if (BuildSinglePart_ParticlePool) BuildSinglePart_ParticlePool->RecycleOutlist();
}

eng::Task<void> BuildParticleManager::AddClickGameParticle(eng::Node* parentNode, eng::Vec2 pos) {
    eng::Handle<eng::Node> parent(parentNode);
    // The building screen's set-up makes the pool; a tap that comes first loads the template at once.
    if (!clickGame_ParticlePool && !clickTemplateMissing_) MakeClickPool(particle_pools::LoadTemplate(kClickGamePath));
    std::shared_ptr<particle_pools::Pool> pool = clickGame_ParticlePool;
    if (!pool || !parent) co_return;
    SimpleParticle* effect = pool->GetObj();
    if (!effect) co_return;
    eng::Handle<SimpleParticle> held(effect);
    effect->node().SetParent(parent.Get(), false);
    effect->node().SetLocalPosition({pos.x, pos.y, 0});
    co_await eng::Delay(kClickGameShowMs);
    if (SimpleParticle* e = held.Get()) pool->RecycleObj(e);
}
