/*
 * Shows a long list with a fixed pool of cells, moving whole rows from one end to the other as the
 * user scrolls. InstantiateItem needs a template first, from SetTemplate or SetData; it builds the
 * pool, and until it succeeds Refresh and OnScroll do nothing. itemDic maps each data index to the
 * cell now carrying it, while headIndex and endIndex hold the first index of the top and bottom
 * pooled rows. These three must change together, because recycling finds its rows through them.
 */
#include "ui/GUICyclicList_V.h"

#include <algorithm>
#include <cmath>

#include "app/ZelmorDebug.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/scene/CloneFields.h"
#include "engine/tween/Tweens.h"

namespace General {

GUICyclicList_V::GUICyclicList_V(const GUICyclicList_V& other) : eng::Component(other) {
    eng::CopyFields(*this, other);
}

void GUICyclicList_V::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

float GUICyclicList_V::ListW() const { return rectTransform ? rectTransform->GetWidth() : 0; }
float GUICyclicList_V::ListH() const { return rectTransform ? rectTransform->GetHeight() : 0; }

// Column width left after side paddings and gaps. A 420 wide list with LR 10 and 10, spacing 5 and
// 3 columns gives (420 - 20 - 10) / 3 = 130.
float GUICyclicList_V::xincrement() const {
    int cols = std::max(num_H, 1);
    return (ListW() - LR.x - LR.y - spacing * (cols - 1)) / cols;
}

float GUICyclicList_V::yincrement() const {
    // Sequential rows keep the item's own height; otherwise num_V rows share the list height.
    if (cyclicListCalculateMode == CyclicListCalculateMode::Sequential) return itemSize.y;
    int rows = std::max(num_V, 1);
    return (ListH() - TB.x - TB.y - spacing * (rows - 1)) / rows;
}

// Measured from the horizontal middle. For the 420 wide list above, columns 0, 1 and 2 land at
// -135, 0 and 135.
float GUICyclicList_V::X(int c) const { return LR.x - ListW() / 2 + c * (xincrement() + spacing) + xincrement() / 2; }
// Distance from the content's top to the middle of row r. With TB.x 10, row height 50 and spacing
// 5, row 2 gives 10 + 25 + 110 = 145, and Y turns it into -145.
float GUICyclicList_V::D(int r) const { return TB.x + yincrement() / 2 + r * (yincrement() + spacing); }
float GUICyclicList_V::Y(int r) const { return -D(r); }
// Column and row count from 1 here, but from 0 in X and Y.
float GUICyclicList_V::GetIndexPosX(int column) const { return X(column - 1); }
float GUICyclicList_V::GetIndexPosY(int row) const { return Y(row - 1); }

eng::RectTransform* GUICyclicList_V::RectOf(eng::Component* c) {
    if (!c) return nullptr;
    if (ICyclicItem* item = Item(c))
        if (eng::RectTransform* r = item->GetRectTransform()) return r;
    return c->GetComponent<eng::RectTransform>();
}

// Finds an index only while a pooled cell carries it; scrolled-out indices give null.
ICyclicItem* GUICyclicList_V::CellAt(int index) const {
    auto it = itemDic.find(index);
    return it == itemDic.end() ? nullptr : Item(it->second.Get());
}

void GUICyclicList_V::SetTemplate(eng::Component* cellTemplate) {
    template_Item_ICyclicItem = eng::Handle<eng::Component>(cellTemplate);
    template_Item = eng::Handle<eng::Node>(cellTemplate ? cellTemplate->GetNode() : nullptr);
}

void GUICyclicList_V::SetData(eng::Component* cellTemplate, int maxIndex_, int num_H_, int num_V_, int catchNum_,
                              eng::Vec2 LR_, eng::Vec2 TB_, int spacing_, eng::Vec2 itemSize_) {
    SetTemplate(cellTemplate);
    maxIndex = maxIndex_;
    num_H = num_H_;
    // Lasts only until InstantiateItem recomputes it from the list height.
    num_V = num_V_;
    catchNum = catchNum_;
    LR = LR_;
    TB = TB_;
    spacing = spacing_;
    itemSize = itemSize_;
}

void GUICyclicList_V::Place(eng::Component* cell, int column, int row) {
    if (eng::RectTransform* r = RectOf(cell)) r->SetAnchoredPosition({X(column), Y(row)});
}

// An index at or past maxIndex hides the cell but leaves it in the pool, so a partly filled last
// row still moves as a full row. For a valid index the cell learns its number before onExchange
// runs, and becomes active last.
void GUICyclicList_V::Show(eng::Component* cell, int index, bool exchange) {
    if (index < maxIndex) {
        if (ICyclicItem* item = Item(cell)) item->SetIndex(index);
        if (exchange && onExchange) onExchange(Item(cell), index);
        cell->GetNode()->SetActive(true);
    } else {
        cell->GetNode()->SetActive(false);
    }
}

void GUICyclicList_V::InstantiateItem(CellCallback onInit, CellCallback onExchange_, int maxIndex_) {
    if (isLoad) return;
    OnInit();
    onExchange = std::move(onExchange_);
    // -1 keeps the count already set.
    if (maxIndex_ != -1) maxIndex = maxIndex_;

    // When only the template node is known, its first component that is a cyclic item serves as
    // the template.
    if (!Item(template_Item_ICyclicItem.Get()) && template_Item) {
        for (auto& c : template_Item->Components())
            if (Item(c.get())) {
                template_Item_ICyclicItem = eng::Handle<eng::Component>(c.get());
                break;
            }
    }
    if (!Item(template_Item_ICyclicItem.Get())) {
        ZelmorDebug::LogError("错误，template未继承ICyclicItem");
        return;
    }
    rectTransform = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
    scrollRect = eng::Handle<eng::ScrollRect>(GetComponent<eng::ScrollRect>());
    if (!scrollRect || !rectTransform || !scrollRect->GetContent()) {
        ZelmorDebug::LogError("需要放置于包含scrollRect的物体下");
        return;
    }
    lastPosition_ = {0, 0};
    eng::Handle<GUICyclicList_V> self(this);
    scrollToken_ = scrollRect->onValueChanged.Subscribe([self](eng::Vec2 p) {
        // Scroll events that arrive before isLoad is set are dropped inside OnScroll.
        if (self) self->OnScroll(p);
    });

    const float W = ListW(), H = ListH();
    if (autoCalculateNum_H) {
        // Settles pending layout so that the widths read below are current.
        eng::Canvas::ForceUpdateCanvases();
        if (isControlChildWidth2Max) {
            num_H = 1;
            itemSize.x = ListW() - LR.x - LR.y;
        } else if (itemSize.x + spacing > 0) {
            // n columns have only n - 1 gaps, hence the extra spacing in the dividend. With 400
            // usable, item width 100 and spacing 5, 405 / 105 gives 3 columns.
            num_H =
                std::max(1, static_cast<int>(std::floor((ListW() - LR.x - LR.y + spacing) / (itemSize.x + spacing))));
        }
    } else if (isControlChildWidth2Max) {
        itemSize.x = xincrement();
    }
    (void)W;
    // A zero row height cannot divide; such a list shows one row.
    num_V = itemSize.y + spacing > 0
                ? std::max(1, static_cast<int>(std::floor((H - TB.x - TB.y + spacing) / (itemSize.y + spacing))))
                : 1;
    if (num_H <= 0) {
        ZelmorDebug::LogError("无法容纳任何item，会导致除数为0！");
        return;
    }

    eng::RectTransform* content = scrollRect->GetContent();
    const int P = Rows();
    itemDic.clear();
    cells_.clear();
    for (int r = 0; r < P; ++r) {
        for (int c = 0; c < num_H; ++c) {
            // Indices run row by row: with 3 columns, row 2 and column 1 hold index 7.
            int k = c + r * num_H;
            eng::Node* node = eng::Node::Instantiate(template_Item.Get(), content->GetNode());
            // The clone's own cell: the template's component at the same place among its components.
            eng::Component* cell = nullptr;
            const auto& src = template_Item->Components();
            for (std::size_t i = 0; i < src.size() && i < node->Components().size(); ++i)
                if (src[i].get() == template_Item_ICyclicItem.Get()) cell = node->Components()[i].get();
            if (!cell) cell = node->GetComponent<eng::Component>();
            if (onInit) onInit(Item(cell), k);
            if (ICyclicItem* item = Item(cell)) item->InitSet(itemSize.x, itemSize.y);
            if (eng::RectTransform* rect = RectOf(cell)) {
                // X counts from the middle and Y downwards from the top, so both anchors must sit
                // at the content's top centre.
                rect->SetAnchors({0.5f, 1}, {0.5f, 1});
                rect->SetSizeDelta(itemSize);
            }
            Place(cell, c, r);
            // The first fill passes false, so onInit runs for each cell but onExchange does not.
            Show(cell, k, false);
            // Must follow Show, since RefreshSize ignores inactive cells.
            RefreshSize(RectOf(cell), true);
            itemDic[k] = eng::Handle<eng::Component>(cell);
            cells_.emplace_back(cell);
        }
    }
    headIndex = 0;
    endIndex = num_H * (P - 1);
    isLoad = true;
    isInit = true;
    ZelmorDebug::Log("初始化GUICyclicList");
}

void GUICyclicList_V::RefreshSize(eng::RectTransform* rect, bool isDown) {
    if (!rect || !rect->GetNode()->ActiveSelf() || !scrollRect) return;
    eng::RectTransform* content = scrollRect->GetContent();
    if (!content) return;
    // Content height needed to reach the bottom of this cell: y -145, height 50 and buttomSpacing
    // 20 need 190. With isDown the content can only grow, without it only shrink.
    float need = std::fabs(rect->GetAnchoredPosition().y) + rect->GetHeight() / 2 + buttomSpacing;
    float now = content->GetHeight();
    if (isDown ? need > now : need < now) content->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, need);
}

void GUICyclicList_V::Refresh(int maxIndex_) {
    if (!isLoad) return;
    eng::RectTransform* content = scrollRect ? scrollRect->GetContent() : nullptr;
    if (!content) return;
    // A scroll still running from GotoIndex would otherwise go on moving the content after the
    // reset.
    eng::tween::KillTweensOf(content->GetNode());
    // Starts from zero because the RefreshSize calls below only grow the content; a shorter list
    // could not shrink it otherwise.
    content->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, 0);
    OnRefresh();
    if (maxIndex_ != -1) maxIndex = maxIndex_;
    std::map<int, eng::Handle<eng::Component>> fresh;
    int k = 0;
    // cells_ keeps creation order whatever recycling did, so cell k returns to index k. Destroyed
    // cells are passed over without advancing k, which leaves no gap in the indices.
    for (auto& h : cells_) {
        eng::Component* cell = h.Get();
        if (!cell) continue;
        if (ICyclicItem* item = Item(cell)) item->Refresh();
        fresh[k] = h;
        Place(cell, k % num_H, k / num_H);
        Show(cell, k, true);
        RefreshSize(RectOf(cell), true);
        ++k;
    }
    itemDic = std::move(fresh);
    headIndex = 0;
    endIndex = num_H * (Rows() - 1);
    content->SetAnchoredPosition({0, 0});
}

void GUICyclicList_V::OnScroll(eng::Vec2 normalized) {
    if (!isLoad) return;
    // Each event moves at most one row; an unchanged y counts as scrolling down.
    if (normalized.y > lastPosition_.y)
        RecycleUp();
    else
        RecycleDown();
    lastPosition_ = normalized;
}

void GUICyclicList_V::RecycleDown() {
    auto head = itemDic.find(headIndex);
    if (head == itemDic.end() || !head->second) return;
    eng::Node* listNode = GetNode();
    eng::Node* parent = listNode->GetParent();
    // A row's middle must pass this line above the list before it is reused. With local y 0, list
    // height 600, item height 50 and TB.x 10, the line is at 335 in the parent's space, then
    // converted to world space for the comparison.
    float localLine = listNode->GetLocalPosition().y + ListH() / 2 + itemSize.y / 2 + TB.x;
    float line = parent ? parent->TransformPoint({0, localLine, 0}).y : localLine;
    if (head->second->GetNode()->GetPosition().y <= line) return;
    // First index after the pooled rows. With headIndex 0, 3 columns and 5 rows, k is 15 and the
    // current bottom row starts at 12. Reaching maxIndex means the last data row is already
    // pooled.
    const int k = headIndex + num_H * Rows();
    if (k < 0 || k >= maxIndex) return;
    eng::RectTransform* bottom = RectOf(itemDic[k - num_H].Get());
    // Placed one step below the actual bottom row, not computed from the row number.
    float y = (bottom ? bottom->GetAnchoredPosition().y : 0) - yincrement() - spacing;
    for (int i = 0; i < num_H; ++i) {
        auto it = itemDic.find(headIndex + i);
        if (it == itemDic.end()) continue;
        // The handle is copied out because erase invalidates the iterator.
        eng::Handle<eng::Component> cell = it->second;
        itemDic.erase(it);
        itemDic[k + i] = cell;
        if (!cell) continue;
        if (eng::RectTransform* r = RectOf(cell.Get())) r->SetAnchoredPosition({r->GetAnchoredPosition().x, y});
        Show(cell.Get(), k + i, true);
    }
    headIndex += num_H;
    endIndex = k;
    // Index k is below maxIndex, so this cell is active and can be measured.
    RefreshSize(RectOf(itemDic[k].Get()), true);
}

void GUICyclicList_V::RecycleUp() {
    auto end = itemDic.find(endIndex);
    if (end == itemDic.end() || !end->second) return;
    eng::Node* listNode = GetNode();
    eng::Node* parent = listNode->GetParent();
    // Mirror of the line in RecycleDown, below the list and using the bottom padding.
    float localLine = listNode->GetLocalPosition().y - ListH() / 2 - itemSize.y / 2 - TB.y;
    float line = parent ? parent->TransformPoint({0, localLine, 0}).y : localLine;
    if (end->second->GetNode()->GetPosition().y >= line) return;
    // The row just above the pool: endIndex 15 with 3 columns and 5 rows gives 0, and the current
    // top row starts at 3. A negative result means the list is already at its start.
    const int c = endIndex - num_H * Rows();
    if (c < 0 || c >= maxIndex) return;
    eng::RectTransform* top = RectOf(itemDic[c + num_H].Get());
    float y = (top ? top->GetAnchoredPosition().y : 0) + yincrement() + spacing;
    for (int i = 0; i < num_H; ++i) {
        auto it = itemDic.find(endIndex + i);
        if (it == itemDic.end()) continue;
        eng::Handle<eng::Component> cell = it->second;
        itemDic.erase(it);
        itemDic[c + i] = cell;
        if (!cell) continue;
        if (eng::RectTransform* r = RectOf(cell.Get())) r->SetAnchoredPosition({r->GetAnchoredPosition().x, y});
        Show(cell.Get(), c + i, true);
    }
    // The new top row starts at c, and the row before the old bottom one becomes the end.
    headIndex = c;
    endIndex -= num_H;
    RefreshSize(RectOf(itemDic[endIndex].Get()), true);
}

void GUICyclicList_V::GotoIndex(int index) {
    if (index < 0 || index >= maxIndex || !scrollRect) return;
    eng::RectTransform* content = scrollRect->GetContent();
    eng::RectTransform* viewport = scrollRect->GetViewport() ? scrollRect->GetViewport() : rectTransform.Get();
    if (!content || !viewport) return;
    const float V = viewport->GetHeight();
    // Aims to put the row's middle at the middle of the viewport. With one column, TB.x 10, row
    // height 50, spacing 5 and V 400, index 10 gives 585 - 200 = 385.
    float target = D(index / num_H) - V / 2;
    // Rows near the top cannot be centred: index 1 gives 90 - 200 = -110, which becomes 0.
    if (target < 0) {
        target = 0;
    } else {
        int R = maxIndex / num_H;
        if (target > itemSize.y / 2 + D(R) + buttomSpacing - V) target = D(R) - V;
    }
    eng::tween::AnchorPosY(eng::Handle<eng::RectTransform>(content), target, kGotoTime);
}

}  // namespace General
