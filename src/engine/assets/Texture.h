#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Pixels in memory, RGBA8, row 0 at the top. The renderer uploads and caches them per back end;
// bump `version` after changing the pixels so the upload is redone.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t version = 0;
};

// A rectangle of a texture with a pivot and nine-slice borders, in texture pixels.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                       // x, y from the texture's top-left
    Vec2 pivot{0.5f, 0.5f};          // normalised, (0,0) = bottom-left
    float pixelsPerUnit = 100;       // texture pixels per canvas unit at native size: 1 = one pixel per unit
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top
    Vec2 NativeSize() const { return {rect.width / (pixelsPerUnit / 100.0f), rect.height / (pixelsPerUnit / 100.0f)}; }
};

}  // namespace eng
