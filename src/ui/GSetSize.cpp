/*
 * Reads the size of aim and writes it to the component's own rectangle; if either rectangle is
 * absent, nothing changes.
 */
#include "ui/GSetSize.h"

#include "engine/canvas/LayoutRebuilder.h"

void GSetSize::Refresh() {
    eng::RectTransform* target = aim.Get();
    auto* own = GetComponent<eng::RectTransform>();
    if (!target || !own) return;
    using RAxis = eng::RectTransform::Axis;
    if (isNotAnyDirection) {
        // Rebuilding first makes the size read below match the target's current content; the
        // two-axis branch reads it as it stands.
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(target);
        if (axis == Axis::Vertical)
            own->SetSizeWithCurrentAnchors(RAxis::Vertical, target->GetHeight());
        else
            own->SetSizeWithCurrentAnchors(RAxis::Horizontal, target->GetWidth());
    } else {
        own->SetSizeWithCurrentAnchors(RAxis::Horizontal, target->GetWidth());
        own->SetSizeWithCurrentAnchors(RAxis::Vertical, target->GetHeight());
    }
    if (isFollowScale) own->GetNode()->SetLocalScale(target->GetNode()->GetLocalScale());
}
