/*
 * Turns a sprite, a colour and a rectangle into triangles, and reports the sprite's size to
 * layout. Populate works out the colour, has BuildMesh append the geometry to reused buffers, and
 * hands them to the draw context with the active sprite's texture. BuildMesh picks a path by type:
 * nine cells, a cut quad, a radial fan, or one plain quad when no special case applies. Sprite and
 * type setters mark the layout dirty, because preferred sizes depend on both.
 */
#include "engine/canvas/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/DrawContext.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/SpriteUv.h"

namespace eng {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Compares pointers, so editing the same Sprite object in place and setting it again triggers
    // no layout.
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    SetLayoutDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (overrideSprite_ == sprite) return;
    overrideSprite_ = std::move(sprite);
    SetLayoutDirty();
}

void Image::SetType(Type t) {
    if (type_ == t) return;
    type_ = t;
    SetLayoutDirty();
}

bool Image::HasBorder() const {
    const Sprite* s = ActiveSprite().get();
    return s && (s->border[0] > 0 || s->border[1] > 0 || s->border[2] > 0 || s->border[3] > 0);
}

// Scale from border pixels to canvas units: 200 pixels per unit with multiplier 1 gives 0.5, so a
// 10 pixel border is drawn 5 wide. A result of zero or less falls back to 1.
float Image::UnitsPerPixel(const Sprite& s) const {
    float ppu = s.pixelsPerUnit / 100.0f * pixelsPerUnitMultiplier;
    return ppu > 0 ? 1.0f / ppu : 1.0f;
}

float Image::PreferredWidth() const {
    const Sprite* s = ActiveSprite().get();
    if (!s) return 0;
    // A sliced image only asks for room for its borders, as the middle stretches.
    if (type_ == Type::Sliced) return (s->border[0] + s->border[2]) * UnitsPerPixel(*s);
    return s->NativeSize().x;
}

float Image::PreferredHeight() const {
    const Sprite* s = ActiveSprite().get();
    if (!s) return 0;
    if (type_ == Type::Sliced) return (s->border[1] + s->border[3]) * UnitsPerPixel(*s);
    return s->NativeSize().y;
}

void Image::SetNativeSize() {
    const Sprite* s = ActiveSprite().get();
    auto* rt = GetRectTransform();
    if (!s || !rt) return;
    rt->SetAnchorMax(rt->GetAnchorMin());
    rt->SetSizeDelta(s->NativeSize());
}

void Image::BuildMesh(std::vector<DrawVertex>& v, std::vector<int>& idx, Color c) const {
    auto* rt = GetRectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    const Sprite* s = ActiveSprite().get();
    SpriteUv uv = SpriteUv::Of(s);

    // The size checks keep the ratios below from dividing by zero.
    if ((type_ == Type::Simple || type_ == Type::Filled) && preserveAspect && s && s->rect.width > 0 &&
        s->rect.height > 0 && r.width > 0 && r.height > 0) {
        float spriteRatio = s->rect.width / s->rect.height;
        Vec2 pivot = rt->GetPivot();
        if (spriteRatio > r.width / r.height) {
            float old = r.height;
            r.height = r.width / spriteRatio;
            // The freed room is split by the pivot: a 2:1 sprite in a 100 x 100 rectangle becomes
            // 50 high and, with pivot 0.5, moves up by 25.
            r.y += (old - r.height) * pivot.y;
        } else {
            float old = r.width;
            r.width = r.height * spriteRatio;
            r.x += (old - r.width) * pivot.x;
        }
    }

    if (type_ == Type::Sliced && HasBorder()) {
        float k = UnitsPerPixel(*s);
        // Border order is left, bottom, right, top, so axis and axis + 2 are the two opposite
        // sides.
        float b[4] = {s->border[0] * k, s->border[1] * k, s->border[2] * k, s->border[3] * k};
        // Borders wider than the rectangle shrink together.
        for (int axis = 0; axis < 2; ++axis) {
            float size = axis == 0 ? r.width : r.height;
            float combined = b[axis] + b[axis + 2];
            if (combined > 0 && size < combined) {
                // Borders of 20 and 40 in a width of 30 are halved to 10 and 20. The texture
                // coordinates below use the unscaled borders, so the corners are squeezed, not
                // cropped.
                float ratio = size / combined;
                b[axis] *= ratio;
                b[axis + 2] *= ratio;
            }
        }
        float xs[4] = {r.xMin(), r.xMin() + b[0], r.xMax() - b[2], r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + b[1], r.yMax() - b[3], r.yMax()};
        float sw = s->rect.width > 0 ? s->rect.width : 1, sh = s->rect.height > 0 ? s->rect.height : 1;
        float ss[4] = {0, s->border[0] / sw, 1 - s->border[2] / sw, 1};
        float ts[4] = {0, s->border[1] / sh, 1 - s->border[3] / sh, 1};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                if (x == 1 && y == 1 && !fillCenter) continue;
                Rect cell{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
                // A side without a border, or a middle used up by shrunken borders, leaves an
                // empty cell.
                if (cell.width <= 0 || cell.height <= 0) continue;
                uv.PushQuad(v, idx, cell, ss[x], ts[y], ss[x + 1], ts[y + 1], c);
            }
        return;
    }

    // A full fill skips this branch and ends as the plain quad at the bottom.
    if (type_ == Type::Filled && fillAmount_ < 1) {
        float amount = fillAmount_;
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            bool fromRight = fillOrigin == static_cast<int>(OriginHorizontal::Right);
            float w = r.width * amount;
            Rect q{fromRight ? r.xMax() - w : r.xMin(), r.y, w, r.height};
            // The texture is cut along with the quad, not squeezed into it: 0.25 from the right
            // shows the sprite's range 0.75 to 1.
            uv.PushQuad(v, idx, q, fromRight ? 1 - amount : 0, 0, fromRight ? 1 : amount, 1, c);
            return;
        }
        if (fillMethod == FillMethod::Vertical) {
            bool fromTop = fillOrigin == static_cast<int>(OriginVertical::Top);
            float h = r.height * amount;
            Rect q{r.x, fromTop ? r.yMax() - h : r.yMin(), r.width, h};
            uv.PushQuad(v, idx, q, 0, fromTop ? 1 - amount : 0, 1, fromTop ? 1 : amount, c);
            return;
        }
        // Radial: a fan from the centre over the swept part of the rectangle, angles measured in the
        // rectangle's normalised square so that an eighth of a fill always reaches a corner.
        static constexpr float kStart[4] = {-90, 0, 90, 180};
        // Indexed by the Origin360 values; the clamp keeps other fillOrigin values inside the
        // table.
        float a0 = kStart[std::clamp(fillOrigin, 0, 3)];
        float dir = fillClockwise ? -1.0f : 1.0f;
        float sweep = amount * 360;
        // Projects an angle onto the edge of the -1 to 1 square by dividing by the larger
        // component: 0 degrees gives (1, 0), 45 gives (1, 1).
        auto onEdge = [](float deg) {
            float rad = deg * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
            float k = 1 / std::max(std::fabs(cs), std::fabs(sn));
            return Vec2{std::clamp(cs * k, -1.0f, 1.0f), std::clamp(sn * k, -1.0f, 1.0f)};
        };
        std::vector<Vec2> pts{{0, 0}, onEdge(a0)};
        std::vector<std::pair<float, Vec2>> corners;
        for (auto [deg, p] : {std::pair{45.0f, Vec2{1, 1}}, std::pair{135.0f, Vec2{-1, 1}},
                              std::pair{225.0f, Vec2{-1, -1}}, std::pair{315.0f, Vec2{1, -1}}}) {
            // The corner's distance from the start along the sweep; 720 keeps the fmod input
            // positive. From the bottom, clockwise, at 0.5, the lower left corner lies at 45 and
            // the upper left at 135, both inside the sweep of 180; the right-hand ones, at 225 and
            // 315, are dropped.
            float d = std::fmod((deg - a0) * dir + 720.0f, 360.0f);
            // The margin leaves out a corner that coincides with the end point, as at a fill of
            // 0.125.
            if (d > 1e-4f && d < sweep - 1e-4f) corners.push_back({d, p});
        }
        // The fan needs its points in sweep order, while the table above runs counter-clockwise
        // from a fixed corner.
        std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& cp : corners) pts.push_back(cp.second);
        pts.push_back(onEdge(a0 + dir * sweep));
        // The buffers may already hold vertices, so indices count from the current end.
        int base = static_cast<int>(v.size());
        for (Vec2 n : pts) {
            float sx = (n.x + 1) / 2, ty = (n.y + 1) / 2;
            v.push_back({{r.x + sx * r.width, r.y + ty * r.height}, uv.At(sx, ty), c});
        }
        for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
            idx.push_back(base);
            idx.push_back(base + i);
            idx.push_back(base + i + 1);
        }
        return;
    }

    uv.PushQuad(v, idx, r, 0, 0, 1, 1, c);
}

void Image::Populate(DrawContext& ctx) {
    Color c = DrawColor(ctx.Alpha());
    // A fully transparent image emits nothing.
    if (c.a <= 0) return;
    // Built into buffers kept between frames; the list copies the mesh into its own reused storage.
    thread_local std::vector<DrawVertex> v;
    thread_local std::vector<int> idx;
    v.clear();
    idx.clear();
    BuildMesh(v, idx, c);
    const Sprite* s = ActiveSprite().get();
    ctx.AddMesh(s ? s->texture : nullptr, v, idx, material);
}

}  // namespace eng
