#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Texture.h"

namespace eng {

// Named sprites cut from one texture ("Atlas/Item": "星星", "体力" ...).
//
// Stored as a JSON file beside its image (Atlas/Item.json + Atlas/Item.png):
//   {
//     "$type": "SpriteAtlas",        optional; when present it must be "SpriteAtlas"
//     "texture": "Item",             optional image path relative to the JSON's folder; default: its own stem
//     "pixelsPerUnit": 100,          optional, default 100
//     "sprites": [
//       {"name": "星星", "x": 0, "y": 0, "w": 64, "h": 64,    pixels, x and y from the image's top-left
//        "pivot": [0.5, 0.5],                               optional, normalised, (0, 0) = bottom-left
//        "border": [8, 8, 8, 8],                            optional nine-slice: left, bottom, right, top
//        "pixelsPerUnit": 100}                              optional, else the atlas's
//     ]
//   }
// A sprite without a name or size, or reaching outside the image, is left out with a warning; of two
// sprites with one name the first stays.
class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::shared_ptr<Texture> texture)
        : name_(std::move(name)), texture_(std::move(texture)) {}

    const std::string& GetName() const { return name_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    // False (and nothing changes) when the name is taken.
    bool AddSprite(std::shared_ptr<Sprite> sprite);
    const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return sprites_; }
    int SpriteCount() const { return static_cast<int>(sprites_.size()); }

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::map<std::string, std::size_t, std::less<>> byName_;
};

}  // namespace eng
