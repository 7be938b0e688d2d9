/*
 * Runs a gadget whose single item is loaded into the dropper, dropped into the box and live there
 * until it hits a piece. Run loads the item and opens an overlay, whose pointer input is passed on
 * to the cloud controller. The drop arrives in OnCustomPMDrop, which reports Used and Start;
 * Update then reports the live item each frame, and the hit reports End and stops the gadget. The
 * gadget stays marked as running from Run to the hit, across the closing of the overlay.
 * Cancelling through the overlay or a new game ends it early.
 */
#include "play/Gadget_AllPurposePM.h"

#include <any>

#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "play/ICloudController.h"
#include "play/IPlumoraCreater.h"
#include "play/Panel_Gadget_AllPurposePM.h"
#include "play/PlayHooks.h"
#include "play/Plumora.h"
#include "ui/UIManager.h"

namespace {

const cfg::LB_GeneralSoundConfig* Sounds() { return TabrelConfigController::Instance()->GetSoundConfig(); }

}  // namespace

void Gadget_AllPurposePM::RemapReferences(const eng::CloneMap& map) {
    GadgetBase::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Gadget_AllPurposePM::SetData(const GadgetSetData& setData, int remainingUse) {
    GadgetBase::SetData(setData, remainingUse);
    // The overlay's opening also takes in the dropper above the box.
    if (eng::Node* window = data.safearea ? data.safearea->GetNode() : GetNode()) {
        // The rectangle's y is in world units while kMaskRaise is in the window's local ones.
        // Subtracting the two transformed points drops the window's position and leaves the scaled
        // offset: at a scale of 0.01, a raise of 100 local units would be 1 world unit.
        const eng::Vec3 raise = window->TransformPoint({0, kMaskRaise, 0}) - window->TransformPoint({0, 0, 0});
        data.maskRect.y += raise.y;
    }
    // The height is already in the window's local units, so it needs no conversion.
    data.maskRect.height += kMaskGrow;
    if (AllPurposePM* item = allPurpose.Get()) {
        // Repeated at every SetData, since the dropper may differ from the last one; the hit
        // callback below is bound just once.
        item->InitSet(this, data.Creater());
        if (!bound_) {
            bound_ = true;
            eng::Handle<Gadget_AllPurposePM> self(this);
            item->onTrigger = [self](Plumora* piece) {
                if (self) self->OnHitAllPurposePM(piece);
            };
        }
    }
    temp.clear();
}

void Gadget_AllPurposePM::Refresh() {
    AllPurposePM* item = allPurpose.Get();
    if (!item) return;
    // A new game takes the item back wherever it is (loaded in the dropper or live in the box), so no
    // hidden item is dropped later and no use is reported for it.
    if (IPlumoraCreater* creater = data.Creater(); creater && creater->GetCustomLoaded() == item)
        creater->UnloadCustom(item);
    item->ResetState();
    item->Recycle();
    Stop();
}

// Takes back this gadget's own item and ignores others. The item returns under the gadget's node
// at rest position and scale, and hidden, so GetAllCreature no longer lists it.
void Gadget_AllPurposePM::Recycle(AllPurposePM* item) {
    if (!item || item != allPurpose.Get()) return;
    eng::Node* n = item->GetNode();
    n->SetParent(GetNode(), false);
    n->SetLocalPosition({0, 0, 0});
    n->SetLocalScale(1);
    n->SetActive(false);
}

// Refills one shared list at each call, so the returned reference changes with the next call or
// SetData. It holds the item while that is active in the scene, and is otherwise empty.
const std::vector<AllPurposePM*>& Gadget_AllPurposePM::GetAllCreature() {
    temp.clear();
    if (AllPurposePM* item = allPurpose.Get(); item && item->GetNode()->ActiveInHierarchy()) temp.push_back(item);
    return temp;
}

void Gadget_AllPurposePM::Run() {
    // Tested here as well as in the base, because the sound and the reload below must not happen
    // for a refused run. The unlimited value -1 passes this test.
    if (remainingUse() == 0 || isRun()) return;
    GadgetBase::Run();
    AllPurposePM* item = allPurpose.Get();
    IPlumoraCreater* creater = data.Creater();
    if (!item || !creater) {
        // The base has already marked the gadget as running, so that is undone here; otherwise
        // later presses would be refused.
        Stop();
        return;
    }
    if (const auto* sounds = Sounds()) PlayHooks::PlaySound2D(sounds->AllPurposePMWait(), 1, true);
    creater->Reload(item);
    UIManager* ui = UIManager::Instance();
    auto* window =
        ui ? ui->ShowWindow<Panel_Gadget_AllPurposePM>(UIWindowContextData::Make("AllPurposePMData", std::any(data)))
           : nullptr;
    if (!window) return;
    eng::Handle<Gadget_AllPurposePM> self(this);
    // The overlay is a separate window, so each callback holds the gadget by handle and does
    // nothing once the gadget is gone.
    window->SetCallback(
        [self](eng::Vec2 p) {
            if (self) self->OnClick(p);
        },
        [self](Panel_Gadget_AllPurposePM::DragStep s) {
            if (self) self->OnDrag(s.first, s.second);
        },
        [self](eng::Vec2 p) {
            if (self) self->OnBeginDrag(p);
        },
        [self](eng::Vec2 p) {
            if (self) self->OnEndDrag(p);
        },
        [self] {
            if (self) self->UnloadCustom();
        });
}

void Gadget_AllPurposePM::Stop() {
    GadgetBase::Stop();
    StopWaitSound();
    Panel_GadgetOverlay::HideIfOpen<Panel_Gadget_AllPurposePM>();
}

void Gadget_AllPurposePM::StopWaitSound() {
    if (const auto* sounds = Sounds()) PlayHooks::StopSound(sounds->AllPurposePMWait(), true);
}

// Hands the overlay's click to the controller while the gadget runs, and ends the waiting sound
// even if there is no controller.
void Gadget_AllPurposePM::OnClick(eng::Vec2 position) {
    if (!isRun()) return;
    if (ICloudController* c = data.Controller()) c->VirtualClick(position);
    StopWaitSound();
}

void Gadget_AllPurposePM::OnDrag(eng::Vec2 movement, eng::Vec2 position) {
    if (ICloudController* c = data.Controller()) c->VirtualDrag({movement, position});
}

void Gadget_AllPurposePM::OnBeginDrag(eng::Vec2 position) {
    if (ICloudController* c = data.Controller()) c->VirtualBeginDrag(position);
}

void Gadget_AllPurposePM::OnEndDrag(eng::Vec2 position) {
    if (!isRun()) return;
    if (ICloudController* c = data.Controller()) c->VirtualEndDrag(position);
}

// Ends the run without a drop. No phase is reported on this path, so the number of uses left does
// not change.
void Gadget_AllPurposePM::UnloadCustom() {
    if (IPlumoraCreater* creater = data.Creater()) creater->UnloadCustom(nullptr);
    Stop();
}

// Converts a world point to the box's space, in which the drop is reported. Without a box the
// point is returned unchanged.
eng::Vec3 Gadget_AllPurposePM::InBox(eng::Vec3 world) const {
    eng::Node* box = data.pmParent ? data.pmParent->GetNode() : nullptr;
    return box ? box->InverseTransformPoint(world) : world;
}

void Gadget_AllPurposePM::OnCustomPMDrop(ICloudDroper* droper, eng::Vec3 worldPos, eng::Vec2) {
    AllPurposePM* item = allPurpose.Get();
    // The notice names the object that was dropped, and anything but this gadget's item is
    // ignored.
    if (!item || droper != static_cast<ICloudDroper*>(item)) return;
    // Just the overlay is closed here. Calling Stop would clear the running mark while the item is
    // still live in the box, and a second Run could then load it again.
    Panel_GadgetOverlay::HideIfOpen<Panel_Gadget_AllPurposePM>();
    const eng::Vec3 local = InBox(worldPos);
    // Used comes first and is the phase that counts: with 2 uses left it leaves 1, and the Start
    // after it changes nothing in the count.
    Use(true, GadgetUseEnum::Used, GadgetData(), nullptr, local);
    Use(true, GadgetUseEnum::Start, GadgetData(), nullptr, local);
}

void Gadget_AllPurposePM::Update() {
    AllPurposePM* item = allPurpose.Get();
    // This asks the item's own running state, not the gadget's, so nothing is reported while the
    // item still waits in the dropper.
    if (item && item->isRun()) Use(true, GadgetUseEnum::Update, GadgetData(), nullptr, item->node().GetLocalPosition());
}

void Gadget_AllPurposePM::OnHitAllPurposePM(Plumora* piece) {
    // Reports the position of the piece that was hit, or the zero vector when there is none. The
    // Stop after it clears the running mark, so the gadget can be run again.
    Use(true, GadgetUseEnum::End, GadgetData(), piece, piece ? piece->node().GetLocalPosition() : eng::Vec3{});
    Stop();
}
