/*
 * Checks widgets that size or place rectangles by building small node trees under a bare canvas
 * and comparing the resulting sizes and positions with worked numbers. The base fixture owns the
 * headless scene and collects log lines, which some tests count to learn that a calculation ran or
 * was refused. A derived fixture builds groups of children for the irregular layout and keeps them
 * in creation order. Some widgets are called directly and must have acted by the time the call
 * returns; others act only as frames are stepped, so the number of frames between a change and its
 * check matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Slider.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/GIrregularLayoutGroup.h"
#include "ui/GLoadBar.h"
#include "ui/GSetSize.h"
#include "ui/GUICentering.h"
#include "ui/UIMaxSize.h"
#include "ui/UISizeFollow.h"

namespace {

using eng::Vec2;

class LayoutWidgetTest : public ::testing::Test {
protected:
    LayoutWidgetTest() {
        // The sink captures this and appends to lines, so it must not outlive the fixture. The old
        // sink is kept for the destructor to put back.
        previous_ = eng::Log::SetSink([this](eng::LogLevel, std::string_view m) { lines.emplace_back(m); });
        canvas = eng::Node::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
    }
    // Runs before the members are destroyed. Were the sink still set afterwards, a message logged
    // while the scene is torn down would be appended to a lines vector that no longer exists,
    // because headless, declared first, is destroyed last.
    ~LayoutWidgetTest() override { eng::Log::SetSink(previous_); }

    // A rectangle of that size under parent, anchored and pivoted at its centre unless told otherwise.
    eng::RectTransform* Rect(eng::Node* parent, Vec2 size, Vec2 pos = {0, 0}, const char* name = "rect") {
        auto* r = eng::Node::Create(name, parent)->AddComponent<eng::RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        return r;
    }
    // Only the rect is filled in; its width and height are the native size the fitting works from.
    static std::shared_ptr<eng::Sprite> SpriteOf(float w, float h) {
        auto s = std::make_shared<eng::Sprite>();
        s->rect = {0, 0, w, h};
        return s;
    }
    // Counts the lines that contain the text, not its occurrences: the comparison adds 0 or 1 per
    // line.
    int Count(const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }

    // Declared first so that the scene already exists when the constructor body creates the canvas
    // node.
    eng::testing::HeadlessScene headless;
    eng::Node* canvas = nullptr;
    std::vector<std::string> lines;

private:
    eng::Log::Sink previous_;
};

TEST_F(LayoutWidgetTest, SpriteFitsItsParentWithItsAspect) {
    struct Case {
        Vec2 sprite;
        bool keepNative;
        Vec2 expected;
    };
    // The slot is 200x200 and the expected longer side is 190. Without keepNative a sprite is
    // scaled up or down to that: 50x300 shrinks by 190/300 to 31.67x190. With it, 100x50 keeps its
    // size because it already fits, while 400x100 is still reduced to 190x47.5.
    const std::vector<Case> cases = {
        {{100, 50}, false, {190, 95}},    {{100, 50}, true, {100, 50}},          {{400, 100}, false, {190, 47.5f}},
        {{400, 100}, true, {190, 47.5f}}, {{50, 300}, false, {31.666666f, 190}}, {{200, 200}, false, {190, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sprite.x << "x" << c.sprite.y << (c.keepNative ? " native" : ""));
        eng::RectTransform* slot = Rect(canvas, {200, 200});
        eng::RectTransform* icon = Rect(slot->GetNode(), {10, 10});
        icon->GetNode()->AddComponent<eng::Image>();
        auto* fit = icon->GetNode()->AddComponent<GImage_SizeAdaptive>();
        // Set before SetSprite, since the sizes are read straight after that call with no frame in
        // between.
        fit->isSizeExceeds_SetNativeSize = c.keepNative;
        fit->SetSprite(SpriteOf(c.sprite.x, c.sprite.y));
        EXPECT_NEAR(icon->GetWidth(), c.expected.x, 1e-3f);
        EXPECT_NEAR(icon->GetHeight(), c.expected.y, 1e-3f);
    }
    // A collapsed parent has no fit: the native size stays, with no infinite sizes.
    eng::RectTransform* empty = Rect(canvas, {0, 0});
    eng::RectTransform* icon = Rect(empty->GetNode(), {10, 10});
    icon->GetNode()->AddComponent<eng::Image>();
    auto* fit = icon->GetNode()->AddComponent<GImage_SizeAdaptive>();
    fit->SetSprite(SpriteOf(100, 50));
    EXPECT_FLOAT_EQ(icon->GetWidth(), 100);
    EXPECT_FLOAT_EQ(icon->GetHeight(), 50);
}

// A group anchored at the top-left of its parent; children are top-left anchored too.
class IrregularLayoutTest : public LayoutWidgetTest {
protected:
    // Children keep their centre pivot, so an expected position is the child's centre measured
    // from the group's top-left corner, with y negative downwards. Call it once per set of
    // children to be checked: kids is appended to, never cleared, so At(0) stays the first child
    // of the first group that had one.
    GIrregularLayoutGroup* Group(Vec2 size, std::vector<Vec2> children) {
        eng::RectTransform* g = Rect(canvas, size, {0, 0}, "group");
        for (std::size_t i = 0; i < children.size(); ++i) {
            eng::RectTransform* c = Rect(g->GetNode(), children[i], {0, 0}, "child");
            c->SetAnchors({0, 1}, {0, 1});
            kids.push_back(c);
        }
        auto* group = g->GetNode()->AddComponent<GIrregularLayoutGroup>();
        // Left 5, right 0, top 7, bottom 3. The values differ so that a mixed-up side shows in the
        // expected numbers.
        group->padding = eng::RectOffset{5, 0, 7, 3};
        group->spacing = 10;
        return group;
    }
    Vec2 At(std::size_t i) const { return kids[i]->GetAnchoredPosition(); }
    std::vector<eng::RectTransform*> kids;
};

TEST_F(IrregularLayoutTest, RowsWrapWhenTheNextChildDoesNotFitAndTheHeightFollows) {
    GIrregularLayoutGroup* group = Group({300, 10}, {{100, 40}, {100, 60}, {100, 30}, {50, 20}});
    group->Calculate();
    // Left padding 5 plus half of 100 gives x 55; top padding 7 plus half of 40 gives y -27. The
    // second child spans 115 to 215, and a third would end at 325, past the width of 300, so it
    // wraps.
    EXPECT_EQ(At(0), (Vec2{55, -27}));
    EXPECT_EQ(At(1), (Vec2{165, -37}));
    EXPECT_EQ(At(2), (Vec2{55, -92}));  // next row: 7 + 60 (tallest) + 10
    EXPECT_EQ(At(3), (Vec2{140, -87}));
    // The last child's centre depth 87, its half height 10 and the bottom padding 3; the starting
    // height of 10 plays no part.
    EXPECT_FLOAT_EQ(group->rectTransform->GetHeight(), 87 + 10 + 3);
    EXPECT_FLOAT_EQ(group->rectTransform->GetWidth(), 300);
    EXPECT_EQ(Count("计算完毕"), 1);
}

TEST_F(IrregularLayoutTest, AFirstChildWiderThanTheGroupStartsOneSpacingLower) {
    GIrregularLayoutGroup* group = Group({300, 10}, {{400, 40}});
    group->Calculate();
    // The child ends at 405 in a group 300 wide, so it wraps even though the row is empty. That
    // row has no height, so only the spacing of 10 is added between the top padding 7 and the half
    // height 20.
    EXPECT_EQ(At(0), (Vec2{205, -(7 + 10 + 20)}));
}

TEST_F(IrregularLayoutTest, ColumnsWrapDownwardsAndTheWidthFollows) {
    GIrregularLayoutGroup* group = Group({10, 100}, {{40, 50}, {60, 30}, {30, 20}});
    group->createAxis = group->sortAxis = GIrregularLayoutGroup::Axis::Vertical;
    group->Calculate();
    EXPECT_EQ(At(0), (Vec2{25, -32}));
    // 7 + 50 + 10 + 30 = 97 just fits above the bottom padding; the third opens column two at
    // x = 5 + 60 (the widest so far) + 10.
    EXPECT_EQ(At(1), (Vec2{35, -82}));
    // Continuing column one would take this child to 97 + 10 + 20 = 127, so it goes back to the
    // top: 7 plus half of 20 gives 17.
    EXPECT_EQ(At(2), (Vec2{90, -17}));
    EXPECT_FLOAT_EQ(group->rectTransform->GetWidth(), 90 + 15 + 0);
}

// Here a child's x depends on the child in the same row of the previous column, not on the widest
// one so far. The spacing of 10 and the left padding of 5 are both added in each column, the first
// included, so child 0 is centred at 35 rather than 25.
TEST_F(IrregularLayoutTest, ColumnsAlignedByRowsStartBesideTheChildAtTheSameHeight) {
    GIrregularLayoutGroup* group = Group({10, 100}, {{40, 40}, {20, 40}, {30, 40}, {50, 40}});
    group->createAxis = GIrregularLayoutGroup::Axis::Vertical;
    group->sortAxis = GIrregularLayoutGroup::Axis::Horizontal;
    group->Calculate();
    // Two per column (7 + 40 + 10 + 40 = 97 fits, the third does not).
    EXPECT_EQ(At(0), (Vec2{10 + 20 + 5, -27}));
    EXPECT_EQ(At(1), (Vec2{10 + 10 + 5, -77}));
    EXPECT_EQ(At(2), (Vec2{10 + 55 + 15 + 5, -27}));  // right of child 0, whose right edge is 55
    EXPECT_EQ(At(3), (Vec2{10 + 35 + 25 + 5, -77}));  // right of child 1 (edge 35)
    EXPECT_FLOAT_EQ(group->rectTransform->GetWidth(), 75 + 25);
}

TEST_F(IrregularLayoutTest, UnsupportedAxesPlaceNothingAndLayoutPassesRunItTwice) {
    GIrregularLayoutGroup* group = Group({300, 50}, {{40, 40}});
    group->createAxis = GIrregularLayoutGroup::Axis::Horizontal;
    group->sortAxis = GIrregularLayoutGroup::Axis::Vertical;
    group->Calculate();
    EXPECT_EQ(Count("芜湖，暂不支持"), 1);
    EXPECT_EQ(At(0), (Vec2{0, 0}));
    // The height still goes from 50 to 0 although no child was moved.
    EXPECT_FLOAT_EQ(group->rectTransform->GetHeight(), 0);

    GIrregularLayoutGroup* rows = Group({300, 10}, {});
    // Drops the messages logged so far, so the count below covers the forced rebuild alone. The
    // message appears once per calculation, which makes two of them mean two runs.
    lines.clear();
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rows->rectTransform.Get());
    EXPECT_EQ(Count("计算完毕"), 2);
    EXPECT_FLOAT_EQ(rows->rectTransform->GetHeight(), 0);
}

TEST_F(LayoutWidgetTest, CenteringMovesTheSpanOfTheChildrenOntoWhereItStood) {
    eng::RectTransform* parent = Rect(canvas, {1000, 200});
    eng::RectTransform* row = Rect(parent->GetNode(), {0, 100});
    eng::RectTransform* a = Rect(row->GetNode(), {100, 50}, {0, 0}, "a");
    eng::RectTransform* b = Rect(row->GetNode(), {100, 50}, {200, 0}, "b");
    auto* centering = row->GetNode()->AddComponent<GUICentering>();
    // Listed right to left on purpose: the leftmost and rightmost must be found from positions,
    // not from list order.
    centering->childRectTransforms = {eng::Handle<eng::RectTransform>(b), eng::Handle<eng::RectTransform>(a)};
    float before = row->GetNode()->GetPosition().x;
    centering->Centering();
    EXPECT_EQ(centering->rectTransform_L.Get(), a);
    EXPECT_EQ(centering->rectTransform_R.Get(), b);
    // The span -50..250 around the row is centred on where the row stood.
    EXPECT_NEAR(row->GetNode()->GetPosition().x, before - 100, 1e-3f);
    float left = a->GetNode()->GetPosition().x - 50, right = b->GetNode()->GetPosition().x + 50;
    EXPECT_NEAR((left + right) / 2, before, 1e-3f);

    // A single child is too few to centre: the call logs a message and leaves the row where the
    // last call put it.
    centering->childRectTransforms = {eng::Handle<eng::RectTransform>(a)};
    float now = row->GetNode()->GetPosition().x;
    centering->Centering();
    EXPECT_EQ(Count("元素过少，不执行居中"), 1);
    EXPECT_FLOAT_EQ(row->GetNode()->GetPosition().x, now);
}

TEST_F(LayoutWidgetTest, SizeCopyFollowsOneAxisOrBothAndTheScale) {
    eng::RectTransform* aim = Rect(canvas, {300, 120});
    aim->GetNode()->SetLocalScale(2);
    eng::RectTransform* own = Rect(canvas, {10, 10});
    auto* copy = own->GetNode()->AddComponent<GSetSize>();
    copy->aim = eng::Handle<eng::RectTransform>(aim);
    copy->axis = GSetSize::Axis::Vertical;
    copy->Refresh();
    // Only the height is copied, and the scale of 2 on the followed rectangle neither enlarges it
    // to 240 nor carries over.
    EXPECT_EQ(own->GetSize(), (Vec2{10, 120}));
    EXPECT_FLOAT_EQ(own->GetNode()->GetLocalScale().x, 1);
    // With this off, both axes are copied although axis is still Vertical.
    copy->isNotAnyDirection = false;
    copy->isFollowScale = true;
    copy->Refresh();
    EXPECT_EQ(own->GetSize(), (Vec2{300, 120}));
    EXPECT_FLOAT_EQ(own->GetNode()->GetLocalScale().x, 2);
    // Every frame while isUpdate is set.
    copy->isUpdate = true;
    aim->SetSizeDelta({310, 130});
    eng::testing::Frames(1);
    EXPECT_EQ(own->GetSize(), (Vec2{310, 130}));
}

TEST_F(LayoutWidgetTest, SizeFollowActsOnlyWhenTheFollowedSizeChanges) {
    eng::RectTransform* number = Rect(canvas, {200, 50});
    eng::RectTransform* frame = Rect(canvas, {10, 10});
    auto* follow = frame->GetNode()->AddComponent<UISizeFollow>();
    follow->follow = eng::Handle<eng::RectTransform>(number);
    follow->leftRightSpace = 20;
    eng::testing::Frames(1);
    // The space is the total added to the width, not an amount per side: 200 + 20 = 220.
    EXPECT_FLOAT_EQ(frame->GetWidth(), 220);
    frame->SetSizeDelta({99, 10});
    eng::testing::Frames(2);
    EXPECT_FLOAT_EQ(frame->GetWidth(), 99);  // nothing changed over there
    number->SetSizeDelta({260, 50});
    eng::testing::Frames(1);
    EXPECT_FLOAT_EQ(frame->GetWidth(), 280);
    follow->axis = UISizeFollow::Axis::Vertical;
    follow->topBottomSpace = 6;
    // The followed height has to change as well, since a new axis is checked here only together
    // with a new size: 70 + 6 = 76.
    number->SetSizeDelta({260, 70});
    eng::testing::Frames(1);
    EXPECT_FLOAT_EQ(frame->GetHeight(), 76);
}

TEST_F(LayoutWidgetTest, MaxSizeFixesAWideBoxAtItsLimit) {
    auto make = [this](float preferred) {
        eng::RectTransform* box = Rect(canvas, {10, 10});
        box->GetNode()->AddComponent<eng::LayoutElement>()->SetPreferredWidth(preferred);
        box->GetNode()->AddComponent<eng::ContentSizeFitter>()->SetHorizontalFit(
            eng::ContentSizeFitter::FitMode::PreferredSize);
        box->GetNode()->AddComponent<UIMaxSize>()->max = 400;
        return box;
    };
    eng::RectTransform* wide = make(650);
    eng::RectTransform* narrow = make(250);
    eng::testing::Frames(3);
    // 650 exceeds the limit of 400, so the width is pinned and the fitter is gone; left in place,
    // it would size the box to 650 again. The narrow box stays under the limit and keeps its
    // fitter, so it can still follow its content.
    EXPECT_FLOAT_EQ(wide->GetWidth(), 400);
    EXPECT_EQ(wide->GetNode()->GetComponent<eng::ContentSizeFitter>(), nullptr);
    EXPECT_FLOAT_EQ(narrow->GetWidth(), 250);
    EXPECT_NE(narrow->GetNode()->GetComponent<eng::ContentSizeFitter>(), nullptr);
}

TEST_F(LayoutWidgetTest, LoadBarJumpsOrSlidesOverOneSecond) {
    eng::RectTransform* barRect = Rect(canvas, {800, 60});
    auto* slider = barRect->GetNode()->AddComponent<eng::Slider>();
    auto* bar = barRect->GetNode()->AddComponent<GLoadBar>();
    bar->SetValue(0.1f, false);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.1f);
    bar->SetValue(0.5f, true);
    // Half of the one-second slide at 60 frames a second, so the bar must be strictly between the
    // two values.
    eng::testing::Frames(30);
    EXPECT_GT(slider->GetValue(), 0.1f);
    EXPECT_LT(slider->GetValue(), 0.5f);
    // A new slide takes over from where the bar stands.
    float mid = slider->GetValue();
    bar->SetValue(1.0f, true);
    eng::testing::Frames(1);
    EXPECT_GE(slider->GetValue(), mid);
    // With the frame above this makes 59 since the new slide began, one short of a full second.
    // The three that follow bring it to 62, past the end, where the value must be exactly 1.
    eng::testing::Frames(58);
    EXPECT_LT(slider->GetValue(), 1.0f);
    eng::testing::Frames(3);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
}

}  // namespace
