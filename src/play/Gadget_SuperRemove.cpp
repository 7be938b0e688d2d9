/*
 * Removes all pieces that share the picked piece's level, as a timed show. OnClickPM fixes the
 * targets and the picked position at once, then starts the coroutine PlayShow, which runs stick,
 * ball and lines, stops the gadget and reports the use. Pieces can vanish while the show waits, so
 * each target is a handle plus a generation and is checked again before it is used. The lines come
 * from a pool that SetData builds once, and each goes back to it through its done callback.
 */
#include "play/Gadget_SuperRemove.h"

#include <algorithm>
#include <any>

#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/Node.h"
#include "play/GadgetSR_Ball.h"
#include "play/GadgetSR_LIne.h"
#include "play/GadgetSR_MagicStick.h"
#include "play/IPlumoraCreater.h"
#include "play/Panel_GadgetPick.h"
#include "play/ParticleManager.h"
#include "play/PlayHooks.h"
#include "play/Plumora.h"
#include "play/PlumoraParticleContainer.h"
#include "ui/UIManager.h"

namespace {

// A handle alone is not enough, because a pooled piece stays a valid object after it is recycled.
// A changed generation marks it as no longer the piece that was picked.
bool Live(const eng::Handle<Plumora>& h, std::uint32_t generation) {
    return h && h->Generation() == generation && h->GetNode()->ActiveInHierarchy();
}

}  // namespace

void Gadget_SuperRemove::OnInit() {
    eng::Node* n = GetNode();
    parent_GadgetSR_LIne = eng::Handle<eng::Node>(n->DeepFind("parent_GadgetSR_LIne"));
    if (parent_GadgetSR_LIne)
        if (eng::Node* t = parent_GadgetSR_LIne->FindChild("GadgetSR_LIne"))
            template_GadgetSR_LIne = eng::Handle<GadgetSR_LIne>(t->GetComponent<GadgetSR_LIne>());
    gadgetSR_Ball = eng::Handle<GadgetSR_Ball>(n->GetComponentInChildren<GadgetSR_Ball>(true));
    gadgetSR_MagicStick = eng::Handle<GadgetSR_MagicStick>(n->GetComponentInChildren<GadgetSR_MagicStick>(true));
}

void Gadget_SuperRemove::SetData(const GadgetSetData& setData, int remainingUse) {
    GadgetBase::SetData(setData, remainingUse);
    lb_GadgetSettingConfig = TabrelConfigController::Instance()->GetLB_GadgetSettingConfig();
    // One pool for the object's life: a host setting the gadget up again reuses its lines.
    if (!pool_GadgetSR_LIne && parent_GadgetSR_LIne && template_GadgetSR_LIne)
        pool_GadgetSR_LIne = std::make_unique<GObjPool_WithPopList<GadgetSR_LIne>>(
            parent_GadgetSR_LIne.Get(), template_GadgetSR_LIne.Get(), true, kReadyLines);
    tempPMs.clear();
    if (gadgetSR_Ball) gadgetSR_Ball->Hide();
    if (gadgetSR_MagicStick) gadgetSR_MagicStick->Hide();
}

// Without the settings table this is 0, so the lines get no travel time and the final wait in
// PlayShow is 0 too.
float Gadget_SuperRemove::SRLineTime() const {
    return lb_GadgetSettingConfig ? lb_GadgetSettingConfig->SRLineTime() : 0;
}

void Gadget_SuperRemove::Run() {
    // A repeated Run must not open the overlay again or replace its callback.
    if (isRun()) return;
    UIManager* ui = UIManager::Instance();
    auto* window =
        ui ? ui->ShowWindow<Panel_Gadget_SuperRemove>(UIWindowContextData::Make("SuperRemoveData", std::any(data)))
           : nullptr;
    if (window)
        window->onClick_Panel_Gadget_SuperRemove = [self = eng::Handle<Gadget_SuperRemove>(this)](Plumora* pm) {
            if (self) self->OnClickPM(pm);
        };
    GadgetBase::Run();
}

void Gadget_SuperRemove::Stop() {
    GadgetBase::Stop();
    if (gadgetSR_Ball) gadgetSR_Ball->Hide();
    if (gadgetSR_MagicStick) gadgetSR_MagicStick->Hide();
    Panel_GadgetOverlay::HideIfOpen<Panel_Gadget_SuperRemove>();
}

void Gadget_SuperRemove::OnClickPM(Plumora* piece) {
    if (!isRun()) return;
    // Closing the overlay without a pick ends the use with no report.
    if (!piece) {
        Stop();
        return;
    }
    if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
        PlayHooks::PlaySound2D(sounds->UseSuperRemove(), 1, false);
    tempPMs.clear();
    std::vector<Target> targets;
    if (IPlumoraCreater* creater = data.Creater())
        for (Plumora* pm : creater->GetAllPMs_InContainer())
            if (pm && pm->cur_level == piece->cur_level) {
                tempPMs.emplace_back(pm);
                targets.push_back({eng::Handle<Plumora>(pm), pm->Generation()});
            }
    // Both positions are taken now, since the piece may be gone when they are needed: the world
    // one places the effects, the local one goes into the final report.
    const eng::Vec3 world = piece->node().GetPosition();
    eng::Node* box = data.pmParent ? data.pmParent->GetNode() : nullptr;
    const eng::Vec3 local = box ? box->InverseTransformPoint(world) : piece->node().GetLocalPosition();
    show_ = PlayShow(eng::Handle<Gadget_SuperRemove>(this), {eng::Handle<Plumora>(piece), piece->Generation()}, world,
                     local, std::move(targets));
}

// The parameters are taken by value because the coroutine outlives the call that started it. The
// gadget can be destroyed during a wait, so self is checked again before it is next used.
eng::Task<void> Gadget_SuperRemove::PlayShow(eng::Handle<Gadget_SuperRemove> self, Target picked, eng::Vec3 pickedWorld,
                                             eng::Vec3 pickedLocal, std::vector<Target> targets) {
    if (!self) co_return;
    if (GadgetSR_MagicStick* stick = self->gadgetSR_MagicStick.Get()) co_await stick->Play(pickedWorld);
    if (!self) co_return;
    if (GadgetSR_Ball* ball = self->gadgetSR_Ball.Get()) ball->Play(pickedWorld);
    // Drops pieces that vanished during the stick's swing. The sort below reads every target's
    // node without a check and relies on this; no wait lies between the two.
    std::erase_if(targets, [](const Target& t) { return !Live(t.piece, t.generation); });
    std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
        return a.piece->node().GetPosition().y < b.piece->node().GetPosition().y;
    });
    const float lineTime = self->SRLineTime();
    for (const Target& target : targets) {
        if (!self) co_return;
        GadgetSR_LIne* line = self->pool_GadgetSR_LIne ? self->pool_GadgetSR_LIne->GetObj() : nullptr;
        // The target is captured by copy, as the line may call this after the loop has moved on.
        auto hit = [target] {
            // The piece may have merged away or gone back to its pool since the pick.
            if (Live(target.piece, target.generation)) target.piece->PlaySR_BeHitAni(nullptr);
        };
        if (line) {
            line->GetNode()->SetPosition(pickedWorld);
            eng::Handle<Gadget_SuperRemove> owner = self;
            line->SetData(target.piece ? target.piece->GetNode() : nullptr, lineTime, hit,
                          [owner](GadgetSR_LIne* done) {
                              if (owner && owner->pool_GadgetSR_LIne) owner->pool_GadgetSR_LIne->RecycleObj(done);
                          });
            line->Play();
        } else {
            // With no line to shoot, the hit starts at once and the 100 ms pacing stays the same.
            hit();
        }
        co_await eng::Delay(kLineGapMs);
    }
    // Gives the last line time to arrive. With 3 targets and a line time of 0.5 s, lines start at
    // 0, 100 and 200 ms, and this wait ends at about 800 ms.
    co_await eng::Delay(static_cast<int>(lineTime * 1000));
    if (!self) co_return;
    if (GadgetSR_Ball* ball = self->gadgetSR_Ball.Get()) {
        if (ParticleManager* particles = ParticleManager::Instance())
            if (particles->UIPlumoraParticle)
                particles->UIPlumoraParticle->AddParticleByPosAndLevel(ball->GetNode()->GetPosition(), 1);
        ball->Stop();
    }
    self->Stop();
    // The picked piece may be gone by now (its own hit removes it); a stale one is not reported.
    Plumora* piece = picked.piece && picked.piece->Generation() == picked.generation ? picked.piece.Get() : nullptr;
    self->Use(true, GadgetUseEnum::Used, self->GadgetData(), piece, pickedLocal);
}
