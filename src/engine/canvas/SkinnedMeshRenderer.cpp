/*
 * Draws a mesh by copying its vertices, multiplying the material's tint and the canvas alpha into
 * the copy, and passing it on with the mesh's triangles.
 */
#include "engine/canvas/SkinnedMeshRenderer.h"

#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/canvas/DrawContext.h"
#include "engine/scene/Node.h"

namespace eng {

void SkinnedMeshRenderer::DrawOnCanvas(DrawList& list, const Affine2& toList, float alpha) const {
    if (!sharedMesh || !material || sharedMesh->triangles.empty()) return;
    const Color tint = material->color;
    if (tint.a * alpha <= 0) return;
    // Reused across frames, so a steady mesh draws without touching the heap.
    thread_local std::vector<DrawVertex> tinted;
    // The tint goes into a copy because sharedMesh can be held by other renderers, and tinting it
    // in place would multiply again at each draw.
    tinted.assign(sharedMesh->vertices.begin(), sharedMesh->vertices.end());
    for (DrawVertex& v : tinted)
        v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a * alpha};
    DrawContext(list, toList * GetNode()->LocalToWorld(), alpha)
        .AddMesh(material->texture, tinted, sharedMesh->triangles, material->DrawEffect());
}

}  // namespace eng
