/*
 * Fills a scrolling grid with one cell per building row and moves its content to a wanted cell.
 * The first refresh waits two frames, stores the rows, makes the missing cells and jumps to the
 * current building; later refreshes redraw the rows already held. The jump and the smooth scroll
 * both take their target from OffsetOf, which needs Data to be filled first.
 */
#include "home/BuildAreaInfoScrollview.h"

#include <algorithm>

#include "engine/canvas/CanvasTweens.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "home/BuildAreaManager.h"
#include "home/BuildInfoItem.h"

namespace BuildAreaInfoScrollviewUI {

// The first fill ignores scrollToIndex and goes to the current building. Once isInitView is set,
// the rows passed in are ignored and the cells are redrawn from Data, with -1 meaning that the
// scroll position stays.
eng::Task<void> BuildAreaInfoScrollview::RefreshScrollview(std::vector<const cfg::BuildingItem*> rows,
                                                           int scrollToIndex) {
    eng::Handle<BuildAreaInfoScrollview> self(this);
    if (rows.empty()) co_return;
    if (isInitView) {
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) UpdateCellViewsHolder(i);
        if (scrollToIndex != -1) ScrollTo(scrollToIndex);
        co_return;
    }
    // The list runs newest first, so the current building sits as many cells down as its id is below the top.
    const int current = std::abs(BuildAreaManager::Instance()->currentBuildingID() - rows.front()->Id);
    co_await eng::DelayFrame(2);
    BuildAreaInfoScrollview* list = self.Get();
    // The list may be gone after the wait. Two calls made within the same two frames both get this
    // far, and the second one stops here because the first has already filled the list.
    if (!list || list->isInitView) co_return;
    list->OnDataRetrieved(std::move(rows));
    list->isInitView = true;
    list->firstScrollIndex = current;
    list->ScrollTo(current);
}

void BuildAreaInfoScrollview::OnDataRetrieved(std::vector<const cfg::BuildingItem*> rows) {
    Data = std::move(rows);
    eng::RectTransform* content = GetContent();
    if (!content || content->GetNode()->ChildCount() == 0) return;
    eng::Node* holder = content->GetNode();
    eng::Node* proto = holder->GetChild(0);
    // The content's first child is both cell 0 and the template for the clones, so it must stay in
    // place.
    if (cells.empty()) cells.emplace_back(proto->GetComponent<BuildInfoItem>());
    while (cells.size() < Data.size()) {
        eng::Node* clone = eng::Node::Instantiate(proto, holder);
        clone->SetName(proto->GetName() + "_" + std::to_string(cells.size()));
        cells.emplace_back(clone->GetComponent<BuildInfoItem>());
    }
    // Cells beyond the row count are hidden rather than destroyed, so a longer list can use them
    // again.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (BuildInfoItem* cell = cells[i].Get()) cell->GetNode()->SetActive(i < Data.size());
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) UpdateCellViewsHolder(i);
}

void BuildAreaInfoScrollview::UpdateCellViewsHolder(int index) {
    if (index < 0 || index >= static_cast<int>(Data.size()) || index >= static_cast<int>(cells.size())) return;
    if (BuildInfoItem* cell = cells[static_cast<std::size_t>(index)].Get())
        if (Data[static_cast<std::size_t>(index)]) cell->Refresh(*Data[static_cast<std::size_t>(index)]);
}

float BuildAreaInfoScrollview::OffsetOf(int index) const {
    eng::RectTransform* content = GetContent();
    if (!content) return 0;
    auto* grid = content->GetNode()->GetComponent<eng::GridLayoutGroup>();
    const int columns = grid && grid->GetConstraint() == eng::GridLayoutGroup::Constraint::FixedColumnCount
                            ? grid->GetConstraintCount()
                            : 1;
    const float cellH = grid ? grid->GetCellSize().y + grid->GetSpacing().y : 0;
    const float top = grid ? static_cast<float>(grid->GetPadding().top) : 0;
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rowsNeeded = (static_cast<int>(Data.size()) + columns - 1) / columns;
    const float contentH = top + rowsNeeded * cellH;
    eng::RectTransform* view = GetViewport();
    const float viewH = view ? view->GetSize().y : 0;
    const float wanted = (index / columns) * cellH;
    // With one column, 10 cells of height 300, no padding and a view of 1200, index 8 wants 2400
    // but gets 3000 - 1200 = 1800, the lowest position that still fills the view. Content shorter
    // than the view stays at 0.
    return std::clamp(wanted, 0.0f, std::max(0.0f, contentH - viewH));
}

void BuildAreaInfoScrollview::ScrollTo(int index) {
    StopMovement();
    if (eng::RectTransform* content = GetContent())
        content->SetAnchoredPosition({content->GetAnchoredPosition().x, OffsetOf(index)});
}

void BuildAreaInfoScrollview::SmoothScrollTo(int index) {
    eng::RectTransform* content = GetContent();
    if (smoothScrolling_ || !content) return;
    smoothScrolling_ = true;
    StopMovement();
    eng::Handle<BuildAreaInfoScrollview> self(this);
    // The flag falls when the tween is killed, which lets the next smooth scroll start. The handle
    // covers a list that is destroyed before that.
    eng::tween::AnchorPosY(eng::Handle<eng::RectTransform>(content), OffsetOf(index), kJumpTime).OnKill([self] {
        if (BuildAreaInfoScrollview* list = self.Get()) list->smoothScrolling_ = false;
    });
}

void BuildAreaInfoScrollview::OnDrag(eng::PointerEventData& e) {
    ScrollRect::OnDrag(e);
    if (onDrag) onDrag();
}

void BuildAreaInfoScrollview::OnEndDrag(eng::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    if (onEndDrag) onEndDrag();
}

}  // namespace BuildAreaInfoScrollviewUI
