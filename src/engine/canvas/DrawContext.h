#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

// Where a graphic puts its triangles: local positions go through the node's world transform (and the
// render target's mapping, if any) into the draw list. `alpha` is what the canvas groups above leave.
class DrawContext {
public:
    DrawContext(DrawList& list, const Affine2& localToList, float alpha)
        : list_(list), m_(localToList), alpha_(alpha) {}

    float Alpha() const { return alpha_; }
    const Affine2& Transform() const { return m_; }

    // Corners in local space (bottom-left, top-left, top-right, bottom-right) with their uvs.
    void AddQuad(const std::shared_ptr<Texture>& texture, const Vec2 local[4], const Vec2 uv[4], Color color,
                 const DrawMaterial& material);
    // Triangles from local vertices (copied into the list's reused storage).
    void AddMesh(const std::shared_ptr<Texture>& texture, std::span<const DrawVertex> localVertices,
                 std::span<const int> indices, const DrawMaterial& material);

private:
    DrawList& list_;
    Affine2 m_;
    float alpha_;
};

}  // namespace eng
