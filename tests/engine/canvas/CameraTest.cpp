// A second camera: its subtree goes into its texture, not onto the screen, and a steady frame reuses it.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RawImage.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace uitest {
namespace {

// The pixel at canvas point p of a texture drawn over `view` (y up), as RGBA.
const std::uint8_t* PixelAt(const Texture& t, const eng::Rect& view, Vec2 p) {
    const int x = static_cast<int>((p.x - view.x) / view.width * static_cast<float>(t.width));
    const int y = t.height - 1 - static_cast<int>((p.y - view.y) / view.height * static_cast<float>(t.height));
    return &t.Pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4];
}

class CameraTest : public UiTest {
protected:
    void SetUp() override {
        RectTransform* frame = Rect("frame", root, {200, 300}, {100, 80});
        camera = frame->GetNode()->AddComponent<Camera>();
        red = Box("red", frame->GetNode(), {-25, 0}, {50, 80}, Color{1, 0, 0, 1});
        Box("blue", frame->GetNode(), {25, 0}, {50, 80}, Color{0, 0, 1, 1});
        shown = Rect("shown", root, {-300, -300}, {100, 80})->GetNode()->AddComponent<RawImage>();
        shown->SetTexture(camera->TargetTexture());
        Frame();
    }
    Camera* camera = nullptr;
    Image* red = nullptr;
    RawImage* shown = nullptr;
};

TEST_F(CameraTest, TheSubtreeIsDrawnIntoTheTextureAndNotOntoTheScreen) {
    DrawList screen;
    canvases().BuildDrawList(screen);
    // The screen list holds the RawImage only: the frame's two boxes are left to the camera.
    ASSERT_EQ(screen.commands.size(), 1u);
    EXPECT_EQ(screen.commands[0].texture, camera->TargetTexture());

    ASSERT_TRUE(camera->Render());
    const Texture& t = *camera->TargetTexture();
    EXPECT_EQ(t.width, 100);
    EXPECT_EQ(t.height, 80);
    const eng::Rect view = camera->ViewRect();
    const std::uint8_t* left = PixelAt(t, view, view.center() + Vec2{-25, 0});
    const std::uint8_t* right = PixelAt(t, view, view.center() + Vec2{25, 0});
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[2], 50);
    EXPECT_GT(right[2], 200);
    EXPECT_LT(right[0], 50);
    // Nothing of the frame can be tapped on the screen.
    EXPECT_TRUE(canvases().Raycast(Centre(red->GetNode())).empty());
}

TEST_F(CameraTest, RenderingAgainReusesTheTextureAndItsPixelsAndFollowsChanges) {
    ASSERT_TRUE(camera->Render());
    const std::shared_ptr<Texture> texture = camera->TargetTexture();
    const std::uint8_t* pixels = texture->Pixels().data();
    const std::uint32_t version = texture->version;
    red->SetColor(Color{0, 1, 0, 1});
    ASSERT_TRUE(camera->Render());
    EXPECT_EQ(camera->TargetTexture(), texture);
    EXPECT_EQ(texture->Pixels().data(), pixels) << "a steady camera reallocates nothing";
    EXPECT_GT(texture->version, version) << "the renderers must see new pixels";
    const std::uint8_t* left = PixelAt(*texture, camera->ViewRect(), camera->ViewRect().center() + Vec2{-25, 0});
    EXPECT_GT(left[1], 200);
    EXPECT_LT(left[0], 50);
    // A screen drawn with the texture shows the new colour after a refill of the renderer's copy.
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    ASSERT_TRUE(renderer);
    DrawList screen;
    canvases().BuildDrawList(screen);
    renderer->Draw(screen);
    red->SetColor(Color{1, 1, 0, 1});
    ASSERT_TRUE(camera->Render());
    renderer->Draw(screen);
    auto frame = renderer->ReadFrame();
    ASSERT_TRUE(frame);
    const Vec2 at = Centre(shown->GetNode()) + Vec2{-25, 0};
    const std::uint8_t* p = PixelAt(*frame, {0, 0, 1080, 1920}, at);
    EXPECT_GT(p[0], 200);
    EXPECT_GT(p[1], 200);
    EXPECT_LT(p[2], 50);
}

TEST_F(CameraTest, AlphaAboveTheCameraIsLeftToThePictureAndADisabledCameraDrawsOnScreen) {
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    camera->clearColor = {0, 0, 0, 0};
    ASSERT_TRUE(camera->Render());
    const std::uint8_t* left =
        PixelAt(*camera->TargetTexture(), camera->ViewRect(), camera->ViewRect().center() + Vec2{-25, 0});
    EXPECT_EQ(left[3], 255) << "the picture fades; the texture must not fade twice";

    camera->SetEnabled(false);
    EXPECT_FALSE(camera->Render());
    DrawList screen;
    canvases().BuildDrawList(screen);
    EXPECT_EQ(screen.commands.size(), 3u);
}

}  // namespace
}  // namespace uitest
