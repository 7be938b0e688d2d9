#pragma once
#include <cstdint>
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace eng {

// A second camera: draws the canvas subtree under its node into a texture of its own instead of onto the
// screen. The main pass and hit tests skip that subtree; a RawImage shows TargetTexture wherever it
// should appear. The view is the node's rectangle (world corners, canvas units) at pixelsPerUnit pixels
// per canvas unit, so the texture shown over the same rectangle matches what the screen would have drawn.
// Rendering happens when the canvas system renders its cameras (before a drawn frame, and before
// CanvasSystem::DrawToTexture); the texture and the draw list are kept and reused, so a steady frame
// reallocates nothing. Alpha of canvas groups above the camera is left to the RawImage that shows it.
// Main thread only.
class Camera : public Component {
    ENG_COMPONENT(Camera)
public:
    Camera() = default;
    // A clone gets a texture of its own.
    Camera(const Camera& other) : Component(other), pixelsPerUnit(other.pixelsPerUnit), clearColor(other.clearColor) {}

    float pixelsPerUnit = 1;
    Color clearColor{0, 0, 0, 0};

    // Made on first use and then kept: the one texture this camera draws into.
    const std::shared_ptr<Texture>& TargetTexture();
    // Draws now; false when there is nothing to draw into (no rectangle, inactive) or no renderer.
    bool Render();
    std::int64_t RenderCount() const { return renderCount_; }
    // The view in canvas units (the node's world rectangle); empty without a rectangle.
    Rect ViewRect() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Texture> texture_;
    DrawList list_;
    std::int64_t renderCount_ = 0;
};

}  // namespace eng
