/*
 * Tests the swipeable page book, its page dots and the vertical list that recycles its cells,
 * built with the widget kit on a bare canvas. The page tests call page methods and drag handlers
 * directly, let time pass until a turn is over, and then look at positions, active flags and
 * recorded callbacks. The list tests move the scroll content and check how a fixed pool of cells
 * is given new item indices. Both fixtures build their canvas in the constructor and collect
 * callback arguments in vectors that the tests compare.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/ScrollRect.h"
#include "ui/GBookUIContainer.h"
#include "ui/GBookUIPage.h"
#include "ui/GUICyclicList_V.h"
#include "ui/ICyclicItem.h"
#include "ui/PageIndicator.h"
#include "ui/templates/UIWidgetKit.h"

namespace uitest {
namespace {

using eng::Node;

// A page that records its hooks as "<order>.<hook>".
class TracedPage : public GBookUIPage {
    ENG_COMPONENT(TracedPage)
public:
    TracedPage() = default;
    TracedPage(const TracedPage& o) = default;

protected:
    void OnInit() override {}
    void OnShow(const std::any&) override { Mark(std::to_string(order) + ".OnShow"); }
    void OnHide() override { Mark(std::to_string(order) + ".OnHide"); }
    void OnRecycle() override { Mark(std::to_string(order) + ".OnRecycle"); }
};

class PageBookTest : public WindowTest {
protected:
    // Opens a three-page book with the data 7. The vectors record what the book reports when it is
    // left at the front, left at the end or turned to another page. The trace is cleared last, so
    // tests see the hooks of their own actions and not those of the set-up.
    PageBookTest() {
        root = Node::Create("Canvas");
        root->AddComponent<eng::Canvas>();
        book = ui::PageBook(root, "book", ui::At({0, 0}, {900, 600}), 3,
                            [](Node* p) -> GBookUIPage* { return p->AddComponent<TracedPage>(); });
        book->InitSet([this](const std::any& d) { heads.push_back(std::any_cast<int>(d)); },
                      [this](const std::any& d) { ends.push_back(std::any_cast<int>(d)); },
                      [this](int o) { changes.push_back(o); }, nullptr);
        book->Refresh(7);
        Frames(1);
        Trace().clear();
    }
    GBookUIPage* Page(int i) { return book->gBookUIPages[i].Get(); }
    float X(int i) { return Page(i)->rectTransform()->GetAnchoredPosition().x; }
    bool Active(int i) { return Page(i)->GetNode()->ActiveSelf(); }
    bool Recycled(int i) {
        for (auto& t : Trace())
            if (t == std::to_string(i) + ".OnRecycle") return true;
        return false;
    }
    // A swipe through the page's drag handlers: `steps` moves of dx each.
    void Swipe(int page, float dx, int steps) {
        // The begin event already lies dx from the press, so the pointer ends (steps + 1) times dx
        // away. With dx -40 and 5 steps it ends 240 to the left, while the pages have followed the
        // 5 moves and stand at -200.
        eng::PointerEventData e;
        e.pressPosition = {540, 960};
        e.position = e.pressPosition + eng::Vec2{dx, 0};
        e.delta = {dx, 0};
        Page(page)->OnBeginDrag(e);
        for (int i = 0; i < steps; ++i) {
            e.position = e.position + eng::Vec2{dx, 0};
            Page(page)->OnDrag(e);
        }
        Page(page)->OnEndDrag(e);
    }

    Node* root = nullptr;
    GBookUIContainer* book = nullptr;
    std::vector<int> heads, ends, changes;
};

TEST_F(PageBookTest, RefreshShowsTheFirstPageWithTheDataAndHidesTheOthers) {
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    EXPECT_FALSE(Active(2));
    EXPECT_EQ(std::any_cast<int>(Page(0)->tempData), 7);
    EXPECT_FALSE(book->mask->ActiveSelf());
}

TEST_F(PageBookTest, BackOnTheFirstPageEndsTheBookWithItsData) {
    Logs logs;
    // Nothing lies before page 0, so going back hides it and hands the book's data to the head
    // callback.
    Page(0)->DoBack(true);
    Frames(1);
    EXPECT_FALSE(Active(0));
    EXPECT_EQ(heads, std::vector<int>{7});
    EXPECT_TRUE(logs.Has("没有上一个page"));
}

TEST_F(PageBookTest, NextTurnsWithTheDataAndThePageLeftForwardIsNotRecycled) {
    Page(0)->DoNext(true);
    EXPECT_TRUE(book->mask->ActiveSelf()) << "input is blocked while the page turns";
    // The change is reported as the turn begins, before a single frame of it has run.
    EXPECT_EQ(changes, std::vector<int>{1});
    Seconds(0.5f);
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(1));
    EXPECT_FLOAT_EQ(X(1), 0);
    EXPECT_FALSE(book->mask->ActiveSelf());
    EXPECT_EQ(std::any_cast<int>(Page(1)->tempData), 7) << "data travels with the turn";
    EXPECT_FALSE(Recycled(0));

    Page(1)->DoBack(true);
    Seconds(0.5f);
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    EXPECT_TRUE(Recycled(1)) << "a page left backward is recycled";
}

TEST_F(PageBookTest, NextOnTheLastPageEndsTheBook) {
    Logs logs;
    // The jump brings its own data, so the end callback must hand over 9 and not the 7 from the
    // set-up.
    book->JumpToPage(2, 9, false);
    Page(0)->Hide(-1, true);
    Page(2)->DoNext(true);
    EXPECT_EQ(ends, std::vector<int>{9});
    EXPECT_FALSE(Active(2));
    EXPECT_TRUE(logs.Has("没有下一个page"));
}

TEST_F(PageBookTest, AShortSwipeSnapsBackAndTheNeighbourEndsInactive) {
    Swipe(0, -10, 4);  // 50 units, under 900 / 15 = 60
    EXPECT_TRUE(Active(1)) << "dragged in beside the current page";
    Seconds(0.5f);
    EXPECT_TRUE(Active(0));
    EXPECT_FLOAT_EQ(X(0), 0);
    EXPECT_FALSE(Active(1));
    EXPECT_TRUE(ends.empty());
}

TEST_F(PageBookTest, ALongSwipeTurnsFromWhereTheFingerLeftThePages) {
    Swipe(0, -40, 5);  // 200 units
    // Read right after the release, before a frame has run, so these are the positions the finger
    // left. The neighbour lies one page width, 900, to the right of the current page.
    EXPECT_NEAR(X(0), -200, 0.01f);
    EXPECT_NEAR(X(1), 900 - 200, 0.01f);
    Seconds(0.5f);
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(1));
    EXPECT_FLOAT_EQ(X(1), 0);
}

TEST_F(PageBookTest, ASwipeIsClampedToOnePageWidth) {
    eng::PointerEventData e;
    e.delta = {-50, 0};
    Page(0)->OnBeginDrag(e);
    // A move of -2000 stops at -900, where the neighbour fills the view. The move of 3000 that
    // follows would lead from there to 2100, but stops at 0.
    e.delta = {-2000, 0};
    Page(0)->OnDrag(e);
    EXPECT_FLOAT_EQ(X(0), -900);
    EXPECT_FLOAT_EQ(X(1), 0);
    e.delta = {3000, 0};
    Page(0)->OnDrag(e);
    EXPECT_FLOAT_EQ(X(0), 0);
    EXPECT_FLOAT_EQ(X(1), 900);
}

TEST_F(PageBookTest, ASwipeTowardsASideWithoutANeighbourMovesNothing) {
    Swipe(0, 40, 5);  // to the right on the first page: there is no previous page
    EXPECT_EQ(Page(0)->direction, Direction::None);
    EXPECT_FLOAT_EQ(X(0), 0);
    Seconds(0.5f);
    EXPECT_TRUE(Active(0));
    EXPECT_TRUE(heads.empty());
}

TEST_F(PageBookTest, JumpOutOfRangeChangesNothing) {
    Logs logs;
    // The valid orders are 0 to 2, so these are the nearest values outside on either side.
    for (int order : {-1, 3}) book->JumpToPage(order, 1, true);
    EXPECT_EQ(logs.Count("跳转页数超出范围"), 2);
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
}

TEST_F(PageBookTest, PageDotsPutTheHighlightWhereThePageIs) {
    PageIndicator* dots = ui::PageDots(root, "dots", ui::At({0, -400}, {300, 40}));
    dots->Init();
    dots->SetData(3);
    // Spells the active dots in child order, H for the highlight and n for a normal one. Inactive
    // children are skipped, since they take no part in what the player sees.
    auto order = [&] {
        std::string s;
        Node* row = dots->trans_pointParent.Get();
        for (int i = 0; i < row->ChildCount(); ++i)
            if (Node* c = row->GetChild(i); c->ActiveSelf()) s += c == dots->pageIndicator_HightLight.Get() ? "H" : "n";
        return s;
    };
    EXPECT_EQ(order(), "Hnn");
    dots->SetPage(2);
    EXPECT_EQ(order(), "nnH");
    // The highlight stood on page 2, which no longer exists with a single page, so SetData has to
    // bring it back to the start.
    dots->SetData(1);
    EXPECT_EQ(order(), "H");
}

// A cell that shows which item it stands for.
class IndexCell : public eng::Component, public ICyclicItem {
    ENG_COMPONENT(IndexCell)
public:
    IndexCell() = default;
    IndexCell(const IndexCell&) = default;
    // -1 stands for a cell that has not been given an item yet.
    int index = -1;
    int refreshes = 0;
    void InitSet(float, float) override {}
    void SetIndex(int i) override { index = i; }
    void Refresh() override { ++refreshes; }
    eng::RectTransform* GetRectTransform() override { return GetComponent<eng::RectTransform>(); }
};

class CyclicListTest : public WindowTest {
protected:
    CyclicListTest() {
        root = Node::Create("Canvas");
        root->AddComponent<eng::Canvas>();
    }
    // A list 400 high: rows of 100 with spacing 0 give 4 visible rows, pooled with 1 spare (2 columns: 10 cells).
    General::GUICyclicList_V* Make(int items) {
        auto* list = ui::CyclicList(root, "list", ui::At({0, 0}, {400, 400}), [](Node* l) -> eng::Component* {
            return ui::Rect(l, "cell", ui::At({0, 0}, {180, 100}))->GetNode()->AddComponent<IndexCell>();
        });
        // Cell size and column count must be in place before InstantiateItem, which sizes the pool
        // by them: 4 visible rows and 1 spare, times 2 columns, make 10 cells.
        list->itemSize = {180, 100};
        list->num_H = 2;
        Frames(1);
        list->InstantiateItem(
            nullptr, [this](ICyclicItem*, int i) { exchanged.push_back(i); }, items);
        return list;
    }
    // The tests read front() and back() as the smallest and largest index shown, which relies on
    // itemDic being walked in ascending key order. Inactive cells are left out.
    static std::vector<int> Shown(General::GUICyclicList_V* list) {
        std::vector<int> out;
        for (auto& [k, h] : list->itemDic)
            if (h && h->GetNode()->ActiveSelf()) out.push_back(dynamic_cast<IndexCell*>(h.Get())->index);
        return out;
    }
    static eng::RectTransform* Content(General::GUICyclicList_V* list) { return list->scrollRect->GetContent(); }
    // Scrolls the content down by dy over several frames, so the list sees one position event per frame.
    void ScrollBy(General::GUICyclicList_V* list, float dy, int frames) {
        // Small steps let the list meet one row boundary at a time: 1500 over 40 frames is 37.5
        // per frame, well under a row of 100.
        for (int i = 0; i < frames; ++i) {
            auto* c = Content(list);
            c->SetAnchoredPositionY(c->GetAnchoredPosition().y + dy / frames);
            Frames(1);
        }
    }

    Node* root = nullptr;
    std::vector<int> exchanged;
};

TEST_F(CyclicListTest, AShortListShowsOnlyItsItemsAndNeverRecycles) {
    Logs logs;
    auto* list = Make(3);
    // The pool has its full 10 cells even for 3 items; the other 7 stay inactive.
    EXPECT_EQ(list->count(), 10);
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(logs.Has("初始化GUICyclicList"));
    EXPECT_TRUE(exchanged.empty()) << "no exchange during set-up";
    ScrollBy(list, 300, 10);
    EXPECT_EQ(list->headIndex, 0);
    EXPECT_TRUE(exchanged.empty());
}

TEST_F(CyclicListTest, ScrollingDownMovesTheTopRowBelowAndRenumbersIt) {
    auto* list = Make(13);
    ASSERT_EQ(list->num_V, 4);
    // Far past the end: 13 items make 7 rows, so the five pooled rows stop at rows 2..6.
    ScrollBy(list, 1500, 40);
    // Row 2 starts with item 2 * 2 = 4. Rows 2..6 have room for 4..13, but endIndex stops at 12,
    // the last real item, which leaves 9 active cells.
    EXPECT_EQ(list->headIndex, 4);
    EXPECT_EQ(list->endIndex, 12);
    // The last row holds item 12 and an inactive cell for 13, which does not exist.
    std::vector<int> shown = Shown(list);
    EXPECT_EQ(shown.front(), 4);
    EXPECT_EQ(shown.back(), 12);
    EXPECT_EQ(shown.size(), 9u);
    ASSERT_NE(list->itemDic.find(13), list->itemDic.end());
    EXPECT_FALSE(list->itemDic[13]->GetNode()->ActiveSelf());
    EXPECT_EQ(list->itemDic.size(), 10u) << "never more cells than the pool";

    ScrollBy(list, -1500, 40);
    EXPECT_EQ(list->headIndex, 0) << "and back up";
    EXPECT_EQ(Shown(list).front(), 0);
}

TEST_F(CyclicListTest, RefreshToNothingAndBack) {
    auto* list = Make(20);
    list->Refresh(0);
    EXPECT_TRUE(Shown(list).empty());
    EXPECT_FLOAT_EQ(Content(list)->GetHeight(), 0);
    list->Refresh(4);
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2, 3}));
    // Two rows: the second row's centre at 150, half a cell and the bottom spacing below it.
    EXPECT_FLOAT_EQ(Content(list)->GetHeight(), 150 + 50 + 200);
    // One call for each item that Refresh(4) shows; neither the set-up with 20 items nor
    // Refresh(0) added any.
    EXPECT_EQ(exchanged, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(CyclicListTest, GotoIgnoresIndicesOutsideTheList) {
    auto* list = Make(40);
    // With 40 items the valid indices are 0 to 39, so both values lie just outside.
    for (int index : {-1, 40}) {
        list->GotoIndex(index);
        Seconds(1.2f);
        EXPECT_FLOAT_EQ(Content(list)->GetAnchoredPosition().y, 0) << index;
    }
    list->GotoIndex(20);
    Seconds(1.2f);
    // Item 20 is in row 10, about 1000 below the top, so 600 is a loose bound that does not depend
    // on where exactly the row comes to rest.
    EXPECT_GT(Content(list)->GetAnchoredPosition().y, 600);
    list->GotoIndex(0);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(Content(list)->GetAnchoredPosition().y, 0) << "0 scrolls to the top";
}

TEST_F(CyclicListTest, ATemplateWithoutTheCellInterfaceLeavesTheListUnloaded) {
    Logs logs;
    // The template is a plain RectTransform, which is a component but no ICyclicItem. The list
    // logs an error and isLoad stays false, which tells it apart from a list that is ready.
    auto* list = ui::CyclicList(root, "bad", ui::At({0, 0}, {400, 400}), [](Node* l) -> eng::Component* {
        return ui::Rect(l, "cell", ui::At({0, 0}, {180, 100}));
    });
    list->InstantiateItem(nullptr, nullptr, 5);
    EXPECT_FALSE(list->isLoad);
    EXPECT_TRUE(logs.Has("错误，template未继承ICyclicItem"));
}

}  // namespace
}  // namespace uitest
