/*
 * Gives drawn components their final colour, their rectangle and their place in layout. Enabling
 * and disabling both mark the rectangle for a rebuild, since either can change what the
 * surrounding layout has to arrange.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Node.h"

namespace eng {

Color Graphic::DrawColor(float inheritedAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * inheritedAlpha};
}

RectTransform* Graphic::GetRectTransform() const {
    // The cached handle is reused only while the rectangle is alive and still on this node;
    // otherwise it is looked up again, and added if the node has none, so this const call can
    // change the node.
    if (RectTransform* rt = rect_.Get(); rt && !rt->IsDestroyed() && rt->GetNode() == GetNode()) return rt;
    RectTransform* rt = GetComponent<RectTransform>();
    // A graphic always has a rectangle, also on a node built inactive (a template's prototype).
    if (!rt && GetNode()) rt = GetNode()->AddComponent<RectTransform>();
    rect_ = Handle<RectTransform>(rt);
    return rt;
}

Canvas* Graphic::GetCanvas() const { return GetNode() ? GetNode()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::Raycast(Vec2 screenPoint) const {
    auto* rt = GetRectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::SetLayoutDirty() {
    if (auto* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::Awake() { GetNode()->GetOrAddComponent<RectTransform>(); }

void Graphic::OnEnable() { SetLayoutDirty(); }

void Graphic::OnDisable() { SetLayoutDirty(); }

}  // namespace eng
