/*
 * Checks how layout groups, fitters and custom controllers place and size children, and when they
 * are rebuilt. Changes only mark a layout; Frame() or a forced rebuild then carries it out, so the
 * tests change something, run a frame and read the positions. Most of them work on the fixture's
 * 500 x 900 list and compare corners measured from the parent's top-left. Control and forced
 * expansion are often switched off, so that children keep their own sizes and the expected offsets
 * are plain sums.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/canvas/AspectRatioFitter.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/VerticalLayoutGroup.h"

namespace uitest {
namespace {

// Top-left corner of a child relative to its parent's top-left corner, y down (how layouts think).
Vec2 TopLeftInParent(RectTransform* child) {
    // The child needs a parent with a RectTransform, since the result is measured against that
    // rectangle.
    RectTransform* p = child->GetParentRect();
    Rect pr = p->GetRect();
    Rect cr = child->GetRect();
    Vec3 local = child->GetNode()->GetLocalPosition();
    // Both rectangles are relative to their own pivots, so the child's local position is added to
    // bring its edges into the parent's space. A 100 x 50 child centred in a 500 x 900 parent
    // gives (250 - 50, 450 - 25) = (200, 425). Scale and rotation are not taken into account.
    return {local.x + cr.xMin() - pr.xMin(), pr.yMax() - (local.y + cr.yMax())};
}

// A custom arrangement that counts how often the toolkit calls it.
class CountingLayout : public Component, public ILayoutGroup {
    ENG_COMPONENT(CountingLayout)
public:
    void SetLayoutHorizontal() override {
        ++calls;
        // The callback is taken out of the member before it runs. If it starts another layout pass
        // that comes back here, the member is already empty and the callback cannot call itself
        // again.
        if (onLayout) std::exchange(onLayout, nullptr)();
    }
    void SetLayoutVertical() override { ++calls; }
    int calls = 0;
    std::function<void()> onLayout;  // once, from inside the layout pass
};

class LayoutTest : public UiTest {
protected:
    LayoutTest() { list = Rect("List", root, {0, 0}, {500, 900}); }
    RectTransform* Child(const char* name, Vec2 size) { return Rect(name, list->GetNode(), {0, 0}, size); }
    RectTransform* list;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenAndRebuildsWhenTheyChange) {
    auto* g = list->GetNode()->AddComponent<VerticalLayoutGroup>();
    g->SetChildControlWidth(false);
    g->SetChildControlHeight(false);
    g->SetChildForceExpandWidth(false);
    g->SetChildForceExpandHeight(false);
    g->SetSpacing(10);
    // The order is left, right, top, bottom, so the first child starts at x = 5 and y = 20.
    g->SetPadding({5, 0, 20, 0});
    auto* a = Child("a", {100, 50});
    auto* b = Child("b", {200, 80});
    auto* c = Child("c", {100, 30});
    Frame();
    EXPECT_EQ(TopLeftInParent(a), (Vec2{5, 20}));
    // Each top is the previous top plus height plus spacing: 20 + 50 + 10 = 80, then 80 + 80 + 10
    // = 170.
    EXPECT_EQ(TopLeftInParent(b), (Vec2{5, 80}));
    EXPECT_EQ(TopLeftInParent(c), (Vec2{5, 170}));
    EXPECT_FLOAT_EQ(g->PreferredHeight(), 20 + 50 + 10 + 80 + 10 + 30);

    // Switching one off closes the gap; a new child is appended; both at the next layout.
    b->GetNode()->SetActive(false);
    auto* d = Child("d", {100, 40});
    Frame();
    EXPECT_EQ(TopLeftInParent(c), (Vec2{5, 80}));
    // With b gone, c moves up to 20 + 50 + 10 = 80 and d follows at 80 + 30 + 10 = 120.
    EXPECT_EQ(TopLeftInParent(d), (Vec2{5, 120}));
    // Reordering too.
    d->GetNode()->SetAsFirstSibling();
    Frame();
    EXPECT_EQ(TopLeftInParent(d), (Vec2{5, 20}));

    // Centred children, rebuilt at once on request.
    g->SetChildAlignment(TextAnchor::UpperCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // The left padding leaves 495 of the 500 units, so a child 100 wide starts at 5 + 197.5 =
    // 202.5.
    EXPECT_EQ(TopLeftInParent(d), (Vec2{5 + (495 - 100) / 2.0f, 20}));
}

// A group is rebuilt only when its node reports a change among the children: every kind of change must
// reach it, also one made while the group was switched off.
TEST_F(LayoutTest, EveryChangeAmongTheChildrenRestacksTheGroup) {
    struct Case {
        const char* name;
        std::function<void(std::vector<RectTransform*>& abc, RectTransform* elsewhere)> change;
        std::vector<const char*> order;  // the stacked children, top first
    };
    const std::vector<Case> cases = {
        {"one destroyed", [](auto& abc, auto*) { Node::Destroy(abc[1]->GetNode()); }, {"a", "c"}},
        {"one moved to another parent",
         [](auto& abc, auto* elsewhere) { abc[0]->GetNode()->SetParent(elsewhere->GetNode(), false); },
         {"b", "c"}},
        {"reordered while the group was off",
         [this](auto& abc, auto*) {
             list->GetNode()->SetActive(false);
             // The order changes while the group is inactive, so the rebuild after it is switched
             // on again has to pick this up.
             abc[2]->GetNode()->SetAsFirstSibling();
             list->GetNode()->SetActive(true);
         },
         {"c", "a", "b"}},
        {"reordered just after the group's node was moved directly",
         [this](auto& abc, auto*) {
             list->GetNode()->SetLocalPosition({10, 0, 0});
             abc[2]->GetNode()->SetAsFirstSibling();
         },
         {"c", "a", "b"}},
        {"one brought in from another parent",
         [this](auto&, auto* elsewhere) {
             auto* d = Rect("d", elsewhere->GetNode(), {0, 0}, {100, 40});
             // Lets the new child settle under its first parent, so that its move into the list is
             // a change of its own.
             Frame();
             d->GetNode()->SetParent(list->GetNode(), false);
         },
         {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new list, as the earlier ones destroy, move or reorder
        // children. The member must be replaced before Child() is called, because Child() and the
        // cases' lambdas go through it.
        Node::Destroy(list->GetNode());
        list = Rect("List", root, {0, 0}, {500, 900});
        auto* g = list->GetNode()->AddComponent<VerticalLayoutGroup>();
        g->SetChildControlWidth(false);
        g->SetChildControlHeight(false);
        g->SetChildForceExpandWidth(false);
        g->SetChildForceExpandHeight(false);
        std::vector<RectTransform*> abc = {Child("a", {100, 50}), Child("b", {100, 50}), Child("c", {100, 50})};
        auto* elsewhere = Rect("Elsewhere", root, {300, 0}, {200, 200});
        Frame();
        c.change(abc, elsewhere);
        Frame();
        std::vector<std::string> stacked;
        // Walks down the list in steps of 50, the children's height without spacing, and collects
        // the names found at each step, so the result is the visible stacking order. Positions are
        // compared exactly, so a child even slightly off its place is missed and the case fails.
        for (float y = 0; y < 1000 && stacked.size() < c.order.size(); y += 50)
            for (int i = 0; i < list->GetNode()->ChildCount(); ++i) {
                auto* rt = list->GetNode()->GetChild(i)->GetComponent<RectTransform>();
                if (rt->GetNode()->ActiveSelf() && TopLeftInParent(rt).y == y)
                    stacked.push_back(rt->GetNode()->GetName());
            }
        EXPECT_EQ(stacked, std::vector<std::string>(c.order.begin(), c.order.end()));
        // Takes along any child that a case moved there, so nothing is left over for the next
        // case.
        Node::Destroy(elsewhere->GetNode());
    }
}

// A group on the root canvas itself: its children's comings and goings reach it through the canvas's own pass.
TEST_F(LayoutTest, AGroupOnTheRootCanvasRestacksAsItsChildrenComeAndGo) {
    // The fixture's list is itself a child of the root and would take up 900 units of the stack.
    Node::Destroy(list->GetNode());
    auto* g = root->AddComponent<VerticalLayoutGroup>();
    g->SetChildControlWidth(false);
    g->SetChildControlHeight(false);
    g->SetChildForceExpandWidth(false);
    g->SetChildForceExpandHeight(false);
    auto child = [&](const char* name) { return Rect(name, root, {0, 0}, {100, 50}); };
    auto* a = child("a");
    auto* b = child("b");
    Frame();
    // Lists active children in sibling order with their measured tops, so a comparison catches a
    // wrong order as well as a child that was not moved.
    auto tops = [&] {
        std::vector<std::pair<std::string, float>> out;
        for (int i = 0; i < root->ChildCount(); ++i)
            if (Node* n = root->GetChild(i); n->ActiveSelf())
                out.emplace_back(n->GetName(), TopLeftInParent(n->GetComponent<RectTransform>()).y);
        return out;
    };
    using Tops = std::vector<std::pair<std::string, float>>;
    EXPECT_EQ(tops(), (Tops{{"a", 0}, {"b", 50}}));
    auto* c = child("c");
    // Added and moved within the same frame: one rebuild must reflect both changes.
    c->GetNode()->SetAsFirstSibling();
    Frame();
    EXPECT_EQ(tops(), (Tops{{"c", 0}, {"a", 50}, {"b", 100}})) << "added and moved to the front";
    a->GetNode()->SetActive(false);
    Frame();
    EXPECT_EQ(tops(), (Tops{{"c", 0}, {"b", 50}})) << "one switched off";
    a->GetNode()->SetActive(true);
    Frame();
    EXPECT_EQ(tops(), (Tops{{"c", 0}, {"a", 50}, {"b", 100}})) << "switched on again";
    b->GetNode()->SetAsFirstSibling();
    Frame();
    EXPECT_EQ(tops(), (Tops{{"b", 0}, {"c", 50}, {"a", 100}})) << "reordered";
    Node::Destroy(c->GetNode());
    Frame();
    EXPECT_EQ(tops(), (Tops{{"b", 0}, {"a", 50}})) << "one destroyed";
    // The node is taken out of the tree but still exists, so the root must restack without a
    // destruction to tell it.
    b->GetNode()->SetParent(nullptr, false);
    Frame();
    EXPECT_EQ(tops(), (Tops{{"a", 0}})) << "one taken elsewhere";
}

TEST_F(LayoutTest, ControlledSizesShareTheRoomByPreferredAndFlexibleSize) {
    auto* g = list->GetNode()->AddComponent<HorizontalLayoutGroup>();
    // Without forced expansion only the flexible widths divide the spare room, so the fixed child
    // stays at its preferred 100.
    g->SetChildForceExpandWidth(false);
    g->SetSpacing(20);
    auto* fixed = Child("fixed", {0, 0});
    fixed->GetNode()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    auto* grow1 = Child("grow1", {0, 0});
    grow1->GetNode()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    auto* grow3 = Child("grow3", {0, 0});
    grow3->GetNode()->AddComponent<LayoutElement>()->SetFlexibleWidth(3);
    auto* ignored = Child("ignored", {33, 33});
    // The ignored child takes neither a share nor a gap, which is why only 2 spacings are counted
    // for the 4 children.
    ignored->GetNode()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Frame();
    // 500 - 100 - 2 x 20 = 360 spare, shared 1:3.
    EXPECT_FLOAT_EQ(fixed->GetWidth(), 100);
    // One part of four is 360 / 4 = 90, and three parts are 270.
    EXPECT_FLOAT_EQ(grow1->GetWidth(), 90);
    EXPECT_FLOAT_EQ(grow3->GetWidth(), 270);
    EXPECT_EQ(TopLeftInParent(grow3), (Vec2{100 + 20 + 90 + 20, 0}));
    // Heights are controlled and forced to the row's height.
    EXPECT_FLOAT_EQ(fixed->GetHeight(), 900);
    EXPECT_EQ(ignored->GetSize(), (Vec2{33, 33}));
    // A resized group re-lays its children.
    list->SetSizeDelta({740, 900});
    Frame();
    // 740 - 100 - 40 = 600 is spare now, and three quarters of it is 450.
    EXPECT_FLOAT_EQ(grow3->GetWidth(), 450);
}

TEST_F(LayoutTest, ContentSizeFitterFollowsTheGroupsPreferredSize) {
    auto* g = list->GetNode()->AddComponent<VerticalLayoutGroup>();
    g->SetChildControlHeight(false);
    g->SetChildForceExpandHeight(false);
    g->SetSpacing(10);
    g->SetPadding({0, 0, 10, 10});
    // The fitter sits on the same node as the group and replaces the list's height of 900 with the
    // group's preferred height: 450 for four rows, and 560 once a fifth adds 100 and another gap
    // of 10.
    list->GetNode()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) Child("row", {100, 100});
    Frame();
    EXPECT_FLOAT_EQ(list->GetHeight(), 10 + 4 * 100 + 3 * 10 + 10);
    Child("row", {100, 100});
    Frame();
    EXPECT_FLOAT_EQ(list->GetHeight(), 10 + 5 * 100 + 4 * 10 + 10);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    auto* g = list->GetNode()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 20});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    // The children's own size of 1 x 1 does not matter, as the grid gives each one the cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(Child("cell", {1, 1}));
    Frame();
    EXPECT_EQ(cells[0]->GetSize(), (Vec2{100, 50}));
    EXPECT_EQ(TopLeftInParent(cells[0]), (Vec2{0, 0}));
    // The third column begins at 2 x (100 + 10) = 220. The fourth cell wraps to the second row at
    // 50 + 20 = 70.
    EXPECT_EQ(TopLeftInParent(cells[2]), (Vec2{220, 0}));
    EXPECT_EQ(TopLeftInParent(cells[3]), (Vec2{0, 70}));
    EXPECT_FLOAT_EQ(g->PreferredHeight(), 50 + 20 + 50);

    g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    // The start corner alone only reverses the order within the 320 wide block. Aligning the block
    // to the right as well puts the first cell against the list's right edge, at 400.
    g->SetChildAlignment(TextAnchor::UpperRight);
    Frame();
    EXPECT_EQ(TopLeftInParent(cells[0]), (Vec2{500 - 100, 0}));
}

TEST_F(LayoutTest, CustomControllerIsCalledForBothPassesOfEachRebuild) {
    auto* custom = list->GetNode()->AddComponent<CountingLayout>();
    Frame();
    int afterFirst = custom->calls;
    // One rebuild makes two calls, one for the horizontal pass and one for the vertical.
    EXPECT_EQ(afterFirst, 2);
    Frame();
    EXPECT_EQ(custom->calls, afterFirst);  // nothing changed, nothing rebuilt
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_EQ(custom->calls, afterFirst + 2);
    Child("new", {10, 10});
    Frame();
    EXPECT_EQ(custom->calls, afterFirst + 4);
}

// A layout may force an update from inside the pass: the outer pass still reaches every group it had
// queued, in its order.
TEST_F(LayoutTest, AnUpdateForcedFromInsideALayoutPassLeavesTheOuterPassWhole) {
    auto* custom = list->GetNode()->AddComponent<CountingLayout>();
    RectTransform* third = Rect("Third", root, {0, 0}, {500, 900});
    auto* g = third->GetNode()->AddComponent<VerticalLayoutGroup>();
    g->SetChildControlWidth(false);
    g->SetChildControlHeight(false);
    g->SetChildForceExpandWidth(false);
    g->SetChildForceExpandHeight(false);
    auto* t1 = Rect("t1", third->GetNode(), {0, 0}, {100, 50});
    // Finishes the first layout, so that only the changes made below are waiting for the next
    // pass.
    Frame();
    // The next pass has the custom group first and the third one after it.
    auto* t2 = Rect("t2", third->GetNode(), {0, 0}, {100, 30});
    LayoutRebuilder::MarkLayoutForRebuild(list);
    const int before = custom->calls;
    bool forced = false;
    // Runs in the middle of the custom group's horizontal pass, while the third group is still
    // waiting in the same outer pass.
    custom->onLayout = [&] {
        forced = true;
        Canvas::ForceUpdateCanvases();
    };
    Frame();
    EXPECT_TRUE(forced);
    EXPECT_EQ(custom->calls, before + 2) << "the custom group is rebuilt once";
    EXPECT_EQ(TopLeftInParent(t1), (Vec2{0, 0}));
    // The new child can be at 50 only if the third group was restacked.
    EXPECT_EQ(TopLeftInParent(t2), (Vec2{0, 50}));
}

TEST_F(LayoutTest, AspectRatioFitterSizesFromOneSideOrTheParent) {
    auto* pic = Child("pic", {200, 10});
    auto* f = pic->GetNode()->AddComponent<AspectRatioFitter>();
    f->SetAspectRatio(2);
    f->SetAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    // The ratio is width divided by height, so 200 / 2 = 100. The setters take effect at once,
    // without a frame.
    EXPECT_FLOAT_EQ(pic->GetHeight(), 100);
    f->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    // The list is 500 x 900. Fitting inside is limited by the width, 500 / 2 = 250, while
    // enveloping must reach the full height, 900 x 2 = 1800.
    EXPECT_EQ(pic->GetSize(), (Vec2{500, 250}));
    f->SetAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    EXPECT_EQ(pic->GetSize(), (Vec2{1800, 900}));
    // Switched off, it leaves the size alone.
    f->SetEnabled(false);
    pic->SetSizeDelta({10, 10});
    // Resizing the parent would give an active fitter a reason to size the picture again.
    list->SetSizeDelta({100, 100});
    Frame();
    EXPECT_EQ(pic->GetSizeDelta(), (Vec2{10, 10}));
}

}  // namespace
}  // namespace uitest
