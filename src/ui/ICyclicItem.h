#pragma once

namespace eng {
class RectTransform;
}

// A cell of a cyclic list (GUICyclicList_V); implemented by a component on the cell template.
class ICyclicItem {
public:
    virtual ~ICyclicItem() = default;
    // Once, after the cell is created, with the cell size in UI units.
    virtual void InitSet(float width, float height) = 0;
    // The cell now stands for this item.
    virtual void SetIndex(int index) = 0;
    // On every cell when the whole list is refreshed, before it gets its new index.
    virtual void Refresh() = 0;
    virtual eng::RectTransform* GetRectTransform() = 0;
};
