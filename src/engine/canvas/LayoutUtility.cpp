/*
 * Resolves the one size that applies to a rectangle from all the enabled layout elements on its
 * node, and decides which children a group skips. It also holds the function through which
 * LayoutElement requests a rebuild.
 */
#include "engine/canvas/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutInterfaces.h"
#include "engine/canvas/LayoutRebuilder.h"

namespace eng {
namespace {

// Picks the value of the highest priority that is not negative; equal priorities yield the larger
// value, and the fallback is returned if nobody answers.
template <class Getter>
float GetProperty(const RectTransform* rect, Getter get, float fallback) {
    if (!rect || !rect->GetNode()) return fallback;
    float result = fallback;
    int maxPriority = INT_MIN;
    for (auto& c : rect->GetNode()->Components()) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        auto* e = c->As<const ILayoutElement>();
        if (!e) continue;
        int priority = e->LayoutPriority();
        if (priority < maxPriority) continue;
        float v = get(*e);
        // Skipped before maxPriority is raised, so an element without an opinion does not hide
        // lower ones. A priority 1 element at -1 beside a priority 0 group at 120 gives 120; set
        // to 50, it gives 50.
        if (v < 0) continue;
        if (priority > maxPriority) {
            result = v;
            maxPriority = priority;
        } else if (v > result) {
            result = v;
        }
    }
    return result;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetProperty(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : GetProperty(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? GetProperty(
                                 rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                           : GetProperty(
                                 rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    // The preferred size is never below the minimum: minimum 80 and preferred 50 give 80.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : GetProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // Null rectangles count as ignored, so callers need no check of their own.
    if (!rect || !rect->GetNode() || !rect->GetNode()->ActiveInHierarchy()) return true;
    for (auto* le : rect->GetNode()->GetComponents<LayoutElement>())
        if (le->IsActiveAndEnabled() && le->GetIgnoreLayout()) return true;
    return false;
}

void LayoutElement::SetDirty() {
    // Without a RectTransform on the node there is nothing to lay out, and the call does nothing.
    if (auto* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace eng
