#pragma once
#include <chrono>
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
// headless tests) the list is still built, so tests can look at it. Each scene's render system holds its
// own provider, renderer and switches, so two scenes (or a test after a game) never share them.
// Drawing on demand (headless runs): a frame is built and drawn only when a picture of it was asked for
// (a screenshot, or DrawNextFrame); the rest of the frame runs as before, so pictures come out the same.
class RenderSystem final : public SceneSystem {
public:
    static constexpr int kOrder = 70;
    using Provider = std::function<void(DrawList&)>;

    explicit RenderSystem(Scene&);
    ~RenderSystem() override;
    void OnRender() override;
    void OnSceneTeardown() override;

    // One provider builds the whole list; one renderer (not owned) draws it. Either may be empty.
    void SetDrawListProvider(Provider provider) { provider_ = std::move(provider); }
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* ActiveRenderer() const { return renderer_; }

    // Draws a list into a w x h texture with this system's renderer, or, when there is none (plain
    // headless tests), with a private off-screen one, so render targets work everywhere.
    std::shared_ptr<Texture> RenderToTexture(const DrawList& list, int width, int height);
    // The same with the current scene's render system, or an off-screen renderer when it has none.
    static std::shared_ptr<Texture> RenderToTextureInCurrentScene(const DrawList& list, int width, int height);
    // Into an existing texture (see Renderer::RenderInto); false when it cannot be drawn.
    bool RenderInto(const DrawList& list, int width, int height, Texture& out);
    static bool RenderIntoInCurrentScene(const DrawList& list, int width, int height, Texture& out);

    // Written as PNG after the next frame is drawn (the whole frame). Reported through the callback.
    void RequestScreenshot(std::string path, std::function<void(bool ok)> done = {});

    // Logs the frames drawn in each second of wall time ("RenderSystem: 60 frames per second").
    void SetFrameRateLog(bool on);

    // Off by default.
    void SetDrawOnDemand(bool onDemand) { onDemand_ = onDemand; }
    bool DrawsOnDemand() const { return onDemand_; }
    // The coming frame is drawn even on demand (the run's last frame, whose picture is kept).
    void DrawNextFrame() { drawNext_ = true; }

    const DrawList& LastDrawList() const { return last_; }
    // The list of the last frame the render phase ran for; built now when that frame was skipped.
    const DrawList& LastFrameList();
    std::int64_t FramesDrawn() const { return framesDrawn_; }
    // Frames the render phase ran for, drawn or not.
    std::int64_t FramesRendered() const { return framesRendered_; }

private:
    struct Shot {
        std::string path;
        std::function<void(bool)> done;
    };
    void CountFrameRate();

    Provider provider_;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Renderer> offscreen_;  // for render targets when no renderer is set
    std::vector<Shot> shots_;
    bool onDemand_ = false;
    bool logFrameRate_ = false;
    std::chrono::steady_clock::time_point second_;
    int framesThisSecond_ = 0;
    DrawList last_;
    std::int64_t framesDrawn_ = 0;
    std::int64_t framesRendered_ = 0;
    std::int64_t builtAt_ = -1;  // framesRendered_ when last_ was built
    bool drawNext_ = false;
};

}  // namespace eng
