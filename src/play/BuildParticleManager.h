#pragma once
#include <memory>

#include "app/SceneSingleton.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"
#include "play/ParticlePools.h"

// Short effects of the building screen, pooled under this manager. So far only the tap effect that the
// merge game's dropper shows at every tap.
class BuildParticleManager : public SceneSingleton<BuildParticleManager> {
    ENG_COMPONENT(BuildParticleManager)
public:
    static constexpr const char* kClickGamePath = "Art/eff/BuildParticle/ClickGame";
    static constexpr int kClickGameShowMs = 700;

    BuildParticleManager() = default;
    // A clone makes its own pool.
    BuildParticleManager(const BuildParticleManager& other) : SceneSingleton(other) {}

    std::shared_ptr<particle_pools::Pool> clickGame_ParticlePool;

    // Loads the tap effect's template (a frame later) and makes its pool.
    eng::Task<void> InitEffect();
    // A tap effect under `parent` at local (pos.x, pos.y, 0), back in its pool 700 ms later. Callers do not
    // wait for it. Without the template it logs once and shows nothing.
    eng::Task<void> AddClickGameParticle(eng::Node* parent, eng::Vec2 pos);

protected:
    void OnInit() override {}

private:
    void MakeClickPool(eng::Node* templateObj);

    bool clickTemplateMissing_ = false;
};
