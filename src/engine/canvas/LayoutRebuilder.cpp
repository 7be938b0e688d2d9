/*
 * Runs layout over a subtree and finds or schedules what needs it. An immediate rebuild gathers
 * sizes and then applies them, first for widths and then for heights, while a depth counter turns
 * away requests raised by its own changes.
 */
#include "engine/canvas/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/LayoutInterfaces.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// A counter rather than a flag, so a nested immediate rebuild does not lift the block while the
// outer one is still running.
int gRebuildDepth = 0;

template <class T>
std::vector<T*> Enabled(const Node& n) {
    std::vector<T*> out;
    for (auto& c : n.Components())
        if (auto* t = c->As<T>(); t && !c->IsDestroyed() && c->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

// A null rectangle counts as having no group.
bool HasLayoutGroup(const RectTransform* rt) { return rt && !Enabled<ILayoutGroup>(*rt->GetNode()).empty(); }

// Inputs bottom-up: children report before their parents, which add them up.
void Calculate(RectTransform* rt, int axis) {
    Node& n = *rt->GetNode();
    if (!n.ActiveInHierarchy()) return;
    auto elements = Enabled<ILayoutElement>(n);
    // A node with no enabled element or group ends the descent, so nothing below it is calculated
    // in this pass.
    if (elements.empty() && !HasLayoutGroup(rt)) return;
    for (int i = 0; i < n.ChildCount(); ++i)
        if (auto* c = n.GetChild(i)->GetComponent<RectTransform>()) Calculate(c, axis);
    for (auto* e : elements) axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

// Controllers top-down: a node sizes itself, then arranges its children, which then do the same.
void Control(RectTransform* rt, int axis) {
    Node& n = *rt->GetNode();
    if (!n.ActiveInHierarchy()) return;
    // Self controllers (a size fitter) size the node before the others arrange its children.
    auto controllers = Enabled<ILayoutController>(n);
    // Likewise, the downward pass stops at a node without an enabled controller.
    if (controllers.empty()) return;
    auto self = Enabled<ILayoutSelfController>(n);
    auto isSelf = [&self](ILayoutController* c) {
        // Both sides are compared as ILayoutController pointers, since the interface pointers of
        // one object may hold different addresses.
        return std::any_of(self.begin(), self.end(),
                           [c](ILayoutSelfController* s) { return static_cast<ILayoutController*>(s) == c; });
    };
    auto run = [axis](ILayoutController* c) { axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical(); };
    for (auto* c : controllers)
        if (isSelf(c)) run(c);
    for (auto* c : controllers)
        if (!isSelf(c)) run(c);
    for (int i = 0; i < n.ChildCount(); ++i)
        if (auto* c = n.GetChild(i)->GetComponent<RectTransform>()) Control(c, axis);
}

}  // namespace

bool LayoutRebuilder::Rebuilding() { return gRebuildDepth > 0; }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    // Requests made during a rebuild, or for a rectangle without a node, are dropped; so are those
    // made without a scene or CanvasSystem.
    if (gRebuildDepth > 0 || !rect || !rect->GetNode()) return;
    Scene* scene = rect->GetNode()->GetScene();
    if (auto* sys = scene ? scene->FindSystem<CanvasSystem>() : nullptr) sys->MarkLayout(rect);
}

RectTransform* LayoutRebuilder::FindLayoutRoot(RectTransform* rect) {
    if (!rect) return nullptr;
    RectTransform* root = rect;
    while (RectTransform* parent = root->GetParentRect()) {
        // The climb ends at the first parent without an enabled group. If group A holds group B
        // and B holds rect, the root is A; a plain node between A and B would make it B.
        if (!HasLayoutGroup(parent)) break;
        root = parent;
    }
    // No group above and no controller on the node itself means there is nothing to rebuild.
    if (root == rect && Enabled<ILayoutController>(*rect->GetNode()).empty()) return nullptr;
    return root;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->GetNode()) return;
    // Layout callbacks may destroy the rectangle, so the handle is tested again before each pass
    // that uses the raw pointer.
    Handle<RectTransform> keep(rect);
    struct Depth {
        Depth() { ++gRebuildDepth; }
        // Lowered by the destructor, so the count is restored however the function is left.
        ~Depth() { --gRebuildDepth; }
    } depth;
    // Widths are final before heights are calculated, which lets a height depend on its width.
    for (int axis = 0; axis < 2 && keep; ++axis) {
        Calculate(rect, axis);
        if (keep) Control(rect, axis);
    }
}

}  // namespace eng
