/*
 * Stores per-node layout sizes that LayoutUtility reads through ILayoutElement, and requests a
 * rebuild when one of them really changes. The setters share one compare-and-store helper, and
 * switching the component on or off also requests a rebuild.
 */
#pragma once
#include "engine/canvas/LayoutInterfaces.h"
#include "engine/scene/Component.h"

namespace eng {

// Overrides the layout sizes of its node (negative = no override); priority 1 beats the graphics' own sizes.
class LayoutElement : public Component, public ILayoutElement {
    ENG_COMPONENT(LayoutElement)
public:
    // Read by LayoutUtility::IgnoresLayout; while true on an enabled component, a parent
    // LayoutGroup leaves this node out of its children.
    bool GetIgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { Set(ignoreLayout_, v); }
    void SetMinWidth(float v) { Set(minWidth_, v); }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    void SetLayoutPriority(int v) { Set(layoutPriority_, v); }

    float MinWidth() const override { return minWidth_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    int LayoutPriority() const override { return layoutPriority_; }

    // Both transitions matter to layout because size lookups skip disabled components, so the
    // sizes in force can change either way.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    template <class T>
    void Set(T& field, T v) {
        // Writing the same value again costs no rebuild, so setters may be called every frame.
        if (field == v) return;
        field = v;
        SetDirty();
    }
    // Defined in LayoutUtility.cpp.
    void SetDirty();

    bool ignoreLayout_ = false;
    // Starting at -1 makes a fresh component neutral: each size is left to the other elements
    // until it is set to zero or more.
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace eng
