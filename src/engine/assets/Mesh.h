#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/render/DrawList.h"

namespace eng {

// Triangles in the drawing node's own space (canvas units), each vertex with its uv and colour.
//
// Stored as a JSON file with the extension .mesh (Meshes/Leaf.mesh):
//   {
//     "vertices": [
//       {"position": [0, 0],       canvas units, y up
//        "uv": [0, 1],             optional, normalised, (0, 0) = the texture's top-left; default (0, 0)
//        "color": [1, 1, 1, 1]},   optional, 0..1, alpha optional; default white
//       ...
//     ],
//     "triangles": [0, 1, 2, ...]  three vertex indices a triangle
//   }
// A file that breaks any of this is refused as a whole, naming what is wrong.
struct Mesh {
    // Far more than any drawn shape needs; a file asking for more is broken, not big.
    static constexpr std::size_t kMaxVertices = 65536;

    std::string name;
    std::vector<DrawVertex> vertices;
    std::vector<int> triangles;

    // The mesh written in `text`; std::runtime_error naming `source` and what is wrong otherwise.
    static Mesh Parse(std::string_view text, std::string_view source);
};

template <>
struct AssetLoader<Mesh> {
    static const AssetLoaderInfo& Info();
};

}  // namespace eng
