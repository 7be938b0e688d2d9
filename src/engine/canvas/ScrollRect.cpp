/*
 * Scrolls a content rectangle inside a view by drag, inertia and elastic pull-back. Drag handlers
 * set the content's position directly, while LateUpdate moves it when no drag is on and measures
 * the drag's speed for the glide afterwards. Both depend on the view and content bounds, kept in
 * the view's local space, which UpdateBounds must refresh before CalculateOffset reads them.
 * RaiseIfChanged compares the outcome with the last recorded state and tells the listeners.
 */
#include "engine/canvas/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace eng {
namespace {


// Damps an overshoot so that it grows ever more slowly and stays below the view's size: 100 units
// past the edge of a view 100 wide give (1 - 1 / 1.55) * 100, about 35.5. The sign of the
// overshoot is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * s;
}

// A critically damped spring step: velocity is read and written back, so the caller must keep it
// between frames. e approximates exp(-x), which keeps long steps stable.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step would reach or pass the target from either side; it then ends on the
    // target with no speed left.
    if ((originalTo - current > 0) == (out > originalTo)) {
        out = originalTo;
        velocity = dt > 0 ? (out - originalTo) / dt : 0;
    }
    return out;
}

}  // namespace

ScrollRect::ScrollRect() { WantLateUpdate(); }

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* content = content_.Get();
    if (!view) return;
    Rect vr = view->GetRect();
    viewBounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    if (!content) {
        contentBounds_ = {};
        return;
    }
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // The corners go through world space into the view's, so a scaled or rotated content still
    // gets bounds that compare with the view's.
    const Affine2 toView = view->GetNode()->WorldToLocal();
    for (const Vec3& c : content->GetWorldCorners()) {
        Vec2 p = toView.Apply(c).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled the view around its pivot.
    Vec2 size = hi - lo, centre = (lo + hi) / 2;
    Vec2 excess = viewBounds_.size() - size;
    Vec2 pivot = content->GetPivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            // Keeps the content's pivot side in place while the bounds grow. Content 100 high with
            // pivot y 1 in a view 200 high moves the centre down by 100 * 0.5 = 50, so the top
            // edge stays where it was.
            centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = viewBounds_.size()[axis];
        }
    }
    contentBounds_ = {centre - size / 2, centre + size / 2};
}

// How far content moved by delta must shift to cover the view again, zero where it already does.
// With view 0 to 100 and content 0 to 300 moved by 20, the left edge stands at 20 and offset.x is
// -20. Differences up to 0.001 are ignored.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    if (horizontal) {
        float maxOffset = viewBounds_.max.x - max.x;
        float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = viewBounds_.max.y - max.y;
        float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vec2 cur = content->GetAnchoredPosition();
    // An axis that is switched off keeps its present value, whatever the caller worked out for it.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        content->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    UpdateBounds();
    float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
    float viewMin = viewBounds_.min[axis], contentMin = contentBounds_.min[axis];
    // With nothing to scroll the division below would be by zero or nearly so, and the answer is
    // just one end or the other.
    if (contentSize <= viewSize || Approximately(contentSize, viewSize)) return viewMin > contentMin ? 1.0f : 0.0f;
    // With view 0 to 100 and content -50 to 250, 50 of the 200 hidden units lie before the view,
    // which gives 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::GetHorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::GetVerticalNormalizedPosition() const { return NormalizedOnAxis(1); }

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The reverse of NormalizedOnAxis: value 0.25 with 200 hidden units puts the content's lower
    // bound 50 below the view's.
    float contentMinTarget = viewBounds_.min[axis] - value * hidden;
    Vec2 ap = content->GetAnchoredPosition();
    float target = ap[axis] + contentMinTarget - contentBounds_.min[axis];
    if (std::fabs(ap[axis] - target) > 0.01f) {
        ap[axis] = target;
        content->SetAnchoredPosition(ap);
        // Stops the glide on this axis, which would otherwise carry the content away from the
        // position just set.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    if (!IsActiveAndEnabled() || !view || !content_) return;
    UpdateBounds();
    pointerStartLocal_ = view->ScreenPointToLocalPoint(e.position);
    contentStartPosition_ = content_->GetAnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    RectTransform* content = content_.Get();
    if (!dragging_ || !IsActiveAndEnabled() || !view || !content) return;
    Vec2 local = view->ScreenPointToLocalPoint(e.position);
    UpdateBounds();
    // Worked out from the start of the drag rather than step by step, so a pointer that goes past
    // the edge and returns brings the content back to the same place.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(position - content->GetAnchoredPosition());
    // This puts the content exactly on the edge; in elastic mode the damped part of the overshoot
    // is then given back, so it trails the pointer.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (dt > 0) {
        if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
            Vec2 position = content->GetAnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = velocity_[axis];
                    float cur = content->GetAnchoredPosition()[axis];
                    position[axis] = SmoothDamp(cur, cur + offset[axis], speed, elasticity, dt);
                    // Speeds below one unit per second count as rest; otherwise ever smaller steps
                    // would keep the content moving.
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity_[axis] = speed;
                } else if (inertia) {
                    // The rate is the share of speed left after one second, whatever the frame
                    // rate: at 0.25, two steps of half a second leave 0.5 each, together the same
                    // quarter as one full step.
                    velocity_[axis] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                    position[axis] += velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                UpdateBounds();
                // The glide may have gone past the edge in this step, so the new position is
                // pulled back before it is applied.
                position += CalculateOffset(position - content->GetAnchoredPosition());
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // prevPosition_ still holds the position recorded by the last RaiseIfChanged, so this
            // must come before the call below, which overwrites it.
            Vec2 v = (content->GetAnchoredPosition() - prevPosition_) / dt;
            // Blending evens out jerky pointer input: a frame of 0.02 s takes over a fifth of the
            // new speed, one of 0.1 s or more all of it.
            velocity_ = Vec2::Lerp(velocity_, v, std::min(dt * 10, 1.0f));
        }
    }
    RaiseIfChanged();
}

// Layout can resize or move the content without any scrolling, so the comparison is made again
// here.
void ScrollRect::LayoutComplete() {
    if (!content_) return;
    UpdateBounds();
    RaiseIfChanged();
}

void ScrollRect::RaiseIfChanged() {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vec2 pos = content->GetAnchoredPosition();
    if (hasPrev_ && pos == prevPosition_ && contentBounds_ == prevContentBounds_ && viewBounds_ == prevViewBounds_)
        return;
    bool first = !hasPrev_;
    // Recorded before the listeners run, so a handler that leads back here is compared with the
    // new state and does not raise the same change twice.
    prevPosition_ = pos;
    prevContentBounds_ = contentBounds_;
    prevViewBounds_ = viewBounds_;
    hasPrev_ = true;
    // The first look only records where things stand.
    if (!first) onValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollRect::OnEnable() {
    GetNode()->GetScene()->GetSystem<CanvasSystem>().RegisterElement(this);
    // The first check after enabling only records the state, so changes made while disabled raise
    // no event.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    if (auto* cs = GetNode()->GetScene()->FindSystem<CanvasSystem>()) cs->UnregisterElement(this);
    // Ends a drag in progress: OnDrag does nothing until another OnBeginDrag has recorded new
    // start positions.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::RemapReferences(const CloneMap& map) { RemapFields(*this, map); }

}  // namespace eng
