/*
 * Turns quads and meshes in local space into triangle commands of the draw list; AddQuad goes
 * through AddMesh. Colours are stored as passed in, without the context's alpha.
 */
#include "engine/canvas/DrawContext.h"

namespace eng {

void DrawContext::AddQuad(const std::shared_ptr<Texture>& texture, const Vec2 local[4], const Vec2 uv[4], Color color,
                          const DrawMaterial& material) {
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {local[i], uv[i], color};
    // Two triangles share the diagonal from corner 0 (bottom-left) to corner 2 (top-right).
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddMesh(texture, v, kQuad, material);
}

void DrawContext::AddMesh(const std::shared_ptr<Texture>& texture, std::span<const DrawVertex> vertices,
                          std::span<const int> indices, const DrawMaterial& material) {
    // Returns before NewCommand, so an empty mesh leaves no command in the list.
    if (vertices.empty() || indices.empty()) return;
    DrawCommand& c = list_.NewCommand(DrawCommand::Kind::Triangles, vertices.size(), indices.size());
    c.texture = texture;
    c.material.name = material.name;
    c.material.params.assign(material.params.begin(), material.params.end());
    c.vertices.assign(vertices.begin(), vertices.end());
    for (auto& v : c.vertices) v.pos = m_.Apply(Vec3{v.pos.x, v.pos.y, 0}).xy();
    c.indices.assign(indices.begin(), indices.end());
}

}  // namespace eng
