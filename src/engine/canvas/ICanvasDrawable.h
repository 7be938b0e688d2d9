#pragma once

namespace eng {

struct Affine2;
struct DrawList;

// A component that draws on its canvas without being a graphic (particle systems, skeletal stand-ins):
// drawn in component order with the graphics of its node, never hit by raycasts, never laid out.
// The canvas finds it through this interface, so new kinds of effect need no change to the canvas.
class ICanvasDrawable {
public:
    virtual ~ICanvasDrawable() = default;
    // Adds this frame's triangles. toList maps world space into the list's space (a render target's
    // mapping, if any); alpha is what the canvas groups above leave.
    virtual void DrawOnCanvas(DrawList& list, const Affine2& toList, float alpha) const = 0;
};

}  // namespace eng
