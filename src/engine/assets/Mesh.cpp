/*
 * Reads a mesh from JSON text and refuses the whole of it at the first thing that does not fit.
 * The parser checks the shape and size of both lists, then reads the vertices, then the triangles,
 * whose indices are checked against the vertices already read. The loader wraps this for the
 * registry: it fetches the bytes, parses them and sets the name.
 */
#include "engine/assets/Mesh.h"

#include <array>

#include "engine/assets/AssetJson.h"

namespace eng {

Mesh Mesh::Parse(std::string_view text, std::string_view source) {
    using assetjson::Refuse;
    const nlohmann::json j = assetjson::ParseObject(text, "Mesh", source);
    const auto vertices = j.find("vertices");
    const auto triangles = j.find("triangles");
    if (vertices == j.end() || !vertices->is_array() || triangles == j.end() || !triangles->is_array())
        Refuse("Mesh", source, "needs a \"vertices\" list and a \"triangles\" list");
    // Checked before reading any: the cap is there so a broken file cannot ask for any amount of memory.
    if (vertices->size() > kMaxVertices)
        Refuse("Mesh", source,
               std::to_string(vertices->size()) + " vertices, over the " + std::to_string(kMaxVertices) + " allowed");
    // Seven indices leave one over and are refused; an empty list passes, giving a mesh without
    // triangles.
    if (triangles->size() % 3 != 0)
        Refuse("Mesh", source, std::to_string(triangles->size()) + " triangle indices, not three a triangle");

    Mesh mesh;
    mesh.vertices.reserve(vertices->size());
    for (std::size_t i = 0; i < vertices->size(); ++i) {
        const nlohmann::json& v = (*vertices)[i];
        const std::string which = "vertex " + std::to_string(i);
        // These zeros are what a vertex without "uv" keeps; the position is always overwritten or
        // the file refused.
        float position[2] = {0, 0}, uv[2] = {0, 0};
        DrawVertex out;
        // The contains test must come first: v is const, and operator[] on a const JSON object
        // requires the key to exist.
        if (!v.is_object() || !v.contains("position") || !assetjson::ReadNumbers(v["position"], position, 2, 2))
            Refuse("Mesh", source, which + " has no position [x, y]");
        if (v.contains("uv") && !assetjson::ReadNumbers(v["uv"], uv, 2, 2))
            Refuse("Mesh", source, which + " has a uv that is not [u, v]");
        if (v.contains("color") && !assetjson::ReadColor(v["color"], out.color))
            Refuse("Mesh", source, which + " has a colour that is not [r, g, b, a] within 0..1");
        // Copied only after every field has passed, so the list never receives a partly read
        // vertex.
        out.pos = {position[0], position[1]};
        out.uv = {uv[0], uv[1]};
        mesh.vertices.push_back(out);
    }
    mesh.triangles.reserve(triangles->size());
    for (std::size_t i = 0; i < triangles->size(); ++i) {
        const nlohmann::json& t = (*triangles)[i];
        // The type is tested before get, which would throw its own error on a string, without the
        // source or index. With 4 vertices, 0 to 3 pass while -1 and 4 are refused; with none,
        // every index is.
        if (!t.is_number_integer() || t.get<long long>() < 0 ||
            t.get<long long>() >= static_cast<long long>(mesh.vertices.size()))
            Refuse("Mesh", source,
                   "triangle index " + std::to_string(i) + " (" + t.dump() + ") is not a vertex of the " +
                       std::to_string(mesh.vertices.size()));
        // The index is below kMaxVertices by now, so it fits an int.
        mesh.triangles.push_back(t.get<int>());
    }
    return mesh;
}

const AssetLoaderInfo& AssetLoader<Mesh>::Info() {
    static constexpr std::array<std::string_view, 1> kExtensions{"mesh"};
    static const AssetLoaderInfo info{"Mesh", kExtensions,
                                      [](AssetRegistry&, const AssetFile& file) -> std::shared_ptr<void> {
                                          auto text = file.ReadBytes();
                                          if (!text) assetjson::Refuse("Mesh", file.path, "cannot be read");
                                          auto mesh = std::make_shared<Mesh>(Mesh::Parse(*text, file.path));
                                          mesh->name = file.name;
                                          return mesh;
                                      }};
    return info;
}

}  // namespace eng
