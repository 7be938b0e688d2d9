/*
 * Keeps one particle pool per template name and hands out copies from it. InitSet must come first,
 * as it creates the holder under which the pools are made.
 */
#include "play/GeneralParticleContainer.h"

#include "app/ZelmorDebug.h"
#include "engine/scene/Node.h"

void GeneralParticleContainer::InitSet(eng::Node* parentNode, bool uiTransform) {
    parent = parentNode;
    isUITransform = uiTransform;
    generalParticleContainerParent =
        particle_pools::MakeHolder("generalParticleContainerParent", parentNode, uiTransform);
    dic.clear();
}

void GeneralParticleContainer::InitSetParticle(SimpleParticle* templateParticle, int initNum) {
    if (!templateParticle || !templateParticle->GetNode()) return;
    // The node name is the key, so a second template with the same name gets copies of the first
    // one.
    const std::string& name = templateParticle->node().GetName();
    if (dic.contains(name)) {
        ZelmorDebug::Log("已存在同名粒子");
        return;
    }
    eng::Node* holder =
        particle_pools::MakeHolder(name + "Parent", generalParticleContainerParent.Get(), isUITransform);
    if (auto pool = particle_pools::MakePool(holder, templateParticle->GetNode(), initNum, false)) dic[name] = pool;
}

SimpleParticle* GeneralParticleContainer::AddParticle(SimpleParticle* templateParticle, eng::Node* particleParent) {
    if (!isRun || !templateParticle || !templateParticle->GetNode()) return nullptr;
    const std::string name = templateParticle->node().GetName();
    // An unknown template gets its pool on first use, with no copies made ahead. Creation can
    // fail, hence the second lookup.
    if (!dic.contains(name)) InitSetParticle(templateParticle, 0);
    auto it = dic.find(name);
    if (it == dic.end() || !it->second) return nullptr;
    SimpleParticle* copy = it->second->GetObj();
    if (!copy) return nullptr;
    copy->node().SetParent(particleParent, false);
    copy->node().SetLocalPosition({0, 0, 0});
    // A reused copy may still carry the scale of its last use, so the prototype's is set again.
    if (SimpleParticle* proto = it->second->GetPrototype()) copy->node().SetLocalScale(proto->node().GetLocalScale());
    particle_pools::ReturnWhenStopped(copy, it->second, true);
    return copy;
}

// A name without a pool is ignored, and the particle is left as it is.
void GeneralParticleContainer::RecycleParticle(const std::string& particleName, SimpleParticle* particle) {
    auto it = dic.find(particleName);
    if (it == dic.end() || !it->second) return;
    it->second->RecycleObj(particle);
}
