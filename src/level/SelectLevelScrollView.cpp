/*
 * Shows a long list of levels as a scrolling grid while keeping cells only for the rows in or near
 * the viewport. Every change to the data goes through one notification, which resizes the content
 * and rebinds all cells. Between changes, the late update compares the visible row range with the
 * last one and moves cells only when it differs. Cells that leave the range are hidden and handed
 * out again for items that enter it.
 */
#include "level/SelectLevelScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"

SelectLevelScrollView::SelectLevelScrollView(const SelectLevelScrollView& other) : Component(other) {
    eng::CopyFields(*this, other);
    WantLateUpdate();
}

void SelectLevelScrollView::RemapReferences(const eng::CloneMap& map) {
    Component::RemapReferences(map);
    eng::RemapFields(*this, map);
}

// An index outside the list is pulled to its nearest end: 10 in a list of 4 becomes 4, so the
// items are appended.
void SelectLevelScrollView::AddItemsAt(int index, const std::vector<MyGridItemModel>& items) {
    index = std::clamp(index, 0, static_cast<int>(Data.size()));
    Data.insert(Data.begin() + index, items.begin(), items.end());
    NotifyListChanged();
}

// Both values are clamped so the erased range stays inside the list: with 5 items, index 3 and
// count 9, the count becomes 2. A negative count removes nothing.
void SelectLevelScrollView::RemoveItemsFrom(int index, int count) {
    const int size = static_cast<int>(Data.size());
    index = std::clamp(index, 0, size);
    count = std::clamp(count, 0, size - index);
    Data.erase(Data.begin() + index, Data.begin() + index + count);
    NotifyListChanged();
}

void SelectLevelScrollView::SetItems(const std::vector<MyGridItemModel>& items) {
    Data = items;
    NotifyListChanged();
}

// The count matters only while the list is empty; existing data is kept and merely shown again.
void SelectLevelScrollView::RefreshPanel(int count) {
    if (!Data.empty()) {
        NotifyListChanged();
        return;
    }
    FetchMoreItemsFromDataSourceAndUpdate(count).Forget();
}

eng::Task<void> SelectLevelScrollView::FetchMoreItemsFromDataSourceAndUpdate(int count) {
    // The view can be destroyed during the two frames of waiting, so it is reached through a
    // handle and looked up again afterwards.
    eng::Handle<SelectLevelScrollView> self(this);
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    SelectLevelScrollView* view = self.Get();
    if (!view) co_return;
    std::vector<MyGridItemModel> items;
    // Levels are numbered from 1, so the item at index 0 carries level 1.
    for (int i = 1; i <= count; ++i) items.push_back({.levelCount = i});
    view->OnDataRetrieved(items);
}

void SelectLevelScrollView::OnDataRetrieved(const std::vector<MyGridItemModel>& newItems) {
    Data.clear();
    Data.insert(Data.end(), newItems.begin(), newItems.end());
    NotifyListChanged();
}

void SelectLevelScrollView::NotifyListChanged() {
    if (eng::RectTransform* rect = content.Get()) {
        // Rounds up so that a partly filled last row gets its height: kColumns + 1 items give 2 *
        // kColumns / kColumns = 2 rows.
        const int rows = (static_cast<int>(Data.size()) + kColumns - 1) / kColumns;
        rect->SetSizeDelta({rect->GetSizeDelta().x, kTopPadding * 2 + rows * kCellHeight});
    }
    // A full rebind is needed even if the row range is unchanged, because the same index may now
    // stand for another level.
    UpdateVisible(true);
}

// Prefers a hidden cell whose node is still alive and clones the "cellTemplate" child only when
// there is none. The caller sets the item index, and until then the holder counts as free.
MyGridItemViewsHolder& SelectLevelScrollView::TakeHolder() {
    for (MyGridItemViewsHolder& h : holders_)
        if (h.itemIndex < 0 && h.root) return h;
    eng::Node* parent = content ? content->GetNode() : GetNode();
    eng::Node* prototype = parent->FindChild("cellTemplate");
    MyGridItemViewsHolder holder;
    if (prototype) {
        eng::Node* copy = eng::Node::Instantiate(prototype, parent);
        copy->SetName("cell");
        holder.root = eng::Handle<eng::Node>(copy);
        // The cell component sits on the parent of the cell's view root.
        eng::Node* view = copy->FindChild("view");
        eng::Node* owner = view && view->GetParent() ? view->GetParent() : copy;
        holder.levelSelectItem = eng::Handle<LevelSelectItem>(owner->GetComponent<LevelSelectItem>());
    }
    holders_.push_back(holder);
    return holders_.back();
}

// With rebindAll every shown cell is released and bound afresh; without it, an unchanged row range
// ends the call early, which keeps the per-frame call cheap.
void SelectLevelScrollView::UpdateVisible(bool rebindAll) {
    eng::RectTransform* rect = content.Get();
    eng::ScrollRect* scroll = scrollRect.Get();
    if (!rect) return;
    const int count = static_cast<int>(Data.size());
    const int rows = (count + kColumns - 1) / kColumns;
    // The content hangs from the viewport's top; its y offset is how far it scrolled up.
    const float scrolled = std::max(0.0f, rect->GetAnchoredPosition().y);
    float viewHeight = 1920;
    if (scroll)
        if (auto* viewport = scroll->GetNode()->GetComponent<eng::RectTransform>())
            viewHeight = std::max(1.0f, viewport->GetSize().y);
    // One extra row is kept above the first visible one. At the top of the list the formula goes
    // negative and the clamp brings it back to row 0.
    const int first =
        std::clamp(static_cast<int>(std::floor((scrolled - kTopPadding) / kCellHeight)) - 1, 0, std::max(0, rows - 1));
    const int last = std::clamp(static_cast<int>(std::ceil((scrolled + viewHeight - kTopPadding) / kCellHeight)), 0,
                                std::max(0, rows - 1));
    if (!rebindAll && first == firstRow_ && last == lastRow_) return;
    firstRow_ = first;
    lastRow_ = last;
    // With no items, first and last are both clamped to 0, which would still mean row 0, so the
    // empty list needs its own empty range.
    const int firstItem = count ? first * kColumns : 0;
    const int endItem = count ? std::min(count, (last + 1) * kColumns) : 0;
    for (MyGridItemViewsHolder& h : holders_) {
        if (h.itemIndex >= 0 && (h.itemIndex < firstItem || h.itemIndex >= endItem || rebindAll)) {
            if (eng::Node* n = h.root.Get()) n->SetActive(false);
            // Minus one marks the holder as free for TakeHolder.
            h.itemIndex = -1;
        }
    }
    // Items still in range keep their cells, so a scroll by one row binds only the row that
    // entered.
    for (int i = firstItem; i < endItem; ++i) {
        const bool shown =
            std::ranges::any_of(holders_, [i](const MyGridItemViewsHolder& h) { return h.itemIndex == i; });
        if (shown) continue;
        MyGridItemViewsHolder& h = TakeHolder();
        eng::Node* n = h.root.Get();
        if (!n) return;
        h.itemIndex = i;
        // Columns are centred around x = 0, so with three of them the offsets are -1, 0 and 1 cell
        // widths. Rows go downward, each cell's y being the middle of its row.
        const int row = i / kColumns, column = i % kColumns;
        if (auto* cell = n->GetComponent<eng::RectTransform>())
            cell->SetAnchoredPosition(
                {(column - (kColumns - 1) / 2.0f) * kCellWidth, -kTopPadding - (row + 0.5f) * kCellHeight});
        n->SetActive(true);
        if (LevelSelectItem* item = h.levelSelectItem.Get())
            item->RefreshInfo(Data[static_cast<std::size_t>(i)].levelCount);
    }
}

void SelectLevelScrollView::LateUpdate() { UpdateVisible(false); }
