#pragma once

namespace eng {

// The layout contracts, implemented by components next to a RectTransform. A rebuild runs, for the
// horizontal and then the vertical axis: the input calculation bottom-up (children before parents),
// then the controllers top-down (parents before children).

// Reports a minimum, preferred and flexible size; a negative value means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Among several elements on one node, the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
};

// Sets rectangles during a rebuild: called once for the horizontal and once for the vertical pass.
// A component deriving from this (directly or through ILayoutGroup) is the custom layout hook.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that arranges its children; a change under it rebuilds from it.
class ILayoutGroup : public ILayoutController {};

// A controller that sizes its own rectangle; it runs before the groups on the same node.
class ILayoutSelfController : public ILayoutController {};

}  // namespace eng
