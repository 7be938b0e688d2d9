/*
 * Plays a tap and then a long drag on the headless demo scene, feeding raw pointer events and
 * running at least one frame after each so that the scene can react before the next.
 */
#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"
#include "ui/DemoScene.h"

namespace {

// The demo's button sits at (540, 1240) and its list spans y 170..1150 on the 1080x1920 canvas.
TEST(DemoScene, TapClicksTheButtonAndADragScrollsTheListWithoutClickingARow) {
    eng::testing::HeadlessScene headless;
    eng::Node* root = DemoScene::Build();
    eng::testing::Frames(2);
    eng::Input::FeedPointerDown(0, {540, 1240});
    eng::testing::Frames(1);
    eng::Input::FeedPointerUp(0, {540, 1240});
    eng::testing::Frames(1);
    EXPECT_EQ(DemoScene::Clicks(), 1);

    auto* content = root->DeepFind("content")->GetComponent<eng::RectTransform>();
    float before = content->GetAnchoredPosition().y;
    // The finger travels from y 400 to 1000 in 20 moves of 30, one per frame, and stays inside the
    // list throughout. The click count must stay at the 1 left by the earlier tap.
    eng::Input::FeedPointerDown(0, {540, 400});
    eng::testing::Frames(1);
    for (int i = 1; i <= 20; ++i) {
        eng::Input::FeedPointerMove(0, {540, 400.0f + i * 30});
        eng::testing::Frames(1);
    }
    eng::Input::FeedPointerUp(0, {540, 1000});
    eng::testing::Frames(30);
    EXPECT_GT(content->GetAnchoredPosition().y, before + 100) << "the list scrolled";
    EXPECT_EQ(DemoScene::Clicks(), 1) << "the row under the finger got no click";
}

}  // namespace
