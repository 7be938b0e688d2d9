/*
 * Exercises per-scene drawing, screenshots, render targets, pause handling and window-to-canvas
 * mapping without a real window. The drawing tests attach a headless renderer to the scene's
 * render system and step frames by hand; during a frame the system asks its provider for a draw
 * list, draws it and answers a waiting screenshot request. Tests then read back pixels, counters
 * or the PNG file. Window changes are passed straight to the event pump, and a probe component
 * records the pauses that reach the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/input/Input.h"
#include "engine/render/EventPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Headless.h"
#include "support/TempDir.h"

namespace {

using eng::RenderSystem;

class RenderSystemTest : public ::testing::Test {
protected:
    eng::testing::HeadlessScene headless;
    // Looks the system up through this fixture's own scene, so it still means the first scene when
    // a test creates a second one.
    RenderSystem& render() { return headless.scene().GetSystem<RenderSystem>(); }
};

TEST_F(RenderSystemTest, AsksTheProviderOncePerFrameAndDrawsWhatItGives) {
    auto renderer = eng::Renderer::CreateHeadless(54, 96);
    render().SetRenderer(renderer.get());
    int calls = 0;
    render().SetDrawListProvider([&](eng::DrawList& list) {
        ++calls;
        list.canvasSize = {54, 96};
        list.clearColor = eng::Color::FromRgb(0x00FF00);
    });
    auto& system = headless.scene().GetSystem<RenderSystem>();
    eng::testing::Frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(system.FramesDrawn(), 3);
    EXPECT_EQ(system.LastDrawList().clearColor, eng::Color::FromRgb(0x00FF00));
    auto frame = renderer->ReadFrame();
    // Pixels take four bytes with red first, so index 1 is the green byte of the first pixel, 255
    // for 0x00FF00.
    EXPECT_EQ(frame->Pixels()[1], 255);  // the clear colour reached the surface
}

TEST_F(RenderSystemTest, ScreenshotIsWrittenAfterTheNextFrame) {
    auto renderer = eng::Renderer::CreateHeadless(54, 96);
    render().SetRenderer(renderer.get());
    testsupport::TempDir dir;
    std::string path = (dir / "frame.png").string();
    std::vector<bool> results;
    render().RequestScreenshot(path, [&](bool ok) { results.push_back(ok); });
    // The request only queues the picture; no file may appear before a frame has been drawn.
    EXPECT_FALSE(std::filesystem::exists(path));
    eng::testing::Frames(1);
    EXPECT_EQ(results, std::vector<bool>{true});
    auto png = eng::ImageCodec::DecodeFile(path);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width, 54);
    eng::testing::Frames(1);
    EXPECT_EQ(results.size(), 1u) << "one request, one picture";

    // Without a renderer there is nothing to capture, but the callback must still run, with false,
    // so the caller is not left waiting.
    render().SetRenderer(nullptr);
    render().RequestScreenshot((dir / "none.png").string(), [&](bool ok) { results.push_back(ok); });
    eng::testing::Frames(1);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(RenderSystemTest, RenderTargetsWorkWithoutARendererToo) {
    eng::DrawList list;
    list.canvasSize = {10, 10};
    list.clearColor = eng::Color::FromRgb(0xFF0000);
    auto t = render().RenderToTexture(list, 20, 10);  // the canvas is letterboxed into the target
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 20);
    // Row 5, column 10 of a target 20 wide: (5 * 20 + 10) * 4 = 440, the red byte of that pixel.
    // The 10x10 canvas is centred over columns 5 to 14, so this point lies inside it and not in
    // the bars.
    EXPECT_EQ(t->Pixels()[(5 * 20 + 10) * 4], 255);
    // The static form takes no system and must find the current scene by itself, with the same
    // result.
    auto u = RenderSystem::RenderToTextureInCurrentScene(list, 20, 10);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Pixels()[(5 * 20 + 10) * 4], 255);
}

TEST_F(RenderSystemTest, EachSceneKeepsItsOwnRendererAndProvider) {
    auto renderer = eng::Renderer::CreateHeadless(54, 96);
    render().SetRenderer(renderer.get());
    render().SetDrawOnDemand(true);
    int calls = 0;
    render().SetDrawListProvider([&](eng::DrawList&) { ++calls; });
    {
        // Created while the first scene is still alive, so settings shared between the two would
        // show up here.
        eng::testing::HeadlessScene other;
        auto& second = other.scene().GetSystem<RenderSystem>();
        EXPECT_EQ(second.ActiveRenderer(), nullptr) << "a new scene starts without the first one's renderer";
        EXPECT_FALSE(second.DrawsOnDemand());
        eng::testing::Frames(2);
        EXPECT_EQ(calls, 0) << "nor its provider";
        // Frames are counted even though this scene has no renderer.
        EXPECT_EQ(second.FramesDrawn(), 2);
    }
}

// Keeps the pause calls in order, so a repeated or missing one changes the recorded list.
struct PauseProbe : eng::Component {
    ENG_COMPONENT(PauseProbe)
public:
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

TEST_F(RenderSystemTest, WindowChangesPauseAndResumeOnceEach) {
    auto* probe = headless.scene().CreateNode("probe")->AddComponent<PauseProbe>();
    eng::EventPump pump(nullptr);
    using W = eng::EventPump::WindowChange;
    // Three reasons to pause arrive in a row but must give a single pause call, and the three
    // opposite changes a single resume: {true, false}, not six entries.
    pump.OnWindow(W::FocusLost, headless.scene());
    pump.OnWindow(W::Minimized, headless.scene());
    pump.OnWindow(W::Hidden, headless.scene());
    EXPECT_TRUE(pump.Paused());
    pump.OnWindow(W::Shown, headless.scene());
    pump.OnWindow(W::Restored, headless.scene());
    pump.OnWindow(W::FocusGained, headless.scene());
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));

    pump.OnWindow(W::Close, headless.scene());
    EXPECT_TRUE(pump.QuitRequested());
    pump.OnWindow(W::FocusGained, headless.scene());  // closing stays paused
    pump.OnQuit(headless.scene());
    // Close and OnQuit together add just one more pause, and the focus gained between them adds no
    // resume.
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false, true}));
}

TEST_F(RenderSystemTest, WindowPointsMapToCanvasUnitsWithYUp) {
    auto renderer = eng::Renderer::CreateHeadless(540, 960);
    eng::DrawList list;  // reference canvas 1080x1920 at half scale
    renderer->Draw(list);
    // The window is 540x960, so x doubles and y is flipped before doubling: (100, 900) becomes
    // (200, (960 - 900) * 2) = (200, 120).
    struct Case {
        eng::Vec2 window, canvas;
    } cases[] = {{{0, 960}, {0, 0}}, {{270, 480}, {540, 960}}, {{540, 0}, {1080, 1920}}, {{100, 900}, {200, 120}}};
    for (const Case& c : cases) {
        eng::Vec2 p = renderer->WindowToCanvas(c.window);
        EXPECT_FLOAT_EQ(p.x, c.canvas.x);
        EXPECT_FLOAT_EQ(p.y, c.canvas.y);
    }
    // Normalised points run from 0 to 1 with y down as well: 0.25 * 1080 = 270 and (1 - 0.25) *
    // 1920 = 1440.
    eng::Vec2 touch = renderer->NormalizedToCanvas({0.25f, 0.25f});
    EXPECT_FLOAT_EQ(touch.x, 270);
    EXPECT_FLOAT_EQ(touch.y, 1440);
}

}  // namespace
