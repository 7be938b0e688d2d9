#include "engine/render/DrawList.h"

#include <utility>

namespace eng {

DrawList::DrawList(const DrawList& other)
    : canvasSize(other.canvasSize), clearColor(other.clearColor), commands(other.commands) {}

DrawList& DrawList::operator=(const DrawList& other) {
    canvasSize = other.canvasSize;
    clearColor = other.clearColor;
    commands = other.commands;
    return *this;
}

void DrawList::Clear() {
    canvasSize = {1080, 1920};
    clearColor = {0, 0, 0, 1};
    // Reversed, so that NewCommand gives the first command's storage to the next first command.
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        it->texture.reset();  // a spare must not keep a texture alive
        spare_.push_back(std::move(*it));
    }
    commands.clear();
}

DrawCommand& DrawList::NewCommand(DrawCommand::Kind kind) {
    if (spare_.empty()) {
        commands.emplace_back();
    } else {
        commands.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    DrawCommand& c = commands.back();
    c.kind = kind;
    c.texture.reset();
    c.vertices.clear();
    c.indices.clear();
    c.clip = {};
    c.material.name.clear();
    c.material.params.clear();
    return c;
}

void DrawList::AddQuad(std::shared_ptr<Texture> tex, const Vec2 corners[4], const Vec2 uvs[4], Color color,
                       const DrawMaterial& material) {
    DrawCommand& c = NewCommand();
    c.texture = std::move(tex);
    c.material.name = material.name;
    c.material.params.assign(material.params.begin(), material.params.end());
    for (int i = 0; i < 4; ++i) c.vertices.push_back({corners[i], uvs[i], color});
    c.indices.assign({0, 1, 2, 0, 2, 3});
}

}  // namespace eng
