/*
 * Draws the node's subtree into a texture. Render turns the world rectangle into a pixel size, has
 * the canvas system fill the kept draw list, and hands that to the renderer. Enabling registers
 * the camera with the canvas system and disabling takes it out.
 */
#include "engine/canvas/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
constexpr int kMaxSide = 4096;  // pixels: a runaway rectangle must not ask for gigabytes
}

const std::shared_ptr<Texture>& Camera::TargetTexture() {
    if (!texture_) {
        texture_ = std::make_shared<Texture>();
        texture_->name = "camera " + GetNode()->GetName();
    }
    return texture_;
}

Rect Camera::ViewRect() const {
    auto* rect = GetNode()->GetComponent<RectTransform>();
    if (!rect) return {};
    // The bounds start inverted so the first corner replaces them; a rotated rectangle yields the
    // upright box around it.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec3& c : rect->GetWorldCorners()) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

bool Camera::Render() {
    if (!IsActiveAndEnabled()) return false;
    const Rect view = ViewRect();
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    // Rounded to whole pixels: 100.4 units at 2 pixels per unit make 201. The transform below
    // keeps its scale, so a view over the limit is cut off, not shrunk.
    const int width = std::clamp(static_cast<int>(std::lround(view.width * ppu)), 0, kMaxSide);
    const int height = std::clamp(static_cast<int>(std::lround(view.height * ppu)), 0, kMaxSide);
    // Returning here or above leaves the texture with its last picture.
    if (width <= 0 || height <= 0) return false;
    CanvasSystem* canvas = GetNode()->GetScene()->FindSystem<CanvasSystem>();
    if (!canvas) return false;
    list_.Clear();
    list_.canvasSize = {static_cast<float>(width), static_cast<float>(height)};
    list_.clearColor = clearColor;
    CanvasSystem::DrawOptions options;
    options.subtreeRoot = GetNode();
    options.ownAlpha = true;
    // Moves the view's corner to pixel 0: with view.x = 50 and ppu = 2, a point at x = 60 lands at
    // 120 - 100 = 20.
    options.transform = Affine2{ppu, 0, 0, ppu, -view.x * ppu, -view.y * ppu};
    canvas->BuildDrawList(list_, options);
    Texture& out = *TargetTexture();
    RenderSystem* render = GetNode()->GetScene()->FindSystem<RenderSystem>();
    const bool ok = render ? render->RenderInto(list_, width, height, out)
                           : RenderSystem::RenderIntoInCurrentScene(list_, width, height, out);
    if (ok) ++renderCount_;
    return ok;
}

void Camera::OnEnable() { GetNode()->GetScene()->GetSystem<CanvasSystem>().RegisterCamera(this); }

void Camera::OnDisable() {
    if (auto* sys = GetNode()->GetScene()->FindSystem<CanvasSystem>()) sys->UnregisterCamera(this);
}

}  // namespace eng
