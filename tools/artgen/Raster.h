#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A small anti-aliased rasteriser: shapes are signed distance functions (negative inside, in pixels),
// painted by colour functions, composited source-over into premultiplied float pixels.
// Image space: x right, y down, pixel centres at +0.5.
namespace art {

struct V2 {
    float x = 0, y = 0;
    V2() = default;
    V2(float x_, float y_) : x(x_), y(y_) {}
    V2 operator+(V2 o) const { return {x + o.x, y + o.y}; }
    V2 operator-(V2 o) const { return {x - o.x, y - o.y}; }
    V2 operator*(float s) const { return {x * s, y * s}; }
    V2 operator/(float s) const { return {x / s, y / s}; }
};
float Dot(V2 a, V2 b);
float Len(V2 a);
V2 Rotate(V2 p, float degrees);

struct RGBA {
    float r = 0, g = 0, b = 0, a = 1;  // straight alpha, 0..1
};
RGBA Hex(std::uint32_t rgb, float a = 1);
inline constexpr float kPi = 3.14159265358979f;
inline constexpr RGBA kWhite{1, 1, 1, 1};
RGBA Mix(RGBA a, RGBA b, float t);
RGBA Lighten(RGBA c, float t);
RGBA Darken(RGBA c, float t);
RGBA WithAlpha(RGBA c, float a);
RGBA Hsv(float h, float s, float v, float a = 1);  // h in turns

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box Expand(float m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
    Box Union(const Box& o) const;
    Box Offset(V2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
};

struct Shape {
    std::function<float(V2)> d;
    Box box;
};
Shape Circle(V2 c, float r);
Shape Ellipse(V2 c, V2 radii, float rotationDeg = 0);
Shape RoundRect(Box b, float radius);
Shape Capsule(V2 a, V2 b, float radius);
Shape Polyline(std::vector<V2> points, float radius);
// Arc of a circle, angles in degrees clockwise from +x (image space), with round ends.
Shape Arc(V2 c, float radius, float fromDeg, float toDeg, float thickness);
Shape Polygon(std::vector<V2> points);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Grow(Shape s, float r);      // rounds corners outward
Shape Ring(Shape s, float width);  // the band of `width` centred on the outline
Shape Move(Shape s, V2 d);

using Paint = std::function<RGBA(V2)>;
Paint Solid(RGBA c);
Paint Linear(V2 a, V2 b, std::vector<std::pair<float, RGBA>> stops);
Paint Radial(V2 c, float r, std::vector<std::pair<float, RGBA>> stops);
RGBA Gradient(const std::vector<std::pair<float, RGBA>>& stops, float t);

class Image {
public:
    Image() = default;
    Image(int w, int h);
    int Width() const { return w_; }
    int Height() const { return h_; }

    // Coverage ramps over `soft` pixels across the outline (1 = crisp anti-aliasing, more = blurred).
    void Fill(const Shape& s, const Paint& p, float soft = 1, float opacity = 1);
    void Fill(const Shape& s, RGBA c, float soft = 1, float opacity = 1) { Fill(s, Solid(c), soft, opacity); }
    // Drop shadow: the shape blurred, offset and tinted.
    void Shadow(const Shape& s, V2 offset, float blur, RGBA c);
    void Draw(const Image& src, int dx, int dy, float opacity = 1);
    // Keeps only what lies inside the shape (an alpha mask).
    void Mask(const Shape& s);

    std::vector<std::uint8_t> ToRGBA8() const;  // straight alpha
    bool SavePng(const std::string& path) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<float> px_;  // premultiplied
};

}  // namespace art
