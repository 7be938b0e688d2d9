/*
 * Paints two sets of sprites from code alone: small language flags and gift boxes. FlagSprites
 * walks the kFlags table and hands each design function to Flag, which supplies the cloth's
 * rectangle, cuts the result to rounded corners and adds shadow, sheen and rim. The designs place
 * everything as fractions of that rectangle through Cloth, so they know nothing of the margins.
 * SeasonGiftSprites calls Gift with colour pairs. Nothing is kept between calls; paint order is
 * what matters, since later fills cover earlier ones.
 */
#include "RankArt.h"

#include <cmath>

namespace art {
namespace {

// Flag leaves a margin of 3 px at the sides and 4 px above and below, so the cloth the designs
// draw on is 90x56.
constexpr int kFlagW = 96, kFlagH = 64;

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first sits at
// -90 degrees, which is straight up because y grows downward, so the star stands on two points.
std::vector<V2> StarPoints(V2 c, float outer, float inner) {
    std::vector<V2> v;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        v.push_back(c + V2{std::cos(a), std::sin(a)} * (i % 2 == 0 ? outer : inner));
    }
    return v;
}

// What a flag is made of, drawn inside the cloth's rectangle (x0, y0)-(x1, y1).
struct Cloth {
    float x0, y0, x1, y1;
    float W() const { return x1 - x0; }
    float H() const { return y1 - y0; }
    // Fractions run from 0 to 1 across the cloth: on the 90x56 cloth at (3, 4), Part(0, 0, 0.5,
    // 0.5) is the box (3, 4)-(48, 32).
    Box Part(float fx0, float fy0, float fx1, float fy1) const {
        return {x0 + W() * fx0, y0 + H() * fy0, x0 + W() * fx1, y0 + H() * fy1};
    }
    // Width and height scale apart, so only positions go through here; designs take radii from H()
    // alone to keep circles round.
    V2 At(float fx, float fy) const { return {x0 + W() * fx, y0 + H() * fy}; }
};

using Design = void (*)(Image&, const Cloth&);

// Splits the cloth into equal bands, left to right when vertical, otherwise top to bottom.
// Repeating a colour makes a wider band: four entries red, yellow, yellow, red on a 56 px cloth
// give 14, 28 and 14 px.
void Bands(Image& img, const Cloth& c, std::initializer_list<std::uint32_t> colours, bool vertical) {
    const float n = static_cast<float>(colours.size());
    float i = 0;
    for (std::uint32_t rgb : colours) {
        // Each band overlaps the next by a pixel so no seam shows between them.
        const Box b = vertical ? c.Part(i / n, 0, (i + 1) / n, 1) : c.Part(0, i / n, 1, (i + 1) / n);
        // The next band paints over the extra pixel, so the visible widths stay equal. The last
        // band has no follower and gets none, which keeps it inside the cloth.
        img.Fill(RoundRect(vertical ? Box{b.x0, b.y0, b.x1 + (i + 1 < n ? 1.f : 0.f), b.y1}
                                    : Box{b.x0, b.y0, b.x1, b.y1 + (i + 1 < n ? 1.f : 0.f)},
                           0),
                 Hex(rgb));
        ++i;
    }
}

// A cross of one bar across and one down; x and y give the bars' edges as parts of the cloth.
void Cross(Image& img, const Cloth& c, std::uint32_t rgb, float x0, float x1, float y0, float y1) {
    img.Fill(RoundRect(c.Part(x0, 0, x1, 1), 0), Hex(rgb));
    img.Fill(RoundRect(c.Part(0, y0, 1, y1), 0), Hex(rgb));
}

// The inner radius of 0.42 gives fuller arms than the 0.3 of Gift's sparkles, which helps stars
// only a few pixels wide.
void Star(Image& img, V2 at, float r, std::uint32_t rgb) { img.Fill(Polygon(StarPoints(at, r, r * 0.42f)), Hex(rgb)); }

// Every design begins with Bands over the whole cloth, because the image it gets is transparent
// and a gap would let the shadow through; emblems follow on top. The lambdas capture nothing,
// which is what lets them convert to the plain function pointer Design. The first string becomes
// the sprite's name.
const std::pair<const char*, Design> kFlags[] = {
    // No country's flag: a plain grey cloth with a white globe, for a country nobody knows.
    {"Unknown",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0x9AA6B2}, false);
         const V2 m = c.At(0.5f, 0.5f);
         const float r = c.H() * 0.32f;
         i.Fill(Circle(m, r), Hex(0xFFFFFF));
         // The bars are cut to the disc, or their square ends would stick out past its curve. With
         // r at 17.9 px each bar is about 2.9 px thick.
         i.Fill(Intersect(Circle(m, r), RoundRect({m.x - r, m.y - r * 0.08f, m.x + r, m.y + r * 0.08f}, 0)),
                Hex(0x9AA6B2));
         i.Fill(Intersect(Circle(m, r), RoundRect({m.x - r * 0.08f, m.y - r, m.x + r * 0.08f, m.y + r}, 0)),
                Hex(0x9AA6B2));
     }},
    {"English",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xFFFFFF}, false);
         // The fractions differ because the cloth is wider than high: 0.16 of 90 is 14.4 px and
         // 0.24 of 56 is 13.4 px, so both bars look equally thick.
         Cross(i, c, 0xD0213A, 0.42f, 0.58f, 0.38f, 0.62f);
     }},
    {"Chinese",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xE0261B}, false);
         Star(i, c.At(0.2f, 0.3f), c.H() * 0.17f, 0xFFD83A);
         for (auto [fx, fy] : {std::pair{0.37f, 0.12f}, {0.43f, 0.25f}, {0.43f, 0.42f}, {0.37f, 0.55f}})
             Star(i, c.At(fx, fy), c.H() * 0.06f, 0xFFD83A);
     }},
    {"Japanese",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xFFFFFF}, false);
         i.Fill(Circle(c.At(0.5f, 0.5f), c.H() * 0.3f), Hex(0xC8102E));
     }},
    {"Korean",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xFFFFFF}, false);
         const V2 m = c.At(0.5f, 0.5f);
         const float r = c.H() * 0.25f;
         // The wavy divide takes two steps. First come an upper red and a lower blue half disc;
         // then two discs of half the radius, centred on the dividing line, push red down on the
         // left and blue up on the right. The small discs must come last.
         i.Fill(Intersect(Circle(m, r), RoundRect({m.x - r, m.y - r, m.x + r, m.y}, 0)), Hex(0xCD2E3A));
         i.Fill(Intersect(Circle(m, r), RoundRect({m.x - r, m.y, m.x + r, m.y + r}, 0)), Hex(0x0047A0));
         i.Fill(Circle(m + V2{-r / 2, 0}, r / 2), Hex(0xCD2E3A));
         i.Fill(Circle(m + V2{r / 2, 0}, r / 2), Hex(0x0047A0));
         for (auto [fx, fy] : {std::pair{0.16f, 0.2f}, {0.84f, 0.2f}, {0.16f, 0.8f}, {0.84f, 0.8f}})
             i.Fill(RoundRect(c.Part(fx - 0.06f, fy - 0.08f, fx + 0.06f, fy + 0.08f), 1), Hex(0x222222));
     }},
    {"Thai",
     [](Image& i, const Cloth& c) {
         // The doubled middle colour makes stripes of 1:1:2:1:1, each unit being 56 / 6 = 9.3 px.
         Bands(i, c, {0xA51931, 0xF4F5F8, 0x2D2A4A, 0x2D2A4A, 0xF4F5F8, 0xA51931}, false);
     }},
    {"Vietnamese",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xDA251D}, false);
         // A star reaches a full radius up but only 0.81 of it down, so its centre goes slightly
         // below the middle to look centred.
         Star(i, c.At(0.5f, 0.52f), c.H() * 0.3f, 0xFFCD00);
     }},
    {"Indonesian",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xCE1126, 0xFFFFFF}, false);
     }},
    {"Spanish",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xC60B1E, 0xFFC400, 0xFFC400, 0xC60B1E}, false);
     }},
    {"Portuguese",
     [](Image& i, const Cloth& c) {
         // Five equal columns, two green and three red, put the colour change at 2/5 of the width,
         // which is the 0.4 where the disc is centred.
         Bands(i, c, {0x046A38, 0x046A38, 0xDA291C, 0xDA291C, 0xDA291C}, true);
         i.Fill(Circle(c.At(0.4f, 0.5f), c.H() * 0.2f), Hex(0xFFE000));
     }},
    {"French",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0x0055A4, 0xFFFFFF, 0xEF4135}, true);
     }},
    {"Italian",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0x009246, 0xFFFFFF, 0xCE2B37}, true);
     }},
    {"Russian",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xFFFFFF, 0x0039A6, 0xD52B1E}, false);
     }},
    {"German",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0x222222, 0xDD0000, 0xFFCE00}, false);
     }},
    {"Dutch",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xAE1C28, 0xFFFFFF, 0x21468B}, false);
     }},
    {"Polish",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xFFFFFF, 0xDC143C}, false);
     }},
    {"Hungarian",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xCE2939, 0xFFFFFF, 0x477050}, false);
     }},
    {"Bulgarian",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xFFFFFF, 0x00966E, 0xD62612}, false);
     }},
    {"Romanian",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0x002B7F, 0xFCD116, 0xCE1126}, true);
     }},
    {"Ukrainian",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0x0057B7, 0xFFD700}, false);
     }},
    {"Turkish",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xE30A17}, false);
         const V2 m = c.At(0.38f, 0.5f);
         // A crescent is a disc minus a smaller one moved right. Here the radii are 14 and 11.2 px
         // and the shift 3.9 px: the cut reaches 15.1 px to the right, past the disc's edge, so
         // the shape opens there and keeps 6.7 px on the left.
         i.Fill(Subtract(Circle(m, c.H() * 0.25f), Circle(m + V2{c.H() * 0.07f, 0}, c.H() * 0.2f)), Hex(0xFFFFFF));
         Star(i, c.At(0.6f, 0.5f), c.H() * 0.1f, 0xFFFFFF);
     }},
    {"Swedish",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0x006AA7}, false);
         Cross(i, c, 0xFECC02, 0.3f, 0.42f, 0.42f, 0.58f);
     }},
    {"Finnish",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xFFFFFF}, false);
         Cross(i, c, 0x002F6C, 0.28f, 0.42f, 0.4f, 0.6f);
     }},
    {"Danish",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xC8102E}, false);
         Cross(i, c, 0xFFFFFF, 0.3f, 0.42f, 0.42f, 0.58f);
     }},
    {"Norwegian",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xBA0C2F}, false);
         // The wide white cross goes first and the narrower blue one over it, leaving a white
         // border of about 4.5 px beside the upright and 3.9 px along the crossbar.
         Cross(i, c, 0xFFFFFF, 0.26f, 0.46f, 0.36f, 0.64f);
         Cross(i, c, 0x00205B, 0.31f, 0.41f, 0.43f, 0.57f);
     }},
    {"Greek",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0x0D5EAF, 0xFFFFFF, 0x0D5EAF, 0xFFFFFF, 0x0D5EAF, 0xFFFFFF, 0x0D5EAF, 0xFFFFFF, 0x0D5EAF}, false);
         // The corner block covers exactly five of the nine stripes, and the crossbar below fills
         // the third, so their edges line up. The 5.f matters: 5 / 9 in integers would be 0.
         i.Fill(RoundRect(c.Part(0, 0, 0.37f, 5.f / 9), 0), Hex(0x0D5EAF));
         i.Fill(RoundRect(c.Part(0.15f, 0, 0.22f, 5.f / 9), 0), Hex(0xFFFFFF));
         i.Fill(RoundRect(c.Part(0, 2.f / 9, 0.37f, 3.f / 9), 0), Hex(0xFFFFFF));
     }},
    {"Czech",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xFFFFFF, 0xD7141A}, false);
         i.Fill(Polygon({c.At(0, 0), c.At(0.5f, 0.5f), c.At(0, 1)}), Hex(0x11457E));
     }},
    {"Hebrew",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xFFFFFF}, false);
         i.Fill(RoundRect(c.Part(0, 0.1f, 1, 0.24f), 0), Hex(0x0038B8));
         i.Fill(RoundRect(c.Part(0, 0.76f, 1, 0.9f), 0), Hex(0x0038B8));
         const V2 m = c.At(0.5f, 0.5f);
         const float r = c.H() * 0.18f;
         // Outlines a triangle with its first corner in the direction `turn`. Called with -90 and
         // +90 degrees it gives one pointing up and one pointing down, which overlap as a
         // six-pointed star.
         auto tri = [&](float turn) {
             std::vector<V2> p;
             for (int k = 0; k < 3; ++k) {
                 const float a = turn + static_cast<float>(k) * 2 * kPi / 3;
                 p.push_back(m + V2{std::cos(a), std::sin(a)} * r);
             }
             return Ring(Polygon(p), 2.5f);
         };
         i.Fill(tri(-kPi / 2), Hex(0x0038B8));
         i.Fill(tri(kPi / 2), Hex(0x0038B8));
     }},
    {"Hindi",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xFF9933, 0xFFFFFF, 0x138808}, false);
         i.Fill(Ring(Circle(c.At(0.5f, 0.5f), c.H() * 0.12f), 2), Hex(0x000080));
     }},
    {"Arabic",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0x006C35}, false);
         i.Fill(Capsule(c.At(0.22f, 0.66f), c.At(0.78f, 0.66f), 2), Hex(0xFFFFFF));
         i.Fill(Capsule(c.At(0.25f, 0.4f), c.At(0.75f, 0.4f), 3), Hex(0xFFFFFF), 2, 0.85f);
     }},
    {"Malay",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xCC0001, 0xFFFFFF, 0xCC0001, 0xFFFFFF, 0xCC0001, 0xFFFFFF, 0xCC0001}, false);
         // Four of the seven stripes high, so the block ends on a stripe edge; the emblems sit at
         // 2/7, its middle.
         i.Fill(RoundRect(c.Part(0, 0, 0.5f, 4.f / 7), 0), Hex(0x010066));
         const V2 m = c.At(0.2f, 2.f / 7);
         i.Fill(Subtract(Circle(m, c.H() * 0.2f), Circle(m + V2{c.H() * 0.06f, 0}, c.H() * 0.17f)), Hex(0xFFCC00));
         Star(i, c.At(0.36f, 2.f / 7), c.H() * 0.09f, 0xFFCC00);
     }},
    {"Catalan",
     [](Image& i, const Cloth& c) {
         Bands(i, c, {0xFCDD09, 0xDA121A, 0xFCDD09, 0xDA121A, 0xFCDD09, 0xDA121A, 0xFCDD09, 0xDA121A, 0xFCDD09}, false);
     }},
};

// Puts a design on a finished sprite: shadow first, then the cloth, then sheen and rim over both.
Image Flag(Design design) {
    Image img(kFlagW, kFlagH);
    const Box outline{3, 4, kFlagW - 3.f, kFlagH - 4.f};
    img.Shadow(RoundRect(outline, 7), {0, 2}, 3, {0, 0, 0, 0.25f});
    // The design gets an image of its own because Mask clears everything outside the outline;
    // applied to img it would take the shadow away too.
    Image cloth(kFlagW, kFlagH);
    design(cloth, Cloth{outline.x0, outline.y0, outline.x1, outline.y1});
    cloth.Mask(RoundRect(outline, 7));
    img.Draw(cloth, 0, 0);
    // A soft sheen and a thin rim make a pale flag readable on a pale row.
    img.Fill(RoundRect(outline, 7),
             Linear({0, outline.y0}, {0, outline.y1},
                    {{0, Hex(0xFFFFFF, 0.28f)}, {0.45f, Hex(0xFFFFFF, 0)}, {1, Hex(0x000000, 0.1f)}}));
    img.Fill(Ring(RoundRect(outline, 7), 1.5f), Hex(0x000000, 0.22f));
    return img;
}

// All coordinates are laid out on a 160 px grid and multiplied by k, so another size scales the
// whole picture, blurs included. Parts are painted from back to front.
Image Gift(int size, RGBA box, RGBA ribbon, bool sparkle) {
    Image img(size, size);
    const float k = static_cast<float>(size) / 160.0f;
    const Box body{28 * k, 66 * k, 132 * k, 146 * k};
    const Box lid{20 * k, 46 * k, 140 * k, 74 * k};
    img.Shadow(RoundRect(body, 10 * k), {0, 5 * k}, 8 * k, {0.2f, 0.1f, 0, 0.35f});
    img.Fill(RoundRect(body, 10 * k),
             Linear({0, body.y0}, {0, body.y1}, {{0, Lighten(box, 0.1f)}, {1, Darken(box, 0.2f)}}));
    img.Fill(RoundRect({72 * k, body.y0, 88 * k, body.y1}, 0), ribbon);
    // The lid starts above the body and overlaps its top 8 units (66 to 74). Its shadow has to
    // fall after the body and its ribbon but before the lid itself.
    img.Shadow(RoundRect(lid, 9 * k), {0, 3 * k}, 4 * k, {0, 0, 0, 0.25f});
    img.Fill(RoundRect(lid, 9 * k), Linear({0, lid.y0}, {0, lid.y1}, {{0, Lighten(box, 0.25f)}, {1, box}}));
    img.Fill(RoundRect({70 * k, lid.y0, 90 * k, lid.y1}, 0), Lighten(ribbon, 0.1f));
    // The bow: two loops and a knot.
    img.Fill(Ellipse({60 * k, 36 * k}, {22 * k, 13 * k}, -25), ribbon);
    // The loops mirror each other about x = 80, the middle of the box: centres 20 units to either
    // side and opposite tilts.
    img.Fill(Ellipse({100 * k, 36 * k}, {22 * k, 13 * k}, 25), ribbon);
    img.Fill(Ring(Ellipse({60 * k, 36 * k}, {22 * k, 13 * k}, -25), 3 * k), Darken(ribbon, 0.25f));
    img.Fill(Ring(Ellipse({100 * k, 36 * k}, {22 * k, 13 * k}, 25), 3 * k), Darken(ribbon, 0.25f));
    // The knot comes after both loops and their rims to hide where they meet.
    img.Fill(Circle({80 * k, 42 * k}, 10 * k), Darken(ribbon, 0.1f));
    img.Fill(Ellipse({44 * k, 90 * k}, {8 * k, 14 * k}, 0), Hex(0xFFFFFF), 3 * k, 0.35f);
    if (sparkle)
        for (auto [x, y, r] : {std::tuple{128.f, 30.f, 12.f}, {22.f, 40.f, 8.f}, {140.f, 100.f, 7.f}})
            img.Fill(Polygon(StarPoints({x * k, y * k}, r * k, r * k * 0.3f)), Hex(0xFFF6C0));
    return img;
}

}  // namespace

// Sprites come out in table order, each named by its table key.
std::vector<std::pair<std::string, Image>> FlagSprites() {
    std::vector<std::pair<std::string, Image>> out;
    for (auto& [name, design] : kFlags) out.emplace_back(name, Flag(design));
    return out;
}

std::vector<std::pair<std::string, Image>> SeasonGiftSprites() {
    return {
        {"season_gift_gold", Gift(160, Hex(0xFFC21A), Hex(0xE0362C), true)},
        {"season_gift_silver", Gift(160, Hex(0xC9D3DE), Hex(0x3F7BE0), true)},
        {"season_gift_bronze", Gift(160, Hex(0xD98A4A), Hex(0x6B3FA0), false)},
        {"season_gift_blue", Gift(160, Hex(0x4FA8FF), Hex(0xFFD23F), false)},
        {"season_gift_basic", Gift(160, Hex(0x8FD16A), Hex(0xFFFFFF), false)},
    };
}

}  // namespace art
