#pragma once
#include <memory>

#include "app/SceneSingleton.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "play/ParticlePools.h"

// Short effects of the building screen, pooled under this manager: the tap effect that the merge game's
// dropper shows at every tap, the burst of a newly unlocked building and the sparkle of one part.
class BuildParticleManager : public SceneSingleton<BuildParticleManager> {
    ENG_COMPONENT(BuildParticleManager)
public:
    static constexpr const char* kClickGamePath = "Art/eff/BuildParticle/ClickGame";
    static constexpr int kClickGameShowMs = 700;
    static constexpr const char* kBuildCompletePath = "Art/eff/BuildParticle/BuildComplete";
    static constexpr int kBuildCompleteShowMs = 1000;
    static constexpr const char* kBuildSinglePartPath = "Art/eff/BuildParticle/BuildSinglePart";
    static constexpr int kBuildSinglePartShowMs = 900;
    // A single-part sparkle is this wide at scale 1.
    static constexpr float kSinglePartWidth = 450;

    BuildParticleManager() = default;
    // A clone makes its own pool.
    BuildParticleManager(const BuildParticleManager& other) : SceneSingleton(other) {}

    std::shared_ptr<particle_pools::Pool> clickGame_ParticlePool;
    std::shared_ptr<particle_pools::Pool> BuildComplete_ParticlePool;
    std::shared_ptr<particle_pools::Pool> BuildSinglePart_ParticlePool;

    // Loads the three templates one after another (each a frame later) and makes their pools.
    eng::Task<void> InitEffect();
    // A tap effect under `parent` at local (pos.x, pos.y, 0), back in its pool 700 ms later. Callers do not
    // wait for it. Without the template it logs once and shows nothing.
    eng::Task<void> AddClickGameParticle(eng::Node* parent, eng::Vec2 pos);
    // A building burst under `parent` at the world position, back 1000 ms later.
    eng::Task<void> AddBuildCompleteParticle(eng::Node* parent, eng::Vec3 pos);
    // A part's sparkle sized to the sprite (spriteWidth / 450), back 900 ms later; a cancelled one stays out
    // until Clear.
    eng::Task<void> AddBuildSinglePartParticle(eng::CancellationToken token, eng::Node* parent, eng::Vec3 pos,
                                               float spriteWidth);
    // Every single-part sparkle still out goes back to its pool.
    void Clear();

protected:
    void OnInit() override {}

private:
    void MakeClickPool(eng::Node* templateObj);
    // One effect out of its pool, placed, and back `ms` later (a cancelled wait keeps it out).
    static eng::Task<void> ShowFor(std::shared_ptr<particle_pools::Pool> pool, eng::Handle<eng::Node> parent,
                                   eng::InlineFunction<void(eng::Node&)> place, int ms, eng::CancellationToken token);

    bool clickTemplateMissing_ = false;
};
