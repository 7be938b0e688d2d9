/*
 * Lends pooled effects for a fixed time and tells the caller when that time is over. OnInit builds
 * the pool from a template; AddMagnifyingGlassEfect places an effect and starts ShowGlass, which
 * waits, returns the effect and runs the callback. Without the template the pool stays null, yet
 * the wait and the callback still happen, so game steps chained to the callback go on.
 */
#include "level/MapPropEffectManager.h"

#include "app/GObjPool_WithPopList.h"
#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateAsset.h"
#include "play/SimpleParticle.h"

MapPropEffectManager::MapPropEffectManager() = default;

MapPropEffectManager::MapPropEffectManager(const MapPropEffectManager& other) : SceneSingleton(other) {}

MapPropEffectManager::~MapPropEffectManager() = default;

void MapPropEffectManager::OnInit() {
    DontDes = true;
    ResourceManager* resources = ResourceManager::Instance();
    auto asset = resources ? resources->Load<eng::TemplateAsset>(kGlassEffectPath) : nullptr;
    eng::Node* source = asset ? asset->Prototype() : nullptr;
    if (!source) {
        ZelmorDebug::LogError(eng::Format("effect template is missing: {0}", kGlassEffectPath));
        return;
    }
    SimpleParticle* effect = source->GetComponent<SimpleParticle>();
    if (!effect) effect = source->AddComponent<SimpleParticle>();
    magnifyingGlassEffectPool = std::make_unique<GObjPool_WithPopList<SimpleParticle>>(GetNode(), effect, 1);
}

void MapPropEffectManager::AddMagnifyingGlassEfect(eng::Node* parent, eng::Vec3 pos, float scale,
                                                   std::function<void()> call) {
    SimpleParticle* effect = magnifyingGlassEffectPool ? magnifyingGlassEffectPool->GetObj() : nullptr;
    if (effect) {
        effect->node().SetParent(parent, false);
        // Set after the reparenting, which does not keep the world placement and would shift a
        // position set earlier.
        effect->node().SetPosition(pos);
        effect->node().SetLocalScale(scale);
    }
    // Counted even when no effect was available, since ShowGlass lowers it in either case.
    ++shown_;
    StartRoutine(ShowGlass(eng::Handle<SimpleParticle>(effect), std::move(call)));
}

eng::Routine MapPropEffectManager::ShowGlass(eng::Handle<SimpleParticle> effect, std::function<void()> call) {
    co_yield eng::WaitForSeconds{kGlassEffectSeconds};
    // Lowered before the callback, which therefore no longer finds its own effect in
    // ShownGlassEffects.
    --shown_;
    if (SimpleParticle* e = effect.Get(); e && magnifyingGlassEffectPool) magnifyingGlassEffectPool->RecycleObj(e);
    if (call) call();
}

void MapPropEffectManager::RecycleGlassEffects() {
    // The count is left alone: each pending ShowGlass still lowers it when its wait ends.
    if (magnifyingGlassEffectPool) magnifyingGlassEffectPool->RecycleOutlist();
}
