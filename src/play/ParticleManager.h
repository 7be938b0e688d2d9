#pragma once
#include <memory>

#include "app/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "play/BezierParticleContainer.h"
#include "play/CommonParticleWarehouse.h"
#include "play/GeneralParticleContainer.h"
#include "play/PlumoraParticleContainer.h"

// Owner of every effect pool of play: merge and combo bursts by level (UIPlumoraParticle), score tokens
// on curves (UIBezierParticle), shared named effects (commonParticleWarehouse) and two general
// containers, in world space and in UI space. Built once by InitData during start-up; callers reach the
// containers through these fields. UI effects live under the window manager's root canvas.
class ParticleManager : public SceneSingleton<ParticleManager> {
    ENG_COMPONENT(ParticleManager)
public:
    ParticleManager() = default;
    ParticleManager(const ParticleManager& other) : SceneSingleton(other) {}

    eng::Handle<eng::Node> parent_Normal;
    eng::Handle<eng::Node> parent_UI;
    std::unique_ptr<GeneralParticleContainer> GParticleContainer;
    std::unique_ptr<GeneralParticleContainer> GParticleContainer_UI;
    std::unique_ptr<PlumoraParticleContainer> UIPlumoraParticle;
    std::unique_ptr<BezierParticleContainer> UIBezierParticle;
    std::unique_ptr<CommonParticleWarehouse> commonParticleWarehouse;

    // Builds every container, one load after another, then follows the effect switches. A second call
    // while one runs or after it finished does nothing.
    eng::Task<void> InitData();
    bool IsReady() const { return ready_; }
    // Moves the UI effects under `root` (the window manager's canvas), keeping their local placement.
    void AdoptUIRoot(eng::Node* root);

    void OnDestroy() override;

protected:
    void OnInit() override {}

private:
    void OnEffectSwitchChanged();

    bool started_ = false;
    bool ready_ = false;
    eng::Subscription switches_;
};
