/*
 * Checks where rectangles land: inside their parent, on the screen, and under a canvas that scales
 * with the screen. Each fixture test hangs nodes under the fixture's root, changes anchors, sizes,
 * parents or the screen, then compares local positions, rectangles or world corners with numbers
 * worked out by hand. Where no Frame() stands between a change and its check, the new value must
 * be there at once; where one does, the frame's pass may bring it. World units are screen units,
 * so 540 and 960 in the sums are the centre of a 1080x1920 screen. Tests that change the screen's
 * size put it back at their end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/canvas/CanvasScaler.h"

namespace uitest {
namespace {

using Axis = RectTransform::Axis;

// One placement to try. Sizes follow from the anchors' span of the parent plus sizeDelta:
// "stretched with margins" spans the whole 400x200, so -20 on each axis leaves 380x180.
struct PlacementCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The child's pivot measured from the parent's pivot. For "top-left corner" the anchor lies at
    // (-200,100), and the anchored position (5,-5) brings the pivot to (-195,95).
    Vec2 expectedLocal;
    // Measured from the child's own pivot, so its corner is minus pivot times size: a pivot of
    // (0.2,0.8) in a 100x100 rectangle gives (-20,-80).
    eng::Rect expectedRect;
};

class RectTransformTest : public UiTest {
protected:
    // The expected numbers throughout rest on this size and on the parent sitting in the middle of
    // the screen.
    RectTransformTest() { parent = Rect("Parent", root, {0, 0}, {400, 200}); }
    RectTransform* parent;
};

// Takes the actual rectangle first and the expected one second, and compares field by field so
// that a failure shows which one is off.
void ExpectRect(const eng::Rect& a, const eng::Rect& b, const char* what) {
    EXPECT_FLOAT_EQ(a.x, b.x) << what;
    EXPECT_FLOAT_EQ(a.y, b.y) << what;
    EXPECT_FLOAT_EQ(a.width, b.width) << what;
    EXPECT_FLOAT_EQ(a.height, b.height) << what;
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    // The parent is 400x200 with its pivot in the middle: its rectangle spans (-200,-100)..(200,100).
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {10, 20}, {-50, -25, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {0, 0}, {-190, -90, 380, 180}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {-195, 95}, {0, -50, 100, 50}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {60, 40}, {190, -90}, {-60, 0, 60, 40}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {0, -100}, {-200, 0, 400, 30}},
        {"middle half, pivot left",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0, 0.5f},
         {0, 0},
         {0, 40},
         {-100, 0},
         {0, -20, 200, 40}},
        {"off-centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.2f, 0.8f},
         {0, 0},
         {100, 100},
         {0, 0},
         {-20, -80, 100, 100}},
    };
    for (const auto& c : cases) {
        Node* n = Node::Create(c.name, parent->GetNode());
        auto* rt = n->AddComponent<RectTransform>();
        // Size and position are set after anchors and pivot, so the case's own values are the ones
        // that stand, whatever the earlier setters do to them.
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        // No frame has run since the setters, so the local position has to be current as soon as
        // it is read.
        EXPECT_FLOAT_EQ(n->GetLocalPosition().x, c.expectedLocal.x) << c.name;
        EXPECT_FLOAT_EQ(n->GetLocalPosition().y, c.expectedLocal.y) << c.name;
        ExpectRect(rt->GetRect(), c.expectedRect, c.name);
        // World = screen: the parent's centre is the screen's centre.
        auto corners = rt->GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right. For "top-left corner" the left
        // edge is 540 - 195 + 0 = 345 and the top edge 960 + 95 + 0 = 1055.
        EXPECT_FLOAT_EQ(corners[0].x, 540 + c.expectedLocal.x + c.expectedRect.x) << c.name;
        EXPECT_FLOAT_EQ(corners[2].y, 960 + c.expectedLocal.y + c.expectedRect.yMax()) << c.name;
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeAlongAnAxisKeepTheAnchors) {
    auto* rt = Rect("Child", parent->GetNode(), {0, 0}, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->GetOffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->GetOffsetMax(), (Vec2{-30, -40}));
    // The offsets run from the parent's corners: left -200 + 10 = -190, right 200 - 30 = 170,
    // bottom -100 + 20 = -80, top 100 - 40 = 60. That is 360x140 around (-10,-10), which is the
    // local position checked next.
    ExpectRect(rt->GetRect(), {-180, -70, 360, 140}, "offsets");
    EXPECT_EQ(rt->GetNode()->GetLocalPosition().xy(), (Vec2{-10, -10}));

    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->GetRect().width, 100);
    EXPECT_EQ(rt->GetAnchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(rt->GetAnchorMax(), (Vec2{1, 1}));
    // The anchors still span the parent's 400, so a width of 100 has to be stored as 100 - 400 =
    // -300.
    EXPECT_FLOAT_EQ(rt->GetSizeDelta().x, -300);

    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    auto c = rt->GetWorldCorners();
    EXPECT_FLOAT_EQ(c[1].y, 960 + 100 - 15);  // top edge 15 below the parent's top
    EXPECT_FLOAT_EQ(c[1].y - c[0].y, 50);
}

// Three ways to depend on the parent: a fixed size pinned to a corner, a stretched fill, and a
// grandchild whose anchor moves only because the fill between them grew. No Frame() follows the
// resize, so it has to reach both levels by the time they are read.
TEST_F(RectTransformTest, ParentResizeMovesAndResizesChildrenAtOnce) {
    auto* corner = Rect("Corner", parent->GetNode(), {0, 0}, {50, 50});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    auto* fill = Rect("Fill", parent->GetNode(), {0, 0}, {0, 0});
    fill->StretchToParent();
    auto* grandchild = Rect("Grand", fill->GetNode(), {0, 0}, {10, 10});
    grandchild->SetAnchors({0, 0}, {0, 0});

    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(corner->GetNode()->GetLocalPosition().xy(), (Vec2{300, 150}));
    EXPECT_EQ(fill->GetSize(), (Vec2{600, 300}));
    EXPECT_EQ(grandchild->GetNode()->GetLocalPosition().xy(), (Vec2{-300, -150}));
}

// A rectangle read once is kept until something it follows changes: a size, anchors or offsets above it, or
// where it hangs.
TEST_F(RectTransformTest, ARectangleReadBeforeAChangeAboveItShowsTheChange) {
    struct Case {
        const char* name;
        // The rectangles come in as arguments because the loop makes new ones for each case;
        // pointers captured when the table is built would be those of an earlier parent.
        std::function<void(RectTransform* parent, RectTransform* other, RectTransform* fill)> change;
        Vec2 size;
    };
    const std::vector<Case> cases = {
        {"parent resized",
         [](auto* p, auto*, auto*) {
             p->SetSizeDelta({600, 300});
         },
         {600, 300}},
        {"parent stretched over the canvas", [](auto* p, auto*, auto*) { p->StretchToParent(); }, {1080, 1920}},
        {"parent's offset",
         [](auto* p, auto*, auto*) {
             // Only the upper right corner moves, so the width grows by the same 50, from 400 to
             // 450.
             p->SetOffsetMax(p->GetOffsetMax() + Vec2{50, 0});
         },
         {450, 200}},
        {"parent's width along its anchors",
         [](auto* p, auto*, auto*) { p->SetSizeWithCurrentAnchors(Axis::Horizontal, 120); },
         {120, 200}},
        {"moved under another rectangle",
         [](auto*, auto* other, auto* fill) { fill->GetNode()->SetParent(other->GetNode(), false); },
         {100, 100}},
        {"parent moved under a resized grandparent",
         [](auto* p, auto* other, auto*) {
             // Here the size has to come down two levels, from other through the parent to the
             // fill. The case stands last: it leaves the parent hanging under other, which the
             // loop destroys at the end of the pass, while the next pass would begin by using the
             // parent.
             p->GetNode()->SetParent(other->GetNode(), false);
             p->StretchToParent();
             other->SetSizeDelta({70, 90});
         },
         {70, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node::Destroy(parent->GetNode());
        parent = Rect("Parent", root, {0, 0}, {400, 200});
        auto* other = Rect("Other", root, {0, 0}, {100, 100});
        auto* fill = Rect("Fill", parent->GetNode(), {0, 0}, {0, 0});
        fill->StretchToParent();
        // This read matters as much as the check: it makes the fill work out its rectangle before
        // the change, so an old one kept by mistake would show up below.
        ASSERT_EQ(fill->GetSize(), (Vec2{400, 200}));
        c.change(parent, other, fill);
        EXPECT_EQ(fill->GetSize(), c.size);
        Node::Destroy(other->GetNode());
    }
}

// The anchor is the parent's lower left corner, (-200,-100), so a local position of (-150,-80)
// reads as (50,20). Widening the parent to 800 moves that corner to (-400,-100), and the same
// (50,20) then gives (-350,-80).
TEST_F(RectTransformTest, MovingTheNodeDirectlyMovesTheAnchoredPosition) {
    auto* rt = Rect("Child", parent->GetNode(), {0, 0}, {20, 20});
    rt->SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(rt->GetNode()->GetLocalPosition().xy(), (Vec2{-200, -100}));
    rt->GetNode()->SetLocalPosition({-150, -80, 0});  // what a tween of the local position does
    EXPECT_EQ(rt->GetAnchoredPosition(), (Vec2{50, 20}));
    // The anchored position, not the local one, survives a change of the parent.
    parent->SetSizeDelta({800, 200});
    EXPECT_EQ(rt->GetNode()->GetLocalPosition().xy(), (Vec2{-350, -80}));
}

TEST_F(RectTransformTest, ReparentingIsNoticedByTheFramePass) {
    auto* other = Rect("Other", root, {0, 0}, {100, 100});
    auto* rt = Rect("Child", parent->GetNode(), {0, 0}, {10, 10});
    rt->SetAnchors({0, 0}, {0, 0});
    rt->GetNode()->SetParent(other->GetNode(), false);
    Frame();
    // The lower left corner of the 100x100 rectangle; under the first parent the same anchors put
    // the child at (-200,-100).
    EXPECT_EQ(rt->GetNode()->GetLocalPosition().xy(), (Vec2{-50, -50}));
}

TEST_F(RectTransformTest, ASubtreeBuiltOutsideEveryCanvasIsPlacedOnceItComesUnderOne) {
    Node* loose = Node::Create("Loose");
    auto* holder = loose->AddComponent<RectTransform>();
    holder->SetAnchors({0, 0}, {0, 0});
    holder->SetSizeDelta({40, 40});
    auto* leaf = Rect("Leaf", loose, {0, 0}, {10, 10});
    leaf->SetAnchors({1, 1}, {1, 1});
    // This pass runs while the subtree hangs under no canvas, and must not keep the later one from
    // placing it.
    Frame();
    loose->SetParent(parent->GetNode(), false);
    Frame();
    EXPECT_EQ(loose->GetLocalPosition().xy(), (Vec2{-200, -100})) << "at the new parent's lower-left corner";
    // The leaf sits at the upper right corner of the 40x40 holder, half its size from the middle
    // on each axis.
    EXPECT_EQ(leaf->GetNode()->GetLocalPosition().xy(), (Vec2{20, 20}));
}

// The bar covers x 440..640 and y 935..985. Turned by 90 degrees it covers x 515..565 and y
// 860..1060, so the two kinds of point swap sides. With the parent scaled by 2 it reaches from 340
// to 740.
TEST_F(RectTransformTest, ContainsScreenPointFollowsScaleAndRotation) {
    auto* rt = Rect("Bar", parent->GetNode(), {0, 0}, {200, 50});
    EXPECT_TRUE(rt->ContainsScreenPoint({540 + 90, 960}));
    EXPECT_FALSE(rt->ContainsScreenPoint({540, 960 + 40}));
    rt->GetNode()->SetLocalRotationZ(90);
    EXPECT_FALSE(rt->ContainsScreenPoint({540 + 90, 960}));
    EXPECT_TRUE(rt->ContainsScreenPoint({540, 960 + 90}));
    rt->GetNode()->SetLocalRotationZ(0);
    parent->GetNode()->SetLocalScale(2);
    EXPECT_TRUE(rt->ContainsScreenPoint({540 + 190, 960}));
    auto c = rt->GetWorldCorners();
    EXPECT_FLOAT_EQ(c[0].x, 540 - 200);
    // At scale 0 the bar has no area and its transform no inverse, yet the test must answer no,
    // even for the point at its centre.
    rt->GetNode()->SetLocalScale(0);
    EXPECT_FALSE(rt->ContainsScreenPoint({540, 960}));
}

// Match 0 compares widths and match 1 heights, against a 1080x1920 reference. For 1080x2400 that
// is 1080 / 1080 = 1 or 2400 / 1920 = 1.25. Values between the two ends are not tried.
TEST(CanvasScalerTest, ScaleFactorMatchesWidthOrHeight) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    } cases[] = {
        {{1080, 1920}, 0, 1},
        {{540, 960}, 0, 0.5f},
        {{540, 960}, 1, 0.5f},
        {{1080, 2400}, 0, 1},
        {{1080, 2400}, 1, 1.25f},
        {{1440, 1920}, 1, 1},
        {{1440, 1920}, 0, 1440.0f / 1080},
    };
    for (auto& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInCanvasUnits) {
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    CanvasSystem::SetScreenSize({540, 960});
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 0.5f);
    // The canvas's size is the screen's divided by the factor: 540 / 0.5 by 960 / 0.5. Corners
    // come out in screen units again, so the full-screen child ends at (540,960).
    EXPECT_EQ(canvas->GetRectTransform()->GetSize(), (Vec2{1080, 1920}));
    // A full-screen child covers the screen in screen units.
    auto* full = Rect("Full", root, {0, 0}, {0, 0});
    full->StretchToParent();
    auto c = full->GetWorldCorners();
    EXPECT_FLOAT_EQ(c[0].x, 0);
    EXPECT_FLOAT_EQ(c[0].y, 0);
    EXPECT_FLOAT_EQ(c[2].x, 540);
    EXPECT_FLOAT_EQ(c[2].y, 960);

    CanvasSystem::SetScreenSize({1080, 2400});
    Frame();
    EXPECT_EQ(canvas->GetRectTransform()->GetSize(), (Vec2{1080, 2400}));
    CanvasSystem::SetScreenSize({1080, 1920});
}

// The frame's pass places a root canvas again only when something it reads has moved: each of these must be
// noticed, or the canvas stays where the disturbance left it.
TEST_F(RectTransformTest, TheRootCanvasIsPlacedAgainAfterAnythingItsPlacementReads) {
    // A parent away from the origin, so that the canvas is centred only if its placement makes up
    // for where the parent is.
    Node* holder = Node::Create("Holder");
    holder->SetLocalPosition({30, -40, 0});
    root->SetParent(holder, false);
    auto* scaler = root->AddComponent<CanvasScaler>();
    Node* elsewhere = Node::Create("Elsewhere");
    elsewhere->SetLocalPosition({-300, 200, 0});
    RectTransform* rt = canvas->GetRectTransform();
    // A stretched child deep below follows the canvas's size.
    auto* deep = Rect("Deep", Rect("Mid", root, {0, 0}, {0, 0})->GetNode(), {0, 0}, {0, 0});
    // Both levels are stretched and never touched again, so the corners checked in the loop are
    // right only if each new canvas size passes through the middle one.
    deep->GetNode()->GetParent()->GetComponent<RectTransform>()->StretchToParent();
    deep->StretchToParent();
    // The screen and scale are what must hold after the frame, not inputs; the disturbance itself
    // makes the change.
    struct Step {
        const char* what;
        std::function<void()> disturb;
        Vec2 screen;
        float scale;
    };
    // The steps build on each other and cannot be reordered freely: the match of 1 set in the
    // fourth stays to the end, and the new parent stays the parent. A factor written by hand holds
    // only while the scaler is off; once it is on again, the next frame puts back 2400 / 1920 =
    // 1.25.
    const Step steps[] = {
        {"first placement", [] {}, {1080, 1920}, 1},
        {"the screen's size",
         [] {
             CanvasSystem::SetScreenSize({540, 960});
         },
         {540, 960},
         0.5f},
        {"a taller screen",
         [] {
             CanvasSystem::SetScreenSize({1080, 2400});
         },
         {1080, 2400},
         1},
        {"the scaler's match", [&] { scaler->matchWidthOrHeight = 1; }, {1080, 2400}, 1.25f},
        {"the scaler switched off, its factor kept", [&] { scaler->SetEnabled(false); }, {1080, 2400}, 1.25f},
        {"the factor written by hand", [&] { canvas->scaleFactor = 2; }, {1080, 2400}, 2},
        {"the scaler back on", [&] { scaler->SetEnabled(true); }, {1080, 2400}, 1.25f},
        {"the factor written by hand over the scaler's", [&] { canvas->scaleFactor = 3; }, {1080, 2400}, 1.25f},
        {"the canvas's own size",
         [&] {
             // A root canvas does not keep a size given to it: the frame must bring back 1080 /
             // 1.25 by 2400 / 1.25, which is 864x1920.
             rt->SetSizeDelta({10, 10});
         },
         {1080, 2400},
         1.25f},
        {"the canvas's own anchors and pivot",
         [&] {
             rt->SetAnchors({1, 1}, {1, 1});
             rt->SetPivot({0, 0});
         },
         {1080, 2400},
         1.25f},
        {"the canvas's node moved",
         [&] {
             root->SetLocalPosition({5, 5, 0});
         },
         {1080, 2400},
         1.25f},
        {"the canvas's node scaled and turned",
         [&] {
             root->SetLocalScale(3);
             root->SetLocalRotationZ(30);
         },
         {1080, 2400},
         1.25f},
        {"the parent moved",
         [&] {
             holder->SetLocalPosition({-70, 15, 0});
         },
         {1080, 2400},
         1.25f},
        {"a new parent", [&] { root->SetParent(elsewhere, true); }, {1080, 2400}, 1.25f},
        {"the new parent moved",
         [&] {
             elsewhere->SetLocalPosition({100, 100, 0});
         },
         {1080, 2400},
         1.25f},
        {"turned off, the screen changed, turned on",
         [&] {
             // The frame in between runs with the canvas off, and the screen changes before it
             // comes back. Turning it on must therefore be enough to have it placed for the new
             // size.
             root->SetActive(false);
             Frame();
             CanvasSystem::SetScreenSize({1080, 1920});
             root->SetActive(true);
         },
         {1080, 1920},
         1},
        {"the canvas switched off and on around a change",
         [&] {
             canvas->SetEnabled(false);
             Frame();
             rt->SetSizeDelta({10, 10});
             canvas->SetEnabled(true);
         },
         {1080, 1920},
         1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.disturb();
        // A single frame has to put everything right; a placement that needed a second one would
        // fail here.
        Frame();
        EXPECT_FLOAT_EQ(canvas->scaleFactor, step.scale);
        EXPECT_EQ(rt->GetSize(), step.screen / step.scale);
        // A node's position is that of its pivot, so finding it at the screen's centre while the
        // corners meet the screen's edges also shows that the pivot is back in the middle.
        const Vec3 centre = root->GetPosition();
        EXPECT_NEAR(centre.x, step.screen.x / 2, 1e-3f);
        EXPECT_NEAR(centre.y, step.screen.y / 2, 1e-3f);
        EXPECT_NEAR(root->GetLossyScale().x, step.scale, 1e-5f);
        EXPECT_FLOAT_EQ(root->GetRotationZ(), 0);
        auto c = deep->GetWorldCorners();
        EXPECT_NEAR(c[0].x, 0, 1e-2f);
        EXPECT_NEAR(c[0].y, 0, 1e-2f);
        EXPECT_NEAR(c[2].x, step.screen.x, 1e-2f);
        EXPECT_NEAR(c[2].y, step.screen.y, 1e-2f);
    }
    // The size is set on CanvasSystem rather than on this canvas, so it is put back to what the
    // other tests count on.
    CanvasSystem::SetScreenSize({1080, 1920});
}

}  // namespace
}  // namespace uitest
