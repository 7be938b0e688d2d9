#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class Renderer;

// The render phase: asks the draw-list provider (the canvas) for the frame's list and hands it to the
// renderer in use, then takes the screenshots asked for and presents. Without a renderer (plain
// headless tests) the list is still built, so tests can look at it.
// Drawing on demand (headless runs): a frame is built and drawn only when a picture of it was asked for
// (a screenshot, or DrawNextFrame); the rest of the frame runs as before, so pictures come out the same.
class RenderSystem final : public SceneSystem {
public:
    static constexpr int kOrder = 70;
    using Provider = std::function<void(DrawList&)>;

    explicit RenderSystem(Scene&) {}
    void OnRender() override;
    void OnSceneTeardown() override;

    // Process-wide: one provider builds the whole list; one renderer draws it. Either may be empty.
    static void SetDrawListProvider(Provider provider);
    static void SetRenderer(Renderer* renderer);
    static Renderer* ActiveRenderer();

    // Draws a list into a w x h texture with the renderer in use, or, when there is none (plain headless
    // tests), with a private off-screen one, so render targets work everywhere.
    static std::shared_ptr<Texture> RenderToTexture(const DrawList& list, int width, int height);

    // Written as PNG after the next frame is drawn (the whole frame). Reported through the callback.
    static void RequestScreenshot(std::string path, std::function<void(bool ok)> done = {});

    // Logs the frames drawn in each second of wall time ("RenderSystem: 60 frames per second").
    static void SetFrameRateLog(bool on);

    // Process-wide, off by default.
    static void SetDrawOnDemand(bool onDemand);
    static bool DrawsOnDemand();
    // The coming frame is drawn even on demand (the run's last frame, whose picture is kept).
    void DrawNextFrame() { drawNext_ = true; }

    const DrawList& LastDrawList() const { return last_; }
    // The list of the last frame the render phase ran for; built now when that frame was skipped.
    const DrawList& LastFrameList();
    std::int64_t FramesDrawn() const { return framesDrawn_; }
    // Frames the render phase ran for, drawn or not.
    std::int64_t FramesRendered() const { return framesRendered_; }

private:
    DrawList last_;
    std::int64_t framesDrawn_ = 0;
    std::int64_t framesRendered_ = 0;
    std::int64_t builtAt_ = -1;  // framesRendered_ when last_ was built
    bool drawNext_ = false;
};

}  // namespace eng
