#pragma once
#include <functional>
#include <vector>

#include "config/cfg/TableClasses.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"

class BuildInfoItem;

namespace BuildAreaInfoScrollviewUI {

// The Build tab's grid of building cells over a scroll view: one cell per row of Data, cloned from the
// content's first cell; onDrag and onEndDrag run after the scroll view's own drag handling.
class BuildAreaInfoScrollview : public eng::ScrollRect {
    ENG_COMPONENT(BuildAreaInfoScrollview)
public:
    static constexpr float kJumpTime = 0.5f;  // seconds of a smooth scroll

    BuildAreaInfoScrollview() = default;
    BuildAreaInfoScrollview(const BuildAreaInfoScrollview& other) : ScrollRect(other) {}

    std::vector<const cfg::BuildingItem*> Data;
    std::function<void()> onDrag, onEndDrag;
    bool isInitView = false;
    std::vector<eng::Handle<BuildInfoItem>> cells;

    eng::Task<void> RefreshScrollview(std::vector<const cfg::BuildingItem*> rows, int scrollToIndex);
    void OnDataRetrieved(std::vector<const cfg::BuildingItem*> rows);
    void UpdateCellViewsHolder(int index);
    // The content offset that puts the cell at the top of the viewport (clamped to the content).
    float OffsetOf(int index) const;
    void ScrollTo(int index);
    // Ignored while an earlier smooth scroll still runs.
    void SmoothScrollTo(int index);
    bool IsSmoothScrolling() const { return smoothScrolling_; }
    // The index the first fill scrolled to (tests).
    int firstScrollIndex = -1;

    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

private:
    bool smoothScrolling_ = false;
};

}  // namespace BuildAreaInfoScrollviewUI
