#pragma once
#include "engine/canvas/Selectable.h"
#include "engine/canvas/UIEvent.h"

namespace eng {

class RectTransform;

// A value between minValue and maxValue (0..1 by default) shown by a fill rectangle and a handle,
// set by pressing or dragging along it.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
    ENG_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;

    float GetValue() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float GetNormalizedValue() const;
    void SetNormalizedValue(float v);
    float GetMinValue() const { return minValue_; }
    void SetMinValue(float v);
    float GetMaxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool GetWholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);

    // The fill stretches from the start to the value; the handle sits at the value. Their parents are the
    // areas the value maps onto.
    RectTransform* GetFillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* GetHandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.fillRect_, s.handleRect_);
    }

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int Axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> fillRect_, handleRect_;
    Vec2 offset_{};
};

}  // namespace eng
