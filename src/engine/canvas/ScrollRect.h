#pragma once
#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/ICanvasElement.h"
#include "engine/canvas/UIEvent.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class RectTransform;

// Moves a content rectangle inside a viewport by dragging, with inertia after the release and elastic or
// clamped ends. onValueChanged carries the normalised position and is raised whenever the content moved
// or changed size since the last look: drags, inertia, elastic return, and moves by code or tweens (checked
// after the frame's late updates and after each layout pass).
class ScrollRect : public Component,
                   public ICanvasElement,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENG_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect();

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    UIEvent<Vec2> onValueChanged;

    RectTransform* GetContent() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = Handle<RectTransform>(r); }
    // Defaults to the scroll rect's own rectangle.
    RectTransform* GetViewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* r) { viewport_ = Handle<RectTransform>(r); }

    // 0 = left / bottom end shown, 1 = right / top end shown.
    Vec2 GetNormalizedPosition() const { return {GetHorizontalNormalizedPosition(), GetVerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 v);
    float GetHorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float GetVerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    Vec2 GetVelocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void LateUpdate() override;
    void LayoutComplete() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.content_, s.viewport_);
    }

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        Vec2 center() const { return (min + max) / 2; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* ViewRect() const;
    void UpdateBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalizedPosition(float v, int axis);
    float NormalizedOnAxis(int axis) const;
    void RaiseIfChanged();

    Handle<RectTransform> content_, viewport_;
    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStartLocal_{};
    Vec2 contentStartPosition_{};
    mutable Bounds contentBounds_{}, viewBounds_{};
    // What the last change check saw.
    Vec2 prevPosition_{};
    Bounds prevContentBounds_{}, prevViewBounds_{};
    bool hasPrev_ = false;
};

}  // namespace eng
