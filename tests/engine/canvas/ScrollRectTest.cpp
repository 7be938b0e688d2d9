#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScrollRect.h"

namespace uitest {
namespace {

// A 600x800 viewport over a 600x2000 content whose top starts at the viewport's top.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        auto* view = Box("View", root, {0, 0}, {600, 800});
        view->GetNode()->AddComponent<RectMask2D>();
        scroll = view->GetNode()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = Rect("Content", view->GetNode(), {0, 0}, {600, 2000});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        sub = scroll->onValueChanged.Subscribe([this](Vec2 p) { positions.push_back(p.y); });
        Frame();
        centre = Centre(view->GetNode());
    }

    void Drag(Vec2 from, Vec2 to, int steps, bool release = true) {
        Input::FeedPointerDown(0, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Input::FeedPointerMove(0, Vec2::Lerp(from, to, float(i) / steps));
            Frame();
        }
        if (release) {
            Input::FeedPointerUp(0, to);
            Frame();
        }
    }

    ScrollRect* scroll;
    RectTransform* content;
    Subscription sub;
    std::vector<float> positions;
    Vec2 centre;
};

TEST_F(ScrollRectTest, NormalizedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1);
    EXPECT_TRUE(positions.empty());
    content->SetAnchoredPosition({0, 1200});
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0);
    content->SetAnchoredPosition({0, 600});
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.5f);
    // A content that fits the view has nothing hidden and reads as 0.
    content->SetSizeDelta({0, 500});
    content->SetAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, CodeMovesRaiseThePositionEvent) {
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 900);
    EXPECT_TRUE(positions.empty());  // raised when the frame looks, not inside the setter
    Frame();
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_FLOAT_EQ(positions[0], 0.25f);
    Frame();
    EXPECT_EQ(positions.size(), 1u);  // nothing moved since

    // A move of the node itself, as a tween of the local position makes it.
    content->GetNode()->SetLocalPosition(content->GetNode()->GetLocalPosition() + Vec3{0, 300, 0});
    Frame();
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_FLOAT_EQ(positions[1], 0);
    // A taller content changes the position too.
    content->SetSizeDelta({0, 2400});
    Frame();
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_FLOAT_EQ(positions[2], 1 - 1200.0f / 1600);
}

TEST_F(ScrollRectTest, ClampedMovementStopsAtTheEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Dragging down at the top would pull the content below its start.
    Drag(centre, centre + Vec2{0, -300}, 5);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1);
    // Far past the bottom end.
    Drag(centre + Vec2{0, -350}, centre + Vec2{0, 1600}, 10);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 1200);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0);
    for (float p : positions) {
        EXPECT_GE(p, -1e-4f);
        EXPECT_LE(p, 1 + 1e-4f);
    }
    // A code move past the end is pulled back at the frame's look.
    content->SetAnchoredPosition({0, 1500});
    Frame();
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 1200);
}

TEST_F(ScrollRectTest, ElasticEndsSpringBackAfterRelease) {
    scroll->inertia = false;
    Drag(centre, centre + Vec2{0, -400}, 4, false);
    float stretched = content->GetAnchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -400);  // rubber band: less than the finger moved
    Input::FeedPointerUp(0, centre + Vec2{0, -400});
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(content->GetAnchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(positions.back(), 1, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaKeepsMovingAfterAFlingAndReportsIt) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(centre, centre + Vec2{0, 300}, 3);
    float atRelease = content->GetAnchoredPosition().y;
    std::size_t events = positions.size();
    EXPECT_GT(scroll->GetVelocity().y, 0);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GT(content->GetAnchoredPosition().y, atRelease);
    EXPECT_GT(positions.size(), events);
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(scroll->GetVelocity().y, 0);
    EXPECT_LE(content->GetAnchoredPosition().y, 1200);
    // A new press stops the glide.
    scroll->SetVelocity({0, 2000});
    Input::FeedPointerDown(0, centre);
    Frame();
    EXPECT_EQ(scroll->GetVelocity().y, 0);
}

}  // namespace
}  // namespace uitest
