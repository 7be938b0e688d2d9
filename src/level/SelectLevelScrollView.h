#pragma once
#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "level/LevelSelectItem.h"

// One entry of the level grid.
struct MyGridItemModel {
    int levelCount = 0;
};

// The views of one grid cell: its root and the cell component on it.
struct MyGridItemViewsHolder {
    eng::Handle<eng::Node> root;
    eng::Handle<LevelSelectItem> levelSelectItem;
    int itemIndex = -1;  // the entry shown, -1 while unused
};

// A scrolling grid over Data that keeps views only for the rows in sight: cells scrolled out are bound again
// to the entries scrolled in (LateUpdate, after the scroll moved). The cell template is the inactive child
// "cellTemplate" of the content.
class SelectLevelScrollView : public eng::Component {
    ENG_COMPONENT(SelectLevelScrollView)
public:
    static constexpr int kColumns = 4;
    static constexpr float kCellWidth = 240, kCellHeight = 250;
    static constexpr float kTopPadding = 40;

    SelectLevelScrollView() { WantLateUpdate(); }
    SelectLevelScrollView(const SelectLevelScrollView& other);

    std::vector<MyGridItemModel> Data;
    bool isFristOpen = true;
    eng::Handle<eng::ScrollRect> scrollRect;
    eng::Handle<eng::RectTransform> content;

    void AddItemsAt(int index, const std::vector<MyGridItemModel>& items);
    void RemoveItemsFrom(int index, int count);
    void SetItems(const std::vector<MyGridItemModel>& items);
    // Refreshes the cells when there are entries already, else fetches `count` of them.
    void RefreshPanel(int count);
    eng::Task<void> FetchMoreItemsFromDataSourceAndUpdate(int count);
    void OnDataRetrieved(const std::vector<MyGridItemModel>& newItems);
    // Every view in use (tests, the window).
    const std::vector<MyGridItemViewsHolder>& Holders() const { return holders_; }

protected:
    void LateUpdate() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.isFristOpen, s.scrollRect, s.content);
    }

private:
    // The list changed: the content's height follows and every view in sight is bound again.
    void NotifyListChanged();
    void UpdateVisible(bool rebindAll);
    MyGridItemViewsHolder& TakeHolder();

    std::vector<MyGridItemViewsHolder> holders_;
    int firstRow_ = -1, lastRow_ = -1;
};
