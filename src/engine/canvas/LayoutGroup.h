#pragma once
#include <vector>

#include "engine/canvas/LayoutInterfaces.h"
#include "engine/canvas/RectOffset.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextAnchor.h"
#include "engine/scene/Component.h"

namespace eng {

// Base of the layout groups: arranges the active child rectangles (those not ignoring layout) inside its
// own rectangle minus the padding, and reports the size it needs as a layout element.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& o)
        : Component(o), ILayoutElement(o), ILayoutGroup(o), padding_(o.padding_), childAlignment_(o.childAlignment_) {}

    RectOffset GetPadding() const { return padding_; }
    void SetPadding(RectOffset p) { Set(padding_, p); }
    TextAnchor GetChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { Set(childAlignment_, a); }

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }
    int LayoutPriority() const override { return 0; }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

    // Asks for a rebuild of this group's layout.
    void SetDirty();

protected:
    RectTransform* Rect() const { return GetComponent<RectTransform>(); }
    // Valid during a rebuild: collected by CalculateLayoutInputHorizontal.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child with its top-left corner `pos` from the group's top-left (y down), optionally sizing it.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;

    template <class T>
    void Set(T& field, const T& v) {
        if (field == v) return;
        field = v;
        SetDirty();
    }

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace eng
