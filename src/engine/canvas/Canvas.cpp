/*
 * Finds a canvas's place among nested canvases and fits root canvases to the screen.
 * ApplyRootPlacement writes the scale, size and position; NoteRootPlacement then records what they
 * depended on, and RootPlacementCurrent compares that record with the present state so that an
 * unchanged canvas can be skipped. Both the record and the cached root answer rely on the node's
 * chain stamp to notice hierarchy changes.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/SortingLayers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

Canvas* Canvas::GetParentCanvas() const {
    // Starts at the parent node, so another canvas on this same node does not count, and disabled
    // canvases are passed over.
    for (Node* n = GetNode() ? GetNode()->GetParent() : nullptr; n; n = n->GetParent())
        if (Canvas* c = n->FindComponent<Canvas>([](const Canvas& c) { return c.IsActiveAndEnabled(); })) return c;
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    const Node* n = GetNode();
    if (!n) return true;
    // The walk up is repeated only when the stamp has moved; the initial all-ones value makes the
    // first call look.
    if (rootSeenAt_ != n->ChainStamp()) {
        rootSeenAt_ = n->ChainStamp();
        root_ = GetParentCanvas() == nullptr;
    }
    return root_;
}

// Climbs until no enabled canvas is above, so a root canvas returns itself.
Canvas* Canvas::GetRootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->GetParentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

bool Canvas::IsSortRoot() const { return IsActiveAndEnabled() && (overrideSorting || IsRootCanvas()); }

int Canvas::SortingLayerOrder() const { return SortingLayers::OrderOf(sortingLayerName); }

// Null only when the canvas has no node.
RectTransform* Canvas::GetRectTransform() const {
    if (auto* rt = GetComponent<RectTransform>()) return rt;
    return GetNode() ? GetNode()->AddComponent<RectTransform>() : nullptr;
}

float Canvas::ScaleFor(Vec2 screen) const {
    float s = scaleFactor;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
        s = scaler->ComputeScaleFactor(screen);
    // ApplyRootPlacement divides by this, so zero, negative and NaN scales become 1.
    return s > 0 ? s : 1;
}

// A 1920 x 1080 screen at scale 2 gives a size of 960 x 540 centred on (960, 540), and the node's
// scale of 2 brings it back to the full screen. Each rectangle or transform setter runs only on a
// difference, so a canvas already in place is not touched again.
void Canvas::ApplyRootPlacement(Vec2 screen) {
    Node* n = GetNode();
    scaleFactor = ScaleFor(screen);
    auto* rt = n->GetOrAddComponent<RectTransform>();
    Vec2 size = screen / scaleFactor;
    if (rt->GetAnchorMin() != Vec2{0, 0} || rt->GetAnchorMax() != Vec2{0, 0}) rt->SetAnchors({0, 0}, {0, 0});
    if (rt->GetPivot() != Vec2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    if (rt->GetSizeDelta() != size) rt->SetSizeDelta(size);
    // Overlay canvases sit on the screen whatever their parents do.
    Vec3 centre{screen.x / 2, screen.y / 2, n->GetLocalPosition().z};
    Node* parent = n->GetParent();
    Vec2 local = parent ? parent->InverseTransformPoint(centre).xy() : centre.xy();
    if (rt->GetAnchoredPosition() != local) rt->SetAnchoredPosition(local);
    Vec3 scale{scaleFactor, scaleFactor, 1};
    if (n->GetLocalScale() != scale) n->SetLocalScale(scale);
    if (n->GetLocalRotationZ() != 0) n->SetLocalRotationZ(0);
}

bool Canvas::RootPlacementCurrent(Vec2 screen) const {
    if (!placed_.valid || screen != placed_.screen || scaleFactor != placed_.scale) return false;
    const Node* n = GetNode();
    // This must come before the stored rectangle and scaler are dereferenced: those pointers hold
    // only while the chain stamp is unchanged.
    if (n->ChainStamp() != placed_.chain || n->TransformVersion() != placed_.transform) return false;
    if (placed_.rect->ChangeCount() != placed_.rectChanges) return false;
    // The scaler's settings are plain fields that can be written without moving any stamp, so
    // their values are compared one by one.
    if (const CanvasScaler* s = placed_.scaler;
        s && (static_cast<int>(s->uiScaleMode) != placed_.scalerMode ||
              s->referenceResolution != placed_.referenceResolution || s->matchWidthOrHeight != placed_.match ||
              s->scaleFactor != placed_.constantFactor))
        return false;
    const RectTransform* above = placed_.rect->GetParentRect();
    return !above || above->GetRect() == placed_.parentRect;
}

// Call it after ApplyRootPlacement. Noted earlier, the record would hold the versions from before
// that method's own writes, and the next check would take them for outside changes.
void Canvas::NoteRootPlacement(Vec2 screen) {
    const Node* n = GetNode();
    const RectTransform* rt = GetComponent<RectTransform>();
    placed_.valid = rt != nullptr;
    if (!rt) return;
    placed_.rect = rt;
    placed_.screen = screen;
    placed_.scale = scaleFactor;
    placed_.chain = n->ChainStamp();
    placed_.transform = n->TransformVersion();
    placed_.rectChanges = rt->ChangeCount();
    const RectTransform* above = rt->GetParentRect();
    placed_.parentRect = above ? above->GetRect() : Rect{};
    const CanvasScaler* s = GetComponent<CanvasScaler>();
    // A disabled scaler is kept as null because ScaleFor ignores it too.
    placed_.scaler = s && s->IsActiveAndEnabled() ? s : nullptr;
    if (!placed_.scaler) return;
    placed_.scalerMode = static_cast<int>(s->uiScaleMode);
    placed_.referenceResolution = s->referenceResolution;
    placed_.match = s->matchWidthOrHeight;
    placed_.constantFactor = s->scaleFactor;
}

// Does nothing when there is no current scene or it has no canvas system.
void Canvas::ForceUpdateCanvases() {
    if (Scene* s = Scene::CurrentOrNull())
        if (auto* sys = s->FindSystem<CanvasSystem>()) sys->UpdateCanvases();
}

void Canvas::Awake() { GetNode()->GetOrAddComponent<RectTransform>(); }

void Canvas::OnEnable() {
    CanvasSystem& canvases = GetNode()->GetScene()->GetSystem<CanvasSystem>();
    canvases.Register(this);
    // Rectangles below are placed by the canvases' pass from now on.
    canvases.QueueSubtree(*GetNode());
    // Placed at once, so that rectangles built right after read the screen's size.
    if (IsRootCanvas()) ApplyRootPlacement(CanvasSystem::ScreenSize());
}

void Canvas::OnDisable() {
    if (auto* sys = GetNode()->GetScene()->FindSystem<CanvasSystem>()) sys->Unregister(this);
}

}  // namespace eng
