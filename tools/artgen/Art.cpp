/*
 * Draws the game's pictures in code, from pieces and buttons to icons, avatars and the backdrop. A
 * drawing function builds Shape values, which pair a distance function with a bounding box,
 * combines them with Union, Subtract, Intersect and Grow, and paints them onto an Image from back
 * to front before returning it. Coordinates are pixels with y pointing down, and angles are in
 * degrees with 0 to the right and 90 straight down. Many functions lay their art out on a fixed
 * grid, such as 160 or 128 units, and multiply by k to reach the requested size. No state is kept
 * between calls, so the same arguments repeat the same drawing steps.
 */
#include "Art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace art {
namespace {
const RGBA kInk = Hex(0x3B2340);  // eyes and mouths
const RGBA kBlush = Hex(0xFF6F91);
const RGBA kShadow{0.12f, 0.16f, 0.35f, 0.28f};

using Stops = std::vector<std::pair<float, RGBA>>;

// A rounded rectangle turned about its centre.
Shape TurnedRoundRect(V2 c, V2 half, float radius, float deg) {
    // Built around the origin so that the turn below is about the rectangle's own centre.
    Shape base = RoundRect({-half.x, -half.y, half.x, half.y}, radius);
    // Half the diagonal, the farthest a corner can get from the centre at any angle. The hammer
    // head with half size 48 by 24 gets a reach of about 53.7, so the box holds the shape without
    // computing turned corners.
    float m = Len(half);
    // The sample point is turned back by deg, not the shape forward, so the plain rectangle's
    // distance function can be reused. It is captured by value because base dies when this
    // function returns.
    return {[d = base.d, c, deg](V2 p) { return d(Rotate(p - c, -deg)); }, {c.x - m, c.y - m, c.x + m, c.y + m}};
}

// Returns 2 * points vertices that alternate between the outer and inner radius, beginning with an
// outer one. The default start of -90 degrees puts the first tip at the top, since y points down.
// Five points give ten vertices, 36 degrees apart.
std::vector<V2> StarPoints(V2 c, float outer, float inner, int points, float rotDeg = -90) {
    std::vector<V2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotDeg + 180.0f * i / points) * kPi / 180;
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back(c + V2{std::cos(a), std::sin(a)} * r);
    }
    return v;
}

// Rounded star: the polygon shrunk, then grown back by the corner radius.
Shape RoundStar(V2 c, float outer, float inner, float round) {
    // The tip radius gives up exactly what Grow adds back, so the tips still end at outer. Star()
    // at k = 1 passes 74, 36 and 9: the polygon has radii 65 and 30.6, and growing by 9 brings the
    // tips back to 74. The round argument must stay below outer, or the polygon turns inside out.
    return Grow(Polygon(StarPoints(c, outer - round, inner - round * 0.6f, 5)), round);
}

// Samples a closed heart curve at 120 points. Its width is 32 units, from -16 to 16, so dividing
// by 34 makes the heart slightly narrower than size: 128 gives about 120 pixels.
std::vector<V2> HeartPoints(V2 c, float size) {
    std::vector<V2> v;
    for (int i = 0; i < 120; ++i) {
        float t = 2 * kPi * i / 120;
        // The exponent is a whole number, so pow is defined for a negative sine and keeps its
        // sign; that is what produces the left half.
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve is written with y up, hence the minus. It runs from about 12 down to -17, so
        // the extra -2 places it at roughly -14 to 15 around c, nearly centred.
        v.push_back(c + V2{x, -y - 2} * (size / 34));
    }
    return v;
}

// Glossy shading shared by pieces and round items: light upper left, darker towards the rim.
RGBA Shade(RGBA base, V2 p, V2 c, float r) {
    // The highlight sits about 0.45 r from the centre, towards the upper left.
    V2 light = c + V2{-0.3f * r, -0.34f * r};
    // Distance from the highlight as a fraction of 1.5 r. The centre gives about 0.30, between the
    // light stop and the plain base colour, while the far lower right rim gives about 0.97, close
    // to the darkest stop.
    float t = Len(p - light) / (1.5f * r);
    return Gradient(
        {{0.0f, Lighten(base, 0.5f)}, {0.42f, base}, {0.8f, Darken(base, 0.16f)}, {1.0f, Darken(base, 0.34f)}}, t);
}

// Adds a broad soft streak, a sharper core inside it and a small dot to the left. Call it after
// the body and face are painted, because it lies on top. The strength scales the three marks
// together, and the pixel minimums keep them visible when r is small.
void Gloss(Image& img, V2 c, float r, float strength = 1) {
    img.Fill(Ellipse(c + V2{-0.34f * r, -0.46f * r}, {0.38f * r, 0.21f * r}, -32), kWhite, std::max(1.5f, 0.16f * r),
             0.75f * strength);
    img.Fill(Ellipse(c + V2{-0.38f * r, -0.5f * r}, {0.2f * r, 0.085f * r}, -32), kWhite, 1.2f, 0.7f * strength);
    img.Fill(Circle(c + V2{-0.64f * r, -0.1f * r}, std::max(1.2f, 0.055f * r)), kWhite, 1, 0.75f * strength);
}

RGBA RainbowAt(V2 p, V2 c, float r) {
    // Diagonal bands from red at the top left to violet at the bottom right.
    float t = std::clamp((p.x - c.x + p.y - c.y) / (2.6f * r) + 0.5f, 0.0f, 1.0f);
    // The point at the centre has t = 0.5 and so hue 0.38. On a circle of radius r the diagonal
    // sum reaches about 1.41 r, which gives t from -0.04 to 1.04, so the clamp matters just at the
    // two far rims.
    return Hsv(-0.02f + 0.8f * t, 0.55f, 1.0f);
}

}  // namespace

// Paints a shaded ball in the order shadow, body, bounced light, rim, gloss; later layers cover
// earlier ones. With rainbow set, base is ignored and the colour is looked up per pixel.
void GlossyBall(Image& img, V2 c, float r, RGBA base, bool rainbow) {
    // Captures by value, and the paint lambdas below copy it in turn, so none of them refers to a
    // local that could go away.
    auto baseAt = [=](V2 p) { return rainbow ? RainbowAt(p, c, r) : base; };
    img.Shadow(Circle(c, r * 0.96f), {0, r * 0.02f}, std::max(2.0f, r * 0.05f), {0, 0, 0, 0.12f});
    img.Fill(Circle(c, r), [=](V2 p) { return Shade(baseAt(p), p, c, r); });
    // Light bounced up from below.
    img.Fill(
        Intersect(Circle(c, r * 0.9f), Ellipse(c + V2{0.12f * r, 0.62f * r}, {0.6f * r, 0.26f * r}, -8)),
        [=](V2 p) { return Lighten(baseAt(p), 0.55f); }, std::max(2.0f, 0.3f * r), 0.4f);
    // The ring's centre line is pulled in by half its width, so its outer edge lands on r and the
    // ball does not grow.
    float rim = std::max(2.0f, 0.045f * r);
    img.Fill(Ring(Circle(c, r - rim / 2), rim), [=](V2 p) { return Darken(baseAt(p), 0.5f); });
    Gloss(img, c, r);
}

namespace {
void Blush(Image& img, V2 at, float r, float strength) {
    img.Fill(Ellipse(at, {0.13f * r, 0.075f * r}), kBlush, std::max(1.5f, 0.07f * r), strength);
}

}  // namespace

void SparkleAt(Image& img, V2 c, float r, RGBA color) {
    // Four tips with a narrow waist of 0.22 r. Unlike RoundStar, nothing is taken off before
    // growing, so the tips reach about 1.06 r.
    img.Fill(Grow(Polygon(StarPoints(c, r, r * 0.22f, 4)), r * 0.06f), color);
}

// Each level is 17 percent wider than the one before, rounded to whole pixels: levels 1, 2 and 3
// give 92, 108 and 126. The level is not clamped here, while PieceColor does clamp it.
int PieceDiameter(int level) { return static_cast<int>(std::lround(92 * std::pow(1.17, level - 1))); }

RGBA PieceColor(int level) {
    static const std::uint32_t kColors[kPieceLevels] = {0xFF4B5C, 0xFF9A3C, 0xFFD93D, 0xA3E048, 0x3CC870, 0x2CCFC0,
                                                        0x45A8FF, 0x5E6BFF, 0xA867F5, 0xFF6AC1, 0xFFC83D};
    // Levels outside the range take the nearest end, so 0 gets the colour of level 1 and the index
    // stays inside the table.
    return Hex(kColors[std::clamp(level, 1, kPieceLevels) - 1]);
}

Image PieceBody(int level) {
    int d = PieceDiameter(level);
    Image img(d, d);
    V2 c{d / 2.0f, d / 2.0f};
    // Leaves 1.5 pixels around the ball so that its softened edge is not cut by the image border.
    // PieceFace uses the same centre and radius, and the two must change together or the face
    // slips on the body.
    float r = d / 2.0f - 1.5f;
    // The last level is drawn as a rainbow, so its table colour has no effect on the body.
    GlossyBall(img, c, r, PieceColor(level), level == kPieceLevels);
    if (level == kPieceLevels) {
        // The last level glitters.
        SparkleAt(img, c + V2{0.5f * r, -0.55f * r}, 0.16f * r, kWhite);
        SparkleAt(img, c + V2{0.68f * r, -0.25f * r}, 0.08f * r, kWhite);
        SparkleAt(img, c + V2{-0.55f * r, 0.5f * r}, 0.1f * r, Hex(0xFFFFFF, 0.85f));
    }
    return img;
}

// The face alone on an image of the body's size, so it can be laid over PieceBody at offset 0, 0
// and swapped without redrawing the ball.
Image PieceFace(int level, Face face) {
    int d = PieceDiameter(level);
    Image img(d, d);
    DrawFace(img, {d / 2.0f, d / 2.0f}, d / 2.0f - 1.5f, face);
    return img;
}

void DrawFace(Image& img, V2 c, float r, Face face) {
    // The features hang from a point a little below the ball's centre, so moving fc moves eyes,
    // cheeks and mouth together.
    V2 fc = c + V2{0, 0.1f * r};
    // The minimum takes over when r falls below 36, where 0.05 r would be too thin to read.
    float line = std::max(1.8f, 0.05f * r);
    if (face == Face::Stay) {
        for (float side : {-1.0f, 1.0f}) {
            V2 eye = fc + V2{side * 0.3f * r, -0.08f * r};
            img.Fill(Ellipse(eye, {0.1f * r, 0.135f * r}), kInk);
            // The glints are shifted the same way in both eyes instead of being mirrored, as if
            // lit from one side.
            img.Fill(Circle(eye + V2{-0.03f * r, -0.05f * r}, std::max(1.0f, 0.045f * r)), kWhite);
            img.Fill(Circle(eye + V2{0.035f * r, 0.05f * r}, std::max(0.6f, 0.02f * r)), kWhite, 1, 0.9f);
            Blush(img, fc + V2{side * 0.52f * r, 0.12f * r}, r, 0.5f);
        }
        // With y down, 30 to 150 degrees is the lower part of the circle, which reads as a smile.
        img.Fill(Arc(fc + V2{0, 0.06f * r}, 0.13f * r, 30, 150, line), kInk);
    } else {
        // Any face other than Stay ends up here, so a further Face value would also get squeezed
        // eyes and an open mouth.
        for (float side : {-1.0f, 1.0f}) {
            V2 eye = fc + V2{side * 0.3f * r, -0.08f * r};
            // Squeezed shut: ">" on the left, "<" on the right.
            float out = side * 0.085f * r, in = -side * 0.065f * r;
            // For the left eye side is -1, so out is -0.085 r and in is +0.065 r: the stroke
            // starts at the left, comes to its point on the right and goes back, which makes ">".
            img.Fill(Polyline({eye + V2{out, -0.1f * r}, eye + V2{in, 0}, eye + V2{out, 0.1f * r}}, line * 0.62f),
                     kInk);
            Blush(img, fc + V2{side * 0.52f * r, 0.12f * r}, r, 0.65f);
        }
        V2 m = fc + V2{0, 0.2f * r};
        Shape mouth = Ellipse(m, {0.11f * r, 0.095f * r});
        img.Fill(mouth, Hex(0x5A1F33));
        // The tongue circle starts 0.025 r below the middle of the mouth and runs past its lower
        // lip, so the intersection trims it to the opening.
        img.Fill(Intersect(mouth, Circle(m + V2{0, 0.1f * r}, 0.075f * r)), Hex(0xFF7C93));
    }
}

Image PiecePreview(int level) {
    Image img = PieceBody(level);
    img.Draw(PieceFace(level, Face::Stay), 0, 0);
    return img;
}

// Draws the glass container, open at the top. The shapes are built first because the shadow, the
// tinted inside and the walls are all cut from the same two rounded rectangles.
Image Container() {
    const int w = 940, h = 1180;
    const float t = 30, top = 40, left = 24, right = w - 24.0f, bottom = h - 26.0f, corner = 96;
    Image img(w, h);
    // The rounded rectangle starts far above the image and is then cut straight at top, so just
    // the bottom corners are round. The cutting box overshoots the sides and the bottom so that it
    // adds no edge there.
    Shape outer =
        Intersect(RoundRect({left, -400, right, bottom}, corner), RoundRect({-10, top, w + 10.0f, h + 10.0f}, 0));
    // The corner radius shrinks by the wall thickness, 96 to 66, which keeps the two curves
    // concentric and the wall 30 pixels thick around the bend.
    Shape inner = RoundRect({left + t, -600, right - t, bottom - t}, corner - t);
    // What remains between outer and inner is a U. The two circles, half a wall in radius, round
    // off its upper ends and rise 15 pixels above top.
    Shape walls =
        Union(Subtract(outer, inner), Union(Circle({left + t / 2, top}, t / 2), Circle({right - t / 2, top}, t / 2)));
    Shape inside = Intersect(inner, RoundRect({-10, top, w + 10.0f, h + 10.0f}, 0));
    // Cast by the full outline and not by the walls alone, so it has no hole where the glass is.
    img.Shadow(outer, {0, 16}, 30, {0.1f, 0.2f, 0.45f, 0.22f});
    img.Fill(inside, Linear({0, top}, {0, bottom},
                            {{0, Hex(0xFFFFFF, 0.12f)}, {0.6f, Hex(0xFFFFFF, 0.3f)}, {1, Hex(0xF4FAFF, 0.6f)}}));
    // A touch of blue where the glass turns, along the walls.
    img.Fill(Intersect(inside, Ring(inner, 20)), Hex(0x9FD0FF), 14, 0.25f);
    img.Fill(walls, Linear({0, top}, {0, bottom}, {{0, Hex(0xFFFFFF)}, {0.7f, Hex(0xF4FAFF)}, {1, Hex(0xDDEEFF)}}));
    img.Fill(Ring(walls, 4), Hex(0x9CC6EE));
    // Glassy streaks on the walls.
    img.Fill(Capsule({left + t / 2, top + 30}, {left + t / 2, bottom - corner}, 4), kWhite, 1, 0.9f);
    img.Fill(Capsule({right - t / 2, top + 30}, {right - t / 2, top + 260}, 4), kWhite, 1, 0.9f);
    return img;
}

Image Cloud() {
    const int w = 360, h = 240;
    Image img(w, h);
    // The lumps and the bar are merged before painting. Separate fills would show each outline and
    // stack the shadow where they overlap.
    Shape s = Union(Union(Circle({108, 138}, 66), Circle({182, 100}, 82)),
                    Union(Union(Circle({262, 132}, 64), Circle({306, 170}, 40)), RoundRect({48, 130, 330, 214}, 42)));
    img.Shadow(s, {0, 10}, 16, {0.2f, 0.35f, 0.6f, 0.25f});
    img.Fill(s, Linear({0, 20}, {0, 214}, {{0, kWhite}, {0.65f, Hex(0xF6FAFF)}, {1, Hex(0xD6E8FF)}}));
    img.Fill(Ring(s, 4), Hex(0xA8C9EE));
    img.Fill(Ellipse({150, 70}, {40, 18}, -20), kWhite, 10, 0.8f);
    // A sleepy smile.
    for (float x : {150.0f, 222.0f}) img.Fill(Arc({x, 150}, 13, 200, 340, 6), kInk);
    img.Fill(Arc({186, 164}, 12, 30, 150, 5), kInk);
    img.Fill(Ellipse({124, 172}, {17, 10}), kBlush, 6, 0.5f);
    img.Fill(Ellipse({248, 172}, {17, 10}), kBlush, 6, 0.5f);
    return img;
}

// Draws a raised face on a darker lip. Pressing moves the face down 8 pixels over a fixed lip, so
// the visible lip shrinks from 14 to 6 pixels while the image size and outer footprint of the lip
// stay the same.
Image Button(RGBA c, bool pressed) {
    const int w = 300, h = 150;
    Image img(w, h);
    float sink = pressed ? 8 : 0;
    // The parameter is a copy, and the shades below derive from it, so the whole button darkens
    // together.
    if (pressed) c = Darken(c, 0.07f);
    Shape lip = RoundRect({6, 16, w - 6.0f, h - 6.0f}, 50);
    Shape body = RoundRect({6, 6 + sink, w - 6.0f, h - 20.0f + sink}, 50);
    img.Shadow(lip, {0, 3}, 6, {0, 0, 0, 0.18f});
    img.Fill(lip, Darken(c, 0.38f));
    img.Fill(body,
             Linear({0, 6 + sink}, {0, h - 20 + sink}, {{0, Lighten(c, 0.3f)}, {0.55f, c}, {1, Darken(c, 0.08f)}}));
    img.Fill(RoundRect({24, 14 + sink, w - 24.0f, 58 + sink}, 24), kWhite, 2, pressed ? 0.22f : 0.34f);
    // Outlines the union, so one line goes round face and lip together and none is drawn between
    // them.
    img.Fill(Ring(Union(lip, body), 5), Darken(c, 0.58f));
    return img;
}

// The round counterpart of Button, with the same 8 pixel travel and shading. The circles share a
// radius of 72 and are 12 pixels apart at rest, 4 when pressed.
Image RoundButton(RGBA c, bool pressed) {
    const int w = 160, h = 170;
    Image img(w, h);
    float sink = pressed ? 8 : 0;
    if (pressed) c = Darken(c, 0.07f);
    Shape lip = Circle({80, 92}, 72);
    Shape body = Circle({80, 80 + sink}, 72);
    img.Shadow(lip, {0, 3}, 6, {0, 0, 0, 0.18f});
    img.Fill(lip, Darken(c, 0.38f));
    img.Fill(body, Linear({0, 8 + sink}, {0, 152 + sink}, {{0, Lighten(c, 0.3f)}, {0.55f, c}, {1, Darken(c, 0.08f)}}));
    img.Fill(Ellipse({80, 44 + sink}, {48, 22}), kWhite, 3, pressed ? 0.22f : 0.34f);
    img.Fill(Ring(Union(lip, body), 5), Darken(c, 0.58f));
    return img;
}

Image CloseButton(bool pressed) {
    Image img = RoundButton(Hex(0xFF5A5F), pressed);
    // Repeats the travel used in RoundButton so the cross sinks with the face; changing one
    // without the other would leave the cross off centre.
    float sink = pressed ? 8 : 0;
    V2 c{80, 80 + sink};
    Shape x = Union(Capsule(c + V2{-26, -26}, c + V2{26, 26}, 11), Capsule(c + V2{26, -26}, c + V2{-26, 26}, 11));
    // A soft dark copy, 3 pixels lower, goes down first and makes the white cross look raised.
    img.Fill(Move(x, {0, 3}), Hex(0x9B1C2A, 0.6f), 3);
    img.Fill(x, kWhite);
    return img;
}

Image Panel() {
    const int s = 400, m = 36;
    Image img(s, s);
    // The card sits 10 pixels above the middle, at y 26 to 354 of 400, which leaves more room
    // below for a shadow that is pushed down by 16. Multiplying by 1.0f makes the value a float,
    // so the braces do not have to narrow an int.
    Shape card = RoundRect({m, m - 10.0f, s - m * 1.0f, s - m - 10.0f}, 60);
    img.Shadow(card, {0, 16}, 30, kShadow);
    img.Fill(card, Linear({0, m - 10.0f}, {0, s - m - 10.0f}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFF6EA)}}));
    img.Fill(Ring(Grow(card, -3), 5), Hex(0xF6E3C8));
    return img;
}

Image PanelInner() {
    const int s = 160;
    Image img(s, s);
    Shape r = RoundRect({4, 4, s - 4.0f, s - 4.0f}, 34);
    img.Fill(r, Linear({0, 4}, {0, s - 4.0f}, {{0, Hex(0xF8E7CF)}, {1, Hex(0xFFF3E2)}}));
    // A little depth under the top edge.
    img.Fill(Intersect(r, Ring(Move(r, {0, 5}), 10)), Hex(0xC9A77E), 6, 0.35f);
    img.Fill(Ring(Grow(r, -1.5f), 3), Hex(0xEBD2B0));
    return img;
}

// Tails, folds and band are painted in that order, since the band has to cover the inner ends of
// the tails. The right side mirrors the left by using w - x, so a change to one side needs the
// same change on the other.
Image Ribbon(RGBA c) {
    const int w = 720, h = 190;
    Image img(w, h);
    Shape band = RoundRect({96, 30, w - 96.0f, 136}, 22);
    // The fifth point, at x 52, lies inside the left edge and cuts the swallowtail notch.
    Shape leftTail = Grow(Polygon({{14, 70}, {126, 70}, {126, 168}, {14, 168}, {52, 119}}), 6);
    Shape rightTail =
        Grow(Polygon({{w - 14.0f, 70}, {w - 126.0f, 70}, {w - 126.0f, 168}, {w - 14.0f, 168}, {w - 52.0f, 119}}), 6);
    Shape tails = Union(leftTail, rightTail);
    img.Shadow(Union(band, tails), {0, 8}, 14, kShadow);
    img.Fill(tails, Linear({0, 70}, {0, 170}, {{0, Darken(c, 0.12f)}, {1, Darken(c, 0.3f)}}));
    img.Fill(Ring(tails, 5), Darken(c, 0.55f));
    // The folds where the band turns under.
    img.Fill(Polygon({{96, 136}, {126, 136}, {126, 168}}), Darken(c, 0.5f));
    img.Fill(Polygon({{w - 96.0f, 136}, {w - 126.0f, 136}, {w - 126.0f, 168}}), Darken(c, 0.5f));
    img.Fill(band, Linear({0, 30}, {0, 136}, {{0, Lighten(c, 0.22f)}, {0.6f, c}, {1, Darken(c, 0.1f)}}));
    img.Fill(RoundRect({116, 40, w - 116.0f, 66}, 12), kWhite, 2, 0.32f);
    img.Fill(Ring(band, 5), Darken(c, 0.55f));
    return img;
}

Image Coin(int size) {
    Image img(size, size);
    float k = size / 160.0f;
    // Raised by 2 units because the coin's edge shows 6 units below the face. At size 160 the face
    // is centred at y 78 and the edge ends at 152, which leaves room for the shadow.
    V2 c{size / 2.0f, size / 2.0f - 2 * k};
    float r = 68 * k;
    img.Shadow(Circle(c, r), {0, 5 * k}, 8 * k, {0.4f, 0.2f, 0, 0.3f});
    img.Fill(Circle(c + V2{0, 6 * k}, r), Hex(0xC66F00));  // the coin's edge
    img.Fill(Circle(c, r), [=](V2 p) { return Shade(Hex(0xFFC21A), p, c, r); });
    img.Fill(Ring(Circle(c, r * 0.74f), 5 * k), Hex(0xE08E00), 1, 0.8f);
    Shape star = RoundStar(c, r * 0.46f, r * 0.22f, 3 * k);
    img.Fill(Move(star, {0, 2 * k}), Hex(0xC66F00), 1.5f, 0.6f);
    img.Fill(star, Hex(0xFFE37A));
    // Painted after the face and the star so the rim covers the face's softened border; its centre
    // line is moved in by half its width and therefore ends on r.
    img.Fill(Ring(Circle(c, r - 2.5f * k), 5 * k), Hex(0xB86400));
    Gloss(img, c, r, 0.9f);
    return img;
}

Image Star(int size) {
    Image img(size, size);
    float k = size / 160.0f;
    // A five-pointed star reaches 74 units up but about 60 down, so its centre is lowered by 4 to
    // look balanced. The gradient below ends at 60 for the same reason.
    V2 c{size / 2.0f, size / 2.0f + 4 * k};
    Shape s = RoundStar(c, 74 * k, 36 * k, 9 * k);
    img.Shadow(s, {0, 5 * k}, 8 * k, {0.5f, 0.25f, 0, 0.3f});
    img.Fill(s, Linear({0, c.y - 74 * k}, {0, c.y + 60 * k},
                       {{0, Hex(0xFFF07A)}, {0.5f, Hex(0xFFCF2E)}, {1, Hex(0xFFA61C)}}));
    img.Fill(Ring(s, 6 * k), Hex(0xE07800));
    img.Fill(Ellipse(c + V2{-18 * k, -22 * k}, {18 * k, 10 * k}, -30), kWhite, 4 * k, 0.75f);
    return img;
}

Image Heart(int size, bool infinite) {
    Image img(size, size);
    float k = size / 160.0f;
    V2 c{size / 2.0f, size / 2.0f + 2 * k};
    Shape s = Polygon(HeartPoints(c, 128 * k));
    img.Shadow(s, {0, 5 * k}, 8 * k, {0.5f, 0, 0.1f, 0.3f});
    img.Fill(
        s, Radial(c + V2{-20 * k, -30 * k}, 110 * k, {{0, Hex(0xFF9AAE)}, {0.45f, Hex(0xFF4A6B)}, {1, Hex(0xD41F45)}}));
    img.Fill(Ring(s, 6 * k), Hex(0xA8153A));
    img.Fill(Ellipse(c + V2{-30 * k, -26 * k}, {16 * k, 10 * k}, -35), kWhite, 4 * k, 0.8f);
    if (infinite) {
        std::vector<V2> loop;
        // Traces a figure eight lying on its side. The count includes i = 96, where t is a full
        // turn, because the polyline does not close itself and would otherwise leave a gap.
        for (int i = 0; i <= 96; ++i) {
            float t = 2 * kPi * i / 96, den = 1 + std::sin(t) * std::sin(t);
            loop.push_back(c + V2{std::cos(t) / den, std::sin(t) * std::cos(t) / den} * (38 * k) + V2{0, 6 * k});
        }
        // The same path is stroked twice, wide and dark and then narrower and white, which leaves
        // a dark border 4 units wide on either side.
        img.Fill(Polyline(loop, 10 * k), Hex(0xA8153A));
        img.Fill(Polyline(loop, 6 * k), kWhite);
    }
    return img;
}

// Handle first, then head, so the head hides the joint. Coordinates are on a 160 unit grid, scaled
// by k.
Image Hammer(int size) {
    Image img(size, size);
    float k = size / 160.0f;
    Shape handle = Capsule(V2{38, 128} * k, V2{96, 66} * k, 11 * k);
    Shape head = TurnedRoundRect(V2{100, 58} * k, V2{48, 24} * k, 12 * k, 45);
    Shape all = Union(handle, head);
    img.Shadow(all, {0, 5 * k}, 8 * k, {0, 0, 0, 0.25f});
    img.Fill(handle, Linear(V2{30, 120} * k, V2{46, 136} * k, {{0, Hex(0xE3A160)}, {1, Hex(0xB56A2C)}}));
    img.Fill(Ring(handle, 5 * k), Hex(0x6E3A12));
    img.Fill(head,
             Linear(V2{80, 30} * k, V2{124, 84} * k, {{0, Hex(0xE6EDF7)}, {0.5f, Hex(0xAAB8CC)}, {1, Hex(0x7D8CA3)}}));
    // Shares the head's centre, angle and half height of 24, so it crosses the head exactly from
    // side to side. The outline that follows covers its ends.
    img.Fill(TurnedRoundRect(V2{100, 58} * k, V2{8, 24} * k, 4 * k, 45), Hex(0xFFC83D));  // a band of colour
    img.Fill(Ring(head, 5 * k), Hex(0x465066));
    img.Fill(Capsule(V2{78, 44} * k, V2{104, 20} * k, 4 * k), kWhite, 1, 0.7f);
    SparkleAt(img, V2{138, 104} * k, 16 * k, Hex(0xFFD84D));
    SparkleAt(img, V2{128, 132} * k, 9 * k, Hex(0xFFD84D));
    return img;
}

Image Shake(int size) {
    Image img(size, size);
    float k = size / 160.0f;
    RGBA blue = Hex(0x3D8BFF);
    // Taking a taller, narrower box out of the outer one leaves walls and a floor 10 units thick.
    // The next step cuts away everything above y 52, which opens the top.
    Shape box = Subtract(RoundRect({40 * k, 36 * k, 120 * k, 134 * k}, 22 * k),
                         RoundRect({50 * k, -10 * k, 110 * k, 124 * k}, 14 * k));
    box = Intersect(box, RoundRect({0, 52 * k, 200 * k, 200 * k}, 0));
    img.Shadow(box, {0, 5 * k}, 8 * k, {0, 0, 0, 0.2f});
    // The balls are painted before the box so that the walls overlap them, and they use
    // PieceColor, so they follow the real piece colours. Their circles fit within the inner space
    // of x 50 to 110 and end above the floor at y 124.
    img.Fill(Circle(V2{68, 106} * k, 15 * k), [=](V2 p) { return Shade(PieceColor(1), p, V2{68, 106} * k, 15 * k); });
    img.Fill(Circle(V2{95, 110} * k, 12 * k), [=](V2 p) { return Shade(PieceColor(3), p, V2{95, 110} * k, 12 * k); });
    img.Fill(Circle(V2{82, 80} * k, 13 * k), [=](V2 p) { return Shade(PieceColor(5), p, V2{82, 80} * k, 13 * k); });
    img.Fill(box, Linear({0, 52 * k}, {0, 134 * k}, {{0, Lighten(blue, 0.25f)}, {1, Darken(blue, 0.15f)}}));
    img.Fill(Ring(box, 4 * k), Darken(blue, 0.5f));
    // Motion lines on both sides.
    for (float side : {-1.0f, 1.0f}) {
        V2 c{80 * k, 90 * k};
        // The arcs are centred on 180 degrees for the left side and on 0 for the right. The outer
        // one reaches about 75.5 units from x = 80, just inside the 160 unit image.
        float a = side < 0 ? 180 : 0;
        img.Fill(Arc(c, 56 * k, a - 22, a + 22, 8 * k), Hex(0xFFB41F));
        img.Fill(Arc(c, 72 * k, a - 16, a + 16, 7 * k), Hex(0xFFB41F));
    }
    return img;
}

Image SuperRemove(int size) {
    Image img(size, size);
    float k = size / 160.0f;
    Shape wand = Capsule(V2{34, 130} * k, V2{94, 70} * k, 9 * k);
    Shape star = RoundStar(V2{104, 58} * k, 40 * k, 19 * k, 5 * k);
    img.Shadow(Union(wand, star), {0, 5 * k}, 8 * k, {0.2f, 0, 0.3f, 0.25f});
    img.Fill(wand, Linear(V2{30, 124} * k, V2{42, 136} * k, {{0, Hex(0x8A63E8)}, {1, Hex(0x5B3BB0)}}));
    for (float t : {0.25f, 0.55f}) {
        // Picks points along the wand: t = 0.25 gives (49, 115) and 0.55 gives (67, 97). The
        // stripes run at right angles to the wand.
        V2 p = V2{34, 130} * k + (V2{94, 70} * k - V2{34, 130} * k) * t;
        img.Fill(Capsule(p + V2{-6, -6} * k, p + V2{6, 6} * k, 4 * k), kWhite, 1, 0.85f);
    }
    // The stripes are slightly longer than the wand is thick, so the outline has to come after
    // them to cover their ends.
    img.Fill(Ring(wand, 4 * k), Hex(0x3A2180));
    img.Fill(star, Linear(V2{0, 20} * k, V2{0, 96} * k, {{0, Hex(0xFFF07A)}, {1, Hex(0xFFB020)}}));
    img.Fill(Ring(star, 5 * k), Hex(0xE07800));
    SparkleAt(img, V2{46, 42} * k, 14 * k, Hex(0xC59BFF));
    SparkleAt(img, V2{140, 110} * k, 12 * k, Hex(0xC59BFF));
    SparkleAt(img, V2{138, 26} * k, 9 * k, Hex(0xFFD84D));
    return img;
}

Image AllPurpose(int size) {
    Image img(size, size);
    float k = size / 160.0f;
    V2 c{80 * k, 78 * k};
    // The rainbow flag makes GlossyBall ignore the white passed as its base colour.
    GlossyBall(img, c, 64 * k, kWhite, true);
    Shape star = RoundStar(c + V2{0, 6 * k}, 34 * k, 16 * k, 4 * k);
    img.Fill(Move(star, {0, 3 * k}), Hex(0x7A4FD0, 0.5f), 2 * k);
    img.Fill(star, kWhite);
    SparkleAt(img, V2{132, 30} * k, 14 * k, Hex(0xFFD84D));
    return img;
}

// Each case only builds one silhouette in s on a 128 unit grid; the shade and the white fill after
// the switch are common to the glyphs. A new glyph needs a case that sets s, because nothing else
// gives it a shape.
Image Icon(Glyph g, int size) {
    Image img(size, size);
    float k = size / 128.0f;
    V2 c{64 * k, 64 * k};
    Shape s;
    switch (g) {
        case Glyph::Settings: {
            Shape gear{[=](V2 p) {
                           V2 q = p - c;
                           float a = std::atan2(q.y, q.x);
                           // The cosine has eight peaks per turn, one per tooth. Scaling by 2.2
                           // and clamping flattens peaks and valleys and steepens the sides, so
                           // the outline steps between radius 31 and 49.
                           float tooth = std::clamp(std::cos(a * 8) * 2.2f, -1.0f, 1.0f);
                           // Measuring along the radius overstates the distance near the steep
                           // sides of a tooth, and the factor 0.8 tempers that. The bounding box
                           // of 52 leaves a margin over the largest radius, 49.
                           return (Len(q) - (40 + 9 * tooth) * k) * 0.8f;
                       },
                       {c.x - 52 * k, c.y - 52 * k, c.x + 52 * k, c.y + 52 * k}};
            s = Subtract(gear, Circle(c, 16 * k));
            break;
        }
        case Glyph::Pause:
            s = Union(RoundRect({34 * k, 28 * k, 56 * k, 100 * k}, 9 * k),
                      RoundRect({72 * k, 28 * k, 94 * k, 100 * k}, 9 * k));
            break;
        case Glyph::Home:
            // The door runs to y 110, past the grown base of the house at 107, so it is open at
            // the bottom and not a closed hole.
            s = Subtract(Grow(Polygon({V2{64, 24} * k, V2{108, 62} * k, V2{96, 62} * k, V2{96, 102} * k,
                                       V2{32, 102} * k, V2{32, 62} * k, V2{20, 62} * k}),
                              5 * k),
                         RoundRect({54 * k, 72 * k, 74 * k, 110 * k}, 6 * k));
            break;
        case Glyph::Restart: {
            float R = 34 * k;
            float a = 250 * kPi / 180;
            V2 end = c + V2{std::cos(a), std::sin(a)} * R;
            // The tangent is the direction in which the angle grows, so the tip of the arrowhead
            // points the way the arc is travelling. The angle of 250 appears both in a and in the
            // Arc call, and the two must match for the head to sit on the end.
            V2 tangent{-std::sin(a), std::cos(a)}, radial{std::cos(a), std::sin(a)};
            s = Union(
                Arc(c, R, -40, 250, 15 * k),
                Grow(Polygon({end + tangent * (20 * k), end + radial * (18 * k), end - radial * (18 * k)}), 2 * k));
            break;
        }
        case Glyph::Close:
            s = Union(Capsule(V2{38, 38} * k, V2{90, 90} * k, 11 * k), Capsule(V2{90, 38} * k, V2{38, 90} * k, 11 * k));
            break;
        case Glyph::SoundOn:
        case Glyph::SoundOff: {
            // Both sound glyphs share this speaker, so switching between them changes just the
            // waves or the cross beside it.
            s = Grow(Polygon({V2{24, 52} * k, V2{44, 52} * k, V2{66, 30} * k, V2{66, 98} * k, V2{44, 76} * k,
                              V2{24, 76} * k}),
                     4 * k);
            if (g == Glyph::SoundOn) {
                s = Union(
                    s, Union(Arc(V2{66, 64} * k, 22 * k, -45, 45, 9 * k), Arc(V2{66, 64} * k, 38 * k, -45, 45, 9 * k)));
            } else {
                s = Union(s, Union(Capsule(V2{84, 50} * k, V2{108, 78} * k, 6 * k),
                                   Capsule(V2{108, 50} * k, V2{84, 78} * k, 6 * k)));
            }
            break;
        }
        case Glyph::Back:
            s = Union(Grow(Polygon({V2{22, 64} * k, V2{60, 30} * k, V2{60, 98} * k}), 4 * k),
                      RoundRect({52 * k, 52 * k, 104 * k, 76 * k}, 10 * k));
            break;
        case Glyph::Play:
            s = Grow(Polygon({V2{44, 30} * k, V2{98, 64} * k, V2{44, 98} * k}), 6 * k);
            break;
        case Glyph::Video:
            // A camera body with a play mark cut out of it, and its lens flaring to the right.
            s = Union(Subtract(RoundRect({12 * k, 34 * k, 84 * k, 94 * k}, 14 * k),
                               Grow(Polygon({V2{38, 48} * k, V2{62, 64} * k, V2{38, 80} * k}), 2 * k)),
                      Grow(Polygon({V2{80, 64} * k, V2{112, 42} * k, V2{112, 86} * k}), 4 * k));
            break;
        case Glyph::Trophy:
            // A cup with a handle on either side, a stem and a base. The left handle uses 90 to
            // 270 degrees and the right one -90 to 90, so both bulge away from the cup.
            s = Union(
                Union(Subtract(RoundRect({34 * k, 20 * k, 94 * k, 70 * k}, 26 * k),
                               RoundRect({34 * k, 0, 94 * k, 22 * k}, 0)),
                      Union(Arc(V2{34, 42} * k, 14 * k, 90, 270, 7 * k), Arc(V2{94, 42} * k, 14 * k, -90, 90, 7 * k))),
                Union(RoundRect({56 * k, 66 * k, 72 * k, 90 * k}, 3 * k),
                      RoundRect({38 * k, 88 * k, 90 * k, 106 * k}, 6 * k)));
            break;
        case Glyph::Calendar:
            // Four day cells are cut out, three in the upper row and one below. The two rings are
            // joined after the cut, so they stay solid where they cross the top of the page.
            s = Union(
                Subtract(RoundRect({20 * k, 28 * k, 108 * k, 108 * k}, 14 * k),
                         Union(Union(RoundRect({34 * k, 58 * k, 52 * k, 74 * k}, 3 * k),
                                     RoundRect({56 * k, 58 * k, 74 * k, 74 * k}, 3 * k)),
                               Union(RoundRect({78 * k, 58 * k, 96 * k, 74 * k}, 3 * k),
                                     RoundRect({34 * k, 80 * k, 52 * k, 96 * k}, 3 * k)))),
                Union(Capsule(V2{42, 18} * k, V2{42, 36} * k, 6 * k), Capsule(V2{86, 18} * k, V2{86, 36} * k, 6 * k)));
            break;
        case Glyph::Crown:
            // The balls are centred 4 units above the three upper points of the polygon, so the
            // points and balls have to be moved together.
            s = Union(Grow(Polygon({V2{18, 44} * k, V2{42, 66} * k, V2{64, 28} * k, V2{86, 66} * k, V2{110, 44} * k,
                                    V2{100, 94} * k, V2{28, 94} * k}),
                           4 * k),
                      Union(Circle(V2{18, 40} * k, 8 * k),
                            Union(Circle(V2{64, 24} * k, 8 * k), Circle(V2{110, 40} * k, 8 * k))));
            break;
        case Glyph::Shop:
            s = Union(
                Subtract(Grow(Polygon({V2{24, 44} * k, V2{104, 44} * k, V2{98, 108} * k, V2{30, 108} * k}), 5 * k),
                         Circle(V2{64, 76} * k, 0.1f)),
                Union(Arc(V2{64, 44} * k, 22 * k, 180, 360, 8 * k), Circle(V2{64, 44} * k, 0.1f)));
            break;
        case Glyph::Build:
            s = Union(Capsule(V2{34, 106} * k, V2{78, 56} * k, 9 * k),
                      TurnedRoundRect(V2{80, 44} * k, V2{34, 15} * k, 6 * k, -45));
            break;
        case Glyph::Hand:
            // A pointing finger above a fist, tip at the top.
            s = Union(Union(Capsule(V2{52, 16} * k, V2{52, 70} * k, 12 * k),
                            RoundRect({34 * k, 56 * k, 104 * k, 114 * k}, 20 * k)),
                      Capsule(V2{40, 84} * k, V2{22, 64} * k, 10 * k));
            break;
        case Glyph::Gallery:
            // A subtraction within a subtraction: the hill and the sun are removed from the window
            // that is cut out, so they remain solid inside the frame.
            s = Subtract(RoundRect({18 * k, 26 * k, 110 * k, 102 * k}, 14 * k),
                         Subtract(RoundRect({28 * k, 36 * k, 100 * k, 92 * k}, 6 * k),
                                  Union(Grow(Polygon({V2{30, 92} * k, V2{58, 56} * k, V2{80, 92} * k}), 2 * k),
                                        Circle(V2{82, 52} * k, 9 * k))));
            break;
        case Glyph::Duel:
            s = Union(
                Union(Capsule(V2{28, 28} * k, V2{92, 92} * k, 7 * k), Capsule(V2{100, 28} * k, V2{36, 92} * k, 7 * k)),
                Union(Capsule(V2{72, 98} * k, V2{104, 70} * k, 7 * k), Capsule(V2{56, 98} * k, V2{24, 70} * k, 7 * k)));
            break;
        case Glyph::Flag:
            s = Union(Capsule(V2{34, 18} * k, V2{34, 110} * k, 7 * k),
                      Grow(Polygon({V2{38, 22} * k, V2{104, 40} * k, V2{38, 70} * k}), 5 * k));
            break;
        case Glyph::Vibrate:
            s = Union(Subtract(RoundRect({42 * k, 18 * k, 86 * k, 110 * k}, 10 * k),
                               RoundRect({50 * k, 30 * k, 78 * k, 90 * k}, 3 * k)),
                      Union(Union(Capsule(V2{24, 44} * k, V2{24, 84} * k, 5 * k),
                                  Capsule(V2{104, 44} * k, V2{104, 84} * k, 5 * k)),
                            Union(Capsule(V2{10, 54} * k, V2{10, 74} * k, 4 * k),
                                  Capsule(V2{118, 54} * k, V2{118, 74} * k, 4 * k))));
            break;
        case Glyph::Lock:
            s = Union(Subtract(RoundRect({28 * k, 56 * k, 100 * k, 112 * k}, 12 * k),
                               Capsule(V2{64, 76} * k, V2{64, 92} * k, 6 * k)),
                      Arc(V2{64, 54} * k, 22 * k, 180, 360, 10 * k));
            // Straight legs join the half circle to the body. They stand at 64 minus and plus 22,
            // the ends of the arc, and their radius of 5 is half its stroke, so the joints are
            // flush.
            s = Union(s, Union(Capsule(V2{42, 54} * k, V2{42, 62} * k, 5 * k),
                               Capsule(V2{86, 54} * k, V2{86, 62} * k, 5 * k)));
            break;
        case Glyph::Check:
            s = Polyline({V2{26, 66} * k, V2{54, 94} * k, V2{104, 36} * k}, 11 * k);
            break;
        case Glyph::Map:
            // The slots lie at x 48 and 80, where the outline bends, and stop short of the upper
            // and lower edges. The sheet therefore stays in one piece.
            s = Subtract(Polygon({V2{14, 30} * k, V2{48, 18} * k, V2{80, 30} * k, V2{114, 18} * k, V2{114, 98} * k,
                                  V2{80, 110} * k, V2{48, 98} * k, V2{14, 110} * k}),
                         Union(Capsule(V2{48, 26} * k, V2{48, 92} * k, 2.5f * k),
                               Capsule(V2{80, 36} * k, V2{80, 102} * k, 2.5f * k)));
            break;
    }
    // The shade goes under the white glyph, 4 units lower, so the glyph still stands out on a
    // light background.
    img.Fill(Move(s, {0, 4 * k}), {0.05f, 0.1f, 0.3f, 0.35f}, 5 * k);
    img.Fill(s, kWhite);
    return img;
}

Image WhiteSquare(int size) {
    Image img(size, size);
    // Reaches 2 pixels past the image on each side, so the softened edge and the corners fall
    // outside and the visible pixels are filled evenly.
    img.Fill(RoundRect({-2, -2, size + 2.0f, size + 2.0f}, 0), kWhite);
    return img;
}

Image WhiteRounded(int size, float radius) {
    Image img(size, size);
    // The size is not a constant expression, so the casts are needed: a braced list does not allow
    // an int to narrow to float.
    img.Fill(RoundRect({0, 0, static_cast<float>(size), static_cast<float>(size)}, radius), kWhite);
    return img;
}

Image WhiteCircle(int size) {
    Image img(size, size);
    img.Fill(Circle({size / 2.0f, size / 2.0f}, size / 2.0f - 0.5f), kWhite);
    return img;
}

Image Glow(int size) {
    Image img(size, size);
    float r = size / 2.0f;
    // The opacity falls from 1 to 0.6 at 35 percent of the radius and to 0 at the rim, so the disc
    // has no visible border.
    img.Fill(Circle({r, r}, r), Radial({r, r}, r, {{0, kWhite}, {0.35f, Hex(0xFFFFFF, 0.6f)}, {1, Hex(0xFFFFFF, 0)}}));
    return img;
}

Image RingImage(int size, float width) {
    Image img(size, size);
    float r = size / 2.0f;
    // The outer edge ends 1 pixel inside the image. With size 64 and width 6 the centre line is at
    // 28 and the stroke runs from 25 to 31.
    img.Fill(Ring(Circle({r, r}, r - width / 2 - 1), width), kWhite);
    return img;
}

Image SoftShadow(int w, int h) {
    Image img(w, h);
    // The ellipse stays well inside the image because the wide blur, 0.35 of the height, needs
    // room to fade.
    img.Fill(Ellipse({w / 2.0f, h / 2.0f}, {w * 0.38f, h * 0.3f}), {0, 0, 0, 0.45f}, h * 0.35f);
    return img;
}

Image Sparkle(int size) {
    Image img(size, size);
    SparkleAt(img, {size / 2.0f, size / 2.0f}, size / 2.0f - 1, kWhite);
    return img;
}

Image DashVertical(int w, int h, RGBA color) {
    Image img(w, h);
    // The stroke stops at about 0.6 of the height and the rest stays transparent, which becomes
    // the gap when the image is repeated. With w = 12 and h = 40 it covers y 3 to 29. The height
    // must be large enough for 0.6 h to lie below the upper end.
    img.Fill(Capsule({w / 2.0f, w / 2.0f + 2}, {w / 2.0f, h * 0.6f}, w / 2.0f - 1), color);
    return img;
}

Image DashHorizontal(int w, int h, RGBA color) {
    Image img(w, h);
    // The same dash with the axes swapped: here h is the thickness and w the length of one period.
    img.Fill(Capsule({h / 2.0f + 2, h / 2.0f}, {w * 0.6f, h / 2.0f}, h / 2.0f - 1), color);
    return img;
}

Image ArrowDown(int size) {
    Image img(size, size);
    float k = size / 64.0f;
    Shape a = Grow(Polygon({V2{14, 20} * k, V2{50, 20} * k, V2{32, 46} * k}), 4 * k);
    img.Fill(Move(a, {0, 2 * k}), {0, 0, 0, 0.25f}, 3 * k);
    img.Fill(a, kWhite);
    return img;
}

// Paints the sky, soft lights, clouds and hills from back to front. The gradient, the lights and
// the hills' heights follow w and h, but the clouds and the hills' horizontal places are fixed
// pixels, so another width shifts them relative to the frame.
Image Backdrop(int w, int h) {
    Image img(w, h);
    Shape all = RoundRect({-2, -2, w + 2.0f, h + 2.0f}, 0);
    img.Fill(all, Linear({0, 0}, {0, static_cast<float>(h)},
                         {{0, Hex(0x78C8FF)}, {0.42f, Hex(0xB9E7FF)}, {0.75f, Hex(0xFFF0F5)}, {1, Hex(0xFFDCC2)}}));
    // Soft round lights drifting across.
    std::uint32_t seed = 20240611u;
    // A small generator with a fixed seed, so the lights land in the same places on each run.
    // Unsigned overflow wraps by definition. The upper 24 bits divided by 2^24 give a value from 0
    // up to, but not including, 1.
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 28; ++i) {
        // A braced list is evaluated from left to right, so x takes the first number and y the
        // second. Adding or removing a call to rnd shifts every light drawn after it.
        V2 p{rnd() * w, rnd() * h};
        float r = 24 + rnd() * 110;
        // Radii run from 24 to 134 and the final factor from 0.07 to 0.19, so overlapping lights
        // build up gently.
        img.Fill(Circle(p, r), kWhite, 3, 0.07f + rnd() * 0.12f);
    }
    // Clouds in the sky.
    auto cloud = [&](V2 at, float s, float alpha) {
        Shape c = Union(
            Union(Circle(at + V2{-60, 10} * s, 46 * s), Circle(at + V2{0, -14} * s, 62 * s)),
            Union(Circle(at + V2{64, 8} * s, 44 * s), RoundRect(Box{-100 * s, 0, 100 * s, 50 * s}.Offset(at), 25 * s)));
        img.Fill(c, kWhite, 2, alpha);
    };
    cloud({200, 230}, 1.2f, 0.85f);
    cloud({860, 140}, 0.9f, 0.7f);
    cloud({720, 420}, 0.7f, 0.55f);
    // Rolling hills at the bottom.
    img.Fill(Ellipse({260, h + 260.0f}, {760, 560}), Hex(0xA6E3A0), 2, 0.85f);
    img.Fill(Ellipse({900, h + 300.0f}, {720, 560}), Hex(0x8FD98F), 2, 0.85f);
    img.Fill(Ellipse({540, h + 420.0f}, {900, 560}), Hex(0x7ACF86), 2, 0.9f);
    return img;
}

// Draws an animal's head on a 200 unit grid: ears, head, muzzle, eyes, then nose and mouth. The
// first switch picks three colours and the second the ears; later steps test for the animals that
// differ. A new animal needs entries in both switches, since look starts with zero colours.
Image AnimalAvatar(Animal animal, int size) {
    Image img(size, size);
    const float k = size / 200.0f;
    const V2 c{100 * k, 108 * k};
    struct Look {
        std::uint32_t fur, inner, muzzle;
    };
    Look look{};
    switch (animal) {
        case Animal::Cat:
            look = {0xFFB35C, 0xFF8FA3, 0xFFE7C9};
            break;
        case Animal::Dog:
            look = {0xC98B5A, 0x8A5A3A, 0xF6DEC4};
            break;
        case Animal::Panda:
            look = {0xFAFAFA, 0x3A3A44, 0xFFFFFF};
            break;
        case Animal::Fox:
            look = {0xFF7A2E, 0x3A2A2A, 0xFFF3E6};
            break;
        case Animal::Bunny:
            look = {0xF4F0FA, 0xFF9EB8, 0xFFFFFF};
            break;
        case Animal::Owl:
            look = {0x9B6F4E, 0xF2C98B, 0xF8E6C8};
            break;
    }
    const RGBA fur = Hex(look.fur), inner = Hex(look.inner), muzzle = Hex(look.muzzle);
    const RGBA ink = Hex(0x3A2A30);
    const float r = 66 * k;
    // Ears first, so the head covers their roots.
    auto ear = [&](V2 tip, V2 a, V2 b, bool innerToo) {
        Shape e = Grow(Polygon({tip, a, b}), 6 * k);
        img.Fill(e, Darken(fur, 0.08f));
        if (innerToo)
            img.Fill(Grow(Polygon({tip + (c - tip) * 0.18f, a + (b - a) * 0.2f, b + (a - b) * 0.2f}), 2 * k), inner);
    };
    switch (animal) {
        case Animal::Cat:
        case Animal::Fox:
            ear({48 * k, 26 * k}, {38 * k, 84 * k}, {86 * k, 58 * k}, true);
            ear({152 * k, 26 * k}, {162 * k, 84 * k}, {114 * k, 58 * k}, true);
            break;
        case Animal::Dog:
            // The dog's ears use the inner colour for the whole ellipse, and the panda's round
            // ears do the same, so no second layer is needed.
            img.Fill(Ellipse({44 * k, 98 * k}, {22 * k, 44 * k}, 18), inner);
            img.Fill(Ellipse({156 * k, 98 * k}, {22 * k, 44 * k}, -18), inner);
            break;
        case Animal::Panda:
            img.Fill(Circle({50 * k, 54 * k}, 22 * k), inner);
            img.Fill(Circle({150 * k, 54 * k}, 22 * k), inner);
            break;
        case Animal::Bunny:
            img.Fill(Ellipse({74 * k, 36 * k}, {17 * k, 46 * k}, -8), fur);
            img.Fill(Ellipse({126 * k, 36 * k}, {17 * k, 46 * k}, 8), fur);
            img.Fill(Ellipse({74 * k, 40 * k}, {8 * k, 34 * k}, -8), inner);
            img.Fill(Ellipse({126 * k, 40 * k}, {8 * k, 34 * k}, 8), inner);
            break;
        case Animal::Owl:
            ear({56 * k, 40 * k}, {48 * k, 80 * k}, {84 * k, 62 * k}, false);
            ear({144 * k, 40 * k}, {152 * k, 80 * k}, {116 * k, 62 * k}, false);
            break;
    }
    img.Shadow(Circle(c, r), {0, 5 * k}, 8 * k, {0.3f, 0.15f, 0.1f, 0.3f});
    img.Fill(Circle(c, r), [=](V2 p) { return Shade(fur, p, c, r); });
    if (animal == Animal::Fox) {
        // The two cheek circles reach about 83 units from the centre while the head ends at 66, so
        // they are cut to the head's outline.
        img.Fill(Intersect(Circle(c, r),
                           Union(Circle(c + V2{-30 * k, 34 * k}, 38 * k), Circle(c + V2{30 * k, 34 * k}, 38 * k))),
                 muzzle);
    } else if (animal == Animal::Owl) {
        // Discs behind the eyes instead of a muzzle. They reach about 53 units from the centre,
        // inside the head, so no clipping is needed.
        img.Fill(Circle(c + V2{-26 * k, -4 * k}, 27 * k), muzzle);
        img.Fill(Circle(c + V2{26 * k, -4 * k}, 27 * k), muzzle);
    } else {
        img.Fill(Ellipse(c + V2{0, 26 * k}, {34 * k, 24 * k}), muzzle);
    }
    if (animal == Animal::Panda) {
        // The dark patches must be painted before the eyes, which sit on the same centres. Their
        // opposite tilts make them droop outwards.
        img.Fill(Ellipse(c + V2{-26 * k, -6 * k}, {16 * k, 20 * k}, 25), inner);
        img.Fill(Ellipse(c + V2{26 * k, -6 * k}, {16 * k, 20 * k}, -25), inner);
    }
    const RGBA eye = animal == Animal::Panda ? kWhite : ink;
    for (float side : {-1.0f, 1.0f}) {
        V2 e = c + V2{side * 26 * k, -6 * k};
        img.Fill(Ellipse(e, {8 * k, 10 * k}), animal == Animal::Panda ? ink : eye);
        if (animal == Animal::Panda) img.Fill(Ellipse(e, {6 * k, 8 * k}), ink);
        // The offset is not multiplied by side, so both glints are at the upper left, matching the
        // light in Shade and Gloss.
        img.Fill(Circle(e + V2{-2.5f * k, -4 * k}, 3 * k), kWhite);
        img.Fill(Ellipse(c + V2{side * 44 * k, 20 * k}, {10 * k, 6 * k}), Hex(0xFF7F96), 4 * k, 0.55f);
    }
    if (animal == Animal::Owl) {
        img.Fill(Grow(Polygon({c + V2{-8 * k, 12 * k}, c + V2{8 * k, 12 * k}, c + V2{0, 28 * k}}), 2 * k),
                 Hex(0xFFB02E));
    } else {
        img.Fill(Ellipse(c + V2{0, 16 * k}, {8 * k, 6 * k}), ink);
        // Two small arcs, 7 units to either side of the middle and 7 in radius, nearly meet below
        // the nose and form a "w".
        img.Fill(Arc(c + V2{-7 * k, 24 * k}, 7 * k, 20, 160, 3 * k), ink);
        img.Fill(Arc(c + V2{7 * k, 24 * k}, 7 * k, 20, 160, 3 * k), ink);
    }
    if (animal == Animal::Cat) {
        for (float side : {-1.0f, 1.0f})
            for (float dy : {-4.0f, 6.0f})
                img.Fill(Capsule(c + V2{side * 40 * k, (22 + dy) * k}, c + V2{side * 62 * k, (18 + dy * 1.6f) * k},
                                 1.5f * k),
                         Darken(fur, 0.35f));
    }
    // Comes last, at half strength, so the shine covers the features as well as the fur.
    Gloss(img, c, r, 0.5f);
    return img;
}

// Draws a ring on a 240 unit grid with ornaments chosen by look. The middle is left empty, so the
// frame can be laid over a picture.
Image AvatarFrame(FrameLook look, int size) {
    Image img(size, size);
    const float k = size / 240.0f;
    const V2 c{120 * k, 120 * k};
    const float r = 104 * k;
    RGBA base = Hex(0xFFFFFF), edge = Hex(0xD9D2E6);
    switch (look) {
        case FrameLook::Basic:
            break;
        case FrameLook::Leaf:
            base = Hex(0x7DD66A);
            edge = Hex(0x3E9A3A);
            break;
        case FrameLook::Gold:
        case FrameLook::Crown:
            base = Hex(0xFFCB3D);
            edge = Hex(0xC47A00);
            break;
    }
    img.Shadow(Ring(Circle(c, r), 18 * k), {0, 4 * k}, 6 * k, {0.2f, 0.1f, 0.2f, 0.35f});
    // Both rings share a centre line, and the second is 13 wide against 20, so 3.5 units of the
    // edge colour remain on either side as an outline.
    img.Fill(Ring(Circle(c, r), 20 * k), edge);
    img.Fill(Ring(Circle(c, r), 13 * k),
             [=](V2 p) { return Mix(Lighten(base, 0.35f), base, std::clamp((p.y - c.y + r) / (2 * r), 0.0f, 1.0f)); });
    if (look == FrameLook::Leaf) {
        // The four angles lie on the upper half and mirror each other around 270, the top. Adding
        // 90 turns a leaf along the ring instead of across it.
        for (float deg : {200.0f, 240.0f, 300.0f, 340.0f}) {
            float a = deg * kPi / 180;
            V2 p = c + V2{std::cos(a), std::sin(a)} * r;
            img.Fill(Ellipse(p, {20 * k, 10 * k}, deg + 90), Hex(0x4FBF45));
        }
    }
    // The crown look keeps the gold stars and adds its crown afterwards, which therefore overlaps
    // the star at the top.
    if (look == FrameLook::Gold || look == FrameLook::Crown) {
        for (float deg : {0.0f, 90.0f, 180.0f, 270.0f}) {
            float a = deg * kPi / 180;
            V2 p = c + V2{std::cos(a), std::sin(a)} * r;
            img.Fill(RoundStar(p, 12 * k, 5 * k, 1.5f * k), Hex(0xFFF4B0));
        }
    }
    if (look == FrameLook::Crown) {
        Shape crown = Grow(Polygon({V2{82, 30} * k, V2{98, 44} * k, V2{120, 12} * k, V2{142, 44} * k, V2{158, 30} * k,
                                    V2{152, 62} * k, V2{88, 62} * k}),
                           3 * k);
        img.Shadow(crown, {0, 3 * k}, 4 * k, {0.3f, 0.15f, 0, 0.35f});
        img.Fill(crown, Linear({0, 12 * k}, {0, 62 * k}, {{0, Hex(0xFFF07A)}, {1, Hex(0xFFB01C)}}));
        img.Fill(Ring(crown, 3 * k), Hex(0xC47A00));
        img.Fill(Circle(V2{120, 48} * k, 6 * k), Hex(0xFF4D6A));
    }
    return img;
}

Image AvatarBack(BackLook look, int size) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    const V2 c{s / 2, s / 2};
    // One pixel smaller than the image, so the soft edge fits. Decorations that could cross it are
    // intersected with this shape.
    const Shape disc = Circle(c, s / 2 - 1);
    std::vector<std::pair<float, RGBA>> stops;
    switch (look) {
        case BackLook::BlueSky:
            stops = {{0, Hex(0x8FD3FF)}, {1, Hex(0xD8F1FF)}};
            break;
        case BackLook::Pink:
            stops = {{0, Hex(0xFFB3CF)}, {1, Hex(0xFFE4EE)}};
            break;
        case BackLook::StarryNight:
            stops = {{0, Hex(0x1F2A6B)}, {1, Hex(0x5B4BA8)}};
            break;
        case BackLook::Sunset:
            stops = {{0, Hex(0xFF8A5C)}, {0.6f, Hex(0xFFC46B)}, {1, Hex(0xFFE9A8)}};
            break;
    }
    img.Fill(disc, Linear({0, 0}, {0, s}, stops));
    if (look == BackLook::BlueSky) {
        img.Fill(
            Intersect(disc, Union(Circle({s * 0.3f, s * 0.8f}, s * 0.16f), Circle({s * 0.5f, s * 0.78f}, s * 0.2f))),
            kWhite, 2, 0.85f);
    } else if (look == BackLook::Pink) {
        // Positions are fractions of the size. The dots and the stars of the night sky lie fully
        // inside the disc, so they are drawn without clipping; keep that in mind when moving one
        // outwards.
        for (V2 p : {V2{0.25f, 0.3f}, V2{0.75f, 0.25f}, V2{0.2f, 0.72f}, V2{0.8f, 0.7f}})
            img.Fill(Circle(p * s, s * 0.06f), kWhite, 2, 0.6f);
    } else if (look == BackLook::StarryNight) {
        for (V2 p :
             {V2{0.22f, 0.25f}, V2{0.7f, 0.18f}, V2{0.82f, 0.5f}, V2{0.3f, 0.7f}, V2{0.6f, 0.8f}, V2{0.15f, 0.5f}})
            img.Fill(RoundStar(p * s, s * 0.04f, s * 0.016f, 0.5f), Hex(0xFFF4B0));
    } else {
        img.Fill(Intersect(disc, Circle({s * 0.5f, s * 0.92f}, s * 0.28f)), Hex(0xFFF1C2), 2, 0.9f);
    }
    return img;
}

namespace {
// Strokes of a bold digit on a 64x100 cell (image space), stroke 16 px thick.
Shape DigitStrokes(int digit) {
    constexpr float kW = 16;
    // Polyline takes half the thickness while Arc and Ring take the full one, so the division
    // keeps the strokes equally bold.
    auto line = [](std::vector<V2> points) { return Polyline(std::move(points), kW / 2); };
    switch (digit) {
        case 0:
            return Ring(Ellipse({32, 50}, {20, 36}), kW);
        case 1:
            return Union(line({{20, 28}, {36, 14}, {36, 86}}), line({{22, 86}, {48, 86}}));
        case 2:
            // The arc goes from the left over the top to 400, which is 40 degrees. It ends near
            // (46, 45), where the diagonal begins.
            return Union(Arc({32, 33}, 18, 170, 400, kW), line({{46, 45}, {14, 86}, {52, 86}}));
        case 3:
            // 450 is 90 degrees, so the upper arc ends at (32, 47), exactly where the lower arc
            // starts at its own top.
            return Union(Arc({32, 31}, 16, 200, 450, kW), Arc({32, 66}, 19, 270, 515, kW));
        case 4:
            return line({{44, 86}, {44, 14}, {12, 64}, {54, 64}});
        case 5:
            return Union(line({{50, 14}, {20, 14}, {17, 48}}), Arc({31, 64}, 20, 215, 500, kW));
        case 6:
            return Union(Ring(Circle({32, 64}, 20), kW), line({{46, 14}, {12, 60}}));
        case 7:
            return line({{12, 14}, {52, 14}, {26, 86}});
        case 8:
            return Union(Ring(Circle({32, 31}, 15), kW), Ring(Circle({32, 66}, 19), kW));
        // Draws the 9, and also anything outside 0 to 8, so the caller has to pass a single digit.
        default:
            return Union(Ring(Circle({32, 36}, 20), kW), line({{52, 40}, {18, 86}}));
    }
}
}  // namespace

Image ComboDigit(int digit) {
    constexpr int kCellW = 64, kCellH = 100, kMargin = 12;
    // The margin makes room for the rim, which grows the strokes by 6, and for the shadow below.
    // The image is 88 by 124 for any digit, so digits can be set side by side at a constant step.
    Image img(kCellW + 2 * kMargin, kCellH + 2 * kMargin);
    const Shape glyph = Move(DigitStrokes(digit), {kMargin, kMargin});
    const Shape rim = Grow(glyph, 6);
    img.Shadow(rim, {0, 4}, 4, {0.25f, 0.08f, 0, 0.45f});
    img.Fill(rim, Hex(0x8A3A00));
    // The inked part of the cell, 6 to 94, moved by the margin: 18 to 106. The gradient thus
    // spends its full range on the digit.
    const float top = kMargin + 6.f, bottom = kMargin + kCellH - 6.f;
    img.Fill(glyph, Linear({0, top}, {0, bottom}, {{0, Hex(0xFFF6A0)}, {0.45f, Hex(0xFFD23A)}, {1, Hex(0xFF8A1E)}}));
    // A pale sheen on the upper half keeps the digit glossy like the buttons.
    img.Fill(Intersect(Grow(glyph, -4), RoundRect({0, 0, static_cast<float>(img.Width()), kMargin + 40.f}, 0)),
             Hex(0xFFFFFF), 2, 0.3f);
    return img;
}

}  // namespace art
