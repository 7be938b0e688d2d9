/*
 * Draws the art of three buildings from code and writes it as atlases and layout files. A building
 * is data: painters by sprite name, groups of placed parts, and the part shown for each task.
 * WriteBuildings paints one sprite per name, then uses those sprites for the building's atlas, the
 * task badges and the composite pictures, while WriteLayout saves the places of the parts. Names
 * tie it all together, so a part needs a painter and a task picture needs a placed part. Part
 * places have y up from the picture's centre, whereas the painters work with y down from the top
 * left corner.
 */
#include "BuildingArt.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "Art.h"
#include "Atlas.h"

namespace art {
namespace {

constexpr int kDesignW = 1080, kDesignH = 2337;
// The building site's picture, centred at design (0, kSiteY).
constexpr int kSiteW = 760, kSiteH = 300;
// Every building stands this much higher than its parts' own numbers say, so that home's buttons leave it in view.
constexpr float kLift = 220;
const RGBA kWhiteC = Hex(0xFFFFFF);
const RGBA kOutline = Hex(0x6B4A3A);

// One part: its sprite name, size in pixels, place (design units from the picture's centre, y up) and order.
struct Part {
    std::string name;
    int w, h;
    float x, y;
    int layer = 0;
    bool together = false;  // marked to start together inside a sameTime group
};
struct Group {
    std::string name;
    int kind;  // BuildPartItemAnimType
    std::vector<Part> parts;
};
using Painter = std::function<Image(int w, int h)>;

// The base of several other painters. The 4 px inset leaves room for the outline inside the
// picture.
Image Block(int w, int h, RGBA c, float radius = 14) {
    Image img(w, h);
    Shape s = RoundRect({4, 4, w - 4.0f, h - 4.0f}, radius);
    img.Fill(s, Linear({0, 0}, {0, static_cast<float>(h)}, {{0, Lighten(c, 0.18f)}, {1, Darken(c, 0.12f)}}));
    img.Fill(Ring(s, 5), Darken(c, 0.45f));
    return img;
}

Image Bricks(int w, int h, RGBA c) {
    Image img = Block(w, h, c, 18);
    // Rows of brick marks start at x = 60 and x = 24 in turn: y = 40 is row 0 and y = 86 is row 1.
    // A narrow picture gets fewer marks: the 80 x 150 chimney has room for none in row 0 and a
    // single one, from 24 to 68, in row 1.
    for (float y = 40; y < h - 20; y += 46)
        for (float x = (static_cast<int>(y / 46) % 2 ? 24.0f : 60.0f); x < w - 30; x += 84)
            img.Fill(RoundRect({x, y, x + 44, y + 16}, 6), Darken(c, 0.16f), 1, 0.6f);
    return img;
}

Image Roof(int w, int h, RGBA c) {
    Image img(w, h);
    Shape s = Grow(Polygon({{w * 0.5f, 10}, {w - 14.0f, h - 14.0f}, {14, h - 14.0f}}), 6);
    img.Shadow(s, {0, 6}, 8, {0, 0, 0, 0.2f});
    img.Fill(s, Linear({0, 0}, {0, static_cast<float>(h)}, {{0, Lighten(c, 0.2f)}, {1, Darken(c, 0.1f)}}));
    // The tile lines widen in proportion to y, to stay inside the slopes. On the 640 x 300 roof
    // the first line is at y = 105 with a half width of 0.35 * 640 * 0.42 = 94 px, where the slope
    // itself is about 105 px from the middle.
    for (float y = h * 0.35f; y < h - 20; y += 38)
        img.Fill(Capsule({w * 0.5f - (y / h) * w * 0.42f, y}, {w * 0.5f + (y / h) * w * 0.42f, y}, 3), Darken(c, 0.25f),
                 1, 0.7f);
    img.Fill(Ring(s, 5), Darken(c, 0.5f));
    return img;
}

Image Window(int w, int h) {
    Image img = Block(w, h, Hex(0xFFF4D6), 12);
    img.Fill(RoundRect({16, 16, w - 16.0f, h - 16.0f}, 8),
             Linear({0, 16}, {0, h - 16.0f}, {{0, Hex(0x9AD8FF)}, {1, Hex(0x4FA3E8)}}));
    // The bars have the frame's colour and are painted over the glass, so the pane looks divided
    // into four.
    img.Fill(Capsule({w * 0.5f, 16}, {w * 0.5f, h - 16.0f}, 4), Hex(0xFFF4D6));
    img.Fill(Capsule({16, h * 0.5f}, {w - 16.0f, h * 0.5f}, 4), Hex(0xFFF4D6));
    img.Fill(Ellipse({w * 0.32f, h * 0.3f}, {w * 0.08f, h * 0.06f}, -30), kWhiteC, 4, 0.7f);
    return img;
}

Image Door(int w, int h, RGBA c) {
    Image img(w, h);
    // The circle is as wide as the rectangle, so the arch runs smoothly into the sides. Its top is
    // at h * 0.3 + 8 - w * 0.5, which must not be negative or the arch is cut off: a 120 x 190
    // door gives 57 + 8 - 60 = 5.
    Shape s = Union(RoundRect({6, h * 0.3f, w - 6.0f, h - 4.0f}, 8), Circle({w * 0.5f, h * 0.3f + 2}, w * 0.5f - 6));
    img.Fill(s, Linear({0, 0}, {0, static_cast<float>(h)}, {{0, Lighten(c, 0.15f)}, {1, Darken(c, 0.15f)}}));
    img.Fill(Ring(s, 5), Darken(c, 0.5f));
    img.Fill(Circle({w * 0.75f, h * 0.62f}, 8), Hex(0xFFD23F));
    return img;
}

Image Bush(int w, int h, RGBA c) {
    Image img(w, h);
    Shape s = Union(Union(Circle({w * 0.3f, h * 0.6f}, h * 0.36f), Circle({w * 0.55f, h * 0.42f}, h * 0.4f)),
                    Union(Circle({w * 0.76f, h * 0.62f}, h * 0.33f),
                          RoundRect({w * 0.15f, h * 0.55f, w * 0.88f, h - 6.0f}, h * 0.2f)));
    img.Fill(s, Linear({0, 0}, {0, static_cast<float>(h)}, {{0, Lighten(c, 0.25f)}, {1, Darken(c, 0.15f)}}));
    img.Fill(Ring(s, 4), Darken(c, 0.45f));
    img.Fill(Ellipse({w * 0.45f, h * 0.3f}, {w * 0.1f, h * 0.06f}), kWhiteC, 4, 0.45f);
    return img;
}

Image Flower(int w, int h, RGBA c) {
    Image img(w, h);
    img.Fill(Capsule({w * 0.5f, h * 0.4f}, {w * 0.5f, h - 6.0f}, 5), Hex(0x4CAF50));
    img.Fill(Ellipse({w * 0.68f, h * 0.72f}, {w * 0.14f, h * 0.06f}, -30), Hex(0x66C56A));
    V2 c0{w * 0.5f, h * 0.32f};
    // The smaller side sets the size, so the flower head stays round in a tall picture. For 60 x
    // 100, r is 10.2 and the petals reach 1.85 r, about 19 px, from the centre at x = 30.
    float r = std::min(w, h) * 0.17f;
    for (int i = 0; i < 5; ++i) {
        float a = i * 72.0f * 3.14159f / 180;
        img.Fill(Circle(c0 + V2{std::cos(a), std::sin(a)} * r, r * 0.85f), c);
    }
    img.Fill(Circle(c0, r * 0.7f), Hex(0xFFD23F));
    return img;
}

Image Fence(int w, int h) {
    Image img(w, h);
    RGBA wood = Hex(0xE2B27A);
    for (float x : {w * 0.18f, w * 0.5f, w * 0.82f}) {
        Shape post = Polygon({{x - 14, h * 0.2f}, {x, 6}, {x + 14, h * 0.2f}, {x + 14, h - 6.0f}, {x - 14, h - 6.0f}});
        img.Fill(Grow(post, 2), wood);
        img.Fill(Ring(Grow(post, 2), 4), Darken(wood, 0.5f));
    }
    // The rails come after the posts, so they cross in front of them.
    for (float y : {h * 0.38f, h * 0.7f}) {
        Shape rail = RoundRect({4, y - 9, w - 4.0f, y + 9}, 6);
        img.Fill(rail, Darken(wood, 0.06f));
        img.Fill(Ring(rail, 4), Darken(wood, 0.5f));
    }
    return img;
}

Image Stone(int w, int h, RGBA c) {
    Image img(w, h);
    Shape s = Ellipse({w * 0.5f, h * 0.5f}, {w * 0.5f - 5, h * 0.5f - 5});
    img.Fill(s, Linear({0, 0}, {0, static_cast<float>(h)}, {{0, Lighten(c, 0.2f)}, {1, Darken(c, 0.1f)}}));
    img.Fill(Ring(s, 4), Darken(c, 0.4f));
    return img;
}

Image SkyCloud(int w, int h) {
    Image img(w, h);
    Shape s = Union(Union(Circle({w * 0.3f, h * 0.58f}, h * 0.3f), Circle({w * 0.52f, h * 0.42f}, h * 0.38f)),
                    Union(Circle({w * 0.74f, h * 0.6f}, h * 0.28f),
                          RoundRect({w * 0.12f, h * 0.55f, w * 0.9f, h - 8.0f}, h * 0.2f)));
    img.Fill(s, Linear({0, 0}, {0, static_cast<float>(h)}, {{0, kWhiteC}, {1, Hex(0xDCEBFF)}}), 2, 0.95f);
    return img;
}

Image Smoke(int w, int h) {
    Image img(w, h);
    // The puffs rise to the right and grow: in a 120 x 160 picture their radii are 24, 30 and 36
    // px, with the largest at the top.
    for (int i = 0; i < 3; ++i)
        img.Fill(Circle({w * (0.35f + 0.15f * i), h * (0.8f - 0.28f * i)}, w * (0.2f + 0.05f * i)), Hex(0xF2F2F7), 3,
                 0.85f);
    return img;
}

Image Awning(int w, int h, RGBA c) {
    Image img(w, h);
    int stripes = 6;
    float sw = (w - 8.0f) / stripes;
    for (int i = 0; i < stripes; ++i) {
        float x0 = 4 + i * sw;
        // A strip with a disc at its lower end makes one scallop. The discs end at h * 0.7 + sw /
        // 2, which has to stay within h: for 340 x 120 that is 84 + 27.7, about 112.
        Shape s = Union(RoundRect({x0, 6, x0 + sw, h * 0.7f}, 2), Circle({x0 + sw * 0.5f, h * 0.7f}, sw * 0.5f));
        img.Fill(s, i % 2 ? kWhiteC : c);
    }
    img.Fill(Ring(RoundRect({4, 6, w - 4.0f, h * 0.7f + sw * 0.5f}, 10), 4), Darken(c, 0.45f));
    return img;
}

Image Crate(int w, int h, RGBA fruit) {
    // The box takes the lower five eighths, with the division rounding down: 68 of 110 px, so it
    // is drawn from y = 42. The fruits are centred at nearly the same height and go in first, so
    // the box hides their lower halves and they seem to lie in it.
    Image img = Block(w, h * 5 / 8, Hex(0xC98D55), 8);
    Image out(w, h);
    for (int i = 0; i < 4; ++i)
        out.Fill(Circle({w * (0.2f + 0.2f * i), h * 0.38f}, w * 0.13f), Lighten(fruit, 0.05f * i));
    out.Draw(img, 0, h - img.Height());
    return out;
}

Image Lantern(int w, int h, RGBA c) {
    Image img(w, h);
    img.Fill(Capsule({w * 0.5f, 4}, {w * 0.5f, h * 0.22f}, 3), kOutline);
    img.Fill(Circle({w * 0.5f, h * 0.6f}, w * 0.55f), c, 12, 0.35f);
    Shape body = Ellipse({w * 0.5f, h * 0.6f}, {w * 0.36f, h * 0.34f});
    img.Fill(body, Radial({w * 0.45f, h * 0.5f}, w * 0.4f, {{0, Lighten(c, 0.5f)}, {1, c}}));
    img.Fill(Ring(body, 3), Darken(c, 0.4f));
    return img;
}

Image Fountain(int w, int h) {
    Image img(w, h);
    RGBA stone = Hex(0xC9CDD6), water = Hex(0x6CC6FF);
    img.Fill(Capsule({w * 0.5f, h * 0.15f}, {w * 0.5f, h * 0.55f}, 8), water, 2, 0.8f);
    // dx mirrors the falling water: -1 draws the quarter from 180 to 270 degrees around 0.3 w, and
    // 1 draws the quarter from 270 to 360 around 0.7 w. The basin is painted later and covers the
    // foot of the middle jet.
    for (float dx : {-1.0f, 1.0f})
        img.Fill(Arc({w * (0.5f + dx * 0.2f), h * 0.3f}, w * 0.2f, dx < 0 ? 180 : 270, dx < 0 ? 270 : 360, 8), water, 2,
                 0.8f);
    Shape basin = RoundRect({10, h * 0.55f, w - 10.0f, h - 8.0f}, 30);
    img.Fill(basin,
             Linear({0, h * 0.55f}, {0, static_cast<float>(h)}, {{0, Lighten(stone, 0.2f)}, {1, Darken(stone, 0.1f)}}));
    img.Fill(RoundRect({30, h * 0.58f, w - 30.0f, h * 0.68f}, 14), water);
    img.Fill(Ring(basin, 5), Darken(stone, 0.45f));
    return img;
}

Image Sail(int w, int h, float angle) {
    Image img(w, h);
    V2 c{w * 0.5f, h * 0.5f};
    for (int i = 0; i < 4; ++i) {
        float a = angle + i * 90.0f;
        // d points along the blade and n across it, so a single set of corners serves the four
        // blades. The cloth lies on one side of the spar, 8 to 58 px from it. In the 620 px
        // picture the farthest corner is about 297 px from the centre, under the 310 available, so
        // no angle cuts it off.
        V2 d = Rotate({1, 0}, a), n = Rotate({0, 1}, a);
        float len = w * 0.47f;
        Shape blade = Polygon({c + d * 30 + n * 8, c + d * len + n * 8, c + d * len + n * 58, c + d * 60 + n * 58});
        img.Fill(blade, Hex(0xFFF6E8));
        img.Fill(Ring(blade, 4), Hex(0x8A5A3C));
        img.Fill(Capsule(c, c + d * len, 7), Hex(0x8A5A3C));
    }
    img.Fill(Circle(c, 22), Hex(0xB07A4F));
    img.Fill(Ring(Circle(c, 22), 4), Hex(0x5E3B26));
    return img;
}

Image Gear(int w, int h) {
    Image img(w, h);
    V2 c{w * 0.5f, h * 0.5f};
    float r = std::min(w, h) * 0.36f;
    Shape g = Circle(c, r);
    // Teeth are discs centred on the rim. They reach 1.22 * 0.36 = 0.44 of the smaller side from
    // the centre, which leaves a margin inside the picture.
    for (int i = 0; i < 8; ++i) g = Union(g, Circle(c + Rotate({r, 0}, i * 45.0f), r * 0.22f));
    img.Fill(g, Hex(0xB8BEC9));
    img.Fill(Ring(g, 4), Hex(0x5D6470));
    img.Fill(Circle(c, r * 0.35f), Hex(0x7A8190));
    return img;
}

Image Field(int w, int h) {
    Image img(w, h);
    Shape s = RoundRect({4, 4, w - 4.0f, h - 4.0f}, h * 0.4f);
    img.Fill(s, Hex(0xE9C25A));
    for (float x = 20; x < w - 10; x += 26)
        img.Fill(Capsule({x, h * 0.2f}, {x + 6, h * 0.85f}, 4), Hex(0xC99A2E), 1, 0.8f);
    img.Fill(Ring(s, 4), Hex(0x9A7423));
    return img;
}

Image Bridge(int w, int h) {
    Image img(w, h);
    RGBA wood = Hex(0xC98D55);
    // The centre lies below the picture, which gives a shallow bow. The deck's line peaks at 1.6 h
    // - 1.35 h = 0.25 h, and the rail, with a larger radius around the same centre, at 0.15 h.
    img.Fill(Arc({w * 0.5f, h * 1.6f}, h * 1.35f, 240, 300, 26), wood);
    for (float x = w * 0.12f; x < w * 0.9f; x += w * 0.13f)
        img.Fill(Capsule({x, h * 0.18f}, {x, h * 0.55f}, 5), Darken(wood, 0.3f));
    img.Fill(Arc({w * 0.5f, h * 1.6f}, h * 1.45f, 240, 300, 6), Darken(wood, 0.4f));
    return img;
}

Image Bell(int w, int h) {
    Image img(w, h);
    img.Fill(Capsule({w * 0.5f, 4}, {w * 0.5f, h * 0.18f}, 5), kOutline);
    // The dome and the wide lip form one shape, so the gradient and the outline run across both
    // without a seam. The market also uses this painter for its scales.
    Shape b = Union(Ellipse({w * 0.5f, h * 0.42f}, {w * 0.3f, h * 0.28f}),
                    RoundRect({w * 0.12f, h * 0.5f, w * 0.88f, h * 0.78f}, 14));
    img.Fill(b, Linear({0, 0}, {0, static_cast<float>(h)}, {{0, Hex(0xFFE27A)}, {1, Hex(0xE0A92A)}}));
    img.Fill(Ring(b, 4), Hex(0x8A6212));
    img.Fill(Circle({w * 0.5f, h * 0.86f}, w * 0.09f), Hex(0xB7861E));
    return img;
}

Image Ground(int w, int h, RGBA c) {
    Image img(w, h);
    Shape s = Ellipse({w * 0.5f, h * 0.5f}, {w * 0.5f - 4, h * 0.5f - 4});
    img.Fill(s, Linear({0, 0}, {0, static_cast<float>(h)}, {{0, Lighten(c, 0.15f)}, {1, Darken(c, 0.08f)}}));
    return img;
}

// The building site shown before the first task: a staked-out dirt plot with a rope and a sign board.
Image Site(int w, int h) {
    Image img(w, h);
    RGBA dirt = Hex(0xD9B48A), wood = Hex(0xC98D55), rope = Hex(0xFFF1DE);
    const float cy = h * 0.68f;
    Shape plot = Ellipse({w * 0.5f, cy}, {w * 0.42f, h * 0.2f});
    img.Fill(plot,
             Linear({0, cy - h * 0.2f}, {0, cy + h * 0.2f}, {{0, Lighten(dirt, 0.12f)}, {1, Darken(dirt, 0.1f)}}));
    img.Fill(Ring(plot, 4), Darken(dirt, 0.3f), 2, 0.6f);
    const V2 stakes[] = {{w * 0.14f, cy}, {w * 0.36f, cy - h * 0.16f}, {w * 0.64f, cy - h * 0.16f}, {w * 0.86f, cy}};
    // The remainder closes the loop from the last stake back to the first. Ropes are drawn before
    // the stakes, which then cover the ends.
    for (int i = 0; i < 4; ++i) img.Fill(Capsule(stakes[i], stakes[(i + 1) % 4], 3), rope, 2, 0.9f);
    for (const V2& p : stakes) {
        Shape stake = RoundRect({p.x - 7, p.y - 46, p.x + 7, p.y + 10}, 4);
        img.Fill(stake, wood);
        img.Fill(Ring(stake, 3), Darken(wood, 0.45f));
    }
    // The sign: a post and a board with a hammer mark.
    const float sx = w * 0.5f;
    Shape post = RoundRect({sx - 9, h * 0.28f, sx + 9, cy + 6}, 4);
    img.Fill(post, wood);
    img.Fill(Ring(post, 3), Darken(wood, 0.45f));
    Shape board = RoundRect({sx - 90, h * 0.06f, sx + 90, h * 0.36f}, 16);
    img.Fill(board, Hex(0xFFE6B8));
    img.Fill(Ring(board, 5), Darken(wood, 0.35f));
    img.Fill(Capsule({sx - 34, h * 0.30f}, {sx + 20, h * 0.14f}, 7), Darken(wood, 0.3f));
    img.Fill(RoundRect({sx + 4, h * 0.09f, sx + 46, h * 0.19f}, 5), Hex(0x8A8F9C));
    return img;
}

Image Background(RGBA sky, RGBA grass) {
    Image img(kDesignW, kDesignH);
    img.Fill(RoundRect({-2, -2, kDesignW + 2.0f, kDesignH + 2.0f}, 0),
             Linear({0, 0}, {0, static_cast<float>(kDesignH)},
                    {{0, Darken(sky, 0.1f)}, {0.45f, sky}, {0.62f, Hex(0xFFF3EA)}, {1, Hex(0xFFE2CC)}}));
    std::uint32_t seed = 77u;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 18; ++i)
        img.Fill(Circle({rnd() * kDesignW, rnd() * kDesignH * 0.5f}, 20 + rnd() * 80), kWhiteC, 3,
                 0.08f + rnd() * 0.1f);
    // Hills, then the meadow the building stands on (its top edge near design y -330 before the lift).
    const float meadow = kDesignH * 0.5f + 330 - kLift;
    img.Fill(Ellipse({180, meadow + 40}, {520, 260}), Lighten(grass, 0.2f), 2, 0.9f);
    img.Fill(Ellipse({920, meadow + 20}, {480, 240}), Lighten(grass, 0.12f), 2, 0.9f);
    img.Fill(RoundRect({-40, meadow + 120, kDesignW + 40.0f, kDesignH + 40.0f}, 0), grass);
    // The ellipse is wider than the picture, so only its flat crown shows: the edge is at meadow -
    // 20 in the middle and about meadow + 24 at the left side. The rectangle above fills
    // everything beneath it.
    img.Fill(Ellipse({540, meadow + 130}, {760, 150}), grass);
    for (int i = 0; i < 40; ++i) {
        V2 p{rnd() * kDesignW, meadow + 140 + rnd() * 700};
        img.Fill(Ellipse(p, {14, 6}), Darken(grass, 0.12f), 2, 0.5f);
    }
    return img;
}

// The task picture: the part that the task adds, on a round badge.
Image TaskPicture(const Image& part, RGBA tint) {
    const int s = 200;
    Image img(s, s);
    img.Fill(Circle({s * 0.5f, s * 0.5f}, s * 0.47f),
             Radial({s * 0.45f, s * 0.4f}, s * 0.5f, {{0, Lighten(tint, 0.55f)}, {1, tint}}));
    img.Fill(Ring(Circle({s * 0.5f, s * 0.5f}, s * 0.47f), 5), Darken(tint, 0.35f));
    // Shrinks the part to fit the badge by sampling every few pixels (nearest): enough for a 200 px icon.
    float k = std::min(150.0f / part.Width(), 150.0f / part.Height());
    // A very long, thin part could shrink to zero in one direction, so one pixel is the least.
    int w = std::max(1, static_cast<int>(part.Width() * k)), h = std::max(1, static_cast<int>(part.Height() * k));
    std::vector<std::uint8_t> src = part.ToRGBA8();
    Image small(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Dividing by k maps back to the source pixel. The limit guards the last column and
            // row, where rounding could otherwise step past the end of the pixel data.
            int sx = std::min(part.Width() - 1, static_cast<int>(x / k)),
                sy = std::min(part.Height() - 1, static_cast<int>(y / k));
            const std::uint8_t* p = &src[(static_cast<std::size_t>(sy) * part.Width() + sx) * 4];
            // Fully transparent pixels are skipped, so the badge shows around the part.
            if (p[3] == 0) continue;
            small.Fill(RoundRect({x + 0.0f, y + 0.0f, x + 1.0f, y + 1.0f}, 0),
                       RGBA{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}, 0.01f);
        }
    img.Draw(small, (s - w) / 2, (s - h) / 2);
    return img;
}

// The names in groups must be keys of looks, and the second name of a task picture must belong to
// a part placed in some group. Both are looked up with at(), which throws std::out_of_range for an
// unknown name, and WriteBuildings does not catch it.
struct Building {
    std::string name;
    RGBA sky, grass, badge;
    std::map<std::string, Painter> looks;
    std::vector<Group> groups;
    // The task picture of each task: the look of one of its parts.
    std::vector<std::pair<std::string, std::string>> taskPictures;
};

// Clouds that drift in from the sides ("10-3-yun" ... "10-6-yun").
Group Clouds(std::string name, float y) {
    return {std::move(name),
            5,
            {{"10-3-yun", 220, 126, -340, y, 0},
             {"10-4-yun", 220, 126, -90, y + 110, 0},
             {"10-5-yun", 220, 126, 330, y - 20, 0},
             {"10-6-yun", 220, 126, 140, y + 200, 0}}};
}

// Any building that uses Clouds has to call this as well, or the four names have no painter.
void AddCloudLooks(std::map<std::string, Painter>& looks) {
    for (const char* n : {"10-3-yun", "10-4-yun", "10-5-yun", "10-6-yun"})
        looks[n] = [](int w, int h) { return SkyCloud(w, h); };
}

Building Cottage() {
    Building b{"Cottage", Hex(0x8ED3FF), Hex(0x8CD47E), Hex(0xFFC2D1), {}, {}, {}};
    auto& L = b.looks;
    L["grass_l"] = [](int w, int h) { return Ground(w, h, Hex(0x9FE08F)); };
    // A copy of the same painter under a second name; the right patch still becomes a sprite of
    // its own.
    L["grass_r"] = L["grass_l"];
    L["plot"] = [](int w, int h) { return Ground(w, h, Hex(0xD9B48A)); };
    L["fence"] = [](int w, int h) { return Fence(w, h); };
    L["stone"] = [](int w, int h) { return Stone(w, h, Hex(0xCFC6BE)); };
    L["wall"] = [](int w, int h) { return Bricks(w, h, Hex(0xFFE0B8)); };
    L["window"] = [](int w, int h) { return Window(w, h); };
    L["door"] = [](int w, int h) { return Door(w, h, Hex(0x3FA2FF)); };
    L["roof"] = [](int w, int h) { return Roof(w, h, Hex(0xFF6F6F)); };
    L["chimney"] = [](int w, int h) { return Bricks(w, h, Hex(0xC97A5A)); };
    L["smoke"] = [](int w, int h) { return Smoke(w, h); };
    L["flower_pink"] = [](int w, int h) { return Flower(w, h, Hex(0xFF7BAC)); };
    L["flower_blue"] = [](int w, int h) { return Flower(w, h, Hex(0x7FB2FF)); };
    L["bush"] = [](int w, int h) { return Bush(w, h, Hex(0x5CC25A)); };
    AddCloudLooks(L);
    // The layers let pieces overlap without gaps. The wall's top is at -170 + 180 = 10 and the
    // roof's lower edge at 150 - 150 = 0, so the roof on layer 4 hides the joint. The chimney on
    // layer 1 is behind the roof, which covers its foot, although it is built later. The group
    // order is kept in the layout file.
    b.groups = {
        {"clear_weeds",
         1,
         {{"grass_l", 420, 120, -300, -380, 0}, {"plot", 640, 160, 0, -350, 1}, {"grass_r", 420, 120, 300, -390, 0}}},
        {"build_fence",
         1,
         {{"fence", 220, 130, -420, -330, 6},
          {"fence", 220, 130, -230, -345, 6},
          {"fence", 220, 130, 230, -345, 6},
          {"fence", 220, 130, 420, -330, 6}}},
        {"lay_path_dust", 5, Clouds("lay_path_dust", 520).parts},
        {"lay_path",
         1,
         {{"stone", 110, 56, 0, -420, 7}, {"stone", 96, 50, -20, -480, 7}, {"stone", 120, 60, 10, -545, 7}}},
        {"raise_walls", 2, {{"wall", 520, 360, 0, -170, 2}}},
        {"put_in_windows", 3, {{"window", 120, 120, -150, -140, 3, true}, {"window", 120, 120, 150, -140, 3, true}}},
        {"paint_door_dust", 5, Clouds("paint_door_dust", 700).parts},
        {"paint_door", 2, {{"door", 120, 190, 0, -245, 3}}},
        {"build_roof", 2, {{"roof", 640, 300, 0, 150, 4}}},
        {"light_chimney", 1, {{"chimney", 80, 150, 170, 210, 1}, {"smoke", 120, 160, 190, 350, 0}}},
        {"plant_flowers_dust", 5, Clouds("plant_flowers_dust", 360).parts},
        {"plant_flowers",
         3,
         {{"bush", 180, 120, -370, -250, 5},
          {"flower_pink", 60, 100, -220, -290, 8, true},
          {"flower_blue", 60, 100, 220, -290, 8, true},
          {"bush", 180, 120, 370, -250, 5}}},
    };
    b.taskPictures = {
        {"task_clear_weeds", "grass_l"}, {"task_build_fence", "fence"},     {"task_lay_path", "stone"},
        {"task_raise_walls", "wall"},    {"task_put_in_windows", "window"}, {"task_paint_door", "door"},
        {"task_build_roof", "roof"},     {"task_light_chimney", "chimney"}, {"task_plant_flowers", "flower_pink"}};
    return b;
}

Building Market() {
    Building b{"Market", Hex(0xFFC98E), Hex(0x9AD67A), Hex(0xFFE08A), {}, {}, {}};
    auto& L = b.looks;
    L["square"] = [](int w, int h) { return Ground(w, h, Hex(0xE8D6C0)); };
    L["7-5-chair"] = [](int w, int h) { return Block(w, h, Hex(0xC98D55), 18); };
    L["stool"] = [](int w, int h) { return Block(w, h, Hex(0xE2B27A), 20); };
    L["stall"] = [](int w, int h) { return Block(w, h, Hex(0xD9A066), 10); };
    L["awning_red"] = [](int w, int h) { return Awning(w, h, Hex(0xFF6B6B)); };
    L["awning_green"] = [](int w, int h) { return Awning(w, h, Hex(0x5CCB4E)); };
    L["crate_apple"] = [](int w, int h) { return Crate(w, h, Hex(0xFF5A5F)); };
    L["crate_orange"] = [](int w, int h) { return Crate(w, h, Hex(0xFFA53D)); };
    L["scale"] = [](int w, int h) { return Bell(w, h); };
    L["sign"] = [](int w, int h) { return Block(w, h, Hex(0xFFF1C9), 16); };
    L["lantern"] = [](int w, int h) { return Lantern(w, h, Hex(0xFFC23D)); };
    L["fountain"] = [](int w, int h) { return Fountain(w, h); };
    L["gate"] = [](int w, int h) { return Door(w, h, Hex(0x9B6BFF)); };
    AddCloudLooks(L);
    // Apples and oranges are placed twice each but share one sprite per name. The awnings reach
    // down to -100 and the stalls up to -80, so the cloth on layer 3 covers the stall tops on
    // layer 2, and the crates on layer 4 stand in front.
    b.groups = {
        {"sweep_square", 1, {{"square", 900, 220, 0, -360, 0}}},
        {"set_up_stalls",
         4,
         {{"7-5-chair", 220, 90, 0, -410, 6},
          {"stool", 70, 60, -170, -430, 6},
          {"stool", 70, 60, 170, -430, 6},
          {"stool", 70, 60, 0, -490, 6}}},
        {"hang_awnings_dust", 5, Clouds("hang_awnings_dust", 560).parts},
        {"hang_awnings",
         2,
         {{"stall", 300, 240, -230, -200, 2},
          {"stall", 300, 240, 230, -200, 2},
          {"awning_red", 340, 120, -230, -40, 3},
          {"awning_green", 340, 120, 230, -40, 3}}},
        {"stock_fruit_crates",
         1,
         {{"crate_apple", 130, 110, -290, -260, 4},
          {"crate_orange", 130, 110, -170, -260, 4},
          {"crate_apple", 130, 110, 170, -260, 4},
          {"crate_orange", 130, 110, 290, -260, 4}}},
        {"put_up_scales", 2, {{"scale", 90, 110, -230, -150, 4}, {"scale", 90, 110, 230, -150, 4}}},
        {"paint_signs_dust", 5, Clouds("paint_signs_dust", 740).parts},
        {"paint_signs", 3, {{"sign", 220, 80, -230, 60, 5, true}, {"sign", 220, 80, 230, 60, 5, true}}},
        {"string_lanterns",
         5,
         {{"lantern", 70, 100, -380, 190, 5},
          {"lantern", 70, 100, -130, 220, 5},
          {"lantern", 70, 100, 130, 220, 5},
          {"lantern", 70, 100, 380, 190, 5}}},
        {"build_fountain", 2, {{"fountain", 260, 240, 0, -190, 3}}},
        {"open_gates_dust", 5, Clouds("open_gates_dust", 400).parts},
        {"open_gates", 3, {{"gate", 130, 200, -440, -280, 1, true}, {"gate", 130, 200, 440, -280, 1, true}}},
    };
    b.taskPictures = {{"task_sweep_square", "square"},     {"task_set_up_stalls", "7-5-chair"},
                      {"task_hang_awnings", "awning_red"}, {"task_stock_fruit_crates", "crate_apple"},
                      {"task_put_up_scales", "scale"},     {"task_paint_signs", "sign"},
                      {"task_string_lanterns", "lantern"}, {"task_build_fountain", "fountain"},
                      {"task_open_gates", "gate"}};
    return b;
}

Building Windmill() {
    Building b{"Windmill", Hex(0x9FD0FF), Hex(0x8FCF6E), Hex(0xB9E7FF), {}, {}, {}};
    auto& L = b.looks;
    L["foundation"] = [](int w, int h) { return Ground(w, h, Hex(0xC9A27A)); };
    L["stone_base"] = [](int w, int h) { return Bricks(w, h, Hex(0xC9CDD6)); };
    L["tower"] = [](int w, int h) { return Bricks(w, h, Hex(0xFFF1DE)); };
    L["cap"] = [](int w, int h) { return Roof(w, h, Hex(0x8A6FE8)); };
    L["gear"] = [](int w, int h) { return Gear(w, h); };
    L["sails"] = [](int w, int h) { return Sail(w, h, 20); };
    L["store"] = [](int w, int h) { return Bricks(w, h, Hex(0xFFC58A)); };
    L["store_roof"] = [](int w, int h) { return Roof(w, h, Hex(0x3FA2FF)); };
    L["field"] = [](int w, int h) { return Field(w, h); };
    L["bridge"] = [](int w, int h) { return Bridge(w, h); };
    L["bell"] = [](int w, int h) { return Bell(w, h); };
    L["window"] = [](int w, int h) { return Window(w, h); };
    AddCloudLooks(L);
    // The tower's foot and the stone base's top meet at exactly -250, so changing the height or y
    // of one means moving the other. The cap starts at 190 and overlaps the tower's top at 210.
    // The bell has layer 7 to stay in front of the sails on layer 6.
    b.groups = {
        {"dig_foundation", 1, {{"foundation", 560, 150, 0, -400, 0}}},
        {"build_stone_base", 2, {{"stone_base", 380, 160, 0, -330, 2}}},
        {"raise_tower_dust", 5, Clouds("raise_tower_dust", 640).parts},
        {"raise_tower", 2, {{"tower", 280, 460, 0, -20, 1}, {"window", 90, 90, 0, -60, 3}}},
        {"fit_gears", 1, {{"gear", 110, 110, -60, 110, 3}, {"gear", 80, 80, 50, 160, 3}}},
        {"mount_sails", 2, {{"cap", 340, 200, 0, 290, 4}, {"sails", 620, 620, 0, 250, 6}}},
        {"build_grain_store_dust", 5, Clouds("build_grain_store_dust", 800).parts},
        {"build_grain_store", 1, {{"store", 230, 200, 340, -300, 2}, {"store_roof", 280, 140, 340, -150, 3}}},
        {"plant_wheat_field", 3, {{"field", 300, 110, -330, -420, 1, true}, {"field", 260, 100, 340, -470, 1, true}}},
        {"build_bridge", 1, {{"bridge", 360, 110, -320, -300, 2}}},
        {"ring_bell_dust", 5, Clouds("ring_bell_dust", 460).parts},
        {"ring_bell", 2, {{"bell", 80, 100, 0, 430, 7}}},
    };
    b.taskPictures = {{"task_dig_foundation", "foundation"},
                      {"task_build_stone_base", "stone_base"},
                      {"task_raise_tower", "tower"},
                      {"task_fit_gears", "gear"},
                      {"task_mount_sails", "sails"},
                      {"task_build_grain_store", "store"},
                      {"task_plant_wheat_field", "field"},
                      {"task_build_bridge", "bridge"},
                      {"task_ring_bell", "bell"}};
    return b;
}

// The whole building drawn at a given size: every part at its place over the background (picture of the
// building list and the unlock window).
Image Composite(const Building& b, const std::map<std::string, Image>& sprites, const Image& bg, bool complete,
                int size) {
    Image full(kDesignW, kDesignH);
    full.Draw(bg, 0, 0);
    std::vector<const Part*> order;
    for (const Group& g : b.groups)
        for (const Part& p : g.parts) order.push_back(&p);
    // The pointers refer to parts inside b, which stays unchanged here. A stable sort keeps the
    // table order within a layer, so overlapping parts of equal layer come out the same way each
    // time.
    std::stable_sort(order.begin(), order.end(), [](const Part* a, const Part* c) { return a->layer < c->layer; });
    // A building not yet built shows its site, where the home background shows it (design y -100).
    if (!complete) full.Draw(Site(kSiteW, kSiteH), (kDesignW - kSiteW) / 2, kDesignH / 2 + 100 - kSiteH / 2);
    if (complete)
        for (const Part* p : order) {
            const Image& img = sprites.at(p->name);
            // From a centre with y up to a top left corner with y down. The cottage wall, 520 x
            // 360 at (0, -170), goes to x = 540 - 260 = 280 and y = 1168.5 - 50 - 180 = 938.5, cut
            // to 938. The size is the sprite's, not the part's own w and h.
            full.Draw(img, static_cast<int>(kDesignW / 2.0f + p->x - img.Width() / 2.0f),
                      static_cast<int>(kDesignH / 2.0f - (p->y + kLift) - img.Height() / 2.0f));
        }
    // The square around the building, shrunk by nearest sampling.
    const int cropTop = kDesignH / 2 - 700 - static_cast<int>(kLift) / 2, crop = 1080;
    std::vector<std::uint8_t> px = full.ToRGBA8();
    Image out(size, size);
    // Source pixels per output pixel: 1080 / 300 = 3.6. The last output row, 299, reads row 358 +
    // 1076 = 1434, inside both the square and the picture.
    float k = static_cast<float>(crop) / size;
    Image framed(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p =
                &px[(static_cast<std::size_t>(cropTop + static_cast<int>(y * k)) * kDesignW + static_cast<int>(x * k)) *
                    4];
            RGBA c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
            // An unfinished building is mixed 55% towards grey, so it looks locked beside a
            // finished one.
            if (!complete) c = Mix(c, Hex(0xB8BCC6), 0.55f);
            framed.Fill(RoundRect({x + 0.0f, y + 0.0f, x + 1.0f, y + 1.0f}, 0), c, 0.01f);
        }
    out.Draw(framed, 0, 0);
    // The pixels above are opaque, so the rounded corners have to be cut at the end.
    out.Mask(RoundRect({0, 0, static_cast<float>(size), static_cast<float>(size)}, size * 0.12f));
    return out;
}

bool WriteLayout(const Building& b, const std::string& path) {
    // ordered_json writes keys in the order they are added, whereas plain json would sort the
    // groups by name and lose the building order.
    nlohmann::ordered_json root;
    root["sceneName"] = b.name;
    root["designWidth"] = kDesignW;
    root["designHeight"] = kDesignH;
    nlohmann::ordered_json groups = nlohmann::ordered_json::object();
    for (const Group& g : b.groups) {
        nlohmann::ordered_json parts = nlohmann::ordered_json::array();
        for (const Part& p : g.parts) {
            nlohmann::ordered_json j;
            j["name"] = p.name;
            j["x"] = p.x;
            // The lift is part of the saved value: the cottage wall at -170 is written as 50.
            j["y"] = p.y + kLift;
            j["width"] = p.w;
            j["height"] = p.h;
            // Layer 0 and a part that does not start together are left out, so a reader must take
            // a missing key as that default.
            if (p.layer) j["layerOrderIndex"] = p.layer;
            if (p.together) j["BuildPartItemAnimType"] = 3;
            parts.push_back(j);
        }
        // Group names are keys, so they must be unique within a building; a repeated name would
        // replace the earlier group.
        groups[g.name] = {{"buildSinglePartDatas", parts}, {"buildPartItemAnimType", g.kind}};
    }
    root["buildSpriteAnimData"] = groups;
    std::ofstream f(path);
    f << root.dump(1) << "\n";
    return static_cast<bool>(f);
}

}  // namespace

bool WriteBuildings(const std::string& outDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error code the call reports failure without throwing, and a folder that already
    // exists is no error. Just the Building folder is made here, while the atlases go to
    // outDir/Atlas.
    fs::create_directories(fs::path(outDir) / "Building", ec);
    bool ok = !ec;
    Atlas info("BuildInfo", 1024);
    for (const Building& b : {Cottage(), Market(), Windmill()}) {
        // One sprite per name, at the size of its first use.
        std::map<std::string, Image> sprites;
        for (const Group& g : b.groups)
            for (const Part& p : g.parts)
                if (!sprites.count(p.name)) sprites.emplace(p.name, b.looks.at(p.name)(p.w, p.h));
        Image bg = Background(b.sky, b.grass);
        Atlas bgAtlas("BuildBG" + b.name, 2048);
        bgAtlas.Add("BG", bg);
        bgAtlas.Add("Site", Site(kSiteW, kSiteH));
        for (auto& [name, img] : sprites) bgAtlas.Add(name, img);
        // The write stands before && ok on purpose. The other way round, one failure would skip
        // the files after it; like this the remaining ones are still tried and the result stays
        // false.
        ok = bgAtlas.Write(outDir + "/Atlas") && ok;
        Atlas tasks("BuildTask" + b.name, 1024);
        for (auto& [task, look] : b.taskPictures) tasks.Add(task, TaskPicture(sprites.at(look), b.badge));
        ok = tasks.Write(outDir + "/Atlas") && ok;
        ok = WriteLayout(b, outDir + "/Building/gf" + b.name + ".json") && ok;
        // This atlas is shared by the three buildings, so it is written once, after the loop. Its
        // six 300 px pictures take two shelves of three on a 1024 wide sheet, which comes to 608
        // px high.
        info.Add(b.name + "Complete", Composite(b, sprites, bg, true, 300));
        info.Add(b.name + "Temp", Composite(b, sprites, bg, false, 300));
    }
    ok = info.Write(outDir + "/Atlas") && ok;
    return ok;
}

}  // namespace art
