/*
 * Turns pointer positions into a value and the value into anchors of the fill and the handle.
 * Input goes through UpdateDrag and SetNormalizedValue to Set, which limits the value, redraws and
 * notifies. Only the raw value is stored, and the 0..1 fraction is derived from it when needed.
 */
#include "engine/canvas/Slider.h"

#include <cmath>

#include "engine/canvas/Image.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/CloneFields.h"

namespace eng {

float Slider::ClampValue(float v) const {
    // Ordering the limits first keeps std::clamp valid when minValue_ is above maxValue_.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float c = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(c) : c;
}

float Slider::GetValue() const { return wholeNumbers_ ? std::round(value_) : value_; }

float Slider::GetNormalizedValue() const {
    // An empty range would divide by zero, so it counts as 0.
    if (Approximately(minValue_, maxValue_)) return 0;
    return Clamp01((GetValue() - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float v) { SetValue(Lerp(minValue_, maxValue_, Clamp01(v))); }

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

// The visuals are updated again after Set because Set returns early when the value stays the same,
// although its fraction may have moved. With value 5 in 0..10, raising the maximum to 20 moves the
// handle from 0.5 to 0.25.
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = Handle<RectTransform>(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = Handle<RectTransform>(r);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float n = ClampValue(v);
    // The comparison uses the limited value, so dragging on past an end raises no further events.
    if (value_ == n) return;
    value_ = n;
    UpdateVisuals();
    // Listeners run last and so find the value and the visuals already up to date.
    if (notify) onValueChanged.Invoke(n);
}

void Slider::UpdateVisuals() {
    float n = GetNormalizedValue();
    int axis = Axis();
    if (RectTransform* fill = fillRect_.Get()) {
        Vec2 amin{0, 0}, amax{1, 1};
        auto* image = fill->GetComponent<Image>();
        // A filled image is cut by its fill amount and keeps its full anchors. Any other fill is
        // resized: at 0.25 it spans 0..0.25, or 0.75..1 when reversed.
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (Reversed()) {
            (axis == 0 ? amin.x : amin.y) = 1 - n;
        } else {
            (axis == 0 ? amax.x : amax.y) = n;
        }
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vec2 amin{0, 0}, amax{1, 1};
        float pos = Reversed() ? 1 - n : n;
        (axis == 0 ? amin.x : amin.y) = pos;
        (axis == 0 ? amax.x : amax.y) = pos;
        handle->SetAnchors(amin, amax);
    }
}

// The handle's parent is the preferred area and the fill's parent the fallback. In an area from
// -100 with width 200, a local x of 50 gives 0.75, or 0.25 when reversed.
void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect_.Get()) area = h->GetParentRect();
    if (!area)
        if (RectTransform* f = fillRect_.Get()) area = f->GetParentRect();
    if (!area) return;
    Rect r = area->GetRect();
    int axis = Axis();
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    Vec2 local = area->ScreenPointToLocalPoint(e.position) - offset_;
    float t = Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    // Reset first, so that a press beside the handle does not reuse the offset of an earlier grab.
    offset_ = {};
    RectTransform* h = handleRect_.Get();
    if (h && h->ContainsScreenPoint(e.position)) {
        // Grabbing the handle off-centre keeps it under the finger instead of jumping.
        Vec2 local = h->ScreenPointToLocalPoint(e.position);
        Rect hr = h->GetRect();
        offset_ = local - hr.center();
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    RemapFields(*this, map);
}

}  // namespace eng
