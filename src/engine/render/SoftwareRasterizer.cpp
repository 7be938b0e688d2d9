/*
 * Turns lists of indexed triangles into as few pixel composites as it can. DrawTriangles splits a
 * list into runs of neighbours with the same colour and texture mapping, and DrawGroup picks the
 * cheapest way to paint each run: a plain fill, an unmasked composite, hand-written bilinear
 * spans, or a composite under a coverage mask. Target has to come first, since drawing, filling
 * and clipping do nothing without a target image. The clip is held twice, as integers for the code
 * that writes pixels itself and as a region on the pixman image. Scratch buffers are reused
 * between groups, so an image wrapped around one is released before the buffer is filled again.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// DrawGroup stores triangle corners as plain 32-bit integers and casts the array to
// pixman_triangle_t, which works only while that struct is exactly six of them with no padding.
static_assert(sizeof(pixman_triangle_t) == 6 * sizeof(std::int32_t));

constexpr double kTexelSlack = 0.05;  // how far a vertex may sit off a group's mapping, in texels
constexpr float kEdgeSlack = 1e-3f;   // pixels

// Adding 127 before the division rounds to nearest: channel 200 at alpha 128 gives (25600 + 127) /
// 255 = 100. Alpha lands in the top byte, the order of PIXMAN_a8r8g8b8.
std::uint32_t Premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    auto mul = [a](std::uint8_t c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
    return (static_cast<std::uint32_t>(a) << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

// Rounds to 8 bits first, as Premultiplied does, and then widens, so a solid fill and a plain fill
// of one colour agree. The factor 257 maps 0..255 onto the full 16-bit range: 255 * 257 = 65535.
pixman_color_t PremultipliedColor(const SDL_Color& c) {
    auto mul = [&c](std::uint8_t v) { return static_cast<std::uint16_t>((v * c.a + 127) / 255 * 257); };
    return {mul(c.r), mul(c.g), mul(c.b), static_cast<std::uint16_t>(c.a * 257)};
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Twice the signed area of triangle abc. The sign depends on the winding, so callers that want an
// area take the absolute value and halve it.
double Cross(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    return static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(b.y - a.y) * (c.x - a.x);
}

// The least and greatest x the triangles reach between two heights; false when they do not get there.
bool Span(const SDL_Vertex* v, const int* indices, int triangles, float top, float bottom, float& lo, float& hi) {
    // The extremes over a band lie either at a vertex inside it or where an edge crosses its top
    // or bottom, so only those points are taken. For an edge from (0,0) to (10,20) and the band
    // 5..10, the crossings give x = 2.5 and 5. When nothing is found, lo and hi keep the caller's
    // values.
    bool found = false;
    auto take = [&](float x) {
        lo = found ? std::min(lo, x) : x;
        hi = found ? std::max(hi, x) : x;
        found = true;
    };
    for (int t = 0; t < triangles; ++t)
        for (int k = 0; k < 3; ++k) {
            const SDL_FPoint& p = v[indices[t * 3 + k]].position;
            const SDL_FPoint& q = v[indices[t * 3 + (k + 1) % 3]].position;
            if (p.y >= top && p.y <= bottom) take(p.x);
            // The strict comparison means the ends lie on opposite sides, so q.y - p.y cannot be
            // zero in the division. An end lying exactly on a boundary was already taken as a
            // vertex.
            for (float at : {top, bottom})
                if ((p.y - at) * (q.y - at) < 0) take(p.x + (at - p.y) * (q.x - p.x) / (q.y - p.y));
        }
    return found;
}

// The image refers to the given memory without copying or owning it, so the pixels must outlive
// it. The pitch is in bytes and pixman wants a multiple of four.
pixman_image_t* Wrap(void* pixels, int w, int h, int pitch, pixman_format_code_t format) {
    return pixman_image_create_bits(format, w, h, static_cast<std::uint32_t*>(pixels), pitch);
}

// Two 8-bit channels per word (bits 0-7 and 16-23): weights of 0..256 keep each product inside its half.
constexpr std::uint32_t kLanes = 0x00ff00ffu;

// A weight of 0 returns p and 256 returns q, both exactly; anything between is truncated. Channels
// 100 and 200 at weight 64 give (100 * 192 + 200 * 64) / 256 = 125.
std::uint32_t Lerp(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    const std::uint32_t rb = (((p & kLanes) * (256 - w) + (q & kLanes) * w) >> 8) & kLanes;
    const std::uint32_t ag = ((((p >> 8) & kLanes) * (256 - w) + ((q >> 8) & kLanes) * w) >> 8) & kLanes;
    return rb | (ag << 8);
}

// Every channel times n/256.
std::uint32_t Scale(std::uint32_t p, std::uint32_t n) {
    return ((((p & kLanes) * n) >> 8) & kLanes) | (((((p >> 8) & kLanes) * n) >> 8 & kLanes) << 8);
}

// Every channel times n/255, rounded.
std::uint32_t Scale255(std::uint32_t p, std::uint32_t n) {
    // Adding 128 and then folding the high byte back in divides by 255 with rounding and no
    // division: 200 * 128 + 128 = 25728, plus 25728 >> 8 = 100, shifted down gives 100. For n up
    // to 255 the largest sum stays under 65536, so the lower lane never carries into the upper
    // one.
    std::uint32_t rb = (p & kLanes) * n + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    std::uint32_t ag = ((p >> 8) & kLanes) * n + 0x00800080u;
    ag = ((ag + ((ag >> 8) & kLanes)) >> 8) & kLanes;
    return rb | (ag << 8);
}

// Works channel by channel, alpha included, so 200 + 100 stops at 255 instead of carrying into the
// next channel.
std::uint32_t AddSaturated(std::uint32_t p, std::uint32_t q) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= std::min<std::uint32_t>(((p >> shift) & 0xff) + ((q >> shift) & 0xff), 255) << shift;
    return out;
}

}  // namespace

SoftwareRasterizer::Image::Image(const std::uint8_t* rgba, int width, int height)
    : pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)), width_(width), height_(height) {
    // pixels_ already has its final size here and is not resized later, which keeps the pointers
    // held by image_ and by the parts valid. If wrapping fails, image_ stays null and
    // DrawTriangles ignores the texture.
    Convert(rgba);
    image_ = Wrap(pixels_.data(), width, height, width * 4, PIXMAN_a8r8g8b8);
    if (image_) pixman_image_set_filter(image_, PIXMAN_FILTER_BILINEAR, nullptr, 0);
}

void SoftwareRasterizer::Image::Convert(const std::uint8_t* rgba) {
    // A single texel below 255 is enough to clear opaque_, which DrawGroup relies on before it
    // replaces blending with copying.
    std::uint8_t minAlpha = 255;
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const std::uint8_t* p = rgba + i * 4;
        pixels_[i] = Premultiplied(p[0], p[1], p[2], p[3]);
        minAlpha = std::min(minAlpha, p[3]);
    }
    opaque_ = minAlpha == 255;
}

// Converts in place, so image_ and the cached parts show the new texels without being rebuilt. The
// input must hold width * height * 4 bytes for the original size.
void SoftwareRasterizer::Image::Refill(const std::uint8_t* rgba) { Convert(rgba); }

// The returned image belongs to this object, so callers must not release it. The method is const
// but may grow the cache, and callers go on to set the transform of the image they get, so the
// result is shared state.
pixman_image* SoftwareRasterizer::Image::Part(int x, int y, int w, int h) const {
    constexpr std::size_t kMaxParts = 512;  // an atlas's sprites; past that, parts are drawn under a mask
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_) return nullptr;
    for (const PartImage& p : parts_)
        if (p.x == x && p.y == y && p.w == w && p.h == h) return p.image;
    // Rectangles already cached are still found when the cache is full, because the search comes
    // first. For a new one the null result sends the caller to the masked path.
    if (parts_.size() >= kMaxParts) return nullptr;
    // The part starts at its first texel but keeps the pitch of the whole texture, so stepping
    // down a row stays in the same column. In a texture 64 wide, the part at (8, 2) starts at
    // texel 2 * 64 + 8 = 136.
    auto* first = const_cast<std::uint32_t*>(pixels_.data()) + static_cast<std::size_t>(y) * width_ + x;
    pixman_image_t* image = Wrap(first, w, h, width_ * 4, PIXMAN_a8r8g8b8);
    if (!image) return nullptr;
    pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    parts_.push_back({x, y, w, h, image});
    return image;
}

SoftwareRasterizer::Image::~Image() {
    // The wrappers go before pixels_, which is destroyed after this body has run.
    for (const PartImage& p : parts_) pixman_image_unref(p.image);
    if (image_) pixman_image_unref(image_);
}

SoftwareRasterizer::~SoftwareRasterizer() {
    if (target_) pixman_image_unref(target_);
}

void SoftwareRasterizer::Target(void* pixels, int width, int height, int pitch) {
    // Releases only the wrapper of the previous target; its pixels belong to the caller.
    if (target_) pixman_image_unref(target_);
    target_ = Wrap(pixels, width, height, pitch, PIXMAN_a8r8g8b8);
    width_ = width;
    height_ = height;
    // Must follow the size assignments, because SetClip clamps against width_ and height_. If
    // wrapping failed, target_ is null and this call returns at once, as later drawing does.
    SetClip(0, 0, width, height);
}

void SoftwareRasterizer::Fill(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                              std::uint8_t a) {
    if (!target_) return;
    // Trims to the target, so x = -5 with w = 20 fills columns 0 to 14. The clip is not consulted,
    // so DrawGroup passes a box it has already clipped.
    int x0 = std::max(x, 0), y0 = std::max(y, 0), x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    if (x1 <= x0 || y1 <= y0) return;
    // pixman_fill counts its stride in 32-bit words, hence the division of the byte stride by
    // four.
    pixman_fill(pixman_image_get_data(target_), pixman_image_get_stride(target_) / 4, 32, x0, y0, x1 - x0, y1 - y0,
                Premultiplied(r, g, b, a));
}

void SoftwareRasterizer::SetClip(int x, int y, int w, int h) {
    if (!target_) return;
    // The start is clamped first so that it can serve as the lower bound for the end, which keeps
    // the end from falling before it. With x = -10 and w = 30 the clip covers 0..20; a negative
    // size gives an empty clip, and DrawTriangles then returns early.
    clipX0_ = std::clamp(x, 0, width_);
    clipY0_ = std::clamp(y, 0, height_);
    clipX1_ = std::clamp(x + std::max(w, 0), clipX0_, width_);
    clipY1_ = std::clamp(y + std::max(h, 0), clipY0_, height_);
    pixman_region32_t region;
    pixman_region32_init_rect(&region, clipX0_, clipY0_, static_cast<unsigned>(clipX1_ - clipX0_),
                              static_cast<unsigned>(clipY1_ - clipY0_));
    // pixman keeps its own copy of the region, so the local one can be released straight away.
    pixman_image_set_clip_region32(target_, &region);
    pixman_region32_fini(&region);
}

// Groups grow greedily and only from neighbouring triangles, so the drawing order is preserved.
// Indices left over after the last full triple are ignored, and a triangle with an index out of
// range is skipped and also ends the current group.
void SoftwareRasterizer::DrawTriangles(const Image* texture, const SDL_Vertex* v, int vertexCount, const int* indices,
                                       int indexCount, Op op) {
    if (!target_ || clipX1_ <= clipX0_ || clipY1_ <= clipY0_) return;
    if (texture && !texture->Handle()) return;
    int triangles = indexCount / 3;
    double tw = texture ? texture->Width() : 0, th = texture ? texture->Height() : 0;
    auto valid = [vertexCount](const int* t) {
        return t[0] >= 0 && t[1] >= 0 && t[2] >= 0 && t[0] < vertexCount && t[1] < vertexCount && t[2] < vertexCount;
    };
    // A triangle joins when its three corners have the group's colour and the group's mapping
    // predicts their texture coordinates to within the slack, measured in texels. Without a
    // texture, the colour alone decides.
    auto fits = [&](const int* t, const SDL_Color& color, const Mapping& m) {
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& p = v[t[k]];
            if (!SameColor(p.color, color)) return false;
            if (!texture) continue;
            double u = m.a * p.position.x + m.b * p.position.y + m.c;
            double w = m.d * p.position.x + m.e * p.position.y + m.f;
            if (std::fabs(u - p.tex_coord.x * tw) > kTexelSlack || std::fabs(w - p.tex_coord.y * th) > kTexelSlack)
                return false;
        }
        return true;
    };
    for (int t = 0; t < triangles;) {
        const int* tri = indices + t * 3;
        if (!valid(tri)) {
            ++t;
            continue;
        }
        Mapping m;
        if (texture) {
            // The affine map taking this triangle's pixels to its texels.
            const SDL_Vertex &p0 = v[tri[0]], &p1 = v[tri[1]], &p2 = v[tri[2]];
            double dx1 = p1.position.x - p0.position.x, dy1 = p1.position.y - p0.position.y;
            double dx2 = p2.position.x - p0.position.x, dy2 = p2.position.y - p0.position.y;
            double det = dx1 * dy2 - dx2 * dy1;
            // A textured triangle with practically no area has no usable mapping, and dividing by
            // its determinant would blow up.
            if (std::fabs(det) < 1e-9) {
                ++t;
                continue;
            }
            double du1 = (p1.tex_coord.x - p0.tex_coord.x) * tw, du2 = (p2.tex_coord.x - p0.tex_coord.x) * tw;
            double dv1 = (p1.tex_coord.y - p0.tex_coord.y) * th, dv2 = (p2.tex_coord.y - p0.tex_coord.y) * th;
            // Solves the two edge vectors for the linear part, then fits the offset at p0. Pixels
            // (10,10), (30,10), (10,30) with texels (0,0), (10,0), (0,10) give det = 400, a = 10 *
            // 20 / 400 = 0.5 and c = -5, so x = 30 maps to texel 10.
            m.a = (du1 * dy2 - du2 * dy1) / det;
            m.b = (du2 * dx1 - du1 * dx2) / det;
            m.d = (dv1 * dy2 - dv2 * dy1) / det;
            m.e = (dv2 * dx1 - dv1 * dx2) / det;
            m.c = p0.tex_coord.x * tw - m.a * p0.position.x - m.b * p0.position.y;
            m.f = p0.tex_coord.y * th - m.d * p0.position.x - m.e * p0.position.y;
        }
        SDL_Color color = v[tri[0]].color;
        int end = t + 1;
        while (end < triangles && valid(indices + end * 3) && fits(indices + end * 3, color, m)) ++end;
        DrawGroup(texture, v, tri, end - t, m, op);
        t = end;
    }
}

// Writes straight into the target's memory, past pixman's clip region, so the span must already be
// clipped. The mapping has to be relative to the corner of the texel rectangle, and alpha runs
// from 0 to 256, where 256 leaves the samples unscaled.
void SoftwareRasterizer::DrawTurnedSpan(const Image& texture, const TexelRect& texels, const Mapping& m, int x, int y,
                                        int w, int h, std::uint32_t alpha, Op op) {
    // pixman's turned bilinear path goes through its general fetchers; the pieces on screen are mostly this
    // case, so it is drawn here: a sample at each pixel's centre, texels beyond the rectangle transparent.
    const std::uint32_t* src = texture.Pixels() + static_cast<std::ptrdiff_t>(texels.y) * texture.Width() + texels.x;
    const int stride = texture.Width();
    auto* dstBase = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(target_));
    const int pitch = pixman_image_get_stride(target_);
    auto texel = [&](int tx, int ty) -> std::uint32_t {
        // Bounds are those of the rectangle, not of the texture, so neighbouring sprites in an
        // atlas are not read.
        if (tx < 0 || ty < 0 || tx >= texels.w || ty >= texels.h) return 0;
        return src[static_cast<std::ptrdiff_t>(ty) * stride + tx];
    };
    constexpr double kOne = 65536;
    // Steps are 16.16 fixed point held in 64 bits. Each row recomputes its start from the mapping,
    // so the rounding of the step adds up only along one row.
    const auto du = static_cast<std::int64_t>(std::llround(m.a * kOne));
    const auto dv = static_cast<std::int64_t>(std::llround(m.d * kOne));
    for (int row = y; row < y + h; ++row) {
        auto* dst = reinterpret_cast<std::uint32_t*>(dstBase + static_cast<std::ptrdiff_t>(row) * pitch);
        // Texel space is offset by half a texel: a sample between four texel centres weighs all four.
        auto u = static_cast<std::int64_t>(std::llround((m.a * (x + 0.5) + m.b * (row + 0.5) + m.c - 0.5) * kOne));
        auto v = static_cast<std::int64_t>(std::llround((m.d * (x + 0.5) + m.e * (row + 0.5) + m.f - 0.5) * kOne));
        for (int px = x; px < x + w; ++px, u += du, v += dv) {
            // The shift rounds down for negative values too: -0.25 is held as -16384, giving texel
            // -1, and its fraction below gives weight 192 of 256, or 0.75.
            const auto tx = static_cast<int>(u >> 16), ty = static_cast<int>(v >> 16);
            // Index -1 and the last index are kept, since there the sample blends an edge texel
            // with transparency, which forms the soft edge.
            if (tx < -1 || ty < -1 || tx >= texels.w || ty >= texels.h) continue;
            // Seven bits of the fraction, as pixman's bilinear filter weighs, widened to 0..256.
            const auto wx = static_cast<std::uint32_t>((u >> 9) & 0x7f) << 1;
            const auto wy = static_cast<std::uint32_t>((v >> 9) & 0x7f) << 1;
            std::uint32_t t00, t10, t01, t11;
            // Inside the rectangle the four texels are read directly; the checked helper is needed
            // only along its border.
            if (tx >= 0 && ty >= 0 && tx + 1 < texels.w && ty + 1 < texels.h) {
                const std::uint32_t* p = src + static_cast<std::ptrdiff_t>(ty) * stride + tx;
                t00 = p[0], t10 = p[1], t01 = p[stride], t11 = p[stride + 1];
            } else {
                t00 = texel(tx, ty), t10 = texel(tx + 1, ty), t01 = texel(tx, ty + 1), t11 = texel(tx + 1, ty + 1);
            }
            if ((t00 | t10 | t01 | t11) == 0) continue;
            std::uint32_t s = Lerp(Lerp(t00, t10, wx), Lerp(t01, t11, wx), wy);
            // Colour channels are premultiplied, so they are scaled together with alpha.
            if (alpha < 256) s = Scale(s, alpha);
            const std::uint32_t sa = s >> 24;
            if (s == 0) continue;
            std::uint32_t& d = dst[px];
            // Blending cannot overflow a channel: a premultiplied channel of s is at most sa, and
            // the scaled target adds at most 255 - sa. With sa = 128 that is 128 + 127 = 255.
            if (op == Op::Add)
                d = AddSaturated(s, d);
            else
                d = sa == 255 ? s : s + Scale255(d, 255 - sa);
        }
    }
}

// The box's target coordinates are also the source origin, so the source's transform applies as it
// would when drawing directly. The result wraps tinted_, so the caller must release it before the
// next call, which may move that buffer. PIXMAN_OP_SRC overwrites the whole box, so old contents
// need no clearing.
pixman_image* SoftwareRasterizer::Tinted(pixman_image* source, pixman_image* tint, int x, int y, int w, int h) {
    // Multiplied into a scratch copy of the box (component alpha multiplies each channel), then drawn.
    tinted_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    pixman_image_t* scratch = Wrap(tinted_.data(), w, h, w * 4, PIXMAN_a8r8g8b8);
    pixman_image_composite32(PIXMAN_OP_SRC, source, tint, scratch, x, y, 0, 0, 0, 0, w, h);
    return scratch;
}

void SoftwareRasterizer::DrawGroup(const Image* texture, const SDL_Vertex* v, const int* indices, int triangles,
                                   const Mapping& mapping, Op op) {
    const SDL_Color color = v[indices[0]].color;
    // A premultiplied colour with zero alpha adds nothing under either operator.
    if (color.a == 0) return;
    float x0 = v[indices[0]].position.x, x1 = x0, y0 = v[indices[0]].position.y, y1 = y0;
    float u0 = v[indices[0]].tex_coord.x, u1 = u0, v0 = v[indices[0]].tex_coord.y, v1 = v0;
    double area = 0, uvArea = 0;
    for (int i = 0; i < triangles * 3; ++i) {
        const SDL_Vertex& p = v[indices[i]];
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
        u0 = std::min(u0, p.tex_coord.x), u1 = std::max(u1, p.tex_coord.x);
        v0 = std::min(v0, p.tex_coord.y), v1 = std::max(v1, p.tex_coord.y);
    }
    const bool uvInside = u0 >= -1e-4f && u1 <= 1 + 1e-4f && v0 >= -1e-4f && v1 <= 1 + 1e-4f;
    // Having all vertices on the corners of the bounding box is not enough, as a single right
    // triangle passes too. The area comparison below rejects it: in a 10 by 10 box it covers 50 of
    // 100.
    bool onCorners = true;
    for (int t = 0; t < triangles; ++t) {
        const SDL_Vertex &a = v[indices[t * 3]], &b = v[indices[t * 3 + 1]], &c = v[indices[t * 3 + 2]];
        area += std::fabs(Cross(a.position, b.position, c.position)) / 2;
        uvArea += std::fabs(Cross(a.tex_coord, b.tex_coord, c.tex_coord)) / 2;
        for (const SDL_Vertex* p : {&a, &b, &c}) {
            bool onX = std::fabs(p->position.x - x0) < kEdgeSlack || std::fabs(p->position.x - x1) < kEdgeSlack;
            bool onY = std::fabs(p->position.y - y0) < kEdgeSlack || std::fabs(p->position.y - y1) < kEdgeSlack;
            onCorners = onCorners && onX && onY;
        }
    }
    double boxArea = static_cast<double>(x1 - x0) * (y1 - y0);
    if (boxArea <= 0) return;
    // An axis-aligned rectangle goes out as a rectangle of whole pixels, as SDL's own blits do.
    bool rectangle = onCorners && std::fabs(area - boxArea) <= 1e-4 * boxArea;
    int bx0, by0, bx1, by1;
    // Edges at 10.4 and 20.4 become 10..20 for a rectangle, but 10..21 for other shapes, which
    // need room for their partly covered pixels.
    if (rectangle) {
        bx0 = static_cast<int>(std::lround(x0)), by0 = static_cast<int>(std::lround(y0));
        bx1 = static_cast<int>(std::lround(x1)), by1 = static_cast<int>(std::lround(y1));
    } else {
        bx0 = static_cast<int>(std::floor(x0)), by0 = static_cast<int>(std::floor(y0));
        bx1 = static_cast<int>(std::ceil(x1)), by1 = static_cast<int>(std::ceil(y1));
    }
    // Fill and DrawTurnedSpan depend on this clipping, because they do not go through the target's
    // clip region.
    bx0 = std::max(bx0, clipX0_), by0 = std::max(by0, clipY0_);
    bx1 = std::min(bx1, clipX1_), by1 = std::min(by1, clipY1_);
    if (bx1 <= bx0 || by1 <= by0) return;
    int bw = bx1 - bx0, bh = by1 - by0;
    pixman_op_t pop = op == Op::Add ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
    pixman_color_t premultiplied = PremultipliedColor(color);

    if (!texture && rectangle) {
        if (color.a == 255 && op == Op::Over) {
            Fill(bx0, by0, bw, bh, color.r, color.g, color.b, 255);
        } else {
            pixman_box32_t box{bx0, by0, bx1, by1};
            pixman_image_fill_boxes(pop, target_, &premultiplied, 1, &box);
        }
        return;
    }

    // A copy, because the offset may be moved to a part's corner or snapped to whole texels below.
    Mapping m = mapping;
    pixman_image_t* picture = texture ? texture->Handle() : nullptr;
    TexelRect texels{0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0};
    // Whole textures need no coverage mask: outside them the source is transparent.
    bool wholeTexture = texture && uvInside && std::fabs(uvArea - 1) < 1e-3;
    if (texture && !rectangle && !wholeTexture && uvInside) {
        // A turned sprite covering exactly its rectangle of whole texels (an atlas's piece) is a whole
        // texture of its own: no mask, and no texel of its neighbours bleeds in at its edges.
        const double tw = texture->Width(), th = texture->Height();
        const double tx0 = u0 * tw, tx1 = u1 * tw, ty0 = v0 * th, ty1 = v1 * th;
        const double rx0 = std::round(tx0), rx1 = std::round(tx1), ry0 = std::round(ty0), ry1 = std::round(ty1);
        const bool whole = std::fabs(tx0 - rx0) < kTexelSlack && std::fabs(tx1 - rx1) < kTexelSlack &&
                           std::fabs(ty0 - ry0) < kTexelSlack && std::fabs(ty1 - ry1) < kTexelSlack;
        const double rectUvArea = static_cast<double>(u1 - u0) * (v1 - v0);
        // Compares the area the triangles cover in the texture with that of their bounding
        // rectangle, so a shape covering only some of the sprite keeps its mask.
        if (whole && rectUvArea > 0 && std::fabs(uvArea - rectUvArea) < 1e-3 * rectUvArea) {
            const int px = static_cast<int>(rx0), py = static_cast<int>(ry0);
            // When no part is available, the group simply stays on the masked path with the full
            // texture.
            if (pixman_image_t* part = texture->Part(px, py, static_cast<int>(rx1) - px, static_cast<int>(ry1) - py)) {
                picture = part;
                texels = {px, py, static_cast<int>(rx1) - px, static_cast<int>(ry1) - py};
                // A part's first texel is its own (0, 0), so the mapping moves by the part's
                // corner: with px = 64, what was texel 70 becomes 6.
                m.c -= px;
                m.f -= py;
                wholeTexture = true;
            }
        }
    }
    // Past this point a group is a rectangle, a turned whole texture, or a masked shape. Without a
    // texture only the masked shape remains, as plain rectangles have already returned.
    bool masked = !rectangle && !wholeTexture;
    bool tinted = !SameColor(color, SDL_Color{255, 255, 255, 255});
    // An alpha-only tint scales the source as a plain mask; a coloured one multiplies it first.
    bool coloured = color.r != 255 || color.g != 255 || color.b != 255;

    pixman_image_t* source = nullptr;
    pixman_image_t* tint = nullptr;
    if (texture) {
        source = picture;
        // Unscaled and unturned: whole-texel offsets let pixman copy instead of filtering, as the box is
        // already whole pixels.
        const bool unscaled = std::fabs(m.a - 1) < 1e-5 && std::fabs(m.e - 1) < 1e-5;
        if (rectangle && unscaled && std::fabs(m.b) < 1e-9 && std::fabs(m.d) < 1e-9) {
            m.a = m.e = 1;
            m.b = m.d = 0;
            m.c = std::round(m.c);
            m.f = std::round(m.f);
        }
        pixman_transform_t xf{{{pixman_double_to_fixed(m.a), pixman_double_to_fixed(m.b), pixman_double_to_fixed(m.c)},
                               {pixman_double_to_fixed(m.d), pixman_double_to_fixed(m.e), pixman_double_to_fixed(m.f)},
                               {0, 0, pixman_fixed_1}}};
        // The image is shared by the groups that draw this texture, so transform and repeat are
        // set for each one; otherwise the previous group's settings would apply.
        pixman_image_set_transform(source, &xf);
        // Rectangles keep their edge texels; a rotated whole texture fades out over its last half texel.
        pixman_image_set_repeat(source, wholeTexture && !rectangle ? PIXMAN_REPEAT_NONE : PIXMAN_REPEAT_PAD);
        if (tinted) {
            tint = pixman_image_create_solid_fill(&premultiplied);
            if (coloured) pixman_image_set_component_alpha(tint, 1);
        }
        // An opaque rectangle replaces what it covers: copying is the same and cheaper than blending.
        if (rectangle && !tinted && op == Op::Over && texture->Opaque()) pop = PIXMAN_OP_SRC;
    } else {
        // This source is created here and released at the end, while a textured source is only
        // borrowed from its Image.
        source = pixman_image_create_solid_fill(&premultiplied);
    }

    // Draws a box without coverage. The tint goes into pixman's mask slot when it only carries
    // alpha, and is null for opaque white; a coloured one goes through Tinted first.
    auto unmasked = [&](int x, int y, int w, int h) {
        if (!coloured) {
            pixman_image_composite32(pop, source, tint, target_, x, y, 0, 0, x, y, w, h);
            return;
        }
        pixman_image_t* scratch = Tinted(source, tint, x, y, w, h);
        pixman_image_composite32(pop, scratch, nullptr, target_, 0, 0, 0, 0, x, y, w, h);
        pixman_image_unref(scratch);
    };
    if (!masked && !rectangle) {
        // A turned texture is transparent beyond its edges' half-texel fade: each band of rows draws only
        // the span its triangles reach there, not the corners of the whole box.
        constexpr int kBand = 16;
        // Finds the smaller singular value of the mapping: how many texels one pixel step covers
        // in the direction of greatest magnification. Half a texel divided by it is the fade in
        // pixels. At double size a = e = 0.5, so sum = 0.5, det = 0.25, least = 0.5 and fade = 1 +
        // 1 = 2. The inner maximums absorb small negative rounding errors before the square roots.
        const double sum = m.a * m.a + m.b * m.b + m.d * m.d + m.e * m.e, det = m.a * m.e - m.b * m.d;
        const double least = std::sqrt(std::max(0.0, (sum - std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2));
        // A nearly flat mapping would make the quotient explode, so the size of the box is used
        // instead.
        const int fade = least > 1e-6 ? static_cast<int>(std::ceil(0.5 / least)) + 1 : bw + bh;
        for (int y = by0; y < by1; y += kBand) {
            const int h = std::min(kBand, by1 - y);
            float lo = 0, hi = 0;
            // The band is widened by the fade above and below, because a triangle that ends just
            // outside it can still leave soft pixels inside.
            if (!Span(v, indices, triangles, static_cast<float>(y - fade), static_cast<float>(y + h + fade), lo, hi))
                continue;
            const int x = std::max(bx0, static_cast<int>(std::floor(lo)) - fade);
            const int end = std::min(bx1, static_cast<int>(std::ceil(hi)) + fade);
            if (end <= x) continue;
            // Adding the top bit stretches 0..255 to 0..256 so that the division by 256 suits it:
            // 127 stays 127 and 128 becomes 129.
            if (texture && !coloured)
                DrawTurnedSpan(*texture, texels, m, x, y, end - x, h, color.a == 255 ? 256u : color.a + (color.a >> 7),
                               op);
            else
                unmasked(x, y, end - x, h);
        }
    } else if (!masked) {
        unmasked(bx0, by0, bw, bh);
    } else {
        // Coverage of the group's triangles over its bounding box, antialiased.
        triangles_.resize(static_cast<std::size_t>(triangles) * 6);
        for (int i = 0; i < triangles * 3; ++i) {
            const SDL_FPoint& p = v[indices[i]].position;
            // Positions stay in target coordinates here; pixman_add_triangles gets the negated
            // corner of the box to shift them into the mask.
            triangles_[static_cast<std::size_t>(i) * 2] = pixman_double_to_fixed(p.x);
            triangles_[static_cast<std::size_t>(i) * 2 + 1] = pixman_double_to_fixed(p.y);
        }
        // Rounds the row up to a multiple of four bytes, as pixman requires: a width of 13 takes
        // 16.
        int maskPitch = (bw + 3) & ~3;
        // Clearing matters because pixman_add_triangles adds to what is there, and the buffer
        // still holds the previous group's coverage.
        coverage_.assign(static_cast<std::size_t>(maskPitch) * bh, 0);
        pixman_image_t* mask = Wrap(coverage_.data(), bw, bh, maskPitch, PIXMAN_a8);
        pixman_add_triangles(mask, -bx0, -by0, triangles,
                             reinterpret_cast<const pixman_triangle_t*>(triangles_.data()));
        // The coverage occupies the mask slot, so even an alpha-only tint has to be multiplied in
        // beforehand. Untextured groups have no tint, as their solid source already carries the
        // colour.
        if (tint) {
            pixman_image_t* scratch = Tinted(source, tint, bx0, by0, bw, bh);
            pixman_image_composite32(pop, scratch, mask, target_, 0, 0, 0, 0, bx0, by0, bw, bh);
            pixman_image_unref(scratch);
        } else {
            pixman_image_composite32(pop, source, mask, target_, bx0, by0, 0, 0, bx0, by0, bw, bh);
        }
        pixman_image_unref(mask);
    }
    if (tint) pixman_image_unref(tint);
    if (!texture) pixman_image_unref(source);
}

}  // namespace eng
