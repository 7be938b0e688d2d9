/*
 * Paints the game's round pieces for three packs, a cover picture for each pack and two dropper
 * pictures, and supplies the names under which the pieces are stored. PackBall chooses the painter
 * for a pack; PackBody, PackPreview and PackCover go through it, so a change to a ball shows in
 * the sprites and on the cover alike. Painting runs from back to front: a later fill lies over an
 * earlier one, so the order of the calls is part of the picture. Nothing here is random, and apart
 * from constant tables no state is kept between calls.
 */
#include "SkinPackArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Art.h"

namespace art {
namespace {
const RGBA kInk = Hex(0x3B2340);

// Pastel sugar colours, one a level, the top level a strawberry-cream pink.
RGBA CandyColor(int level) {
    // Sized by kPieceLevels: a larger count would leave the added levels zero, which is black, and
    // a smaller one would not compile.
    static const std::uint32_t kColors[kPieceLevels] = {0xFF9EC7, 0xFFB38A, 0xFFE68A, 0xC8F08F, 0x9BE8C4, 0x9ED8FF,
                                                        0xB8B2FF, 0xE2A8FF, 0xFF8FB1, 0xFFC7A0, 0xFF7FB8};
    // Level 0 or below takes the first colour and a level past the top takes the last, so a wrong
    // level never reads outside the table.
    return Hex(kColors[std::clamp(level, 1, kPieceLevels) - 1]);
}

// From a shallow lagoon to the deep sea, with coral and sand on the way.
RGBA OceanColor(int level) {
    static const std::uint32_t kColors[kPieceLevels] = {0xDDEBF2, 0xFFB08A, 0xFF7A59, 0xFF9F1C, 0xE8553F, 0xF2C14E,
                                                        0x9B5DE5, 0x2EC4B6, 0x3A86FF, 0x4F6D8F, 0x1D3F8F};
    return Hex(kColors[std::clamp(level, 1, kPieceLevels) - 1]);
}

// The candy ball: a glossy pastel ball with a lighter sugar swirl and sprinkles.
void CandyBall(Image& img, V2 c, float r, int level) {
    RGBA base = CandyColor(level);
    GlossyBall(img, c, r, base, false);
    // Has to stay a whole number: atan2 jumps from pi to -pi on the left side, and only whole
    // turns of the sine meet there without a seam.
    const float arms = level % 2 == 0 ? 3.0f : 4.0f;
    Shape inner = Circle(c, r * 0.93f);
    img.Fill(inner, [=](V2 p) {
        V2 d = p - c;
        float a = std::atan2(d.y, d.x), rr = Len(d) / r;
        // The radius term twists the bands into a spiral, by about 5.1 radians from the centre to
        // the edge at 0.93 r.
        float band = std::sin(arms * a + 5.5f * rr);
        RGBA swirl = Lighten(base, 0.62f);
        // The negative half of the sine turns clear, and the positive half reaches its full 0.55
        // once band passes one third, which gives wide stripes with short soft edges.
        swirl.a = std::clamp(band * 3.0f, 0.0f, 1.0f) * 0.55f;
        return swirl;
    });
    static const std::uint32_t kSprinkles[] = {0xFF4F8B, 0x4FC3FF, 0xFFE04F, 0x7BE36B, 0xFFFFFF};
    for (int i = 0; i < 9; ++i) {
        // Angle and distance come from the index and the level, so a level looks the same on each
        // run. The fmod keeps the distance between 0.28 and 0.78 of the radius: level 2, sprinkle
        // 3 gives 1.37, which leaves 0.37 and so 0.465.
        float a = 0.7f * i + level * 0.9f, rr = 0.28f + 0.5f * std::fmod(0.37f * i + 0.13f * level, 1.0f);
        V2 at = c + V2{std::cos(a), std::sin(a)} * (rr * r);
        V2 along = V2{std::cos(a * 2.3f), std::sin(a * 2.3f)} * (0.07f * r);
        // The lower bound of one pixel keeps the sprinkles visible on the smallest balls.
        img.Fill(Capsule(at - along, at + along, std::max(1.0f, 0.028f * r)), Hex(kSprinkles[i % 5]));
    }
    img.Fill(Ellipse(c + V2{-0.34f * r, -0.46f * r}, {0.3f * r, 0.15f * r}, -32), kWhite, std::max(1.5f, 0.12f * r),
             0.55f);
    if (level == kPieceLevels) {
        SparkleAt(img, c + V2{0.5f * r, -0.55f * r}, 0.16f * r, kWhite);
        SparkleAt(img, c + V2{-0.55f * r, 0.5f * r}, 0.1f * r, Hex(0xFFF3A0));
    }
}

// The ocean ball: a wave splits a light sky-water top from the deeper colour below; bubbles rise.
void OceanBall(Image& img, V2 c, float r, int level) {
    RGBA base = OceanColor(level);
    GlossyBall(img, c, r, base, false);
    Shape inner = Circle(c, r * 0.94f);
    // Shifts the wave for each level. The foam line below uses the same value.
    const float phase = level * 1.3f;
    img.Fill(inner, [=](V2 p) {
        float x = (p.x - c.x) / r, y = (p.y - c.y) / r;
        float wave = -0.08f + 0.09f * std::sin(6.0f * x + phase);
        RGBA top = Mix(Hex(0xBFF3FF), base, 0.35f);
        RGBA bottom = Darken(base, 0.22f);
        // (y - wave) * r is the distance from the wave in pixels, so the blend is two pixels wide
        // at any ball size: one pixel above gives 0, on the wave 0.5, one below 1.
        float t = std::clamp((y - wave) * r / 2.0f + 0.5f, 0.0f, 1.0f);
        RGBA out = Mix(top, bottom, t);
        // Partly clear, so the shading of the glossy ball underneath still shows.
        out.a = 0.7f;
        return out;
    });
    // The foam line along the wave.
    std::vector<V2> crest;
    // Walks 41 points from -0.9 to 0.9 of the radius. The height formula has to match the one in
    // the fill above, or the foam leaves the border between the two colours.
    for (int i = 0; i <= 40; ++i) {
        float x = -0.9f + 1.8f * i / 40;
        crest.push_back(c + V2{x * r, (-0.08f + 0.09f * std::sin(6.0f * x + phase)) * r});
    }
    img.Fill(Intersect(inner, Polyline(crest, std::max(1.0f, 0.03f * r))), kWhite, 1.5f, 0.85f);
    for (int i = 0; i < 4; ++i) {
        // Even bubbles go right and odd ones left, each further out and lower than the one before:
        // bubble 1 sits at -0.35 r, 0.47 r.
        V2 at = c + V2{(0.2f + 0.15f * i) * r * (i % 2 ? -1.0f : 1.0f), (0.35f + 0.12f * i) * r};
        float br = (0.05f + 0.02f * (i % 3)) * r;
        img.Fill(Ring(Circle(at, br), std::max(1.0f, 0.018f * r)), kWhite, 1, 0.8f);
        img.Fill(Circle(at + V2{-0.35f * br, -0.35f * br}, std::max(0.8f, 0.25f * br)), kWhite, 1, 0.8f);
    }
    img.Fill(Ellipse(c + V2{-0.34f * r, -0.5f * r}, {0.3f * r, 0.13f * r}, -32), kWhite, std::max(1.5f, 0.12f * r),
             0.6f);
    if (level == kPieceLevels) {
        SparkleAt(img, c + V2{0.55f * r, -0.5f * r}, 0.15f * r, kWhite);
        SparkleAt(img, c + V2{0.68f * r, -0.2f * r}, 0.08f * r, Hex(0xBFF3FF));
    }
}

void PackBall(Image& img, PiecePack pack, V2 c, float r, int level) {
    // There is no default, so a pack added to the enum without a case here leaves its balls
    // unpainted.
    switch (pack) {
        case PiecePack::Candy:
            CandyBall(img, c, r, level);
            break;
        case PiecePack::Ocean:
            OceanBall(img, c, r, level);
            break;
        case PiecePack::Fruit: {
            RGBA base = PieceColor(level);
            // Fruit passes its top-level test on to GlossyBall; candy and ocean pass false and add
            // their own sparkles at that level.
            GlossyBall(img, c, r, base, level == kPieceLevels);
            break;
        }
    }
}

// Joined into one shape, so that a ring or a shadow follows only the outer outline and not the
// circles inside it.
Shape CloudShape(V2 o) {
    return Union(Union(Circle(o + V2{108, 138}, 66), Circle(o + V2{182, 100}, 82)),
                 Union(Union(Circle(o + V2{262, 132}, 64), Circle(o + V2{306, 170}, 40)),
                       RoundRect({o.x + 48, o.y + 130, o.x + 330, o.y + 214}, 42)));
}

// Takes the same offset as CloudShape; with a different one the face slides off the cloud.
void CloudFace(Image& img, V2 o) {
    for (float x : {150.0f, 222.0f}) img.Fill(Arc(o + V2{x, 150}, 13, 200, 340, 6), kInk);
    img.Fill(Arc(o + V2{186, 164}, 12, 30, 150, 5), kInk);
    img.Fill(Ellipse(o + V2{124, 172}, {17, 10}), Hex(0xFF6F91), 6, 0.5f);
    img.Fill(Ellipse(o + V2{248, 172}, {17, 10}), Hex(0xFF6F91), 6, 0.5f);
}
}  // namespace

// The lists are static, so the returned reference stays valid for the whole run. Level n is entry
// n - 1, and a list needs at least kPieceLevels names because the atlas code indexes it unchecked.
const std::vector<std::string>& PackSkinNames(PiecePack pack) {
    static const std::vector<std::string> kFruit = {"fruit_01_cherry", "fruit_02_strawberry", "fruit_03_grape",
                                                    "fruit_04_lemon",  "fruit_05_orange",     "fruit_06_apple",
                                                    "fruit_07_pear",   "fruit_08_peach",      "fruit_09_pineapple",
                                                    "fruit_10_melon",  "fruit_11_watermelon"};
    static const std::vector<std::string> kCandy = {
        "candy_01_jelly_bean", "candy_02_gummy_bear", "candy_03_lollipop",     "candy_04_macaron",
        "candy_05_cupcake",    "candy_06_donut",      "candy_07_candy_apple",  "candy_08_cookie",
        "candy_09_pudding",    "candy_10_cake_roll",  "candy_11_birthday_cake"};
    static const std::vector<std::string> kOcean = {"ocean_01_pearl",     "ocean_02_shell",  "ocean_03_starfish",
                                                    "ocean_04_clownfish", "ocean_05_crab",   "ocean_06_pufferfish",
                                                    "ocean_07_octopus",   "ocean_08_turtle", "ocean_09_dolphin",
                                                    "ocean_10_shark",     "ocean_11_whale"};
    switch (pack) {
        case PiecePack::Candy:
            return kCandy;
        case PiecePack::Ocean:
            return kOcean;
        // A pack without its own case falls back to the fruit names, and PackAtlasName does the
        // same with the fruit atlas.
        default:
            return kFruit;
    }
}

const char* PackAtlasName(PiecePack pack) {
    switch (pack) {
        case PiecePack::Candy:
            return "Skin_Plumora_Candy";
        case PiecePack::Ocean:
            return "Skin_Plumora_Sea";
        default:
            return "Skin_Plumora_All";
    }
}

Image PackBody(PiecePack pack, int level) {
    int d = PieceDiameter(level);
    Image img(d, d);
    // Keeps 1.5 pixels free around the ball for its soft edge: a diameter of 100 gives centre 50
    // and radius 48.5. PackPreview repeats the sum for the face, so change both together.
    PackBall(img, pack, {d / 2.0f, d / 2.0f}, d / 2.0f - 1.5f, level);
    return img;
}

Image PackPreview(PiecePack pack, int level) {
    Image img = PackBody(pack, level);
    int d = img.Width();
    DrawFace(img, {d / 2.0f, d / 2.0f}, d / 2.0f - 1.5f, Face::Stay);
    return img;
}

// Apart from the 6 pixel margin, sizes are fractions of the side. At 260 the large ball is centred
// at 130, 104 with a radius of 70.2.
Image PackCover(PiecePack pack, int size) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    V2 c{s / 2, s / 2};
    RGBA back = pack == PiecePack::Candy ? Hex(0xFFE3F0) : pack == PiecePack::Ocean ? Hex(0xCDEFFF) : Hex(0xFFF1D6);
    RGBA edge = pack == PiecePack::Candy ? Hex(0xFF9EC7) : pack == PiecePack::Ocean ? Hex(0x3A86FF) : Hex(0xFFB347);
    Shape card = RoundRect({6, 6, s - 6, s - 6}, s * 0.18f);
    img.Shadow(card, {0, s * 0.02f}, s * 0.03f, {0, 0, 0, 0.18f});
    img.Fill(card, Radial(c, s * 0.7f, {{0, Lighten(back, 0.5f)}, {1, back}}));
    img.Fill(Ring(card, s * 0.025f), edge);
    const struct {
        V2 at;
        float r;
        int level;
    } balls[] = {{{0.3f, 0.66f}, 0.2f, 3}, {{0.7f, 0.68f}, 0.18f, 5}, {{0.5f, 0.4f}, 0.27f, 9}};
    // The large level 9 ball comes last because it overlaps the other two and has to lie in front.
    for (const auto& b : balls) {
        V2 at = b.at * s;
        PackBall(img, pack, at, b.r * s, b.level);
        DrawFace(img, at, b.r * s, Face::Stay);
    }
    return img;
}

Image RainbowCloud() {
    const int w = 360, h = 240;
    Image img(w, h);
    // The arc peeks out behind the cloud.
    static const std::uint32_t kBands[] = {0xFF5A5F, 0xFFA53C, 0xFFE14D, 0x5CCB4E, 0x3FA2FF, 0x9B6BFF};
    // The radius shrinks by 13, the same as the band width, so the bands from 160 down to 95 touch
    // without gaps.
    for (int i = 0; i < 6; ++i) img.Fill(Arc({180, 190}, 160 - 13.0f * i, 185, 355, 13), Hex(kBands[i]));
    Shape s = CloudShape({0, 10});
    img.Shadow(s, {0, 10}, 16, {0.45f, 0.25f, 0.55f, 0.25f});
    img.Fill(s, Linear({0, 30}, {0, 224}, {{0, kWhite}, {0.6f, Hex(0xFFF0FA)}, {1, Hex(0xF5D6FF)}}));
    img.Fill(Ring(s, 4), Hex(0xD9A8EE));
    img.Fill(Ellipse({150, 80}, {40, 18}, -20), kWhite, 10, 0.8f);
    CloudFace(img, {0, 10});
    SparkleAt(img, {60, 60}, 16, Hex(0xFFE14D));
    SparkleAt(img, {320, 70}, 12, kWhite);
    return img;
}

Image Ufo() {
    const int w = 360, h = 240;
    Image img(w, h);
    // The glass dome with a small green pilot's smile, then the saucer with its lights.
    Shape dome = Intersect(Circle({180, 118}, 86), RoundRect({80, 20, 280, 128}, 0));
    // The circle's top is at y 32 and the rectangle cuts it flat at y 128.
    img.Fill(dome, Linear({0, 30}, {0, 128}, {{0, Hex(0xE8FBFF, 0.95f)}, {1, Hex(0x9FE3F5, 0.9f)}}));
    img.Fill(Circle({180, 100}, 34), Hex(0x7BE36B));
    for (float x : {168.0f, 192.0f}) img.Fill(Circle({x, 94}, 5), kInk);
    img.Fill(Arc({180, 104}, 9, 30, 150, 3.5f), kInk);
    img.Fill(Ring(dome, 3), Hex(0x7FB7D0));
    img.Fill(Ellipse({130, 60}, {22, 10}, -30), kWhite, 6, 0.8f);
    // Reaches from y 102 to 198 and is painted after the dome, so it hides the dome's flat lower
    // edge.
    Shape saucer = Ellipse({180, 150}, {170, 48});
    img.Shadow(saucer, {0, 10}, 14, {0.1f, 0.1f, 0.3f, 0.3f});
    img.Fill(saucer, Linear({0, 104}, {0, 198}, {{0, Hex(0xE6EBF2)}, {0.5f, Hex(0xB7C2D2)}, {1, Hex(0x7D8AA3)}}));
    img.Fill(Ellipse({180, 132}, {120, 16}), kWhite, 8, 0.45f);
    img.Fill(Ring(saucer, 4), Hex(0x5B6680));
    static const std::uint32_t kLights[] = {0xFFE14D, 0xFF5A5F, 0x5CCB4E, 0x3FA2FF, 0xFFE14D};
    for (int i = 0; i < 5; ++i) {
        // The heights 154, 163, 166, 163 and 154 bend the row of lights along the saucer's curve.
        V2 at{60 + 60.0f * i, 160 + (i == 0 || i == 4 ? -6.0f : i == 2 ? 6.0f : 3.0f)};
        img.Fill(Circle(at, 16), Hex(kLights[i]), 10, 0.5f);
        img.Fill(Circle(at, 9), Hex(kLights[i]));
        img.Fill(Circle(at + V2{-3, -3}, 3), kWhite, 1, 0.8f);
    }
    img.Fill(Ellipse({180, 214}, {60, 14}), Hex(0xBFF3FF), 12, 0.5f);
    return img;
}

}  // namespace art
