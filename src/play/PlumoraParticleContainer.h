#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"
#include "play/ParticlePools.h"

// The merge bursts per piece level and the combo bursts 1..3, pooled under one holder. Effects are placed
// only while isRun is set (the merge-effect switch). Owned by the ParticleManager.
class PlumoraParticleContainer {
public:
    static constexpr int kCopies = 2;
    // Bursts of one level overlap when merges chain: these more are built ahead, outside the scene.
    static constexpr int kCopiesAhead = 8;
    static constexpr int kComboCount = 3;

    // "Art/eff/Particle_0" + L below 10, "Art/eff/Particle_" + L from 10.
    static std::string MergeBurstPath(int level);
    static std::string ComboBurstPath(int combo);

    bool isRun = true;
    eng::Handle<eng::Node> parent;
    std::map<int, std::shared_ptr<particle_pools::Pool>> dic;
    std::map<int, std::shared_ptr<particle_pools::Pool>> dicCombo;
    eng::Handle<eng::Node> plumoraParticleContainerParent;

    // Loads the bursts of every level of the level relation table, then the combo bursts, one after
    // another; a level without a template is skipped silently. The container must outlive the task.
    eng::Task<void> InitSet(eng::Node* parent);

    // The burst of `level` at world position `pos`; null (and nothing shown) while off or without one.
    SimpleParticle* AddParticleByPosAndLevel(eng::Vec3 pos, int level);
    SimpleParticle* AddComboEff(eng::Vec3 pos, int combo);
    // Every handed-out merge burst, then every combo burst, back to its pool.
    void Recycle();

private:
    static void MakeAhead(const std::shared_ptr<particle_pools::Pool>& pool);
    static SimpleParticle* Take(std::map<int, std::shared_ptr<particle_pools::Pool>>& pools, int key, eng::Vec3 pos);
};
