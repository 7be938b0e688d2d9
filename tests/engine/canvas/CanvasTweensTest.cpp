/*
 * Drives the canvas tweens through frames of fixed length and reads the properties back from the
 * components they animate. The tests build nodes under the fixture's root, start tweens and let
 * Play advance the time. They cover the values on the way, the exact end value, what happens once
 * the node or component is gone, and the empty handle returned for a null target.
 */
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/LogCapture.h"

namespace uitest {
namespace {

// 1/16 s frames add up exactly.
constexpr float kStep = 0.0625f;
// Rounds to whole frames: 0.25 s gives 4 and 1 s gives 16. A length that is not a multiple of
// kStep would run for a slightly different time than asked.
void Play(float seconds) { eng::testing::Frames(static_cast<int>(std::lround(seconds / kStep)), kStep); }

class CanvasTweensTest : public UiTest {};

TEST_F(CanvasTweensTest, EachTweenMovesItsPropertyHalfwayAndThenOntoTheEnd) {
    Image* image = Box("image", root, {0, 0}, {100, 100}, Color{0.2f, 0.4f, 0.6f, 1});
    Text* text = Rect("text", root, {0, 0}, {100, 40})->GetNode()->AddComponent<Text>();
    text->SetColor(Color{1, 0, 0, 1});
    RawImage* raw = Rect("raw", root, {0, 0}, {10, 10})->GetNode()->AddComponent<RawImage>();
    auto* group = Rect("group", root, {0, 0}, {10, 10})->GetNode()->AddComponent<CanvasGroup>();
    Image* filled = Box("filled", root, {0, 0}, {10, 10});
    filled->SetType(Image::Type::Filled);
    auto* slider = Rect("slider", root, {0, 0}, {200, 20})->GetNode()->AddComponent<Slider>();
    // Starts away from zero, so halfway is not just half the end: x goes from 10 to 30 by way of
    // 20, the height from 50 to 150 by way of 100.
    RectTransform* moved = Rect("moved", root, {10, 20}, {100, 50});

    struct Case {
        const char* what;
        Tween tween;
        std::function<float()> read;
        float half, end;
    };
    std::vector<Case> cases;
    cases.push_back({"image alpha", tween::Fade(image, 0, 1), [=] { return image->GetAlpha(); }, 0.5f, 0});
    cases.push_back({"text alpha", tween::Fade(text, 0.5f, 1), [=] { return text->GetAlpha(); }, 0.75f, 0.5f});
    cases.push_back({"raw image alpha", tween::Fade(raw, 0, 1), [=] { return raw->GetAlpha(); }, 0.5f, 0});
    cases.push_back({"group alpha", tween::Fade(group, 0, 1), [=] { return group->alpha; }, 0.5f, 0});
    cases.push_back({"fill amount", tween::FillAmount(filled, 0, 1), [=] { return filled->GetFillAmount(); }, 0.5f, 0});
    cases.push_back({"slider value", tween::SliderValue(slider, 1, 1), [=] { return slider->GetValue(); }, 0.5f, 1});
    cases.push_back(
        {"anchored x", tween::AnchorPosX(moved, 30, 1), [=] { return moved->GetAnchoredPosition().x; }, 20, 30});
    cases.push_back(
        {"size delta", tween::SizeDelta(moved, Vec2{300, 150}, 1), [=] { return moved->GetSizeDelta().y; }, 100, 150});
    for (Case& c : cases) {
        ASSERT_TRUE(c.tween) << c.what;
        // Linear easing puts the midpoint at half the time, such as 0.75 for the text fading from
        // 1 to 0.5.
        c.tween.SetEase(Ease::Linear);
    }
    Play(0.5f);
    for (Case& c : cases) EXPECT_NEAR(c.read(), c.half, 1e-4) << c.what;
    Play(0.5f);
    for (Case& c : cases) {
        // Exact, unlike the halfway check: the last step has to land on the end value itself, with
        // no rounding error left.
        EXPECT_EQ(c.read(), c.end) << c.what;
        EXPECT_FALSE(c.tween.IsActive()) << c.what;
    }
    // A fade leaves the colour alone, and an x move leaves y.
    EXPECT_EQ(image->GetColor().r, 0.2f);
    EXPECT_EQ(image->GetColor().b, 0.6f);
    EXPECT_EQ(text->GetColor().r, 1);
    EXPECT_EQ(moved->GetAnchoredPosition().y, 20);
    EXPECT_EQ(moved->GetSizeDelta().x, 300);
}

TEST_F(CanvasTweensTest, OneAxisLeavesTheOtherAsItIsAtEachStep) {
    RectTransform* rt = Rect("r", root, {0, 0}, {10, 10});
    tween::AnchorPosY(rt, 100, 1).SetEase(Ease::Linear);
    Play(0.25f);
    // y is at 25 here. The tween must take x afresh at each step; one that kept its starting x
    // would put 0 back over the -40.
    rt->SetAnchoredPositionX(-40);  // moved by something else mid-way
    Play(0.25f);
    EXPECT_EQ(rt->GetAnchoredPosition(), (Vec2{-40, 50}));

    // The y tween has 0.5 s left, so both finish on the same frame with different ends for y, 100
    // and 0. The later tween has to win.
    tween::AnchorPos(rt, Vec2{0, 0}, 0.5f);
    Play(0.5f);
    EXPECT_EQ(rt->GetAnchoredPosition(), (Vec2{0, 0}));
}

TEST_F(CanvasTweensTest, SliderTweensRaiseValueChanged) {
    auto* slider = Rect("slider", root, {0, 0}, {200, 20})->GetNode()->AddComponent<Slider>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    tween::SliderValue(slider, 1, 0.25f).SetEase(Ease::Linear);
    Play(0.25f);
    // 0.25 s is four frames and the value changes on each, so there is one event per frame.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.back(), 1);
}

TEST_F(CanvasTweensTest, TheyAreBoundToTheNode) {
    Image* a = Box("a", root, {0, 0}, {10, 10});
    Tween fade = tween::Fade(a, 0, 1);
    Tween fill = tween::FillAmount(a, 0, 1);
    EXPECT_TRUE(tween::IsTweening(a->GetNode()));
    EXPECT_EQ(tween::KillTweensOf(a->GetNode()), 2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(fill.IsActive());

    // Destroying the node kills them without completing; nothing is written afterwards.
    int completed = 0;
    Image* b = Box("b", root, {0, 0}, {10, 10});
    tween::Fade(b, 0, 1).OnComplete([&] { ++completed; });
    Tween move = tween::AnchorPosX(b->GetRectTransform(), 500, 1);
    Play(0.25f);
    Node::Destroy(b->GetNode());
    // Longer than the 0.75 s the tweens had left, so a surviving fade would have run OnComplete by
    // now.
    Play(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completed, 0);

    // A component removed from a living node stops being written.
    Node* holder = Rect("holder", root, {0, 0}, {10, 10})->GetNode();
    auto* group = holder->AddComponent<CanvasGroup>();
    Tween groupFade = tween::Fade(group, 0, 1);
    Play(0.25f);
    // The component goes but its node stays, so the tie to the node alone cannot end this tween.
    Node::Destroy(group);
    Play(1);  // under ASan: a write to the freed group would be caught here
    EXPECT_TRUE(holder->GetComponent<CanvasGroup>() == nullptr);
}

TEST_F(CanvasTweensTest, NothingToTweenIsAnEmptyHandle) {
    testsupport::LogCapture log;
    EXPECT_FALSE(tween::Fade(static_cast<Graphic*>(nullptr), 0, 1));
    EXPECT_FALSE(tween::SizeDelta(static_cast<RectTransform*>(nullptr), Vec2{1, 1}, 1));
    // One message per call, and neither call leaves a tween with the manager.
    EXPECT_EQ(log.Count("nothing to tween"), 2);
    EXPECT_EQ(scene().GetSystem<eng::TweenManager>().ActiveCount(), 0u);
}

}  // namespace
}  // namespace uitest
