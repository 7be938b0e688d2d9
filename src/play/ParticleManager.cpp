/*
 * Builds the effect containers of play one after another and keeps their nodes tied to the
 * manager's lifetime. InitData makes a world-space parent and a UI parent, fills the containers
 * across several awaits, and only then subscribes to the effect switches and reports ready. The UI
 * parent normally hangs outside the manager's own node, so it can be moved to another root later
 * and has to be destroyed separately.
 */
#include "play/ParticleManager.h"

#include "app/ZelmorDebug.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Node.h"
#include "play/EffectSwitches.h"
#include "play/PlayHooks.h"

void ParticleManager::AdoptUIRoot(eng::Node* root) {
    eng::Node* ui = parent_UI.Get();
    if (!ui || !root || ui->GetParent() == root) return;
    ui->SetParent(root, false);
}

eng::Task<void> ParticleManager::InitData() {
    if (started_) co_return;
    started_ = true;
    // Each await below may resume after the manager is gone, so this handle is tested before any
    // member is touched again.
    eng::Handle<ParticleManager> self(this);
    node().SetPosition({0, 0, 0});
    parent_Normal = eng::Node::Create("ParticleManager_parent_Normal", GetNode());
    eng::Node* uiRoot = PlayHooks::UIRootCanvas();
    if (!uiRoot) {
        ZelmorDebug::LogWarning("ParticleManager: no root canvas, UI effects stay under the manager");
        uiRoot = GetNode();
    }
    eng::Node* ui = eng::Node::Create("ParticleManager_parent_UI", uiRoot);
    ui->AddComponent<eng::RectTransform>();
    ui->SetLocalScale(1);
    ui->SetLocalPosition({0, 0, 0});
    parent_UI = ui;

    GParticleContainer = std::make_unique<GeneralParticleContainer>();
    GParticleContainer->InitSet(parent_Normal.Get(), false);
    GParticleContainer_UI = std::make_unique<GeneralParticleContainer>();
    GParticleContainer_UI->InitSet(ui, true);

    UIPlumoraParticle = std::make_unique<PlumoraParticleContainer>();
    co_await UIPlumoraParticle->InitSet(ui);
    if (!self) co_return;
    UIBezierParticle = std::make_unique<BezierParticleContainer>();
    co_await UIBezierParticle->InitSet(self->parent_UI.Get());
    if (!self) co_return;
    commonParticleWarehouse = std::make_unique<CommonParticleWarehouse>();
    co_await commonParticleWarehouse->InitSet(self->parent_UI.Get());
    if (!self) co_return;
    switches_ = EffectSwitches::onValueChange.Subscribe([self] {
        if (ParticleManager* m = self.Get()) m->OnEffectSwitchChanged();
    });
    ready_ = true;
}

void ParticleManager::OnEffectSwitchChanged() {
    if (UIPlumoraParticle) UIPlumoraParticle->isRun = EffectSwitches::mergeEffects;
    if (UIBezierParticle) UIBezierParticle->isRun = EffectSwitches::curveEffects;
}

void ParticleManager::OnDestroy() {
    // Released before the teardown goes on, so that a later switch change no longer reaches this
    // manager.
    switches_.Release();
    // UI effects sit under the root canvas, outside the manager: they go with it.
    if (eng::Node* ui = parent_UI.Get()) eng::Node::Destroy(ui);
    SceneSingleton::OnDestroy();
}
