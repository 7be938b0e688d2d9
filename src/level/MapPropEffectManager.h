#pragma once
#include <functional>
#include <memory>

#include "app/SceneSingleton.h"
#include "engine/core/Math.h"
#include "engine/task/Routine.h"

template <class T>
class GObjPool_WithPopList;
class SimpleParticle;

// Owns the pooled effect that plays while a magnifying glass changes a piece's level. Process-wide; main
// thread only.
class MapPropEffectManager : public SceneSingleton<MapPropEffectManager> {
    ENG_COMPONENT(MapPropEffectManager)
public:
    static constexpr const char* kGlassEffectPath = "Art/eff/EffectGlass";
    static constexpr float kGlassEffectSeconds = 1.35f;  // game time

    MapPropEffectManager();
    MapPropEffectManager(const MapPropEffectManager& other);
    ~MapPropEffectManager() override;

    std::unique_ptr<GObjPool_WithPopList<SimpleParticle>> magnifyingGlassEffectPool;

    // Shows the effect under `parent` at world `pos` and `scale` for kGlassEffectSeconds, returns it to the
    // pool, then runs `call`. Returns at once.
    void AddMagnifyingGlassEfect(eng::Node* parent, eng::Vec3 pos, float scale, std::function<void()> call);
    // Effects shown and not yet returned (a glass change is still on its way).
    int ShownGlassEffects() const { return shown_; }
    // Every shown effect back to the pool (a lost level); their waits still end and call.
    void RecycleGlassEffects();

protected:
    void OnInit() override;

private:
    eng::Routine ShowGlass(eng::Handle<SimpleParticle> effect, std::function<void()> call);
    int shown_ = 0;
};
