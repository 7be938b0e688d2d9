/*
 * Paints the back and front scenery layers of three themes by stacking filled shapes from the
 * farthest to the nearest. The two switch functions at the end pick a theme painter, which creates
 * the image, works out the floor row and places things relative to it, with y growing downwards.
 * The helpers draw into the caller's image at a foot or centre point. Nothing sorts by depth: a
 * later call covers an earlier one, so the order of calls is the depth order. Scattered details
 * come from seeded number streams, so adding or removing one draw moves whatever is scattered
 * after it in the same function.
 */
#include "BackgroundArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "Art.h"

namespace art {
namespace {
using Stops = std::vector<std::pair<float, RGBA>>;

// Everything under the line y = top(x) within [y0, y1]: hills, dunes and grounds.
Shape Below(std::function<float(float)> top, float y0, float y1, float w) {
    // The function is negative inside the shape and positive outside. With top = 100 and y1 = 200,
    // a point at y = 150 gives -50 and one at y = 90 gives 10. y0 enters only the box, so a wave
    // has to stay below y0 at its highest crest: the far garden hills reach floor - 870 and pass
    // floor - 900.
    return {[top = std::move(top), y1](V2 p) { return std::max(top(p.x) - p.y, p.y - y1); }, {-2, y0, w + 2, y1 + 2}};
}

// A small deterministic random stream, so the pictures are the same on every build.
struct Dice {
    std::uint32_t seed;
    float operator()() {
        // The unsigned multiplication wraps around by definition, which the stream relies on. The
        // upper 24 bits divided by 2 to the power 24 give a value from 0 up to but not including
        // 1, and a float holds 24 bits exactly, so rounding can never produce 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    }
};

void Sky(Image& img, Stops stops) {
    const float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
    // The rectangle reaches 2 px past the picture on each side, so its own edge never shows as a
    // border.
    img.Fill(RoundRect({-2, -2, w + 2, h + 2}, 0), Linear({0, 0}, {0, h}, std::move(stops)));
}

void PuffyCloud(Image& img, V2 at, float s, RGBA color, float alpha) {
    // The puffs are joined into one shape before filling. Filled one by one at an alpha below 1,
    // they would show brighter patches where they overlap.
    Shape c = Union(
        Union(Circle(at + V2{-62, 8} * s, 44 * s), Circle(at + V2{0, -16} * s, 64 * s)),
        Union(Circle(at + V2{66, 6} * s, 46 * s), RoundRect(Box{-108 * s, 0, 108 * s, 52 * s}.Offset(at), 26 * s)));
    img.Fill(c, color, 2, alpha);
}

// Picture rows of the floor line and of heights above it.
float FloorRow(const Image& img, int belowFloor) { return static_cast<float>(img.Height() - belowFloor); }

// ---- Fruit garden: a sunny orchard on rolling hills.

void FruitTree(Image& img, V2 foot, float s, RGBA leaf, RGBA fruit) {
    // The trunk goes first and ends 120 * s above the foot, inside the crown painted over it. The
    // crown's top is at 170 + 78 = 248 times s, so a tree with s = 0.9 stands about 223 px high.
    img.Fill(RoundRect({foot.x - 14 * s, foot.y - 120 * s, foot.x + 14 * s, foot.y}, 10 * s), Hex(0x9A6A43));
    Shape crown = Union(Union(Circle(foot + V2{0, -170} * s, 78 * s), Circle(foot + V2{-62, -128} * s, 56 * s)),
                        Circle(foot + V2{62, -128} * s, 56 * s));
    img.Fill(crown, Linear(foot + V2{0, -250} * s, foot + V2{0, -80} * s, {{0, Lighten(leaf, 0.25f)}, {1, leaf}}));
    img.Fill(Ellipse(foot + V2{-28, -200} * s, {30 * s, 16 * s}, -25), kWhite, 8 * s, 0.25f);
    const V2 spots[] = {{-40, -150}, {30, -190}, {55, -120}, {-10, -112}, {-60, -110}, {8, -160}};
    for (V2 d : spots) {
        V2 at = foot + d * s;
        img.Fill(Circle(at, 13 * s), fruit);
        img.Fill(Circle(at + V2{-4, -4} * s, 4 * s), kWhite, 1, 0.7f);
    }
}

void Flower(Image& img, V2 c, float r, RGBA petal) {
    // Petal centres lie 0.9 r out with a radius of 0.62 r, so a flower reaches 1.52 r from c: 15.2
    // px for r = 10. The petals leave a hole of 0.28 r in the middle, which the yellow disc of
    // 0.55 r covers, so it has to come last.
    for (int i = 0; i < 5; ++i) {
        float a = 2 * kPi * i / 5;
        img.Fill(Circle(c + V2{std::cos(a), std::sin(a)} * (r * 0.9f), r * 0.62f), petal);
    }
    img.Fill(Circle(c, r * 0.55f), Hex(0xFFD23F));
}

Image FruitGardenBack() {
    Image img(kBackWidth, kBackHeight);
    // The floor is at row 2240 - 420 = 1820, and the offsets below count from it. Negative offsets
    // are above the floor, and floor + 420 is the bottom of the picture.
    const float w = kBackWidth, floor = FloorRow(img, kBackBelowFloor);
    Sky(img, {{0, Hex(0x5DB9FF)}, {0.55f, Hex(0xA8DEFF)}, {0.8f, Hex(0xE6F7FF)}, {1, Hex(0xF4FFE8)}});
    // The sun with its soft glow and rays.
    const V2 sun{830, 420};
    img.Fill(Circle(sun, 260), Radial(sun, 260, {{0, Hex(0xFFF6C2, 0.9f)}, {1, Hex(0xFFF6C2, 0)}}));
    for (int i = 0; i < 12; ++i) {
        float a = 2 * kPi * i / 12 + 0.13f;
        V2 d{std::cos(a), std::sin(a)};
        img.Fill(Capsule(sun + d * 120, sun + d * 170, 9), Hex(0xFFE36E), 2, 0.8f);
    }
    img.Fill(Circle(sun, 92), Radial(sun + V2{-24, -24}, 120, {{0, Hex(0xFFF7B8)}, {1, Hex(0xFFCE3A)}}));
    PuffyCloud(img, {230, 330}, 1.3f, kWhite, 0.9f);
    PuffyCloud(img, {560, 640}, 0.8f, kWhite, 0.75f);
    PuffyCloud(img, {160, 900}, 0.7f, kWhite, 0.6f);
    // Far hills, near hills with the orchard, then the meadow the box stands on.
    img.Fill(Below([=](float x) { return floor - 760 + 70 * std::sin(x / 150 + 0.8f) + 40 * std::sin(x / 57); },
                   floor - 900, floor + 420, w),
             Hex(0x9ED99A), 2, 0.9f);
    img.Fill(Below([=](float x) { return floor - 560 + 90 * std::sin(x / 210 + 2.1f); }, floor - 700, floor + 420, w),
             Linear({0, floor - 650}, {0, floor}, {{0, Hex(0x7CCB6E)}, {1, Hex(0x5DB552)}}));
    const struct {
        float x, dy, s;
        std::uint32_t fruit;
    } trees[] = {{90, -530, 0.9f, 0xFF4F4F},
                 {300, -610, 0.7f, 0xFFA53C},
                 {790, -600, 0.75f, 0xFFD23F},
                 {1000, -540, 0.95f, 0xFF4F4F}};
    for (const auto& t : trees) FruitTree(img, {t.x, floor + t.dy}, t.s, Hex(0x3FA34D), Hex(t.fruit));
    img.Fill(Below([=](float x) { return floor - 300 + 30 * std::sin(x / 120); }, floor - 340, floor + 420, w),
             Linear({0, floor - 330}, {0, floor + 420}, {{0, Hex(0x8EDC6A)}, {1, Hex(0x58B34A)}}));
    // A picket fence along the meadow.
    for (float x = 10; x < w; x += 46) {
        // This repeats the meadow's wave with the same period and height, 80 px higher. Pickets
        // are 96 px tall, so they end 16 px below the meadow's edge along the whole wave. Changing
        // one formula means changing the other.
        float top = floor - 380 + 30 * std::sin(x / 120);
        img.Fill(Polygon({{x, top + 12}, {x + 14, top}, {x + 28, top + 12}, {x + 28, top + 96}, {x, top + 96}}),
                 Hex(0xFFFDF5));
    }
    // A small y1 turns Below into a band: its upper edge follows the pickets 50 px under their
    // tips, while its lower edge is straight. It is painted after the pickets to run across them.
    img.Fill(Below([=](float x) { return floor - 330 + 30 * std::sin(x / 120); }, floor - 370, floor - 300, w),
             Hex(0xF4EDE0));
    Dice dice{71u};
    const std::uint32_t petals[] = {0xFF7BAC, 0xFFFFFF, 0xC59BFF, 0xFF9F5A};
    for (int i = 0; i < 60; ++i) {
        // Braces evaluate their members from left to right, so x takes the first number and y the
        // second. The rows run from floor - 250 to floor + 390, inside the 420 px under the floor.
        V2 at{dice() * w, floor - 250 + dice() * 640};
        Flower(img, at, 6 + dice() * 7, Hex(petals[i % 4]));
    }
    return img;
}

void GrassTuft(Image& img, V2 foot, float h, RGBA color) {
    for (int i = -2; i <= 2; ++i) {
        // Five blades fan out from a narrow base, and each step away from the middle takes 12% off
        // the height. For h = 30 the middle blade is 30 px high, and the outer two are 22.8 px
        // high with their tips 13.2 px to the side.
        V2 tip = foot + V2{i * 0.22f * h, -h * (1 - 0.12f * std::abs(i))};
        img.Fill(Polygon({foot + V2{i * 0.1f * h - 0.09f * h, 0}, tip, foot + V2{i * 0.1f * h + 0.09f * h, 0}}), color);
    }
}

void Bush(Image& img, V2 foot, float s, RGBA leaf, RGBA berry) {
    Shape b =
        Union(Union(Circle(foot + V2{-50, -60} * s, 62 * s), Circle(foot + V2{30, -90} * s, 76 * s)),
              Union(Circle(foot + V2{95, -50} * s, 56 * s), RoundRect(Box{-100, -60, 140, 0}.Offset(foot), 30 * s)));
    // The shadow must come before the fill, or it would darken the bush itself.
    img.Shadow(b, {0, 8}, 12, {0.1f, 0.25f, 0.1f, 0.3f});
    img.Fill(b, Linear(foot + V2{0, -170} * s, foot, {{0, Lighten(leaf, 0.2f)}, {1, Darken(leaf, 0.15f)}}));
    img.Fill(Ellipse(foot + V2{10, -130} * s, {40 * s, 18 * s}, -15), kWhite, 8 * s, 0.25f);
    const V2 spots[] = {{-60, -80}, {-20, -40}, {40, -120}, {70, -60}, {110, -70}, {0, -100}};
    for (V2 d : spots) {
        img.Fill(Circle(foot + d * s, 11 * s), berry);
        img.Fill(Circle(foot + (d + V2{-3, -3}) * s, 3.5f * s), kWhite, 1, 0.7f);
    }
}

Image FruitGardenFront() {
    Image img(kFrontWidth, kFrontHeight);
    const float w = kFrontWidth, floor = FloorRow(img, kFrontBelowFloor);
    // A grass bank in front of the box's foot, its edge just under the floor.
    img.Fill(Below([=](float x) { return floor + 34 + 10 * std::sin(x / 40); }, floor, kFrontHeight, w),
             Linear({0, floor}, {0, static_cast<float>(kFrontHeight)}, {{0, Hex(0x7AD35C)}, {1, Hex(0x3E9A3F)}}));
    // The tufts use the bank's own wave, with feet 10 px under its edge, so they stand 20 px above
    // it. The highest foot is at floor + 34, which puts a 30 px blade's tip at floor + 4, still
    // under the floor line.
    for (float x = 6; x < w; x += 34) GrassTuft(img, {x, floor + 44 + 10 * std::sin(x / 40)}, 30, Hex(0x6CC552));
    Bush(img, {-30, floor + 60}, 0.85f, Hex(0x4CAF50), Hex(0xE53950));
    Bush(img, {w - 80, floor + 60}, 0.85f, Hex(0x4CAF50), Hex(0xFF8A2A));
    Dice dice{5u};
    for (int i = 0; i < 26; ++i) {
        // x stays between 120 and w - 120, which leaves the corners to the bushes.
        V2 at{120 + dice() * (w - 240), floor + 80 + dice() * 170};
        Flower(img, at, 7 + dice() * 6, i % 2 ? Hex(0xFFFFFF) : Hex(0xFF7BAC));
    }
    return img;
}

// ---- Candy land: cotton-candy skies over striped sugar hills.

void Lollipop(Image& img, V2 foot, float s, RGBA color) {
    img.Fill(RoundRect({foot.x - 7 * s, foot.y - 230 * s, foot.x + 7 * s, foot.y}, 6 * s), Hex(0xFFFFFF));
    const V2 c = foot + V2{0, -260} * s;
    const float r = 70 * s;
    img.Fill(Circle(c, r), color);
    // Three white arms wind out from the centre. The factor 3 on the angle must stay a whole
    // number: atan2 jumps by a full turn at the left side, and three full periods there leave no
    // seam. The term 9 * rr twists the arms towards the rim, and multiplying by 3 before the clamp
    // narrows the soft edge between white and colour.
    img.Fill(Circle(c, r * 0.96f), [=](V2 p) {
        V2 d = p - c;
        float a = std::atan2(d.y, d.x), rr = Len(d) / r;
        RGBA swirl = kWhite;
        swirl.a = std::clamp(std::sin(3 * a + 9 * rr) * 3.0f, 0.0f, 1.0f) * 0.8f;
        return swirl;
    });
    img.Fill(Ring(Circle(c, r), 4 * s), Darken(color, 0.15f));
    img.Fill(Ellipse(c + V2{-24, -30} * s, {20 * s, 10 * s}, -30), kWhite, 6 * s, 0.6f);
}

void Gumdrop(Image& img, V2 foot, float s, RGBA color) {
    Shape g =
        Union(Ellipse(foot + V2{0, -46} * s, {54 * s, 50 * s}), RoundRect(Box{-60, -40, 60, 0}.Offset(foot), 14 * s));
    img.Shadow(g, {0, 6}, 10, {0.4f, 0.1f, 0.3f, 0.3f});
    img.Fill(g, Linear(foot + V2{0, -96} * s, foot, {{0, Lighten(color, 0.3f)}, {1, Darken(color, 0.1f)}}));
    // The seed comes from the position, so gumdrops at different x get different sugar grains:
    // foot.x = 110 gives 773. foot.x must not be negative, because converting a negative float to
    // an unsigned integer is undefined; the callers pass 110, 930 and 1040.
    Dice dice{static_cast<std::uint32_t>(foot.x * 7 + 3)};
    for (int i = 0; i < 12; ++i) {
        V2 at = foot + V2{(dice() - 0.5f) * 90, -10 - dice() * 80} * s;
        img.Fill(Circle(at, 3.5f * s), kWhite, 1, 0.85f);
    }
    img.Fill(Ellipse(foot + V2{-18, -74} * s, {18 * s, 9 * s}, -25), kWhite, 5 * s, 0.55f);
}

void CandyCane(Image& img, V2 foot, float s) {
    std::vector<V2> path;
    for (int i = 0; i <= 20; ++i) path.push_back(foot + V2{0, -i * 10.0f} * s);
    // The hook is a half circle of radius 34 * s that continues from the stem's top. It starts at
    // i = 1 because i = 0 would repeat the last stem point. At i = 7 the path is at (34, -234),
    // and at i = 14 it ends at (68, -200), before scaling.
    for (int i = 1; i <= 14; ++i) {
        float a = kPi * i / 14;
        path.push_back(foot + V2{34 - 34 * std::cos(a), -200 - 34 * std::sin(a)} * s);
    }
    Shape cane = Polyline(path, 15 * s);
    img.Shadow(cane, {0, 6}, 8, {0.4f, 0.1f, 0.2f, 0.3f});
    img.Fill(cane, kWhite);
    // Red is laid over the white cane where the sine is above 0.1, slightly less than half of each
    // period. Using x + y makes the stripes diagonal, and dividing by 10 * s keeps their number
    // the same for canes of any size.
    img.Fill(cane, [=](V2 p) {
        RGBA red = Hex(0xFF3D6E);
        red.a = std::sin((p.x + p.y) / (10 * s)) > 0.1f ? 1.0f : 0.0f;
        return red;
    });
}

Image CandyLandBack() {
    Image img(kBackWidth, kBackHeight);
    const float w = kBackWidth, floor = FloorRow(img, kBackBelowFloor);
    Sky(img, {{0, Hex(0xB69CFF)}, {0.45f, Hex(0xF4B8F0)}, {0.8f, Hex(0xFFE0EF)}, {1, Hex(0xFFF2E0)}});
    // One stream serves the whole picture. The sparkles take three numbers each, so the sprinkles
    // start after 120 draws, and changing the number of sparkles would rearrange the sprinkles.
    Dice dice{1234u};
    for (int i = 0; i < 40; ++i) {
        V2 at{dice() * w, dice() * (floor - 900)};
        SparkleAt(img, at, 6 + dice() * 12, Hex(0xFFFFFF, 0.9f));
    }
    PuffyCloud(img, {250, 380}, 1.4f, Hex(0xFFD6F2), 0.95f);
    PuffyCloud(img, {820, 300}, 1.0f, Hex(0xE8D8FF), 0.9f);
    PuffyCloud(img, {620, 760}, 0.8f, Hex(0xFFE8F6), 0.8f);
    // Pastel striped mountains, rounded like gumdrops.
    const struct {
        float x, top, r;
        std::uint32_t color;
    } hills[] = {{140, 980, 330, 0xFFB3D9}, {560, 880, 380, 0xC7B8FF}, {960, 1000, 320, 0xA8E6FF}};
    for (const auto& h : hills) {
        // Puts the circle's highest point at floor - h.top: for the first hill the centre is 980 -
        // 330 = 650 above the floor.
        V2 c{h.x, floor - h.top + h.r};
        Shape hill = Intersect(Circle(c, h.r), RoundRect({h.x - h.r, floor - h.top, h.x + h.r, floor}, 0));
        img.Fill(hill, Hex(h.color), 2, 0.95f);
        img.Fill(hill, [=](V2 p) {
            RGBA stripe = kWhite;
            // Faint diagonal stripes repeat every 163 px of x - y, and the threshold of 0.55
            // leaves slightly under a third of each period white.
            stripe.a = std::sin((p.x - p.y) / 26) > 0.55f ? 0.35f : 0.0f;
            return stripe;
        });
    }
    img.Fill(Below([=](float x) { return floor - 470 + 60 * std::sin(x / 180 + 1.2f); }, floor - 540, floor + 420, w),
             Linear({0, floor - 540}, {0, floor}, {{0, Hex(0xFF9CC8)}, {1, Hex(0xF77DB4)}}));
    const struct {
        float x, dy, s;
        std::uint32_t color;
    } pops[] = {{110, -430, 0.9f, 0xFF6FA8},
                {330, -480, 0.7f, 0x7FD6FF},
                {760, -470, 0.75f, 0xFFC24F},
                {980, -420, 0.95f, 0xA98BFF}};
    for (const auto& p : pops) Lollipop(img, {p.x, floor + p.dy}, p.s, Hex(p.color));
    // Icing dripping over the edge of the cream ground.
    img.Fill(Below([=](float x) { return floor - 320 + 24 * std::sin(x / 90); }, floor - 350, floor + 420, w),
             Linear({0, floor - 330}, {0, floor + 420}, {{0, Hex(0xFFF4E6)}, {1, Hex(0xF6D5B8)}}));
    for (float x = 20; x < w; x += 70) {
        float top = floor - 320 + 24 * std::sin(x / 90);
        // The sine of x in radians jumps about between neighbouring drips, so their lengths vary
        // from 30 to 70 px without using the dice. Drips hang from the cream ground's own wave,
        // and the pink band drawn next joins them at the top.
        img.Fill(Capsule({x, top}, {x, top + 30 + 40 * std::fabs(std::sin(x))}, 16), Hex(0xFF9CC8));
    }
    img.Fill(Below([=](float x) { return floor - 330 + 24 * std::sin(x / 90); }, floor - 360, floor - 300, w),
             Hex(0xFF9CC8));
    const std::uint32_t sprinkles[] = {0xFF4F8B, 0x4FC3FF, 0xFFE04F, 0x7BE36B, 0xB06BFF};
    for (int i = 0; i < 90; ++i) {
        V2 at{dice() * w, floor - 240 + dice() * 640};
        // Half a turn is enough, as a sprinkle looks the same from both ends.
        float a = dice() * kPi;
        V2 along{std::cos(a) * 9, std::sin(a) * 9};
        img.Fill(Capsule(at - along, at + along, 3.5f), Hex(sprinkles[i % 5]));
    }
    return img;
}

Image CandyLandFront() {
    Image img(kFrontWidth, kFrontHeight);
    const float w = kFrontWidth, floor = FloorRow(img, kFrontBelowFloor);
    // A chocolate bank with a cream top in front of the box's foot.
    auto edge = [=](float x) { return floor + 36 + 8 * std::sin(x / 36); };
    img.Fill(Below(edge, floor, kFrontHeight, w),
             Linear({0, floor}, {0, static_cast<float>(kFrontHeight)}, {{0, Hex(0x8B5A3C)}, {1, Hex(0x5E3826)}}));
    img.Fill(Below(edge, floor, floor + 70, w), Hex(0xFFF4E6));
    for (float x = 12; x < w; x += 52) {
        float top = edge(x) + 30;
        img.Fill(Capsule({x, top}, {x, top + 14 + 22 * std::fabs(std::sin(x * 1.7f))}, 12), Hex(0xFFF4E6));
    }
    CandyCane(img, {40, floor + 90}, 0.9f);
    CandyCane(img, {w - 80, floor + 90}, 1.0f);
    Gumdrop(img, {110, floor + 110}, 1.1f, Hex(0x7BE36B));
    Gumdrop(img, {w - 150, floor + 110}, 1.0f, Hex(0xFF6FA8));
    Gumdrop(img, {w - 40, floor + 130}, 0.8f, Hex(0xFFC24F));
    Dice dice{17u};
    const std::uint32_t sprinkles[] = {0xFF4F8B, 0x4FC3FF, 0xFFE04F, 0x7BE36B, 0xB06BFF};
    for (int i = 0; i < 50; ++i) {
        V2 at{180 + dice() * (w - 360), floor + 110 + dice() * 140};
        float a = dice() * kPi;
        V2 along{std::cos(a) * 8, std::sin(a) * 8};
        img.Fill(Capsule(at - along, at + along, 3), Hex(sprinkles[i % 5]));
    }
    return img;
}

// ---- Deep sea: light falling through blue water onto a sandy bed.

void Seaweed(Image& img, V2 foot, float h, float phase, RGBA color) {
    std::vector<V2> path;
    for (int i = 0; i <= 16; ++i) {
        float t = i / 16.0f;
        // The sway is multiplied by t, so the foot stays fixed and the bend grows to at most 28 px
        // at the tip. Different phases keep neighbouring weeds from bending alike.
        path.push_back(foot + V2{28 * std::sin(t * 5 + phase) * t, -h * t});
    }
    img.Fill(Polyline(path, 13), color);
    img.Fill(Polyline(path, 5), Lighten(color, 0.25f), 1, 0.6f);
}

void Coral(Image& img, V2 foot, float s, RGBA color) {
    Shape c = Capsule(foot, foot + V2{0, -120} * s, 16 * s);
    // Pairs of start and end points, unscaled and relative to the foot. The third and fourth arms
    // start where the first and second end, so moving an arm's tip means moving its twig too.
    const V2 arms[][2] = {{{0, -50}, {-60, -110}},
                          {{0, -70}, {54, -140}},
                          {{-60, -110}, {-70, -170}},
                          {{54, -140}, {40, -190}},
                          {{0, -120}, {-10, -180}}};
    for (const auto& a : arms) c = Union(c, Capsule(foot + a[0] * s, foot + a[1] * s, 13 * s));
    img.Shadow(c, {0, 6}, 10, {0.1f, 0.1f, 0.3f, 0.3f});
    img.Fill(c, Linear(foot + V2{0, -190} * s, foot, {{0, Lighten(color, 0.25f)}, {1, Darken(color, 0.1f)}}));
}

void Shell(Image& img, V2 c, float s, RGBA color) {
    // The circle's centre is 12 * s below c and the box cuts it off at 10 * s, which leaves a fan
    // slightly smaller than a half disc with a flat base.
    Shape shell = Intersect(Circle(c + V2{0, 12} * s, 30 * s),
                            RoundRect({c.x - 32 * s, c.y - 24 * s, c.x + 32 * s, c.y + 10 * s}, 4));
    img.Fill(shell, color);
    for (int i = -2; i <= 2; ++i)
        img.Fill(Capsule(c + V2{0, 8} * s, c + V2{i * 11.0f, -16} * s, 1.6f * s), Darken(color, 0.2f));
}

Image DeepSeaBack() {
    Image img(kBackWidth, kBackHeight);
    const float w = kBackWidth, floor = FloorRow(img, kBackBelowFloor);
    Sky(img, {{0, Hex(0x7FE3F0)}, {0.3f, Hex(0x38B6E0)}, {0.75f, Hex(0x1F6FB8)}, {1, Hex(0x1B4F94)}});
    // Sun rays from the surface.
    for (int i = 0; i < 6; ++i) {
        float x = 80 + i * 190.0f;
        img.Fill(Polygon({{x, 0}, {x + 70, 0}, {x + 260, floor - 300}, {x + 120, floor - 300}}), kWhite, 30, 0.08f);
    }
    Dice dice{99u};
    for (int i = 0; i < 45; ++i) {
        V2 at{dice() * w, dice() * (floor - 200)};
        float r = 5 + dice() * 16;
        img.Fill(Ring(Circle(at, r), 2.5f), kWhite, 1, 0.45f);
        img.Fill(Circle(at + V2{-0.35f * r, -0.35f * r}, 0.25f * r), kWhite, 1, 0.6f);
    }
    // Distant rocks, then the near reef and the sand.
    img.Fill(Below([=](float x) { return floor - 720 + 120 * std::sin(x / 160 + 0.4f) + 50 * std::sin(x / 47); },
                   floor - 900, floor + 420, w),
             Hex(0x245E9E), 2, 0.8f);
    // Heights cycle through 260, 350 and 440 px. Weeds and corals are painted before the sand, so
    // that the sand can overlap their feet.
    for (int i = 0; i < 7; ++i)
        Seaweed(img, {60 + i * 160.0f, floor - 300}, 260 + 90 * (i % 3), i * 1.3f, Hex(0x2E9E7A));
    Coral(img, {180, floor - 300}, 1.2f, Hex(0xFF7A8A));
    Coral(img, {880, floor - 300}, 1.0f, Hex(0xFFB347));
    img.Fill(Below([=](float x) { return floor - 320 + 28 * std::sin(x / 130 + 0.5f); }, floor - 360, floor + 420, w),
             Linear({0, floor - 340}, {0, floor + 420}, {{0, Hex(0xF6E2B3)}, {1, Hex(0xD9B97C)}}));
    for (int i = 0; i < 80; ++i) {
        V2 at{dice() * w, floor - 260 + dice() * 660};
        img.Fill(Circle(at, 2 + dice() * 3), Hex(0xC9A463), 1, 0.7f);
    }
    return img;
}

Image DeepSeaFront() {
    Image img(kFrontWidth, kFrontHeight);
    const float w = kFrontWidth, floor = FloorRow(img, kFrontBelowFloor);
    auto edge = [=](float x) { return floor + 36 + 12 * std::sin(x / 70); };
    img.Fill(Below(edge, floor, kFrontHeight, w),
             Linear({0, floor}, {0, static_cast<float>(kFrontHeight)}, {{0, Hex(0xF3D9A2)}, {1, Hex(0xC9A463)}}));
    Seaweed(img, {30, floor + 80}, 230, 0.3f, Hex(0x3FB98A));
    Seaweed(img, {70, floor + 90}, 170, 2.0f, Hex(0x2E9E7A));
    Coral(img, {w - 70, floor + 90}, 0.95f, Hex(0xFF5E7E));
    Seaweed(img, {w - 20, floor + 90}, 200, 1.1f, Hex(0x3FB98A));
    Shell(img, {300, floor + 150}, 1.0f, Hex(0xFFB8C8));
    Shell(img, {760, floor + 190}, 0.9f, Hex(0xFFF0D8));
    Dice dice{3u};
    for (int i = 0; i < 40; ++i) {
        V2 at{dice() * w, floor + 70 + dice() * 320};
        img.Fill(Circle(at, 2 + dice() * 3), Hex(0xB8924F), 1, 0.7f);
    }
    // A starfish on the sand.
    img.Fill(Grow(Polygon({{560 + 0, floor + 130},
                           {560 + 10, floor + 155},
                           {560 + 36, floor + 158},
                           {560 + 15, floor + 172},
                           {560 + 24, floor + 198},
                           {560 + 0, floor + 182},
                           {560 - 24, floor + 198},
                           {560 - 15, floor + 172},
                           {560 - 36, floor + 158},
                           {560 - 10, floor + 155}}),
                  4),
             Hex(0xFF8A3D));
    return img;
}

}  // namespace

// A scenery without its own case falls back to the fruit garden without any message. A new one
// therefore needs a case both here and in SceneryFront, or its two layers will not match.
Image SceneryBack(Scenery scenery) {
    switch (scenery) {
        case Scenery::CandyLand:
            return CandyLandBack();
        case Scenery::DeepSea:
            return DeepSeaBack();
        default:
            return FruitGardenBack();
    }
}

Image SceneryFront(Scenery scenery) {
    switch (scenery) {
        case Scenery::CandyLand:
            return CandyLandFront();
        case Scenery::DeepSea:
            return DeepSeaFront();
        default:
            return FruitGardenFront();
    }
}

}  // namespace art
