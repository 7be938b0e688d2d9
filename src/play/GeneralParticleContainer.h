#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "play/ParticlePools.h"

// Pools of effect templates handed in by their users (the duel's time bar), keyed by template name, in
// world space or in UI space. Owned by the ParticleManager.
class GeneralParticleContainer {
public:
    bool isRun = true;
    eng::Handle<eng::Node> parent;
    bool isUITransform = false;
    eng::Handle<eng::Node> generalParticleContainerParent;
    std::map<std::string, std::shared_ptr<particle_pools::Pool>, std::less<>> dic;

    void InitSet(eng::Node* parent, bool isUITransform);
    // A pool of `initNum` ready copies; a second one of the same name is refused ("已存在同名粒子").
    void InitSetParticle(SimpleParticle* templateParticle, int initNum);
    // A copy under `particleParent` at local position 0 with the prototype's scale, returning to its
    // pool when it stops; null while off or without a template.
    SimpleParticle* AddParticle(SimpleParticle* templateParticle, eng::Node* particleParent);
    void RecycleParticle(const std::string& particleName, SimpleParticle* particle);
};
