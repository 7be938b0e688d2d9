// The level window's side of the dark cloud.
#include "app/ZelmorDebug.h"
#include "config/cfg/TableClasses.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "level/Cloud_Level.h"
#include "level/DarkCloud.h"
#include "level/DarkCloudPowerBar.h"
#include "level/MapPropItemAction.h"
#include "level/MapPropItemBase.h"
#include "level/Panel_MainGame_Level.h"
#include "level/Plumora_Level.h"
#include "play/ParticleManager.h"
#include "player/GlobalDataManager.h"

namespace {

constexpr float kPowerWalkTime = 0.6f;  // seconds of the curve token's flight to the bar
constexpr float kPowerStopTime = 1;
constexpr float kDropSpeed = -5;  // world units per second, straight down

bool AttemptOver() {
    const GlobalDataManager& g = *GlobalDataManager::Instance();
    return g.islose || g.isWin;
}

}  // namespace

// Missing settings count as no dark cloud, so callers need no null check of their own.
bool Panel_MainGame_Level::IsDarkCloud() {
    const cfg::LB_GameSettingConfig* settings = DarkCloudPowerBar::lb_GameSettingConfig();
    return settings && settings->IsDarkCloud();
}

// The feature runs whole or not at all: if the setting is off or either node is missing, whatever
// part exists is hidden and nothing is subscribed. The handlers capture this bare, so they must
// not outlive the window. Calling it twice without emptying subscriptions_ would pay each merge
// twice.
void Panel_MainGame_Level::InitDarkCloud() {
    const cfg::LB_GameSettingConfig* settings = DarkCloudPowerBar::lb_GameSettingConfig();
    DarkCloud* dark = darkCloud.Get();
    DarkCloudPowerBar* bar = darkCloudPowerBar.Get();
    if (!settings || !settings->IsDarkCloud() || !dark || !bar) {
        if (dark) dark->node().SetActive(false);
        if (bar) bar->node().SetActive(false);
        return;
    }
    dark->InitSet(settings->DarkCloudSpeed(), settings->DarkCloudCacheTime());
    subscriptions_.push_back(dark->triggerCallback.Subscribe([this](eng::Vec3 at) { OnDarkDrop(at); }));
    subscriptions_.push_back(MapPropItemAction::OnMapPropItemDie.Subscribe(
        [this](MapPropItemBase* prop) { OnMapPropItemDie_TriggerDarkCloud(prop); }));
    subscriptions_.push_back(
        Plumora_Level::onCombeMerge.Subscribe([this](eng::Vec3 at, int, int) { PMonCombeMerge(at); }));
    bar->InitSet(settings->DarkCloudPowerLimit());
}

void Panel_MainGame_Level::StopDarkCloud() {
    if (!IsDarkCloud()) return;
    if (DarkCloud* dark = darkCloud.Get()) dark->Stop();
}

void Panel_MainGame_Level::OnMapPropItemDie_TriggerDarkCloud(MapPropItemBase* prop) {
    if (!prop || AttemptOver()) return;
    FlyPowerToBar(prop->node().GetPosition());
}

void Panel_MainGame_Level::PMonCombeMerge(eng::Vec3 position) {
    if (!IsDarkCloud() || AttemptOver()) return;
    FlyPowerToBar(position);
}

// Sends one token along a curve from the event to the bar and adds one power on arrival. The
// lambda holds a handle and the attempt number by value, as it can run after the window is gone or
// the level restarted: a token sent in attempt 3 that lands in attempt 4 adds nothing.
void Panel_MainGame_Level::FlyPowerToBar(eng::Vec3 from) {
    DarkCloudPowerBar* bar = darkCloudPowerBar.Get();
    if (!bar) return;
    eng::Handle<Panel_MainGame_Level> self(this);
    const int attempt = restartGameIndex_;
    // Power still in flight when the attempt ends or starts again goes nowhere.
    auto arrive = [self, attempt] {
        Panel_MainGame_Level* me = self.Get();
        if (!me || me->restartGameIndex_ != attempt || AttemptOver()) return;
        if (DarkCloudPowerBar* b = me->darkCloudPowerBar.Get()) b->AddPower(1);
    };
    ParticleManager* particles = ParticleManager::Instance();
    BezierParticleContainer* curve = particles ? particles->UIBezierParticle.get() : nullptr;
    eng::Handle<eng::Node> target(bar->GetNode());
    // Without the curve effect the power still counts, only unseen.
    if (!curve ||
        !curve->StartParticle_ComboBuff(from, target, {0, 0, 1}, kPowerWalkTime, kPowerStopTime, arrive, nullptr))
        arrive();
}

// Turns a drop signal from DarkCloud into a real piece in the box. The piece comes from the level
// cloud's pool, so its parent, scale, level, speed and position are all set here again, with the
// position last because changing the parent moves the piece.
void Panel_MainGame_Level::OnDarkDrop(eng::Vec3 position) {
    Cloud_Level* c = cloud.Get();
    const cfg::LB_GameSettingConfig* settings = DarkCloudPowerBar::lb_GameSettingConfig();
    if (!c || !settings) return;
    auto* pm = dynamic_cast<Plumora_Level*>(c->GetANewPM(nullptr));
    if (!pm) {
        ZelmorDebug::LogError("Panel_MainGame_Level: no piece for a dark-cloud drop");
        return;
    }
    // Pooled pieces may sit elsewhere (held in ice, shrunk by a pop): the drop falls in the box at full size.
    if (c->tans_PlumoraParent && pm->node().GetParent() != c->tans_PlumoraParent.Get())
        pm->node().SetParent(c->tans_PlumoraParent.Get(), false);
    pm->node().SetLocalScale(1);
    // The integer range leaves out its upper end, so the + 1 makes the configured maximum
    // reachable: 1 and 3 become Range(1, 4), which yields 1, 2 or 3.
    const int level = eng::Random::Range(settings->DarkCloudDropPMLevelMin(), settings->DarkCloudDropPMLevelMax() + 1);
    pm->SetPlumora(level, true);
    pm->EnablePlumora({0, kDropSpeed});
    pm->node().SetPosition(position);
}
