#pragma once
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

// Maps a point of a sprite, (s, t) from its bottom-left in 0..1, to texture coordinates (the whole texture
// without a sprite). Canvas graphics build their meshes with it.
struct SpriteUv {
    float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;

    static SpriteUv Of(const Sprite* s) {
        SpriteUv uv;
        if (!s || !s->texture || s->texture->width <= 0 || s->texture->height <= 0) return uv;
        float w = static_cast<float>(s->texture->width), h = static_cast<float>(s->texture->height);
        uv.u0 = s->rect.x / w;
        uv.u1 = (s->rect.x + s->rect.width) / w;
        uv.vTop = s->rect.y / h;
        uv.vBottom = (s->rect.y + s->rect.height) / h;
        return uv;
    }

    Vec2 At(float s, float t) const { return {u0 + s * (u1 - u0), vBottom + t * (vTop - vBottom)}; }

    // Two triangles over `r` (corners bottom-left, top-left, top-right, bottom-right) showing the part
    // (s0, t0)-(s1, t1) of the sprite.
    void PushQuad(std::vector<DrawVertex>& v, std::vector<int>& idx, Rect r, float s0, float t0, float s1, float t1,
                  Color c) const {
        int base = static_cast<int>(v.size());
        v.push_back({{r.xMin(), r.yMin()}, At(s0, t0), c});
        v.push_back({{r.xMin(), r.yMax()}, At(s0, t1), c});
        v.push_back({{r.xMax(), r.yMax()}, At(s1, t1), c});
        v.push_back({{r.xMax(), r.yMin()}, At(s1, t0), c});
        for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
    }
};

}  // namespace eng
