/*
 * Turns a tap into a picked piece and reports it on closing. The click only stores the pick and
 * hides the overlay; the hide hook delivers it, so closing by the button takes the same path with
 * null.
 */
#include "play/Panel_GadgetPick.h"

#include "engine/canvas/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "play/Plumora.h"

Plumora* Panel_GadgetPick::PieceAt(eng::Vec2 point) const {
    const GadgetSetData* data = SetData();
    eng::Node* box = data && data->pmParent ? data->pmParent->GetNode() : nullptr;
    eng::PhysicsWorld& world = box ? eng::PhysicsWorld::Of(*box) : eng::PhysicsWorld::Of(*GetNode());
    // Takes the first enabled collider whose own node carries an active piece; other colliders
    // under the point are passed over.
    for (eng::Collider2D* c : world.OverlapPointAll(point)) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* pm = c->GetNode()->GetComponent<Plumora>(); pm && pm->GetNode()->ActiveInHierarchy()) return pm;
    }
    return nullptr;
}

void Panel_GadgetPick::OnPointerClick(eng::PointerEventData& e) {
    // A second tap during the close must not replace the pick.
    if (IsClosing()) return;
    Plumora* pm = PieceAt(e.pressPosition);
    if (!pm) return;
    tempClickPM_ = eng::Handle<Plumora>(pm);
    Hide(false);
}

void Panel_GadgetPick::OnOverlayShow() {
    tempClickPM_ = {};
    PlaceMask();
    PlaceGadgetMarker();
}

void Panel_GadgetPick::OnOverlayHide() {
    // Also null if the piece was destroyed after the tap, so callbacks must accept null.
    Plumora* picked = tempClickPM_.Get();
    tempClickPM_ = {};
    // The callback may stop the gadget, which may show this overlay again: call a copy.
    auto callback = PickCallback();
    if (callback) callback(picked);
}
