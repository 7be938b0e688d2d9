#include "engine/canvas/DrawContext.h"

namespace eng {

void DrawContext::AddQuad(const std::shared_ptr<Texture>& texture, const Vec2 local[4], const Vec2 uv[4],
                          Color color, const DrawMaterial& material) {
    std::vector<DrawVertex> v(4);
    for (int i = 0; i < 4; ++i) v[i] = {local[i], uv[i], color};
    AddMesh(texture, std::move(v), {0, 1, 2, 0, 2, 3}, material);
}

void DrawContext::AddMesh(const std::shared_ptr<Texture>& texture, std::vector<DrawVertex> vertices,
                          std::vector<int> indices, const DrawMaterial& material) {
    if (vertices.empty() || indices.empty()) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Triangles;
    c.texture = texture;
    c.material = material;
    for (auto& v : vertices) v.pos = m_.Apply(Vec3{v.pos.x, v.pos.y, 0}).xy();
    c.vertices = std::move(vertices);
    c.indices = std::move(indices);
    list_.commands.push_back(std::move(c));
}

}  // namespace eng
