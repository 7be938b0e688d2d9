#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "ui/CyclicListCalculateMode.h"
#include "ui/ICyclicItem.h"

namespace General {

// A vertical list over the scroll view on its own object that shows any number of items with a fixed pool
// of cells: (num_V + catchNum) rows of num_H cells, made once. While the player scrolls, the row that left
// the view at one end moves to the other end and its cells take new item indices (one row per scroll
// event); the owner fills a cell in onExchange. The content grows as cells are placed further down.
// Positions are cell anchored positions from the content's top centre (y up, so rows lie at negative y).
class GUICyclicList_V : public eng::Component {
    ENG_COMPONENT(GUICyclicList_V)
public:
    using CellCallback = std::function<void(ICyclicItem*, int)>;
    static constexpr float kGotoTime = 1.0f;  // seconds

    GUICyclicList_V() = default;
    // A copy keeps the settings and the template; its cells are made by its own InstantiateItem.
    GUICyclicList_V(const GUICyclicList_V& other);

    bool isInit = false;
    CellCallback onExchange;
    bool interactable = true;
    std::map<int, eng::Handle<eng::Component>> itemDic;
    CyclicListCalculateMode cyclicListCalculateMode = CyclicListCalculateMode::Sequential;
    eng::Handle<eng::Node> template_Item;
    eng::Handle<eng::Component> template_Item_ICyclicItem;
    int maxIndex = 0;
    bool autoCalculateNum_H = false;
    int num_H = 2;
    int num_V = 2;
    int catchNum = 1;
    int buttomSpacing = 200;
    eng::Vec2 LR{0, 0};  // left, right margins
    eng::Vec2 TB{0, 0};  // top, bottom margins
    int spacing = 0;
    bool isControlChildWidth2Max = false;
    eng::Vec2 itemSize{100, 100};
    bool isLoad = false;
    int headIndex = 0;
    int endIndex = 0;
    eng::Handle<eng::RectTransform> rectTransform;
    eng::Handle<eng::ScrollRect> scrollRect;

    int count() const { return num_H * (num_V + catchNum); }
    float xincrement() const;
    float yincrement() const;

    void SetData(eng::Component* cellTemplate, int maxIndex, int num_H, int num_V, int catchNum, eng::Vec2 LR,
                 eng::Vec2 TB, int spacing, eng::Vec2 itemSize);
    void SetTemplate(eng::Component* cellTemplate);
    // One-time set-up (a second call does nothing); maxIndex -1 keeps the current one.
    void InstantiateItem(CellCallback onInit, CellCallback onExchange, int maxIndex = -1);
    // Renumbers every cell from 0, re-lays the grid and shows the top.
    void Refresh(int maxIndex = -1);
    // Scrolls so that the item's row is centred, within limits, over 1 s.
    void GotoIndex(int index);
    // Column or row counted from 1.
    float GetIndexPosX(int column) const;
    float GetIndexPosY(int row) const;
    void RefreshSize(eng::RectTransform* rect, bool isDown);

    // The cell standing for an item, or null.
    ICyclicItem* CellAt(int index) const;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.interactable, s.cyclicListCalculateMode, s.template_Item, s.template_Item_ICyclicItem, s.maxIndex,
                 s.autoCalculateNum_H, s.num_H, s.num_V, s.catchNum, s.buttomSpacing, s.LR, s.TB, s.spacing,
                 s.isControlChildWidth2Max, s.itemSize);
    }

protected:
    virtual void OnInit() {}
    virtual void OnRefresh() {}

private:
    float X(int column) const;
    float Y(int row) const;
    float D(int row) const;
    int Rows() const { return num_V + catchNum; }
    float ListW() const;
    float ListH() const;
    void OnScroll(eng::Vec2 normalized);
    void RecycleDown();
    void RecycleUp();
    void Place(eng::Component* cell, int column, int row);
    void Show(eng::Component* cell, int index, bool exchange);
    static ICyclicItem* Item(eng::Component* c) { return dynamic_cast<ICyclicItem*>(c); }
    static eng::RectTransform* RectOf(eng::Component* c);

    std::vector<eng::Handle<eng::Component>> cells_;  // in creation order
    eng::Vec2 lastPosition_{0, 0};
    eng::Subscription scrollToken_;
};

}  // namespace General
