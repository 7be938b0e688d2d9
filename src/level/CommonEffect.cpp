/*
 * Takes a named effect from the shared particle store and places it, giving null at the first
 * thing that is missing.
 */
#include "level/CommonEffect.h"

#include "engine/scene/Node.h"
#include "play/CommonParticleWarehouse.h"
#include "play/ParticleManager.h"
#include "play/SimpleParticle.h"

SimpleParticle* PlaceCommonEffect(const std::string& name, eng::Vec3 position, eng::Node* layer) {
    if (name.empty()) return nullptr;
    ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
    CommonParticleWarehouse* warehouse = effects ? effects->commonParticleWarehouse.get() : nullptr;
    SimpleParticle* effect = warehouse ? warehouse->GetParticle(name) : nullptr;
    if (!effect) return nullptr;
    // Reparenting keeps the local transform, which can shift the effect, so position and scale are
    // set afterwards.
    if (layer) effect->node().SetParent(layer, false);
    effect->node().SetPosition(position);
    effect->node().SetLocalScale(1);
    return effect;
}
