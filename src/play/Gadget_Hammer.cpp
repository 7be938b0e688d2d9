/*
 * Lets the player remove one piece. Run opens the pick overlay with a copy of the gadget data, and
 * the overlay's callback brings the pick to OnClickPM, which recycles the piece, reports it and
 * calls Stop.
 */
#include "play/Gadget_Hammer.h"

#include <any>

#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "play/Panel_GadgetPick.h"
#include "play/ParticleManager.h"
#include "play/PlayHooks.h"
#include "play/Plumora.h"
#include "play/PlumoraParticleContainer.h"
#include "ui/UIManager.h"

void Gadget_Hammer::SetData(const GadgetSetData& setData, int remainingUse) {
    GadgetBase::SetData(setData, remainingUse);
}

void Gadget_Hammer::Run() {
    GadgetBase::Run();
    UIManager* ui = UIManager::Instance();
    auto* window =
        ui ? ui->ShowWindow<Panel_Gadget_Hammer>(UIWindowContextData::Make("HammerData", std::any(data))) : nullptr;
    if (window)
        window->onClickPM_Panel_Gadget_Hammer = [self = eng::Handle<Gadget_Hammer>(this)](Plumora* pm) {
            if (self) self->OnClickPM(pm);
        };
}

void Gadget_Hammer::Stop() {
    GadgetBase::Stop();
    Panel_GadgetOverlay::HideIfOpen<Panel_Gadget_Hammer>();
}

void Gadget_Hammer::OnClickPM(Plumora* piece) {
    if (!isRun()) return;
    if (piece) {
        if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
            PlayHooks::PlaySound2D(sounds->UseHammer(), 1, false);
        // Read before Recycle, because the effect and the report need the place where the piece
        // stood, not wherever its node is afterwards.
        const eng::Vec3 pos = piece->node().GetPosition();
        if (ParticleManager* particles = ParticleManager::Instance())
            if (particles->UIPlumoraParticle)
                particles->UIPlumoraParticle->AddParticleByPosAndLevel(pos, piece->cur_level);
        piece->Recycle(false);
        Use(true, GadgetUseEnum::Used, GadgetData(), piece, pos);
    }
    // Reached with or without a pick; a null pick only skips the sound, the effect and the report.
    Stop();
}
