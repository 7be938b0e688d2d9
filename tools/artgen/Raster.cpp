/*
 * Draws shapes into a float image and writes it out as PNG. A shape is a distance function plus a
 * box around it; the combining functions wrap one or two such functions in a new one. Image::Fill
 * visits the pixels in the shape's box, turns distance into coverage, asks the paint for a colour
 * and blends it in. The box must therefore enclose the shape, as whatever lies beyond it and its
 * small padding is not drawn. Pixels stay premultiplied until ToRGBA8 divides the alpha out for
 * SavePng.
 */
#include "Raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace art {
namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float Len(V2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// With y pointing down, positive degrees turn clockwise on screen: (1, 0) turned by 90 becomes (0,
// 1), which is downward.
V2 Rotate(V2 p, float deg) {
    float r = deg * kPi / 180, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

RGBA Hex(std::uint32_t rgb, float a) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}
// Alpha is blended along with the colours, and t is not clamped. Lighten and Darken pass c's own
// alpha on both sides to keep it unchanged.
RGBA Mix(RGBA a, RGBA b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
RGBA Lighten(RGBA c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
RGBA Darken(RGBA c, float t) {
    // Darker and a little more saturated, as shadows on glossy plastic look.
    RGBA d = Mix(c, {c.r * c.r, c.g * c.g, c.b * c.b, c.a}, 0.5f);
    // Squaring pulls weak channels down more than strong ones: 0.9 and 0.2 become 0.855 and 0.12
    // in d, which is the added saturation. Blue keeps slightly more, so shadows lean cool.
    return Mix(c, {d.r * 0.45f, d.g * 0.45f, d.b * 0.5f, c.a}, t);
}
RGBA WithAlpha(RGBA c, float a) { return {c.r, c.g, c.b, a}; }
RGBA Hsv(float h, float s, float v, float a) {
    // Wraps the hue, so -0.25 is the same as 0.75. A tiny negative hue can round to exactly 1
    // here, and the % 6 below then sends it to case 0, red.
    h = h - std::floor(h);
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i) % 6) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

Box Box::Union(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Shape Circle(V2 c, float r) {
    return {[=](V2 p) { return Len(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape Ellipse(V2 c, V2 r, float rot) {
    // The larger radius is used both ways so that the box holds the ellipse at any rotation.
    float m = std::max(r.x, r.y);
    return {[=](V2 p) {
                V2 q = Rotate(p - c, -rot);
                // Distance estimate normalised by the gradient: good enough for anti-aliasing.
                float k0 = Len({q.x / r.x, q.y / r.y});
                float k1 = Len({q.x / (r.x * r.x), q.y / (r.y * r.y)});
                // At the centre both lengths are zero and the division would be 0 / 0; the
                // distance there is the smaller radius, negative for inside.
                if (k1 < 1e-6f) return -std::min(r.x, r.y);
                return k0 * (k0 - 1) / k1;
            },
            {c.x - m, c.y - m, c.x + m, c.y + m}};
}

Shape RoundRect(Box b, float radius) {
    V2 c{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    V2 h{(b.x1 - b.x0) / 2, (b.y1 - b.y0) / 2};
    // Capped at half the shorter side, so an oversized radius gives round ends.
    float r = std::min({radius, h.x, h.y});
    return {[=](V2 p) {
                // Symmetry folds the four corners into one. Beyond the corner's centre on both
                // axes the length of qo gives the round part; elsewhere the nearer side decides.
                // For a 20x10 box with radius 3, the middle gives q = (-7, -2) and the result -2 -
                // 3 = -5, the distance to the nearest edge.
                V2 q{std::fabs(p.x - c.x) - h.x + r, std::fabs(p.y - c.y) - h.y + r};
                V2 qo{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return Len(qo) + std::min(std::max(q.x, q.y), 0.0f) - r;
            },
            b};
}

namespace {
float SegmentDistance(V2 p, V2 a, V2 b) {
    V2 pa = p - a, ba = b - a;
    float l2 = Dot(ba, ba);
    // Clamping t measures points past an end to that end, which gives Capsule its round caps. When
    // a equals b, t is 0 and the capsule becomes a disc.
    float t = l2 > 0 ? std::clamp(Dot(pa, ba) / l2, 0.0f, 1.0f) : 0;
    return Len(pa - ba * t);
}
}  // namespace

Shape Capsule(V2 a, V2 b, float r) {
    return {[=](V2 p) { return SegmentDistance(p, a, b) - r; },
            Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Expand(r)};
}

// Needs at least one point for the box, and two before anything is drawn, since the distance is
// taken over the segments.
Shape Polyline(std::vector<V2> pts, float r) {
    Box box{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (V2 p : pts) box = box.Union({p.x, p.y, p.x, p.y});
    return {[pts, r](V2 p) {
                float d = 1e9f;
                for (std::size_t i = 0; i + 1 < pts.size(); ++i)
                    d = std::min(d, SegmentDistance(p, pts[i], pts[i + 1]));
                return d - r;
            },
            box.Expand(r)};
}

// toDeg must not be below fromDeg; an arc across 0 is written as 350 to 370. A pixel at 5 degrees
// is then lifted to 365 and found inside the span. Outside the span the nearer end point counts,
// which makes the round ends.
Shape Arc(V2 c, float R, float fromDeg, float toDeg, float thickness) {
    float a0 = fromDeg * kPi / 180, a1 = toDeg * kPi / 180;
    V2 e0 = c + V2{std::cos(a0), std::sin(a0)} * R, e1 = c + V2{std::cos(a1), std::sin(a1)} * R;
    float half = thickness / 2;
    return {[=](V2 p) {
                V2 q = p - c;
                float ang = std::atan2(q.y, q.x);
                // Bring the angle into [a0, a0 + 2pi).
                while (ang < a0) ang += 2 * kPi;
                while (ang >= a0 + 2 * kPi) ang -= 2 * kPi;
                if (ang <= a1) return std::fabs(Len(q) - R) - half;
                return std::min(Len(p - e0), Len(p - e1)) - half;
            },
            Box{c.x - R, c.y - R, c.x + R, c.y + R}.Expand(half)};
}

// Takes at least one corner and closes the outline itself, since j starts at the last corner and
// then trails i. The sign comes from the even-odd rule: each edge crossed to the right of the
// point flips `inside`. The test on the two y values also rules out level edges, so the division
// cannot hit zero. Distances stay squared until the single root at the end.
Shape Polygon(std::vector<V2> v) {
    Box box{v[0].x, v[0].y, v[0].x, v[0].y};
    for (V2 p : v) box = box.Union({p.x, p.y, p.x, p.y});
    return {[v](V2 p) {
                float d = Dot(p - v[0], p - v[0]);
                bool inside = false;
                for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    V2 e = v[j] - v[i], w = p - v[i];
                    float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-9f), 0.0f, 1.0f);
                    V2 b = w - e * t;
                    d = std::min(d, Dot(b, b));
                    if ((v[i].y > p.y) != (v[j].y > p.y) &&
                        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                        inside = !inside;
                }
                return (inside ? -1.0f : 1.0f) * std::sqrt(d);
            },
            box};
}

Shape Union(Shape a, Shape b) {
    Box box = a.box.Union(b.box);
    return {[a = std::move(a.d), b = std::move(b.d)](V2 p) { return std::min(a(p), b(p)); }, box};
}
// Negating b swaps its inside and outside, so the maximum is negative only within a and out of b.
// Cutting away cannot enlarge a, so its box still fits.
Shape Subtract(Shape a, Shape b) {
    Box box = a.box;
    return {[a = std::move(a.d), b = std::move(b.d)](V2 p) { return std::max(a(p), -b(p)); }, box};
}
Shape Intersect(Shape a, Shape b) {
    Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
            std::min(a.box.y1, b.box.y1)};
    return {[a = std::move(a.d), b = std::move(b.d)](V2 p) { return std::max(a(p), b(p)); }, box};
}
Shape Grow(Shape s, float r) {
    Box box = s.box.Expand(r);
    return {[d = std::move(s.d), r](V2 p) { return d(p) - r; }, box};
}
Shape Ring(Shape s, float w) {
    Box box = s.box.Expand(w / 2);
    return {[d = std::move(s.d), w](V2 p) { return std::fabs(d(p)) - w / 2; }, box};
}
// The point is shifted back by off before asking the original shape, while the box goes forward.
Shape Move(Shape s, V2 off) {
    Box box = s.box.Offset(off);
    return {[d = std::move(s.d), off](V2 p) { return d(p - off); }, box};
}

// Stops must be non-empty and in ascending order. Outside their range the end colours hold, so
// Linear and Radial can pass any t.
RGBA Gradient(const std::vector<std::pair<float, RGBA>>& stops, float t) {
    if (t <= stops.front().first) return stops.front().second;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].first) {
            float span = stops[i].first - stops[i - 1].first;
            // For stops at 0 and 0.45, t = 0.1125 gives k = 0.25, which the smoothing lowers to
            // 0.156.
            float k = span > 0 ? (t - stops[i - 1].first) / span : 1;
            // Smooth the joins so bands do not show.
            k = k * k * (3 - 2 * k);
            return Mix(stops[i - 1].second, stops[i].second, k);
        }
    return stops.back().second;
}

Paint Solid(RGBA c) {
    return [c](V2) { return c; };
}
Paint Linear(V2 a, V2 b, std::vector<std::pair<float, RGBA>> stops) {
    // Projects the point onto the line from a to b: 0 at a, 1 at b, and one colour along each line
    // square to it. The floor on l2 avoids dividing by zero when the two coincide.
    V2 ab = b - a;
    float l2 = std::max(Dot(ab, ab), 1e-9f);
    return [=](V2 p) { return Gradient(stops, Dot(p - a, ab) / l2); };
}
Paint Radial(V2 c, float r, std::vector<std::pair<float, RGBA>> stops) {
    return [=](V2 p) { return Gradient(stops, Len(p - c) / r); };
}

Image::Image(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 4, 0.0f) {}

void Image::Fill(const Shape& s, const Paint& paint, float soft, float opacity) {
    float pad = soft + 1;
    int x0 = std::max(0, static_cast<int>(std::floor(s.box.x0 - pad)));
    int y0 = std::max(0, static_cast<int>(std::floor(s.box.y0 - pad)));
    int x1 = std::min(w_, static_cast<int>(std::ceil(s.box.x1 + pad)));
    int y1 = std::min(h_, static_cast<int>(std::ceil(s.box.y1 + pad)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            V2 p{x + 0.5f, y + 0.5f};
            float d = s.d(p);
            // The outline itself gets half coverage. With soft = 1 the ramp runs from full at 0.5
            // px inside to none at 0.5 px outside; with soft = 8 it is 4 px each way. soft must be
            // above zero.
            float cov = Clamp01(0.5f - d / soft);
            if (cov <= 0) continue;
            RGBA c = paint(p);
            float a = Clamp01(c.a) * cov * opacity;
            if (a <= 0) continue;
            float* q = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
            // The paint's colour is straight, so it is multiplied by a here. White at a = 0.5 on
            // an empty pixel stores 0.5 in all four channels.
            q[0] = c.r * a + q[0] * (1 - a);
            q[1] = c.g * a + q[1] * (1 - a);
            q[2] = c.b * a + q[2] * (1 - a);
            q[3] = a + q[3] * (1 - a);
        }
}

// Call this before filling the shape, as it paints over what is already there. A blur of 8 grows
// the shape by 2, so the shadow is full 2 px inside the moved outline and gone 6 px outside it.
// The ramp is at least 1 px, so a blur of 0 still works.
void Image::Shadow(const Shape& s, V2 offset, float blur, RGBA c) {
    Shape moved = Move(s, offset);
    // Centre the blur on the outline, slightly grown so the shadow reads under the shape.
    Fill(Grow(moved, blur * 0.25f), Solid(c), std::max(1.0f, blur));
}

void Image::Draw(const Image& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.h_; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= h_) continue;
        for (int x = 0; x < src.w_; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= w_) continue;
            const float* s = &src.px_[(static_cast<std::size_t>(y) * src.w_ + x) * 4];
            float* q = &px_[(static_cast<std::size_t>(ty) * w_ + tx) * 4];
            float a = s[3] * opacity;
            // The source is already premultiplied, so its colour is scaled by opacity only;
            // multiplying by its alpha again would darken soft edges.
            for (int k = 0; k < 3; ++k) q[k] = s[k] * opacity + q[k] * (1 - a);
            q[3] = a + q[3] * (1 - a);
        }
    }
}

void Image::Mask(const Shape& s) {
    // Runs over the whole image rather than the shape's box, because the pixels outside are the
    // ones to clear. Colour and alpha shrink together to stay premultiplied.
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float cov = Clamp01(0.5f - s.d({x + 0.5f, y + 0.5f}));
            float* q = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
            for (int k = 0; k < 4; ++k) q[k] *= cov;
        }
}

std::vector<std::uint8_t> Image::ToRGBA8() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w_) * h_ * 4);
    for (std::size_t i = 0, n = static_cast<std::size_t>(w_) * h_; i < n; ++i) {
        const float* q = &px_[i * 4];
        float a = Clamp01(q[3]);
        // Dividing by alpha restores the straight colour: 0.5 at alpha 0.5 becomes 255. Fully
        // transparent pixels are written as black to avoid dividing by zero.
        for (int k = 0; k < 3; ++k)
            out[i * 4 + k] = static_cast<std::uint8_t>(std::lround(Clamp01(a > 0 ? q[k] / a : 0) * 255));
        out[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
    return out;
}

bool Image::SavePng(const std::string& path) const {
    auto rgba = ToRGBA8();
    // The surface uses rgba's memory without copying it, so the vector must live until the surface
    // is freed. RGBA32 means the bytes lie in R, G, B, A order on any platform, as ToRGBA8 writes
    // them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace art
