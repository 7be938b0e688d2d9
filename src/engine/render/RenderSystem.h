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

    const DrawList& LastDrawList() const { return last_; }
    std::int64_t FramesDrawn() const { return framesDrawn_; }

private:
    DrawList last_;
    std::int64_t framesDrawn_ = 0;
};

}  // namespace eng
