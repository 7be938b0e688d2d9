/*
 * Draws a texture, or the part of it that uvRect selects, as one tinted quad over the node's
 * rectangle.
 */
#include "engine/canvas/RawImage.h"

#include "engine/canvas/DrawContext.h"
#include "engine/canvas/RectTransform.h"

namespace eng {

void RawImage::SetNativeSize() {
    auto* rt = GetRectTransform();
    if (!texture_ || !rt) return;
    // With both anchors on one point the parent's size drops out and the size delta is the whole
    // size: a 200x100 texture with uvRect 0.5 wide gives 100x100.
    rt->SetAnchorMax(rt->GetAnchorMin());
    rt->SetSizeDelta({texture_->width * uvRect.width, texture_->height * uvRect.height});
}

void RawImage::Populate(DrawContext& ctx) {
    Color c = DrawColor(ctx.Alpha());
    auto* rt = GetRectTransform();
    if (c.a <= 0 || !rt) return;
    Rect r = rt->GetRect();
    Vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    // Texture rows run top-down, the uv rectangle bottom-up.
    float u0 = uvRect.x, u1 = uvRect.x + uvRect.width;
    float vBottom = 1 - uvRect.y, vTop = 1 - (uvRect.y + uvRect.height);
    Vec2 uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    ctx.AddQuad(texture_, corners, uv, c, material);
}

}  // namespace eng
