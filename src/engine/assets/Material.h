#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

class AssetRegistry;

// How a mesh's pixels meet what is drawn under them.
enum class BlendMode { Alpha, Additive };

// What a mesh is drawn with: a texture, a tint over its vertex colours and a blend mode.
//
// Stored as a JSON file with the extension .mat (Meshes/Leaf.mat):
//   {
//     "texture": "Meshes/LeafSkin",   optional resource path of an image; none = vertex colours only
//     "color": [1, 0.8, 0.8, 1],      optional tint, 0..1, alpha optional; default white
//     "blend": "alpha"                optional, "alpha" or "additive"; default "alpha"
//   }
// A file that breaks any of this, or names an image that is not there, is refused naming what is wrong.
struct Material {
    std::string name;
    std::string texturePath;
    std::shared_ptr<Texture> texture;  // shared with the registry's image, as sprites share theirs
    Color color = Color::White();
    BlendMode blend = BlendMode::Alpha;

    // The renderer's effect for the blend mode.
    DrawMaterial DrawEffect() const;

    // The material written in `text`, its texture loaded from `registry`; std::runtime_error naming
    // `source` and what is wrong otherwise.
    static Material Parse(std::string_view text, std::string_view source, AssetRegistry& registry);
};

template <>
struct AssetLoader<Material> {
    static const AssetLoaderInfo& Info();
};

}  // namespace eng
