/*
 * Paints a fixed set of named sprites in code and returns them by value as name and image pairs.
 * PropSprites, at the end, calls one painter per sprite, and each painter creates its own image,
 * fills shapes into it and returns it, so nothing is shared between calls but the constants. Later
 * fills cover earlier ones, which makes the order of the calls part of the picture: shadows come
 * early, outlines, highlights and cracks late. The square pictures that scale with a radius go
 * through Icon, while crates, rocks, planks, chain, rope and padlock work in plain pixels.
 * Coordinates start at the top left with y growing downwards.
 */
#include "PropArt.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// Raising this does not scale everything: crates, rocks and the padlock mix it with literal pixel
// values, such as corner radius 14 or the spring's points from x 40 to 88, which were laid out for
// 128.
constexpr int kSquare = 128;
constexpr int kPlankW = 320, kPlankH = 56;
const RGBA kDrop{0.12f, 0.1f, 0.2f, 0.3f};

using Stops = std::vector<std::pair<float, RGBA>>;

// Jagged cracks from the centre, more for less health left.
void Cracks(Image& img, V2 c, float r, int count, RGBA ink) {
    // The angle depends on i alone (-60, 50, 160 degrees and so on), so a picture with more damage
    // repeats the cracks of the less damaged one and adds new ones. A count of 0 draws nothing.
    for (int i = 0; i < count; ++i) {
        float a = -60.0f + 110.0f * static_cast<float>(i);
        // The points lie at 0.15, 0.5 and 0.85 of r, the outer two pushed to opposite sides of the
        // ray, which gives the crack its kink. Starting off centre keeps the cracks from meeting
        // in one blot.
        V2 p1 = c + Rotate({r * 0.15f, 0}, a);
        V2 p2 = c + Rotate({r * 0.5f, r * 0.12f}, a);
        V2 p3 = c + Rotate({r * 0.85f, -r * 0.06f}, a);
        // The floor of 1.5 keeps cracks visible on small props: r = 64 gives 2.24, but the
        // basket's r = 33.6 would give only 1.18 and is raised to 1.5.
        img.Fill(Polyline({p1, p2, p3}, std::max(1.5f, r * 0.035f)), ink, 1, 0.85f);
    }
}

// A wooden crate: planks, a frame, a cross brace and nails; `lost` hits show as cracks.
Image Crate(RGBA wood, int lost) {
    // `lost` goes straight to Cracks as the number of lines to draw, so it need not equal the
    // health lost.
    Image img(kSquare, kSquare);
    const float s = kSquare;
    Box outer{8, 8, s - 8, s - 8};
    img.Shadow(RoundRect(outer, 14), {0, 4}, 6, kDrop);
    img.Fill(RoundRect(outer, 14), Linear({0, 8}, {0, s - 8}, {{0, Lighten(wood, 0.18f)}, {1, Darken(wood, 0.12f)}}));
    // Three grooves split the 112 pixel face into four planks, at y = 36, 64 and 92. They are
    // drawn before the frame and brace so that those lie over them.
    for (int i = 1; i < 4; ++i) {
        float y = 8 + (s - 16) * i / 4.0f;
        img.Fill(Capsule({20, y}, {s - 20, y}, 1.6f), Darken(wood, 0.3f), 1, 0.6f);
    }
    img.Fill(Ring(RoundRect(outer.Expand(-7), 9), 12), Darken(wood, 0.22f));
    img.Fill(Capsule({26, 26}, {s - 26, s - 26}, 8), Darken(wood, 0.18f));
    img.Fill(Capsule({26, 24}, {s - 26, s - 28}, 4), Lighten(wood, 0.12f), 1, 0.7f);
    for (V2 n : {V2{20, 20}, V2{s - 20, 20}, V2{20, s - 20}, V2{s - 20, s - 20}}) img.Fill(Circle(n, 4), Hex(0x6E6A70));
    img.Fill(Ring(RoundRect(outer, 14), 4), Darken(wood, 0.45f));
    Cracks(img, {s / 2, s / 2}, s / 2, lost, Darken(wood, 0.6f));
    return img;
}

// A grey boulder; `bolted` puts an iron ring and plate at its foot.
Image Rock(int lost, bool bolted) {
    Image img(kSquare, kSquare);
    const float s = kSquare;
    V2 c{s / 2, s / 2 + 2};
    std::vector<V2> pts;
    // Nine corners 40 degrees apart close the full circle. The radius comes from i, not from a
    // random number, so the boulder has the same outline at each damage level: 45, 50, 55, 47.5,
    // 52.5, then 45 again.
    for (int i = 0; i < 9; ++i) {
        float a = i * 40.0f;
        float rr = 45 + ((i * 7) % 5) * 2.5f;
        pts.push_back(c + Rotate({rr, 0}, a));
    }
    // The shadow, the fill and the outline all use this one shape, so they stay aligned if the
    // corners change.
    Shape rock = Grow(Polygon(pts), 6);
    img.Shadow(rock, {0, 5}, 7, kDrop);
    img.Fill(rock, Radial(c + V2{-16, -20}, 70, {{0, Hex(0xC9CDD6)}, {0.6f, Hex(0x979CA8)}, {1, Hex(0x6C717D)}}));
    img.Fill(Ellipse(c + V2{14, 12}, {10, 7}, 20), Hex(0x7E8390), 2, 0.8f);
    img.Fill(Ellipse(c + V2{-18, 16}, {7, 5}, -10), Hex(0x838896), 2, 0.8f);
    img.Fill(Ellipse(c + V2{-18, -22}, {14, 7}, -30), kWhite, 5, 0.55f);
    img.Fill(Ring(rock, 4), Hex(0x555A66));
    // The plate covers y 102 to 118 and the ring is centred at y 98, so the ring's lower part
    // overlaps the plate and must be filled after it to stand in front.
    if (bolted) {
        img.Fill(RoundRect({26, s - 26, s - 26, s - 10}, 5), Hex(0x3F4552));
        img.Fill(Ring(Circle({s / 2, s - 30}, 12), 6), Hex(0x2E333D));
        for (float x : {34.0f, s - 34.0f}) img.Fill(Circle({x, s - 18}, 4), Hex(0xB8BEC9));
    }
    Cracks(img, c, 48, lost, Hex(0x3C404A));
    return img;
}

// A long plank across the box: wood, or riveted steel.
Image Plank(bool steel, bool dented) {
    Image img(kPlankW, kPlankH);
    const float w = kPlankW, h = kPlankH;
    // The bottom margin is 8 where the other sides have 6, which leaves room for the shadow that
    // falls 3 pixels lower.
    Box b{6, 6, w - 6, h - 8};
    img.Shadow(RoundRect(b, 12), {0, 3}, 4, kDrop);
    if (steel) {
        img.Fill(RoundRect(b, 12),
                 Linear({0, 6}, {0, h - 8}, {{0, Hex(0xE6EBF2)}, {0.45f, Hex(0xA9B2C0)}, {1, Hex(0x6D7686)}}));
        // With w = 320 the rivets land at x = 24, 70, 116, 162, 208, 254 and 300, seven in all.
        // Another width changes their number and the gap at the right end.
        for (float x = 24; x < w - 12; x += 46) img.Fill(Circle({x, h / 2 - 1}, 5), Hex(0x586172));
        img.Fill(Capsule({18, 13}, {w - 18, 13}, 2.5f), kWhite, 2, 0.6f);
        img.Fill(Ring(RoundRect(b, 12), 3.5f), Hex(0x454D5B));
        // The dent is centred near x = 198 and reaches the rivet at 208, so it is drawn after the
        // rivets to darken that one too. The wooden branch ignores `dented`.
        if (dented) img.Fill(Ellipse({w * 0.62f, h / 2}, {18, 9}), Hex(0x5A6272), 4, 0.7f);
    } else {
        const RGBA wood = Hex(0xC98A4B);
        img.Fill(RoundRect(b, 12), Linear({0, 6}, {0, h - 8}, {{0, Lighten(wood, 0.2f)}, {1, Darken(wood, 0.15f)}}));
        img.Fill(Capsule({20, h / 2}, {w * 0.45f, h / 2 - 3}, 1.5f), Darken(wood, 0.3f), 1, 0.6f);
        img.Fill(Capsule({w * 0.55f, h / 2 + 4}, {w - 20, h / 2 + 2}, 1.5f), Darken(wood, 0.3f), 1, 0.6f);
        for (float x : {18.0f, w - 18.0f}) img.Fill(Circle({x, h / 2 - 1}, 4), Hex(0x6E6A70));
        img.Fill(Ring(RoundRect(b, 12), 3.5f), Darken(wood, 0.45f));
    }
    return img;
}

// A crate with an extra mark: wheels (slides), a spring (bounces) or goo (sticks).
enum class CrateMark { Wheels, Spring, Goo };
// The mark is painted on a finished crate, so it lies over the cracks. The switch has no default:
// a new CrateMark without a case would give a plain crate.
Image MarkedCrate(RGBA wood, int lost, CrateMark mark) {
    Image img = Crate(wood, lost);
    const float s = kSquare;
    switch (mark) {
        case CrateMark::Wheels:
            // The wheels are centred at y = 116 with radius 11, so they end at 127, just inside
            // the 128 pixel canvas.
            for (float x : {32.0f, s - 32.0f}) {
                img.Fill(Circle({x, s - 12}, 11), Hex(0x3D3A44));
                img.Fill(Circle({x, s - 12}, 4), Hex(0xC9CCD4));
            }
            // The two triangles point outwards, left and right, to show that the crate slides both
            // ways.
            img.Fill(Polygon({{s / 2 - 22, 40}, {s / 2 - 36, 52}, {s / 2 - 22, 64}}), kWhite, 1, 0.9f);
            img.Fill(Polygon({{s / 2 + 22, 40}, {s / 2 + 36, 52}, {s / 2 + 22, 64}}), kWhite, 1, 0.9f);
            break;
        case CrateMark::Spring:
            img.Fill(Polyline({{40, 26}, {88, 34}, {40, 42}, {88, 50}, {40, 58}, {88, 66}}, 4), Hex(0xFF5A8A));
            // The plate is filled after the coil, so it covers the coil's top end at y = 26.
            img.Fill(RoundRect({34, 16, s - 34, 26}, 4), Hex(0xFF8FB0));
            break;
        case CrateMark::Goo:
            img.Fill(RoundRect({10, 8, s - 10, 34}, 12), Hex(0x66D94A), 1, 0.92f);
            // The drips start at y = 30, inside the band that ends at 34, so no gap shows. The
            // remainder varies their length: x = 28 gives 1 and ends at 54, while 60 and 96 give 0
            // and end at 48.
            for (float x : {28.0f, 60.0f, 96.0f})
                img.Fill(Capsule({x, 30}, {x, 48 + (static_cast<int>(x) % 3) * 6.0f}, 7), Hex(0x66D94A), 1, 0.92f);
            img.Fill(Ellipse({40, 18}, {12, 4}), kWhite, 2, 0.6f);
            break;
    }
    return img;
}

// Gives `draw` a centre of (64, 64) and a radius of 56, so whatever stays within r of the centre
// keeps an 8 pixel border for its shadow. `draw` runs before this returns.
Image Icon(const std::function<void(Image&, V2, float)>& draw) {
    Image img(kSquare, kSquare);
    draw(img, {kSquare / 2.0f, kSquare / 2.0f}, kSquare / 2.0f - 8);
    return img;
}

Image Rocket() {
    return Icon([](Image& img, V2 c, float r) {
        Shape body = Ellipse(c, {r * 0.34f, r * 0.78f});
        img.Shadow(body, {0, 4}, 6, kDrop);
        // The fins go in before the body, which then hides their inner corners.
        img.Fill(Polygon({c + V2{-r * 0.3f, r * 0.3f}, c + V2{-r * 0.62f, r * 0.82f}, c + V2{-r * 0.18f, r * 0.62f}}),
                 Hex(0x3F7BFF));
        img.Fill(Polygon({c + V2{r * 0.3f, r * 0.3f}, c + V2{r * 0.62f, r * 0.82f}, c + V2{r * 0.18f, r * 0.62f}}),
                 Hex(0x3F7BFF));
        img.Fill(body, Linear(c - V2{r * 0.34f, 0}, c + V2{r * 0.34f, 0}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xC9D3E6)}}));
        // The red nose is the body cut by a rectangle as wide as the canvas that ends at c.y -
        // 0.4r, about y = 42. Cutting the shape keeps the nose exactly on the body's curve.
        img.Fill(Intersect(body, RoundRect({0, 0, 2 * c.x, c.y - r * 0.4f}, 0)), Hex(0xFF4D4D));
        img.Fill(Circle(c + V2{0, -r * 0.05f}, r * 0.16f), Hex(0x5CC8FF));
        img.Fill(Ellipse(c + V2{0, r * 0.88f}, {r * 0.16f, r * 0.12f}), Hex(0xFFB020));
    });
}

Image BombIcon() {
    return Icon([](Image& img, V2 c, float r) {
        V2 b = c + V2{0, r * 0.12f};
        img.Shadow(Circle(b, r * 0.72f), {0, 4}, 6, kDrop);
        img.Fill(Circle(b, r * 0.72f),
                 Radial(b + V2{-r * 0.25f, -r * 0.3f}, r, {{0, Hex(0x6A6F80)}, {1, Hex(0x1E2029)}}));
        img.Fill(RoundRect({c.x - r * 0.2f, c.y - r * 0.78f, c.x + r * 0.2f, c.y - r * 0.5f}, 4), Hex(0x474B58));
        // Angles are in degrees and run over the top from 180, so the fuse starts at the middle of
        // the neck and ends near (0.4r, -r) from the centre, where the spark covers its tip.
        img.Fill(Arc(c + V2{r * 0.3f, -r * 0.72f}, r * 0.3f, 180, 290, 4), Hex(0xC99A5A));
        img.Fill(Circle(c + V2{r * 0.5f, -r * 0.98f}, r * 0.12f), Hex(0xFFC23A));
        img.Fill(Ellipse(b + V2{-r * 0.3f, -r * 0.32f}, {r * 0.2f, r * 0.1f}, -35), kWhite, 3, 0.6f);
    });
}

Image Glass() {
    return Icon([](Image& img, V2 c, float r) {
        V2 lens = c + V2{-r * 0.15f, -r * 0.15f};
        // The handle starts about 0.64r from the lens centre, just past the lens radius of 0.6r.
        // Begun further in, it would show through the translucent glass.
        img.Fill(Capsule(lens + V2{r * 0.45f, r * 0.45f}, c + V2{r * 0.78f, r * 0.78f}, r * 0.13f), Hex(0x8A4B20));
        img.Fill(Circle(lens, r * 0.6f), Hex(0x9FE6FF), 1, 0.7f);
        img.Fill(Ring(Circle(lens, r * 0.6f), r * 0.14f), Hex(0xF2B632));
        img.Fill(Ellipse(lens + V2{-r * 0.2f, -r * 0.22f}, {r * 0.2f, r * 0.1f}, -35), kWhite, 3, 0.8f);
    });
}

Image CoinIcon() {
    return Icon([](Image& img, V2 c, float r) {
        img.Shadow(Circle(c, r * 0.8f), {0, 4}, 6, kDrop);
        // The same disc, darker and 4 pixels lower, leaves a crescent below the face that reads as
        // the coin's thickness.
        img.Fill(Circle(c + V2{0, 4}, r * 0.8f), Hex(0xC66F00));
        img.Fill(Circle(c, r * 0.8f), Radial(c + V2{-r * 0.3f, -r * 0.3f}, r * 1.2f,
                                             {{0, Hex(0xFFF0A0)}, {0.5f, Hex(0xFFC21A)}, {1, Hex(0xE08E00)}}));
        img.Fill(Ring(Circle(c, r * 0.58f), 5), Hex(0xE08E00));
        img.Fill(Ellipse(c + V2{-r * 0.28f, -r * 0.34f}, {r * 0.2f, r * 0.1f}, -35), kWhite, 3, 0.8f);
    });
}

Image GoldPack() {
    return Icon([](Image& img, V2 c, float r) {
        // Joining the sack and its neck into one shape gives them a single shadow and a gradient
        // without a seam. They overlap by only 0.02r, about one pixel, and the tie drawn at -0.34r
        // covers that joint.
        Shape bag = Union(Ellipse(c + V2{0, r * 0.25f}, {r * 0.78f, r * 0.62f}),
                          Ellipse(c + V2{0, -r * 0.55f}, {r * 0.3f, r * 0.2f}));
        img.Shadow(bag, {0, 4}, 6, kDrop);
        img.Fill(bag, Radial(c + V2{-r * 0.3f, 0}, r * 1.2f, {{0, Hex(0xE9C38A)}, {1, Hex(0xA86B30)}}));
        img.Fill(Capsule(c + V2{-r * 0.3f, -r * 0.34f}, c + V2{r * 0.3f, -r * 0.34f}, 5), Hex(0x7A4A1E));
        img.Fill(Circle(c + V2{0, r * 0.28f}, r * 0.3f), Hex(0xFFC21A));
        img.Fill(Ring(Circle(c + V2{0, r * 0.28f}, r * 0.3f), 3), Hex(0xC66F00));
    });
}

Image IceCube(int lost, bool withPiece) {
    return Icon([=](Image& img, V2 c, float r) {
        Box b{c.x - r, c.y - r, c.x + r, c.y + r};
        img.Shadow(RoundRect(b, 18), {0, 4}, 6, kDrop);
        // Ice that holds a piece is clearer: the real piece is drawn behind it.
        const float a0 = withPiece ? 0.45f : 0.85f, a1 = withPiece ? 0.35f : 0.7f;
        img.Fill(RoundRect(b, 18),
                 Linear({b.x0, b.y0}, {b.x1, b.y1}, {{0, Hex(0xE8FBFF, a0)}, {1, Hex(0x7FD3F5, a1)}}));
        img.Fill(Ring(RoundRect(b, 18), 4), Hex(0x4BB5E0));
        img.Fill(Capsule({b.x0 + 18, b.y0 + 16}, {b.x0 + 48, b.y0 + 16}, 4), kWhite, 2, 0.8f);
        Cracks(img, c, r, lost, Hex(0x2F8FBF));
    });
}

Image LockRope() {
    return Icon([](Image& img, V2 c, float r) {
        // The ovals sit 0.32r apart but are 0.4r wide, so they overlap into an unbroken rope. The
        // lock is filled afterwards to lie in front.
        for (int i = -2; i <= 2; ++i)
            img.Fill(Ellipse(c + V2{i * r * 0.32f, 0}, {r * 0.2f, r * 0.3f}, 25), Hex(0xC89B5A));
        img.Fill(RoundRect({c.x - r * 0.3f, c.y - r * 0.1f, c.x + r * 0.3f, c.y + r * 0.5f}, 6), Hex(0xF2B632));
        img.Fill(Arc(c + V2{0, -r * 0.1f}, r * 0.2f, 180, 360, 5), Hex(0x9099A8));
    });
}

Image Basket(int lost) {
    return Icon([=](Image& img, V2 c, float r) {
        // The fruit reaches down to 0.06r and the basket's rim is at -0.05r, so the basket, filled
        // later, hides the bottoms and the fruit seems to lie inside. The hues are 0.02, 0.14 and
        // 0.26.
        for (int i = 0; i < 3; ++i)
            img.Fill(Circle(c + V2{(i - 1) * r * 0.4f, -r * 0.2f}, r * 0.26f), Hsv(0.02f + 0.12f * i, 0.75f, 1));
        Shape basket = Polygon({c + V2{-r * 0.9f, -r * 0.05f}, c + V2{r * 0.9f, -r * 0.05f},
                                c + V2{r * 0.65f, r * 0.8f}, c + V2{-r * 0.65f, r * 0.8f}});
        img.Shadow(basket, {0, 4}, 6, kDrop);
        img.Fill(basket, Hex(0xB8763A));
        for (int i = 0; i < 3; ++i)
            img.Fill(Capsule(c + V2{-r * 0.8f, r * (0.15f + 0.22f * i)}, c + V2{r * 0.8f, r * (0.15f + 0.22f * i)}, 2),
                     Hex(0x8A5124));
        Cracks(img, c + V2{0, r * 0.4f}, r * 0.6f, lost, Hex(0x5A3010));
    });
}

Image Crusher() {
    return Icon([](Image& img, V2 c, float r) {
        img.Fill(RoundRect({c.x - r, c.y - r * 0.5f, c.x + r, c.y + r * 0.5f}, 10), Hex(0x5F6B7E));
        // Five teeth, 0.4r apart and 0.36r wide, span 0.98r to each side, just within the
        // housing's half width of r.
        for (int i = -2; i <= 2; ++i)
            img.Fill(Polygon({c + V2{i * r * 0.4f - r * 0.18f, r * 0.5f}, c + V2{i * r * 0.4f + r * 0.18f, r * 0.5f},
                              c + V2{i * r * 0.4f, r * 0.9f}}),
                     Hex(0xC9D3E0));
        img.Fill(Circle(c, r * 0.2f), Hex(0x9FE6FF));
    });
}

Image HayRick(int lost) {
    return Icon([=](Image& img, V2 c, float r) {
        Shape hay = Ellipse(c + V2{0, r * 0.2f}, {r * 0.9f, r * 0.7f});
        img.Shadow(hay, {0, 4}, 6, kDrop);
        img.Fill(hay, Radial(c + V2{-r * 0.2f, -r * 0.2f}, r, {{0, Hex(0xFFE58A)}, {1, Hex(0xD9A932)}}));
        // The straws spread downwards because the step is 0.2r at the top and 0.25r at the bottom:
        // the outermost go from 0.6r to 0.75r. They are not clipped to the hay, so the outer ones
        // stick out below.
        for (int i = -3; i <= 3; ++i)
            img.Fill(Capsule(c + V2{i * r * 0.2f, -r * 0.3f}, c + V2{i * r * 0.25f, r * 0.8f}, 1.5f), Hex(0xB8871E), 1,
                     0.7f);
        Cracks(img, c, r * 0.6f, lost, Hex(0x8A6010));
    });
}

Image Balloon() {
    return Icon([](Image& img, V2 c, float r) {
        // The string begins at 0.55r and the balloon ends at 0.58r, so the balloon must be filled
        // second to cover the knot end.
        img.Fill(Polyline({c + V2{0, r * 0.55f}, c + V2{-r * 0.1f, r * 0.75f}, c + V2{r * 0.05f, r}}, 2),
                 Hex(0x8A8A99));
        Shape b = Ellipse(c + V2{0, -r * 0.12f}, {r * 0.58f, r * 0.7f});
        img.Shadow(b, {0, 4}, 6, kDrop);
        img.Fill(b, Radial(c + V2{-r * 0.2f, -r * 0.4f}, r, {{0, Hex(0xFFA0C0)}, {1, Hex(0xE8336B)}}));
        img.Fill(Ellipse(c + V2{-r * 0.22f, -r * 0.42f}, {r * 0.14f, r * 0.08f}, -35), kWhite, 3, 0.8f);
    });
}

// One link of a metal chain, long side vertical: an oval ring with a shine (drawn 95 high in the box).
Image ChainLink() {
    Image img(40, 96);
    const V2 c{20, 48};
    Shape link = Ring(Ellipse(c, {13, 40}), 7);
    img.Shadow(link, {0, 2}, 3, kDrop);
    // The gradient runs across the narrow side, light on the left and dark on the right, which
    // makes the flat ring look round.
    img.Fill(link,
             Linear(c - V2{14, 0}, c + V2{14, 0}, {{0, Hex(0xD5DCE8)}, {0.5f, Hex(0x8E99AD)}, {1, Hex(0x5A6478)}}));
    img.Fill(Arc(c + V2{-1, -18}, 10, 200, 280, 2), kWhite, 1, 0.7f);
    return img;
}

// A length of twisted rope, long side vertical.
Image RopeStrand() {
    Image img(24, 96);
    img.Fill(RoundRect({5, 0, 19, 96}, 6), Hex(0xC89B5A));
    // Eight strokes 12 pixels apart fill the 96 pixel height exactly, so the twist keeps its
    // rhythm when strands are set end to end: the last stroke starts at 90 and the next strand's
    // first at 96 + 6. Change the height and the step together.
    for (int i = 0; i < 8; ++i) {
        const float y = 6 + i * 12.0f;
        img.Fill(Capsule({7, y}, {17, y + 6}, 2), Hex(0x9A6E34));
    }
    return img;
}

// The padlock of a lock rope, with a round window for what opens it.
Image Padlock() {
    Image img(kSquare, kSquare);
    const V2 c{kSquare / 2.0f, kSquare / 2.0f + 10};
    // The shackle's ends stop at y = 44 and the body begins at 42, so filling the body afterwards
    // hides them.
    img.Fill(Arc(c + V2{0, -30}, 26, 180, 360, 10), Hex(0x9099A8));
    Shape body = RoundRect({c.x - 44, c.y - 32, c.x + 44, c.y + 44}, 14);
    img.Shadow(body, {0, 4}, 6, kDrop);
    img.Fill(body, Linear(c - V2{0, 32}, c + V2{0, 44}, {{0, Hex(0xFFD25A)}, {1, Hex(0xE09A1A)}}));
    // The window spans 27 pixels around (64, 80) and is left blank, so a picture placed on it has
    // to use that centre, not the middle of the canvas.
    img.Fill(Circle(c + V2{0, 6}, 27), Hex(0xFFF6DC));
    return img;
}

}  // namespace

// In the families with several states, the number at the end of the name falls as the damage
// rises.
std::vector<std::pair<std::string, Image>> PropSprites() {
    const RGBA oak = Hex(0xD89A55), moving = Hex(0x9E7BE0), bouncy = Hex(0xF0A35E), sticky = Hex(0xB58A50);
    std::vector<std::pair<std::string, Image>> out;
    // The argument is a number of cracks, chosen per family: crates, ice and hay go from 0 to 2,
    // rocks use 0, 1 and 3, and baskets 0, 1 and 2.
    out.emplace_back("prop_woodenbox_2", Crate(oak, 0));
    out.emplace_back("prop_woodenbox_1", Crate(oak, 2));
    out.emplace_back("prop_rocket_1", Rocket());
    out.emplace_back("prop_stone_3", Rock(0, false));
    out.emplace_back("prop_stone_2", Rock(1, false));
    out.emplace_back("prop_stone_1", Rock(3, false));
    out.emplace_back("prop_bomb_1", BombIcon());
    out.emplace_back("prop_magnifyingglass_1", Glass());
    out.emplace_back("prop_goldcoin_1", CoinIcon());
    out.emplace_back("prop_goldpack_1", GoldPack());
    out.emplace_back("prop_iceblock_2", IceCube(0, false));
    out.emplace_back("prop_iceblock_1", IceCube(2, false));
    out.emplace_back("prop_lockrope_1", LockRope());
    out.emplace_back("prop_fruitbasket_3", Basket(0));
    out.emplace_back("prop_fruitbasket_2", Basket(1));
    out.emplace_back("prop_fruitbasket_1", Basket(2));
    out.emplace_back("prop_icecrusher_1", Crusher());
    out.emplace_back("prop_separator_1", Plank(false, false));
    // For the steel plank the number picks the dent instead of cracks: 9999 is smooth and 1 is
    // dented.
    out.emplace_back("prop_separator_invinc_9999", Plank(true, false));
    out.emplace_back("prop_separator_invinc_1", Plank(true, true));
    out.emplace_back("prop_stone_fixed_3", Rock(0, true));
    out.emplace_back("prop_stone_fixed_2", Rock(1, true));
    out.emplace_back("prop_stone_fixed_1", Rock(3, true));
    out.emplace_back("prop_woodenbox_moveable_2", MarkedCrate(moving, 0, CrateMark::Wheels));
    out.emplace_back("prop_woodenbox_moveable_1", MarkedCrate(moving, 2, CrateMark::Wheels));
    out.emplace_back("prop_iceblock_pm_2", IceCube(0, true));
    out.emplace_back("prop_iceblock_pm_1", IceCube(2, true));
    out.emplace_back("prop_bouncewoodenbox_2", MarkedCrate(bouncy, 0, CrateMark::Spring));
    out.emplace_back("prop_bouncewoodenbox_1", MarkedCrate(bouncy, 2, CrateMark::Spring));
    out.emplace_back("prop_stickywoodenbox_2", MarkedCrate(sticky, 0, CrateMark::Goo));
    out.emplace_back("prop_stickywoodenbox_1", MarkedCrate(sticky, 2, CrateMark::Goo));
    out.emplace_back("prop_hayrick_2", HayRick(0));
    out.emplace_back("prop_hayrick_1", HayRick(2));
    out.emplace_back("prop_balloon_1", Balloon());
    out.emplace_back("chain", ChainLink());
    out.emplace_back("rope", RopeStrand());
    out.emplace_back("prop_lock", Padlock());
    return out;
}

}  // namespace art
