/*
 * Checks the geometry and texture coordinates that images produce for filled, sliced, native-size
 * and aspect-preserving drawing. Most tests set up the fixture's 100 x 100 image and build its
 * mesh directly, in local units from -50 to 50 around the centre. The raw image test goes through
 * the canvas draw list instead. Quads start at the bottom-left vertex and run through top-left to
 * top-right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/canvas/RawImage.h"

namespace uitest {
namespace {

struct Mesh {
    std::vector<DrawVertex> v;
    std::vector<int> idx;
    // Adds up half the absolute cross product of each triangle, so winding does not matter.
    // Overlapping triangles count twice, so a mesh that covers a place two times shows up as too
    // much area.
    float Area() const {
        float a = 0;
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vec2 p = v[idx[i]].pos, q = v[idx[i + 1]].pos, r = v[idx[i + 2]].pos;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        }
        return a;
    }
    // An empty mesh gives the start value 1e9, so this is meant for meshes with vertices.
    float MinX() const {
        float m = 1e9f;
        for (auto& x : v) m = std::min(m, x.pos.x);
        return m;
    }
    float MaxX() const {
        float m = -1e9f;
        for (auto& x : v) m = std::max(m, x.pos.x);
        return m;
    }
};

class ImageTest : public UiTest {
protected:
    ImageTest() {
        image = Box("Img", root, {0, 0}, {100, 100});
        tex = std::make_shared<Texture>();
        tex->width = 40;
        tex->height = 40;
        tex->Pixels().assign(40 * 40 * 4, 255);
        sprite = std::make_shared<Sprite>();
        sprite->texture = tex;
        sprite->rect = {0, 0, 40, 40};
    }
    Mesh Build() {
        Mesh m;
        image->BuildMesh(m.v, m.idx, Color::White());
        return m;
    }
    Image* image;
    std::shared_ptr<Texture> tex;
    std::shared_ptr<Sprite> sprite;
};

TEST_F(ImageTest, FilledHorizontalAndVerticalCutTheQuadAndItsUvs) {
    image->SetSprite(sprite);
    image->SetType(Image::Type::Filled);
    image->fillMethod = Image::FillMethod::Horizontal;
    image->SetFillAmount(0.3f);
    Mesh m = Build();
    ASSERT_EQ(m.v.size(), 4u);
    EXPECT_FLOAT_EQ(m.MinX(), -50);
    // 0.3 of the width 100 is 30, so the quad ends at -50 + 30 = -20 and its u at 0.3.
    EXPECT_FLOAT_EQ(m.MaxX(), -20);
    EXPECT_FLOAT_EQ(m.v[2].uv.x, 0.3f);
    // The origin is a plain number whose meaning depends on the fill method, so both are set when
    // the method changes. From the right the quad begins at 50 - 30 = 20.
    image->fillOrigin = static_cast<int>(Image::OriginHorizontal::Right);
    m = Build();
    EXPECT_FLOAT_EQ(m.MinX(), 20);
    EXPECT_FLOAT_EQ(m.v[0].uv.x, 0.7f);

    image->fillMethod = Image::FillMethod::Vertical;
    image->fillOrigin = static_cast<int>(Image::OriginVertical::Bottom);
    m = Build();
    EXPECT_FLOAT_EQ(m.v[1].pos.y, -20);  // top edge of the filled part
    EXPECT_FLOAT_EQ(m.v[1].uv.y, 0.7f);  // texture rows run downwards
    EXPECT_NEAR(m.Area(), 3000, 1e-2f);

    image->SetFillAmount(0);
    EXPECT_TRUE(Build().idx.empty());
    image->SetFillAmount(2);  // clamped
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 1);
    EXPECT_NEAR(Build().Area(), 10000, 1e-2f);
}

TEST_F(ImageTest, RadialFillSweepsFromItsOrigin) {
    image->SetType(Image::Type::Filled);
    image->fillMethod = Image::FillMethod::Radial360;
    struct Case {
        Image::Origin360 origin;
        bool clockwise;
        float amount;
        float area;
        float minX, maxX;
    } cases[] = {
        {Image::Origin360::Top, true, 0.25f, 2500, 0, 50},     // the top-right quarter
        {Image::Origin360::Top, false, 0.25f, 2500, -50, 0},   // the top-left quarter
        {Image::Origin360::Bottom, true, 0.5f, 5000, -50, 0},  // down, then round the left side
        {Image::Origin360::Right, true, 0.125f, 1250, 0, 50},  // to the bottom-right corner
        {Image::Origin360::Left, true, 0.75f, 7500, -50, 50},
    };
    // In a square, multiples of an eighth turn cover just that share of the area, for example
    // 0.125 x 10000 = 1250. Each case sets origin, direction and amount, so nothing carries over
    // from the previous one.
    for (auto& c : cases) {
        image->fillOrigin = static_cast<int>(c.origin);
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        Mesh m = Build();
        EXPECT_NEAR(m.Area(), c.area, 0.5f) << static_cast<int>(c.origin) << " " << c.amount;
        EXPECT_NEAR(m.MinX(), c.minX, 1e-3f) << static_cast<int>(c.origin) << " " << c.amount;
        EXPECT_NEAR(m.MaxX(), c.maxX, 1e-3f) << static_cast<int>(c.origin) << " " << c.amount;
    }
    // 36 degrees clockwise from the top: a triangle reaching x = 50 tan(36).
    image->fillOrigin = static_cast<int>(Image::Origin360::Top);
    image->fillClockwise = true;
    image->SetFillAmount(0.1f);
    // A tenth of a turn ends between a side's middle and a corner, so the area is about 908 and
    // not a tenth of 10000.
    EXPECT_NEAR(Build().Area(), 0.5f * 50 * 50 * std::tan(36 * kDeg2Rad), 0.5f);
    // The uvs follow the positions.
    image->SetSprite(sprite);
    image->SetFillAmount(0.25f);
    // Now with a sprite, any vertex must map linearly: the centre (0, 0) gives (0.5, 0.5), and the
    // top edge at y = 50 gives v = 0.
    Mesh m = Build();
    for (auto& v : m.v) {
        EXPECT_NEAR(v.uv.x, (v.pos.x + 50) / 100, 1e-5f);
        EXPECT_NEAR(v.uv.y, 1 - (v.pos.y + 50) / 100, 1e-5f);
    }
}

TEST_F(ImageTest, SlicedKeepsBordersAndShrinksThemWhenTooSmall) {
    sprite->border[0] = sprite->border[1] = sprite->border[2] = sprite->border[3] = 10;
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    Mesh m = Build();
    // Three columns by three rows make 9 quads of 6 indices; without the centre 8 are left.
    EXPECT_EQ(m.idx.size(), 9u * 6);
    EXPECT_NEAR(m.Area(), 10000, 1e-2f);
    // The corner piece stays 10 units with a quarter of the sprite's uv.
    EXPECT_EQ(m.v[2].pos, (Vec2{-40, -40}));
    EXPECT_FLOAT_EQ(m.v[2].uv.x, 0.25f);
    // The preferred width is the left and right borders together, 10 + 10.
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 20);
    image->fillCenter = false;
    EXPECT_EQ(Build().idx.size(), 8u * 6);
    // Two borders of 10 need 20 units but only 10 are there, so each shrinks to 5 and the
    // bottom-left piece ends at x = 0.
    image->GetRectTransform()->SetSizeDelta({10, 100});
    m = Build();
    EXPECT_FLOAT_EQ(m.MaxX() - m.MinX(), 10);
    EXPECT_EQ(m.v[2].pos.x, -5 + 5);  // borders halved to fit
}

TEST_F(ImageTest, NativeSizeAndPreservedAspect) {
    sprite->rect = {0, 0, 40, 20};
    sprite->pixelsPerUnit = 50;  // two units per pixel
    image->SetSprite(sprite);
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->GetSize(), (Vec2{80, 40}));
    image->GetRectTransform()->SetSizeDelta({100, 100});
    image->preserveAspect = true;
    // The 40 x 20 sprite is twice as wide as high, so in a 100 x 100 rectangle it is drawn 100 x
    // 50, centred: y from -25 to 25.
    Mesh m = Build();
    EXPECT_FLOAT_EQ(m.v[0].pos.y, -25);
    EXPECT_FLOAT_EQ(m.v[1].pos.y, 25);
    EXPECT_FLOAT_EQ(m.MinX(), -50);
}

TEST_F(ImageTest, RawImageDrawsItsUvRectangle) {
    auto* raw = Rect("Raw", root, {0, 0}, {10, 10})->GetNode()->AddComponent<RawImage>();
    raw->SetTexture(tex);
    raw->uvRect = {0.5f, 0, 0.5f, 0.5f};  // the bottom-right quarter
    raw->SetNativeSize();
    // Half of the 40 pixel texture on each axis gives 20 x 20.
    EXPECT_EQ(raw->GetRectTransform()->GetSize(), (Vec2{20, 20}));
    // The fixture's own image would add a second command to the list.
    image->SetEnabled(false);
    DrawList list;
    canvases().BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, tex);
    // The rectangle's y counts from the bottom and the drawn v from the top, so 0 to 0.5 becomes 1
    // to 0.5.
    EXPECT_EQ(list.commands[0].vertices[0].uv, (Vec2{0.5f, 1}));
    EXPECT_EQ(list.commands[0].vertices[2].uv, (Vec2{1, 0.5f}));
}

}  // namespace
}  // namespace uitest
