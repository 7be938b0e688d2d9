#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"

namespace eng {

// What the canvas hands the renderer each frame: triangles in canvas units (origin bottom-left, y up,
// reference 1080x1920), drawn in list order. Back ends map canvas units to pixels (letterboxed).
struct DrawVertex {
    Vec2 pos;
    Vec2 uv;  // normalised texture coordinates, (0,0) = the texture's top-left
    Color color;
};

// A named renderer effect with float parameters ("grey", "outline" with "_ColShake_Strength", "flash",
// "additive": the colours added to what lies under them).
struct DrawMaterial {
    std::string name;  // empty = plain
    std::vector<std::pair<std::string, float>> params;
    float Get(const std::string& key, float fallback = 0) const {
        for (auto& [k, v] : params)
            if (k == key) return v;
        return fallback;
    }
};

struct DrawCommand {
    enum class Kind { Triangles, PushClip, PopClip };
    Kind kind = Kind::Triangles;
    std::shared_ptr<Texture> texture;  // null = untextured (vertex colours only)
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    Rect clip;  // PushClip: canvas-unit rectangle, intersected with the enclosing clip
    DrawMaterial material;
};

// Rebuilt every drawn frame: Clear keeps the commands' storage, and NewCommand hands it out again in the
// same order, so a steady frame builds its list without touching the heap.
struct DrawList {
    Vec2 canvasSize{1080, 1920};
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawCommand> commands;

    DrawList() = default;
    // Copies leave the spare storage behind.
    DrawList(const DrawList& other);
    DrawList& operator=(const DrawList& other);
    DrawList(DrawList&&) = default;
    DrawList& operator=(DrawList&&) = default;

    // An empty list with the default canvas size and clear colour.
    void Clear();
    // An empty command of that kind at the end of the list. With the sizes it is about to hold, its storage
    // comes from a spare with room for them when the next spare has too little, so a frame whose meshes
    // changed order or size still builds without touching the heap once the spares have seen those sizes.
    DrawCommand& NewCommand(DrawCommand::Kind kind = DrawCommand::Kind::Triangles, std::size_t vertices = 0,
                            std::size_t indices = 0);
    void AddQuad(std::shared_ptr<Texture> tex, const Vec2 corners[4], const Vec2 uvs[4], Color color,
                 const DrawMaterial& material = {});

    // Room for one more mesh of up to that size, kept for whichever list builds on this thread and first finds
    // none of its spares big enough: a particle system made at start-up brings the room its mesh will need, so
    // that more of them on screen at once than ever before still build without touching the heap. At most
    // kMostKeptRooms wait; a mesh larger than kLargestKeptRoom vertices is not kept for.
    static void KeepRoom(std::size_t vertices, std::size_t indices);
    static std::size_t KeptRooms();
    static constexpr std::size_t kMostKeptRooms = 48;
    static constexpr std::size_t kLargestKeptRoom = 2048;

    // Commands with a quad's room kept beyond the longest list built so far, made when a list first reaches a
    // new length: a text or an icon appearing later adds its command without touching the heap.
    static constexpr std::size_t kHeadroom = 4;

private:
    void FindRoom(DrawCommand& next, std::size_t vertices, std::size_t indices);
    std::vector<DrawCommand> spare_;     // cleared commands whose vectors keep their capacity
    std::vector<DrawCommand> headroom_;  // taken only once the spares run out
    std::size_t longest_ = 0;
};

}  // namespace eng
