#include "engine/render/DrawList.h"

#include <algorithm>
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

namespace {
// Grows by at least half again, so a mesh that grows a little each frame reallocates now and then, not
// every frame.
template <class T>
void Reserve(std::vector<T>& v, std::size_t n) {
    if (v.capacity() < n) v.reserve(std::max(n, v.capacity() + v.capacity() / 2));
}

}  // namespace

void DrawList::Clear() {
    canvasSize = {1080, 1920};
    clearColor = {0, 0, 0, 1};
    if (commands.size() > longest_) {
        longest_ = commands.size();
        Reserve(commands, longest_ + kHeadroom);
        Reserve(spare_, longest_ + kHeadroom);
        while (headroom_.size() < kHeadroom) {
            DrawCommand& c = headroom_.emplace_back();
            c.vertices.reserve(4);
            c.indices.reserve(6);
        }
    }
    // Reversed, so that NewCommand gives the first command's storage to the next first command.
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        it->texture.reset();  // a spare must not keep a texture alive
        spare_.push_back(std::move(*it));
    }
    commands.clear();
}

namespace {
// Storage too small, or so much larger than needed that a bigger mesh later in the frame could be left
// without (a quad's worth of slack, so a clip command keeps the storage it comes with).
bool Fits(std::size_t capacity, std::size_t n) { return capacity >= n && capacity <= n + n / 4 + 8; }

// Among `spares` (all empty, `into` one of them), the one whose `member` has the least capacity of at least
// n swaps it with `into`'s: when the spares hold the sizes a frame asks for, in any order, each gets its own.
template <class Member>
void SwapInBestFit(std::vector<DrawCommand>& spares, Member member, DrawCommand& into, std::size_t n) {
    DrawCommand* best = nullptr;
    for (DrawCommand& s : spares) {
        const std::size_t room = (s.*member).capacity();
        if (room >= n && (!best || room < (best->*member).capacity())) best = &s;
    }
    if (best && best != &into) std::swap(into.*member, best->*member);
}

// Storage kept ahead for the lists built on this thread (the frame's, a camera's).
std::vector<DrawCommand>& KeptRoom() {
    thread_local std::vector<DrawCommand> kept;
    return kept;
}
}  // namespace

void DrawList::KeepRoom(std::size_t vertices, std::size_t indices) {
    auto& kept = KeptRoom();
    if (kept.size() >= kMostKeptRooms || vertices == 0 || vertices > kLargestKeptRoom) return;
    if (kept.capacity() < kMostKeptRooms) kept.reserve(kMostKeptRooms);
    kept.emplace_back();
    kept.back().vertices.reserve(vertices);
    kept.back().indices.reserve(indices);
}

std::size_t DrawList::KeptRooms() { return KeptRoom().size(); }

void DrawList::FindRoom(DrawCommand& next, std::size_t vertices, std::size_t indices) {
    if (!Fits(next.vertices.capacity(), vertices)) SwapInBestFit(spare_, &DrawCommand::vertices, next, vertices);
    if (!Fits(next.indices.capacity(), indices)) SwapInBestFit(spare_, &DrawCommand::indices, next, indices);
    if (next.vertices.capacity() >= vertices && next.indices.capacity() >= indices) return;
    // None of the list's own is big enough: the smallest kept room that is joins the list for good.
    auto& kept = KeptRoom();
    auto best = kept.end();
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->vertices.capacity() >= vertices && it->indices.capacity() >= indices &&
            (best == kept.end() || it->vertices.capacity() < best->vertices.capacity()))
            best = it;
    if (best == kept.end()) return;
    if (next.vertices.capacity() < vertices) next.vertices = std::move(best->vertices);
    if (next.indices.capacity() < indices) next.indices = std::move(best->indices);
    kept.erase(best);
}

DrawCommand& DrawList::NewCommand(DrawCommand::Kind kind, std::size_t vertices, std::size_t indices) {
    // Headroom serves what fits it (a quad): a bigger mesh would grow it and leave the next quad without.
    if (spare_.empty() && !headroom_.empty() && vertices + indices > 0 &&
        headroom_.back().vertices.capacity() >= vertices && headroom_.back().indices.capacity() >= indices) {
        commands.push_back(std::move(headroom_.back()));
        headroom_.pop_back();
    } else if (spare_.empty()) {
        commands.emplace_back();
    } else {
        FindRoom(spare_.back(), vertices, indices);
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
    Reserve(c.vertices, vertices);
    Reserve(c.indices, indices);
    return c;
}

void DrawList::AddQuad(std::shared_ptr<Texture> tex, const Vec2 corners[4], const Vec2 uvs[4], Color color,
                       const DrawMaterial& material) {
    DrawCommand& c = NewCommand(DrawCommand::Kind::Triangles, 4, 6);
    c.texture = std::move(tex);
    c.material.name = material.name;
    c.material.params.assign(material.params.begin(), material.params.end());
    for (int i = 0; i < 4; ++i) c.vertices.push_back({corners[i], uvs[i], color});
    c.indices.assign({0, 1, 2, 0, 2, 3});
}

}  // namespace eng
