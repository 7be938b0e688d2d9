#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "play/ParticlePools.h"

// Shared named effects ("Art/eff/CommonParticle/" + name): fifteen pre-loaded at start-up with two copies
// each, any other loaded on first request. An effect returns to its pool when it stops. Owned by the
// ParticleManager.
class CommonParticleWarehouse {
public:
    static constexpr const char* kFolder = "Art/eff/CommonParticle";
    static constexpr int kCopies = 2;
    // The effects made at start-up, in load order.
    static const std::array<const char*, 15>& StartupKeys();

    CommonParticleWarehouse() = default;
    CommonParticleWarehouse(const CommonParticleWarehouse&) = delete;
    CommonParticleWarehouse& operator=(const CommonParticleWarehouse&) = delete;

    std::map<std::string, std::shared_ptr<particle_pools::Pool>, std::less<>> dic;
    eng::Handle<eng::Node> generalParticleContainerParent;
    eng::Handle<eng::Node> parent;

    eng::Task<void> InitSet(eng::Node* parent);
    eng::Task<void> LoadParticles(std::string folderPath);

    // An active copy of the named effect under the warehouse's holder; the caller places it. Null, after
    // the error "没有此粒子或者没有SimpleParticle脚本", for a name without a template.
    SimpleParticle* GetParticle(const std::string& name);
    // Back to the pool named by its key ("不存在此特效" when there is none; it then stays active).
    void Recycle(SimpleParticle* particle);

private:
    // Callbacks on effects reach the warehouse only while it lives.
    std::shared_ptr<CommonParticleWarehouse*> life_ = std::make_shared<CommonParticleWarehouse*>(this);
    std::shared_ptr<particle_pools::Pool> AddPool(const std::string& name, eng::Node* templateObj, int count);
};
