/*
 * Loads burst effects into pools keyed by level or combo number and hands out copies placed at a
 * world position. InitSet adds each pool to its map as soon as its template has loaded, so a
 * request made earlier than that gets null from Take. Taken copies return to their pool when their
 * particle system stops, or all together through Recycle.
 */
#include "play/PlumoraParticleContainer.h"

#include "config/TabrelConfigController.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"

std::string PlumoraParticleContainer::MergeBurstPath(int level) {
    return level < 10 ? eng::Format("Art/eff/Particle_0{0}", level) : eng::Format("Art/eff/Particle_{0}", level);
}

std::string PlumoraParticleContainer::ComboBurstPath(int combo) { return eng::Format("Art/eff/EFF_merge{0}", combo); }

eng::Task<void> PlumoraParticleContainer::InitSet(eng::Node* parentNode) {
    parent = parentNode;
    // Held as a handle because the scene may destroy the holder while a load is pending; it is
    // tested again after every co_await.
    eng::Handle<eng::Node> holder(particle_pools::MakeHolder("PlumoraParticleContainerParent", parentNode, true));
    plumoraParticleContainerParent = holder;
    dic.clear();
    dicCombo.clear();
    // The levels are copied out before the first suspension, so no iterator into the table is kept
    // while loads are pending.
    std::vector<int> levels;
    if (const auto* relation = TabrelConfigController::Instance()->GetTabrelPlumora_Skin_Level_RelationshipConfig())
        for (const auto& row : relation->DataList()) levels.push_back(row.Level);
    for (int level : levels) {
        eng::Handle<eng::Node> proto = co_await particle_pools::LoadTemplateAsync(MergeBurstPath(level));
        // Once the holder is gone, the remaining loads still run but create no pools.
        if (!proto || !holder) continue;
        if (auto pool = particle_pools::MakePool(holder.Get(), proto.Get(), kCopies, true)) {
            MakeAhead(pool);
            dic[level] = pool;
        }
    }
    for (int combo = 1; combo <= kComboCount; ++combo) {
        eng::Handle<eng::Node> proto = co_await particle_pools::LoadTemplateAsync(ComboBurstPath(combo));
        if (!proto || !holder) continue;
        if (auto pool = particle_pools::MakePool(holder.Get(), proto.Get(), kCopies, true)) {
            MakeAhead(pool);
            dicCombo[combo] = pool;
        }
    }
}

void PlumoraParticleContainer::MakeAhead(const std::shared_ptr<particle_pools::Pool>& pool) {
    pool->MakeAhead(kCopiesAhead);
    // Each copy's way back is what Take would give it, made now rather than in the frame it is first taken.
    pool->ForEachAhead([&](SimpleParticle* copy) { particle_pools::ReturnWhenStopped(copy, pool, false); });
}

SimpleParticle* PlumoraParticleContainer::Take(std::map<int, std::shared_ptr<particle_pools::Pool>>& pools, int key,
                                               eng::Vec3 pos) {
    auto it = pools.find(key);
    if (it == pools.end() || !it->second) return nullptr;
    SimpleParticle* copy = it->second->GetObj();
    if (!copy) return nullptr;
    // Set on every take, so a copy that MakeAhead did not prepare also finds its way back.
    particle_pools::ReturnWhenStopped(copy, it->second, false);
    copy->node().SetPosition(pos);
    return copy;
}

SimpleParticle* PlumoraParticleContainer::AddParticleByPosAndLevel(eng::Vec3 pos, int level) {
    // Switching isRun off stops new bursts only; those already showing play to their end.
    if (!isRun) return nullptr;
    return Take(dic, level, pos);
}

SimpleParticle* PlumoraParticleContainer::AddComboEff(eng::Vec3 pos, int combo) {
    if (!isRun) return nullptr;
    return Take(dicCombo, combo, pos);
}

// The pools stay in their maps, so effects can be taken again right afterwards.
void PlumoraParticleContainer::Recycle() {
    for (auto& [level, pool] : dic)
        if (pool) pool->RecycleOutlist();
    for (auto& [combo, pool] : dicCombo)
        if (pool) pool->RecycleOutlist();
}
