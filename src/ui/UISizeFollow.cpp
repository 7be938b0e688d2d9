/*
 * Copies one dimension of a followed rectangle, plus a margin, onto its own. Start or Update calls
 * Refresh, depending on isOnlyRunOnStart, and followerRect carries the last measured size from one
 * call to the next.
 */
#include "ui/UISizeFollow.h"

#include "engine/canvas/LayoutRebuilder.h"
#include "engine/scene/CloneFields.h"

void UISizeFollow::Awake() {
    if (!rectTransform) rectTransform = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
}

void UISizeFollow::Start() {
    if (isOnlyRunOnStart) Refresh();
}

void UISizeFollow::Update() {
    if (!isOnlyRunOnStart) Refresh();
}

void UISizeFollow::Refresh() {
    eng::RectTransform* target = follow.Get();
    eng::RectTransform* own = rectTransform.Get();
    if (!target || !own) return;
    eng::Vec2 d = target->GetSize() - followerRect.size();
    // Compares squared length, so a change under 0.00001 units counts as none. followerRect starts
    // at zero size, so the first non-empty target passes.
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
    // The layout is rebuilt before measuring, so the stored size is the settled one and the next
    // check compares against that.
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(target);
    followerRect = target->GetRect();
    if (axis == Axis::Horizontal)
        own->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, leftRightSpace + followerRect.width);
    else
        own->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, topBottomSpace + followerRect.height);
}

void UISizeFollow::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
