#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "../bench/BenchProcess.h"
#include "engine/assets/ImageCodec.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlDriverProbe.h"
#include "engine/render/Renderer.h"
#include "support/TempDir.h"

namespace {

using eng::Color;
using eng::DrawCommand;
using eng::DrawList;
using eng::Rect;
using eng::Texture;
using eng::Vec2;
using Rgba = std::array<int, 4>;

std::shared_ptr<Texture> Solid(int w, int h, Rgba c, std::string name = "solid") {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = w;
    t->height = h;
    for (int i = 0; i < w * h; ++i)
        for (int k = 0; k < 4; ++k) t->Pixels().push_back(static_cast<std::uint8_t>(c[k]));
    return t;
}

// Pixel of a texture, x from the left and y from the BOTTOM (canvas orientation).
Rgba At(const Texture& t, int x, int yUp) {
    int row = t.height - 1 - yUp;
    const std::uint8_t* p = &t.Pixels()[(static_cast<std::size_t>(row) * t.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Quad(DrawList& list, Rect r, Color c, std::shared_ptr<Texture> tex = nullptr, eng::DrawMaterial m = {}) {
    const Vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.AddQuad(std::move(tex), corners, uvs, c, std::move(m));
}

void PushClip(DrawList& list, Rect r) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PushClip;
    c.clip = r;
    list.commands.push_back(c);
}

void PopClip(DrawList& list) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PopClip;
    list.commands.push_back(c);
}

constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

class RendererTest : public ::testing::Test {
protected:
    // One canvas unit per pixel: canvas 108x192 on an off-screen 108x192 surface.
    void SetUp() override {
        renderer = eng::Renderer::CreateHeadless(108, 192);
        ASSERT_NE(renderer, nullptr);
        list.canvasSize = {108, 192};
        list.clearColor = Color::FromRgb(0x0000FF);
    }
    std::shared_ptr<Texture> Frame() {
        renderer->Draw(list);
        return renderer->ReadFrame();
    }
    std::unique_ptr<eng::Renderer> renderer;
    DrawList list;
};

TEST_F(RendererTest, ScreenshotHasTheColoursAtTheirCanvasPlaces) {
    Quad(list, {0, 0, 54, 96}, Color::FromRgb(0xFF0000));  // bottom-left quarter, y up
    // A texture with a distinct colour per quadrant drawn one texel per pixel.
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 20;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            Rgba c = y < 10 ? (x < 10 ? kWhite : kGreen) : (x < 10 ? kRed : Rgba{255, 255, 0, 255});
            for (int v : c) tex->Pixels().push_back(static_cast<std::uint8_t>(v));
        }
    Quad(list, {70, 150, 20, 20}, Color::White(), tex);

    testsupport::TempDir dir;
    std::string path = (dir / "shot.png").string();
    renderer->Draw(list);
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    auto png = eng::ImageCodec::DecodeFile(path);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width, 108);
    EXPECT_EQ(png->height, 192);
    EXPECT_EQ(At(*png, 10, 10), kRed);
    EXPECT_EQ(At(*png, 53, 95), kRed);
    EXPECT_EQ(At(*png, 54, 95), kBlue);
    EXPECT_EQ(At(*png, 53, 96), kBlue);
    EXPECT_EQ(At(*png, 100, 180), kBlue);
    // Texture row 0 is its top: the white and green half sits at the top of the quad.
    EXPECT_EQ(At(*png, 72, 167), kWhite);
    EXPECT_EQ(At(*png, 87, 167), kGreen);
    EXPECT_EQ(At(*png, 72, 152), kRed);
    EXPECT_EQ(At(*png, 87, 152), (Rgba{255, 255, 0, 255}));
}

TEST_F(RendererTest, ClipRectanglesNestByIntersectionAndPopBack) {
    PushClip(list, {0, 0, 60, 60});
    PushClip(list, {40, 40, 60, 60});
    Quad(list, {0, 0, 108, 192}, Color::FromRgb(0xFFFFFF));
    PopClip(list);
    Quad(list, {0, 100, 10, 10}, Color::FromRgb(0x00FF00));  // outside the outer clip: hidden
    PopClip(list);
    Quad(list, {90, 170, 10, 10}, Color::FromRgb(0xFF0000));  // no clip left
    PushClip(list, {200, 200, 10, 10});                       // off the canvas: nothing passes
    Quad(list, {0, 0, 108, 192}, Color::FromRgb(0x00FF00));
    PopClip(list);

    auto f = Frame();
    EXPECT_EQ(At(*f, 45, 45), kWhite);
    EXPECT_EQ(At(*f, 59, 59), kWhite);
    EXPECT_EQ(At(*f, 39, 45), kBlue);
    EXPECT_EQ(At(*f, 45, 39), kBlue);
    EXPECT_EQ(At(*f, 60, 50), kBlue);
    EXPECT_EQ(At(*f, 50, 60), kBlue);
    EXPECT_EQ(At(*f, 5, 105), kBlue);
    EXPECT_EQ(At(*f, 95, 175), kRed);
}

TEST_F(RendererTest, LetterboxKeepsTheCanvasShapeAndBarsStayBlack) {
    auto wide = eng::Renderer::CreateHeadless(200, 100);
    DrawList l;
    l.canvasSize = {100, 100};
    l.clearColor = Color::FromRgb(0xFFFFFF);
    Quad(l, {0, 0, 50, 50}, Color::FromRgb(0xFF0000));
    wide->Draw(l);
    auto f = wide->ReadFrame();
    EXPECT_EQ(At(*f, 10, 50), (Rgba{0, 0, 0, 255}));   // left bar
    EXPECT_EQ(At(*f, 190, 50), (Rgba{0, 0, 0, 255}));  // right bar
    EXPECT_EQ(At(*f, 75, 25), kRed);                   // canvas (25, 25)
    EXPECT_EQ(At(*f, 125, 75), kWhite);                // canvas (75, 75)
    EXPECT_EQ(wide->WindowToCanvas({100, 0}).y, 100);  // top edge of the window, canvas top
    EXPECT_FLOAT_EQ(wide->WindowToCanvas({50, 100}).x, 0);
}

// Each frame starts from black bars and the clear colour, whatever the last frame drew or covered.
TEST_F(RendererTest, EveryFrameClearsItsBarsAndViewWithNothingLeftOfTheLastOne) {
    struct Case {
        const char* name;
        int w, h;
        int barX, barY;    // a pixel in a bar
        int viewX, viewY;  // a pixel in the view outside the small quad
    } cases[] = {
        {"wide", 200, 100, 10, 50, 120, 20},
        {"tall", 100, 200, 50, 10, 80, 60},
        {"exact", 100, 100, -1, -1, 80, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = eng::Renderer::CreateHeadless(c.w, c.h);
        DrawList covered;
        covered.canvasSize = {100, 100};
        covered.clearColor = Color::FromRgb(0x0000FF);
        Quad(covered, {-20, -20, 140, 140}, Color::FromRgb(0x00FF00));  // beyond the canvas on every side
        Quad(covered, {0, 0, 10, 10}, Color::FromRgb(0xFF0000));
        DrawList bare = covered;
        bare.commands.erase(bare.commands.begin());
        for (const DrawList* l : {&covered, &bare, &covered}) {
            out->Draw(*l);
            auto f = out->ReadFrame();
            ASSERT_NE(f, nullptr);
            if (c.barX >= 0) {
                EXPECT_EQ(At(*f, c.barX, c.barY), (Rgba{0, 0, 0, 255}));
            }
            EXPECT_EQ(At(*f, c.viewX, c.viewY), l == &bare ? kBlue : kGreen);
        }
    }
}

TEST(LetterboxTest, MapsBothWays) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    } cases[] = {{540, 960, 0.5f, 0, 0},
                 {1080, 1920, 1, 0, 0},
                 {1000, 1000, 1000.0f / 1920, 218.75f, 0},
                 {540, 1200, 0.5f, 0, 120}};
    for (const Case& c : cases) {
        auto box = eng::Letterbox::Fit(c.w, c.h, {1080, 1920});
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_NEAR(box.offsetX, c.offsetX, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(box.offsetY, c.offsetY, 1e-3) << c.w << "x" << c.h;
        Vec2 p = box.CanvasToPixel({0, 0});  // canvas bottom-left = lowest pixel row of the view
        EXPECT_NEAR(p.y, c.offsetY + 1920 * c.scale, 1e-3);
        Vec2 back = box.PixelToCanvas(box.CanvasToPixel({300, 700}));
        EXPECT_NEAR(back.x, 300, 1e-3);
        EXPECT_NEAR(back.y, 700, 1e-3);
    }
}

TEST_F(RendererTest, RenderTargetReadsBackStraightAlpha) {
    DrawList l;
    l.canvasSize = {64, 32};
    l.clearColor = Color::Clear();
    Quad(l, {0, 0, 32, 32}, Color::FromRgb(0x00FF00));
    Quad(l, {32, 0, 32, 16}, Color(1, 0, 0, 0.5f));
    auto t = renderer->RenderToTexture(l, 64, 32);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 64);
    EXPECT_EQ(t->height, 32);
    EXPECT_EQ(At(*t, 5, 5), kGreen);
    EXPECT_EQ(At(*t, 50, 25)[3], 0);  // nothing drawn: transparent
    Rgba half = At(*t, 50, 5);
    EXPECT_EQ(half[0], 255);
    EXPECT_EQ(half[1], 0);
    EXPECT_NEAR(half[3], 128, 2);

    // The screen's back buffer is untouched by the target.
    Quad(list, {0, 0, 108, 192}, Color::FromRgb(0xFF0000));
    renderer->Draw(list);
    renderer->RenderToTexture(l, 64, 32);
    EXPECT_EQ(At(*renderer->ReadFrame(), 50, 50), kRed);
}

TEST_F(RendererTest, TextureCacheFollowsTheVersionAndDropsFreedTextures) {
    auto tex = Solid(4, 4, kRed);
    Quad(list, {10, 10, 40, 40}, Color::White(), tex);
    EXPECT_EQ(At(*Frame(), 20, 20), kRed);
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);

    for (std::size_t i = 0; i < tex->Pixels().size(); i += 4) tex->Pixels()[i] = 0, tex->Pixels()[i + 2] = 255;
    EXPECT_EQ(At(*Frame(), 20, 20), kRed) << "unchanged version: the upload is reused";
    ++tex->version;
    EXPECT_EQ(At(*Frame(), 20, 20), kBlue) << "new version: uploaded again";
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);

    list.commands.clear();
    tex.reset();
    Frame();
    EXPECT_EQ(renderer->CachedTextureCount(), 0u);
}

TEST_F(RendererTest, TextureAtARecycledAddressIsNotMistakenForTheOldOne) {
    auto first = Solid(4, 4, kRed);
    Quad(list, {10, 10, 40, 40}, Color::White(), first);
    Frame();
    // A new texture with the same version, possibly at the same address once the first is freed.
    list.commands.clear();
    first.reset();
    auto second = Solid(4, 4, kGreen);
    Quad(list, {10, 10, 40, 40}, Color::White(), second);
    EXPECT_EQ(At(*Frame(), 20, 20), kGreen);
}

TEST_F(RendererTest, MaterialsChangeThePixels) {
    auto tex = Solid(8, 8, {200, 40, 40, 255});
    Quad(list, {10, 10, 20, 20}, Color::White(), tex, {"grey", {}});
    Quad(list, {40, 10, 20, 20}, Color::White(), tex, {"flash", {{"_FlashAmount", 0.5f}}});
    Quad(list, {10, 100, 20, 20}, Color::White(), tex, {"outline", {{"_ColShake_Strength", 1.0f}}});
    Quad(list, {60, 100, 20, 20}, Color::White(), tex, {"outline", {{"_ColShake_Strength", 0.0f}}});
    Quad(list, {10, 150, 20, 20}, Color::White(), tex, {"_unknown_", {}});
    Quad(list, {60, 150, 20, 20}, Color{0, 0.5f, 0, 1}, nullptr, {"additive", {}});
    Quad(list, {60, 100, 10, 10}, Color::White(), tex, {"additive", {}});  // over the outline-less picture
    auto f = Frame();

    Rgba grey = At(*f, 20, 20);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    EXPECT_NEAR(grey[0], 0.299 * 200 + 0.587 * 40 + 0.114 * 40, 2);

    Rgba flashed = At(*f, 50, 20);  // white added at half strength
    EXPECT_EQ(flashed[0], 255);
    EXPECT_NEAR(flashed[1], 40 + 128, 2);

    EXPECT_EQ(At(*f, 20, 110), (Rgba{200, 40, 40, 255}));  // the picture itself stays on top
    Rgba rim = At(*f, 20, 124);                            // 4 units above the quad: inside the outline
    EXPECT_NEAR(rim[0], 255, 1);
    EXPECT_NEAR(rim[1], 235, 1);
    EXPECT_EQ(At(*f, 20, 136), kBlue);                     // beyond the outline width
    EXPECT_EQ(At(*f, 70, 124), kBlue);                     // strength 0: no outline
    EXPECT_EQ(At(*f, 20, 160), (Rgba{200, 40, 40, 255}));  // unknown effect: plain
    EXPECT_EQ(At(*f, 70, 160), (Rgba{0, 128, 255, 255}));  // added to the blue under it
    EXPECT_EQ(At(*f, 65, 105), (Rgba{255, 80, 80, 255}));  // a texture added to itself
}

TEST_F(RendererTest, LargeTexturedTrianglesKeepTheirTextureCoordinates) {
    // A big texture drawn large on one triangle: every pixel must show the texel the mapping asks for.
    // Red counts texel columns in eights, green rows in eights.
    auto big = eng::Renderer::CreateHeadless(1080, 1920);
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 2048;
    tex->Pixels().resize(2048u * 2048u * 4);
    for (int y = 0; y < 2048; ++y)
        for (int x = 0; x < 2048; ++x) {
            std::uint8_t* p = &tex->Pixels()[(static_cast<std::size_t>(y) * 2048 + x) * 4];
            p[0] = static_cast<std::uint8_t>(x / 8);
            p[1] = static_cast<std::uint8_t>(y / 8);
            p[2] = 0;
            p[3] = 255;
        }
    DrawList l;
    l.clearColor = Color::FromRgb(0x0000FF);
    DrawCommand c;  // one triangle, so no rectangle shortcut applies
    c.texture = tex;
    c.vertices = {
        {{0, 0}, {0, 1}, Color::White()}, {{1080, 0}, {1, 1}, Color::White()}, {{1080, 1920}, {1, 0}, Color::White()}};
    c.indices = {0, 1, 2};
    l.commands.push_back(c);
    big->Draw(l);
    auto f = big->ReadFrame();
    for (int px : {100, 400, 700, 1000, 1070})
        for (int yUp : {20, 200, 500}) {
            if (yUp >= px * 1920 / 1080) continue;  // above the diagonal: not covered
            Rgba got = At(*f, px, yUp);
            double u = (px + 0.5) / 1080.0, v = 1 - (yUp + 0.5) / 1920.0;
            EXPECT_NEAR(got[0], u * 2048 / 8, 2) << px << "," << yUp;
            EXPECT_NEAR(got[1], v * 2048 / 8, 2) << px << "," << yUp;
        }
    EXPECT_EQ(At(*f, 100, 1800), kBlue);  // outside the triangle
}

// Vertex colours tint textures whatever the shape takes: a plain rectangle, a turned whole texture, or a
// turned part of one (which needs a coverage mask).
TEST_F(RendererTest, VertexColoursTintTexturesInEveryShape) {
    auto white = Solid(16, 16, kWhite);
    struct Case {
        const char* name;
        float degrees;
        float u1;  // right edge of the uvs
        Color tint;
        Rgba expected;  // over the blue clear colour
    };
    const Case cases[] = {
        {"rectangle, red", 0, 1, Color{1, 0, 0, 1}, kRed},
        {"rectangle, half black", 0, 1, Color{0, 0, 0, 0.5f}, {0, 0, 128, 255}},
        {"turned whole, green", 30, 1, Color{0, 1, 0, 1}, kGreen},
        {"turned part, red", 30, 0.5f, Color{1, 0, 0, 1}, kRed},
        {"turned part, plain", 30, 0.5f, Color::White(), kWhite},
        {"turned part, half black", 30, 0.5f, Color{0, 0, 0, 0.5f}, {0, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        list.commands.clear();
        float rad = c.degrees * 3.14159265f / 180, cs = std::cos(rad), sn = std::sin(rad);
        Vec2 centre{54, 96};
        Vec2 corners[4];
        const Vec2 local[4] = {{-30, -30}, {30, -30}, {30, 30}, {-30, 30}};
        for (int i = 0; i < 4; ++i)
            corners[i] = centre + Vec2{local[i].x * cs - local[i].y * sn, local[i].x * sn + local[i].y * cs};
        const Vec2 uvs[4] = {{0, 1}, {c.u1, 1}, {c.u1, 0}, {0, 0}};
        list.AddQuad(white, corners, uvs, c.tint);
        auto f = Frame();
        Rgba got = At(*f, 54, 96);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.expected[k], 2) << c.name << " channel " << k;
        EXPECT_EQ(At(*f, 54, 170), kBlue) << c.name;
    }
}

TEST_F(RendererTest, BadCommandsAreSkippedNotDrawnWrong) {
    DrawCommand c;
    c.vertices = {
        {{0, 0}, {0, 0}, Color::White()}, {{50, 0}, {0, 0}, Color::White()}, {{0, 50}, {0, 0}, Color::White()}};
    c.indices = {0, 1, 7};
    list.commands.push_back(c);
    auto broken = std::make_shared<Texture>();
    broken->width = 4;  // no pixels
    broken->height = 4;
    Quad(list, {60, 60, 20, 20}, Color::White(), broken);
    PopClip(list);  // unbalanced
    auto f = Frame();
    EXPECT_EQ(At(*f, 5, 5), kBlue);
    EXPECT_EQ(At(*f, 70, 70), kBlue);
}

TEST_F(RendererTest, WhatAnOpaqueFullViewQuadCoversIsNotNeeded) {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 2;
    texture->Pixels().assign(16, 200);
    auto under = [&](DrawList& l) {
        Quad(l, {0, 0, 108, 192}, Color::White(), texture);
        PushClip(l, {0, 0, 50, 50});
        Quad(l, {0, 0, 108, 192}, Color::FromRgb(0x00FF00));
        PopClip(l);
    };
    // Where the cover does not hide everything, the grey texture underneath still shows (green > 0:
    // neither the blue clear nor the red cover has any).
    struct Case {
        const char* name;
        Rect cover;
        float alpha;
        bool clipped;
        bool hides;
        int x, y;  // a pixel where the texture shows through when it does not hide
    } cases[] = {
        {"whole view", {0, 0, 108, 192}, 1, false, true, 0, 0},
        {"beyond the view", {-10, -10, 130, 210}, 1, false, true, 0, 0},
        {"one unit short", {0, 0, 108, 191}, 1, false, false, 100, 191},
        {"translucent", {0, 0, 108, 192}, 0.5f, false, false, 100, 100},
        {"inside a clip", {0, 0, 108, 192}, 1, true, false, 100, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.commands.clear();
        under(list);
        if (c.clipped) PushClip(list, {0, 0, 108, 100});
        Quad(list, c.cover, Color(1, 0, 0, c.alpha));
        if (c.clipped) PopClip(list);
        Quad(list, {10, 10, 20, 20}, Color::FromRgb(0xFFFFFF));
        auto drawn = Frame();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(At(*drawn, 15, 15), kWhite);
        if (c.hides) {
            EXPECT_EQ(At(*drawn, 40, 40), kRed);
            EXPECT_EQ(At(*drawn, 100, 100), kRed);
        } else {
            EXPECT_GT(At(*drawn, c.x, c.y)[1], 0);
        }
    }
    // The same pixels with what lies under the cover left out of the list.
    list.commands.clear();
    under(list);
    Quad(list, {0, 0, 108, 192}, Color::FromRgb(0xFF8000));
    Quad(list, {10, 10, 20, 20}, Color(1, 1, 1, 0.5f), texture);
    auto full = Frame();
    list.commands.erase(list.commands.begin(), list.commands.begin() + 4);
    auto bare = Frame();
    ASSERT_TRUE(full && bare);
    EXPECT_EQ(full->Pixels(), bare->Pixels());
}

// A textured cover hides what lies under it only when every texel it samples is opaque, it is untinted and
// it lies outside any clip; what it hides must look the same as drawn, and what lies over it is still drawn.
TEST_F(RendererTest, AnOpaqueTexturedCoverHidesOnlyWhatLiesUnderIt) {
    // 8x4 texels: the left six columns opaque red, the right two transparent; one case punches a hole.
    auto atlas = [](bool hole) {
        auto t = Solid(8, 4, kRed, "cover");
        for (int y = 0; y < 4; ++y)
            for (int x = 6; x < 8; ++x) t->Pixels()[(static_cast<std::size_t>(y) * 8 + x) * 4 + 3] = 0;
        if (hole) t->Pixels()[(1 * 8 + 1) * 4 + 3] = 128;
        return t;
    };
    struct Case {
        const char* name;
        bool hole;
        float u1;  // the cover's right uv edge
        Color tint;
        bool clipped;
        bool hides;
        int x, y;  // where what lies under shows when it is not hidden
    } cases[] = {
        {"opaque part", false, 0.5f, Color::White(), false, true, 0, 0},
        {"part reaching the transparent texels", false, 0.75f, Color::White(), false, false, 107, 100},
        {"a translucent texel inside", true, 0.5f, Color::White(), false, false, 40, 120},
        {"half transparent tint", false, 0.5f, Color(1, 1, 1, 0.5f), false, false, 50, 100},
        {"inside a clip", false, 0.5f, Color::White(), true, false, 50, 150},
    };
    auto white = Solid(2, 2, kWhite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cover = atlas(c.hole);
        list.commands.clear();
        Quad(list, {0, 0, 108, 192}, Color::White(), white);  // what lies under: white
        if (c.clipped) PushClip(list, {0, 0, 108, 100});
        const Vec2 corners[4] = {{0, 0}, {108, 0}, {108, 192}, {0, 192}};
        const Vec2 uvs[4] = {{0, 1}, {c.u1, 1}, {c.u1, 0}, {0, 0}};
        list.AddQuad(cover, corners, uvs, c.tint);
        if (c.clipped) PopClip(list);
        Quad(list, {10, 10, 20, 20}, Color::FromRgb(0x00FF00));  // what lies over
        // A black frame first: whatever is left undrawn keeps it, so a wrong skip shows no white.
        DrawList other;
        other.canvasSize = list.canvasSize;
        other.clearColor = Color::FromRgb(0x000000);
        renderer->Draw(other);
        auto f = Frame();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(At(*f, 15, 15), kGreen);
        if (c.hides) {
            for (auto [x, y] : {std::pair{0, 0}, {107, 191}, {0, 191}, {107, 0}, {54, 96}})
                EXPECT_EQ(At(*f, x, y), kRed) << x << "," << y;
        } else {
            // White under red mixes to a pink: green and blue above zero.
            Rgba got = At(*f, c.x, c.y);
            EXPECT_GT(got[1], 0);
            EXPECT_GT(got[2], 0);
        }
    }
}

// Only the last cover is looked into: a picture under it, a full-view one that would cover the view itself,
// is neither decoded nor drawn for the frame (a worker may still be decoding it); under a translucent cover it
// is decoded and shows.
TEST_F(RendererTest, APictureUnderTheLastCoverIsNotDecodedForTheFrame) {
    struct CountedDecode : eng::PendingPixels {
        int decodes = 0;
        std::shared_ptr<Texture> Decoded() override {
            ++decodes;
            return Solid(4, 4, kWhite);
        }
    };
    for (float coverAlpha : {1.0f, 0.5f}) {
        SCOPED_TRACE(coverAlpha);
        auto decode = std::make_shared<CountedDecode>();
        auto hidden = std::make_shared<Texture>();
        hidden->width = hidden->height = 4;
        hidden->DeferPixels(decode);
        list.commands.clear();
        Quad(list, {0, 0, 108, 192}, Color::White(), hidden);
        Quad(list, {0, 0, 108, 192}, Color(1, 0, 0, coverAlpha));
        auto f = Frame();
        ASSERT_NE(f, nullptr);
        if (coverAlpha == 1) {
            EXPECT_EQ(decode->decodes, 0);
            EXPECT_TRUE(hidden->PixelsPending());
            EXPECT_EQ(At(*f, 54, 96), kRed);
        } else {
            EXPECT_EQ(decode->decodes, 1);
            EXPECT_GT(At(*f, 54, 96)[1], 0);  // white under half red
        }
    }
}

// A turned sprite of an atlas shows its own rectangle only: its red neighbours never bleed in at its edges,
// and where it covers nothing the clear colour is left as it was.
TEST_F(RendererTest, ATurnedAtlasSpriteDrawsOnlyItsOwnTexels) {
    auto atlas = Solid(16, 16, kRed, "atlas");
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            for (int k = 0; k < 4; ++k) atlas->Pixels()[(static_cast<std::size_t>(y) * 16 + x) * 4 + k] = 255;
    for (float degrees : {30.0f, 45.0f, 100.0f}) {
        SCOPED_TRACE(degrees);
        list.commands.clear();
        float rad = degrees * 3.14159265f / 180, cs = std::cos(rad), sn = std::sin(rad);
        const Vec2 centre{54.3f, 96.7f};
        const Vec2 local[4] = {{-30, -30}, {30, -30}, {30, 30}, {-30, 30}};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = centre + Vec2{local[i].x * cs - local[i].y * sn, local[i].x * sn + local[i].y * cs};
        const Vec2 uvs[4] = {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}};
        list.AddQuad(atlas, corners, uvs, Color::White());
        auto f = Frame();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(At(*f, 54, 96), kWhite);
        // Every pixel as the bilinear picture of the 8x8 white texels alone would be, transparent around them:
        // 7.5 units a texel, fading out over the half texel on each side of an edge.
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Vec2& c : corners)
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minY = std::min(minY, c.y),
            maxY = std::max(maxY, c.y);
        auto fade = [](float s) { return std::clamp(std::min(s + 0.5f, 8.5f - s), 0.0f, 1.0f); };
        int wrong = 0, bled = 0;
        for (int y = 0; y < f->height; ++y)
            for (int x = 0; x < f->width; ++x) {
                Rgba p = At(*f, x, y);
                if (p[0] != p[1]) ++bled;  // white over blue keeps red and green equal; red does not
                if (x < minX || x + 1 > maxX || y < minY || y + 1 > maxY) continue;  // the box's own edge
                float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
                float sx = (dx * cs + dy * sn + 30) / 7.5f, sy = (-dx * sn + dy * cs + 30) / 7.5f;
                if (std::abs(p[0] / 255.0f - fade(sx) * fade(sy)) > 0.03f) ++wrong;
            }
        EXPECT_EQ(bled, 0);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(At(*f, 5, 5), kBlue);
    }
}

// An unscaled, unturned texture at a fraction of a pixel shows each texel whole, not a blur of two.
TEST_F(RendererTest, AnUnscaledTextureAtAFractionalPlaceShowsWholeTexels) {
    auto checker = std::make_shared<Texture>();
    checker->width = checker->height = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int k = 0; k < 4; ++k) checker->Pixels().push_back((x + y) % 2 || k == 3 ? 255 : 0);
    for (Color tint : {Color::White(), Color(1, 1, 1, 0.5f)}) {
        list.commands.clear();
        Quad(list, {20.3f, 40.6f, 8, 8}, tint, checker);
        auto f = Frame();
        ASSERT_NE(f, nullptr);
        int blurred = 0, texels = 0;
        for (int y = 35; y < 55; ++y)
            for (int x = 15; x < 35; ++x) {
                Rgba p = At(*f, x, y);
                if (p == kBlue) continue;
                ++texels;
                // Black or white, over blue as far as the tint lets it through: red is all or nothing.
                int expected = tint.a == 1 ? 255 : 128;
                if (p[0] != 0 && std::abs(p[0] - expected) > 1) ++blurred;
            }
        EXPECT_EQ(texels, 64);
        EXPECT_EQ(blurred, 0);
    }
}

TEST(RendererWindowTest, LetterboxAndInputFollowAResizedWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    eng::RendererOptions options;
    options.preferAccelerated = false;
    options.vsync = false;
    auto renderer = eng::Renderer::Create(options);
    if (!renderer) GTEST_SKIP() << "no window on this machine";
    DrawList l;  // the reference canvas 1080x1920
    struct Case {
        int w, h;
        eng::Vec2 window, canvas;
    } cases[] = {
        {540, 960, {270, 480}, {540, 960}}, {800, 960, {400, 480}, {540, 960}},  // bars left and right
        {800, 960, {130, 960}, {0, 0}},                                          // the canvas's bottom-left corner
        {540, 1200, {0, 1080}, {0, 0}},                                          // bars above and below
        {270, 480, {270, 0}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        renderer->SetWindowSize(c.w, c.h);
        renderer->Draw(l);
        EXPECT_EQ(renderer->OutputWidth(), c.w);
        EXPECT_EQ(renderer->OutputHeight(), c.h);
        eng::Vec2 p = renderer->WindowToCanvas(c.window);
        EXPECT_NEAR(p.x, c.canvas.x, 0.01f);
        EXPECT_NEAR(p.y, c.canvas.y, 0.01f);
    }
}

// A held vsync is switched off until released, and released only on a renderer that asked for it.
TEST(RendererWindowTest, AHeldVsyncComesBackOnlyWhereItWasAskedFor) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // the GL driver keeps some of its allocations to the end
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "asked for vsync" : "no vsync");
        eng::RendererOptions options;
        options.vsync = asked;
        options.acceptCpuGl = true;
        auto renderer = eng::Renderer::Create(options);
        if (!renderer) GTEST_SKIP() << "no window on this machine";
        const bool granted = renderer->HasVsync();
        if (asked && !granted) GTEST_SKIP() << "no vsync on this machine";
        EXPECT_EQ(granted, asked);
        renderer->HoldVsync(true);
        EXPECT_FALSE(renderer->HasVsync());
        renderer->HoldVsync(true);  // holding twice is holding
        EXPECT_FALSE(renderer->HasVsync());
        renderer->HoldVsync(false);
        EXPECT_EQ(renderer->HasVsync(), asked);
    }
}

// A GL driver that draws on the CPU is slower than the game's own rasteriser: a window given one draws in
// software instead, unless the caller accepts it; a window on a real GPU keeps it.
TEST(RendererWindowTest, AWindowWhoseGlDrawsOnTheCpuDrawsInSoftware) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // the GL driver keeps some of its allocations to the end
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::RendererOptions options;
    options.vsync = false;
    options.acceptCpuGl = true;
    std::string gl;
    {
        auto accepted = eng::Renderer::Create(options);
        if (!accepted || accepted->GlDriverName().empty()) GTEST_SKIP() << "no GL window on this machine";
        gl = accepted->GlDriverName();
        EXPECT_NE(accepted->BackendName(), "software");
    }
    options.acceptCpuGl = false;
    auto renderer = eng::Renderer::Create(options);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GlDriverName(), gl);
    const bool cpu = gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos;
    EXPECT_EQ(renderer->BackendName() == "software", cpu) << gl;
    // It draws: a frame of one colour reads back as that colour.
    DrawList list;
    list.clearColor = eng::Color{0, 1, 0, 1};
    renderer->Draw(list);
    auto frame = renderer->ReadFrame();
    ASSERT_NE(frame, nullptr);
    const std::size_t at = (static_cast<std::size_t>(frame->height / 2) * frame->width + frame->width / 2) * 4;
    EXPECT_EQ(frame->Pixels()[at + 1], 255);
    EXPECT_EQ(frame->Pixels()[at], 0);
}

// Which GL drivers a window keeps: a GPU's whatever its name holds, one that draws on the CPU only when the
// caller accepts it, none when no context could be made.
TEST(RendererWindowTest, AWindowKeepsTheGlOfAGpuAndOfACpuDriverOnlyWhenAccepted) {
    using eng::WindowDrawing;
    const struct {
        const char* driver;
        bool accepted;
        WindowDrawing drawing;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false, WindowDrawing::Software},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true, WindowDrawing::Gl},
        {"softpipe", false, WindowDrawing::Software},
        {"Software Rasterizer", false, WindowDrawing::Software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, WindowDrawing::Gl},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false, WindowDrawing::Gl},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", true, WindowDrawing::Gl},
        {"", false, WindowDrawing::Software},
        {"", true, WindowDrawing::Software},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + (c.accepted ? ", accepted" : ""));
        EXPECT_EQ(eng::DrawingForGlDriver(c.driver, c.accepted), c.drawing);
    }
}

// On X a window draws in software from its first frame while its GL driver is asked on another thread: the
// probe names the driver a GL window on that display is given, and once its answer is in, the window is on GL
// exactly when that driver is a GPU's, and its frames still draw.
TEST(RendererWindowTest, AnXWindowDrawsFromItsFirstFrameAndThenAsTheProbedDriverSays) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // the GL driver keeps some of its allocations to the end
#endif
    BenchDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no X display (Xvfb is not installed)";
    const char* before = std::getenv("DISPLAY");
    const std::string displayBefore = before ? before : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", display.Name().c_str(), 1);
    const std::string probed = eng::GlDriverProbe(display.Name()).Wait();
    eng::RendererOptions options;
    options.vsync = false;
    options.acceptCpuGl = true;
    {
        auto accepted = eng::Renderer::Create(options);
        if (!accepted) GTEST_SKIP() << "no window on this display";
        EXPECT_EQ(accepted->GlDriverName(), probed);
    }
    options.acceptCpuGl = false;
    auto renderer = eng::Renderer::Create(options);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->BackendName(), "software");
    DrawList list;
    list.clearColor = eng::Color{0, 1, 0, 1};
    auto greenInTheMiddle = [&] {
        renderer->Draw(list);
        auto frame = renderer->ReadFrame();
        renderer->Present();
        if (!frame) return false;
        const std::size_t at = (static_cast<std::size_t>(frame->height / 2) * frame->width + frame->width / 2) * 4;
        return frame->Pixels()[at] == 0 && frame->Pixels()[at + 1] == 255;
    };
    EXPECT_TRUE(greenInTheMiddle());
    // Frames go on until the probe's thread has answered (a generous bound: it answers in well under a second).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (renderer->GlDriverName() != probed && std::chrono::steady_clock::now() < giveUp) greenInTheMiddle();
    EXPECT_EQ(renderer->GlDriverName(), probed);
    EXPECT_EQ(renderer->BackendName() == "software",
              eng::DrawingForGlDriver(probed, false) == eng::WindowDrawing::Software)
        << probed;
    EXPECT_TRUE(greenInTheMiddle());
    renderer.reset();
    if (displayBefore.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", displayBefore.c_str(), 1);
}

// A GPU copy is filled in where draws reach it: whatever a frame draws from a texture that was first drawn
// elsewhere (or drawn anew after a change of its pixels) comes out as it would from the whole texture sent at
// once. The atlas is noise in colour and alpha, not a multiple of the fill pieces in size, so any texel a
// sample reaches and nobody sent shows.
TEST(RendererWindowTest, ATextureFirstDrawnLateDrawsAsOneSentWhole) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps some of its allocations to the end of the process.
    __lsan::ScopedDisabler driverAllocations;
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::RendererOptions options;
    options.vsync = false;
    options.acceptCpuGl = true;
    auto renderer = eng::Renderer::Create(options);
    if (!renderer || renderer->BackendName() == "software") GTEST_SKIP() << "no GPU renderer on this machine";
    const int w = renderer->OutputWidth(), h = renderer->OutputHeight();
    auto atlas = std::make_shared<Texture>();
    atlas->name = "atlas";
    atlas->width = 700;
    atlas->height = 600;
    std::uint32_t seed = 12345;
    for (int i = 0; i < atlas->width * atlas->height * 4; ++i) {
        seed = seed * 1664525u + 1013904223u;
        atlas->Pixels().push_back(static_cast<std::uint8_t>(seed >> 24));
    }
    // uv boxes in texels; a quad of `size` canvas units, turned by `degrees`, in a material.
    struct Case {
        const char* what;
        Rect texels;
        float size, degrees;
        eng::DrawMaterial material;
    } cases[] = {
        {"ends a fraction short of a piece's edge, magnified", {200, 100, 55.6f, 40}, 500, 0, {}},
        {"starts a fraction past a piece's edge, magnified", {256.4f, 300, 30, 30}, 400, 0, {}},
        {"across four pieces, turned", {230, 230, 60, 60}, 300, 30, {}},
        {"at the texture's far corner", {650, 550, 50, 50}, 300, 0, {}},
        {"shrunk from a wide strip", {0, 400, 700, 100}, 200, 0, {}},
        {"grey", {500, 20, 40, 40}, 300, 0, {"grey", {}}},
        {"flashed", {300, 500, 58, 58}, 300, 10, {"flash", {{"_FlashAmount", 0.7f}}}},
        {"outlined", {510, 250, 10, 10}, 200, 0, {"outline", {{"_ColShake_Strength", 1.0f}}}},
    };
    DrawList list;
    list.canvasSize = {static_cast<float>(w), static_cast<float>(h)};
    list.clearColor = Color::FromRgb(0x336699);
    auto quad = [&](Rect texels, float size, float degrees, const eng::DrawMaterial& material) {
        const float rad = degrees * 3.14159265f / 180, cs = std::cos(rad), sn = std::sin(rad);
        const Vec2 centre{w / 2.0f + 0.3f, h / 2.0f + 0.2f}, local[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        Vec2 corners[4], uvs[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 l = local[i] * (size / 2);
            corners[i] = centre + Vec2{l.x * cs - l.y * sn, l.x * sn + l.y * cs};
            uvs[i] = {(texels.x + (local[i].x + 1) / 2 * texels.width) / atlas->width,
                      (texels.y + (1 - local[i].y) / 2 * texels.height) / atlas->height};
        }
        list.AddQuad(atlas, corners, uvs, Color::White(), material);
    };
    auto frame = [&](const Case& c) {
        list.commands.clear();
        quad(c.texels, c.size, c.degrees, c.material);
        renderer->Draw(list);
        auto f = renderer->ReadFrame();
        renderer->Present();
        return f;
    };
    auto sendWhole = [&](const Case& c) {
        renderer->DropTextureCache();
        list.commands.clear();
        quad({0, 0, 700, 600}, 100, 0, c.material);  // every texel, in this case's variant
        renderer->Draw(list);
        renderer->Present();
        return frame(c);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->DropTextureCache();
        // First a small sprite of the atlas elsewhere, then the case.
        list.commands.clear();
        quad({8, 8, 20, 20}, 50, 0, c.material);
        renderer->Draw(list);
        renderer->Present();
        auto late = frame(c);
        auto whole = sendWhole(c);
        ASSERT_NE(late, nullptr);
        ASSERT_NE(whole, nullptr);
        EXPECT_TRUE(late->Pixels() == whole->Pixels());

        // New pixels of the same size: the next draw shows them, in the pieces it reaches.
        for (std::size_t i = 0; i < atlas->Pixels().size(); i += 7) atlas->Pixels()[i] ^= 0x5A;
        ++atlas->version;
        auto changed = frame(c);
        ASSERT_NE(changed, nullptr);
        EXPECT_FALSE(changed->Pixels() == whole->Pixels());
        EXPECT_TRUE(changed->Pixels() == sendWhole(c)->Pixels());
    }
}

TEST(CropToTextureTest, TruncatesTowardZeroAndCountsRowsFromTheBottom) {
    // 4x4 source; pixel value = 10 * column + row counted from the bottom.
    Texture src;
    src.width = src.height = 4;
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 4; ++x) {
            int yUp = 3 - row;
            for (int k = 0; k < 3; ++k) src.Pixels().push_back(static_cast<std::uint8_t>(10 * x + yUp));
            src.Pixels().push_back(255);
        }
    struct Case {
        Rect rect;
        int w, h;
        int bottomLeft;  // value expected at the crop's bottom-left, -1 = transparent
    } cases[] = {
        {{1.9f, 0.7f, 2.9f, 2.2f}, 2, 2, 10},  // 1, 0, 2, 2
        {{0, 2, 4, 2}, 4, 2, 2},
        {{-0.5f, -0.9f, 1.9f, 1.9f}, 1, 1, 0},  // -0.5 and -0.9 truncate to 0
        {{3, 3, 2, 2}, 2, 2, 33},               // partly outside
        {{-2, 0, 1, 1}, 1, 1, -1},              // wholly outside
    };
    for (const Case& c : cases) {
        auto t = eng::Renderer::CropToTexture(src, c.rect);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width, c.w);
        EXPECT_EQ(t->height, c.h);
        Rgba p = At(*t, 0, 0);
        if (c.bottomLeft < 0)
            EXPECT_EQ(p[3], 0);
        else
            EXPECT_EQ(p[0], c.bottomLeft) << c.rect.x << "," << c.rect.y;
    }
    auto t = eng::Renderer::CropToTexture(src, {1, 0, 2, 2});
    EXPECT_EQ(At(*t, 1, 1)[0], 21);
    auto part = eng::Renderer::CropToTexture(src, {3, 3, 2, 2});
    EXPECT_EQ(At(*part, 1, 0)[3], 0);  // column 4 does not exist
    EXPECT_EQ(eng::Renderer::CropToTexture(src, {1, 1, 0.9f, 3}), nullptr);
}

}  // namespace

// A frame read before anything is drawn is all zero, as SDL's own cleared surface was; so is the next
// renderer's, whose pixels may come from where a drawn one's were.
TEST(RendererFreshFrameTest, AFrameReadBeforeAnyDrawIsAllZero) {
    for (int round = 0; round < 2; ++round) {
        auto r = eng::Renderer::CreateHeadless(1080, 1920);
        ASSERT_NE(r, nullptr);
        std::shared_ptr<Texture> f = r->ReadFrame();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Pixels().size(), 1080u * 1920u * 4u);
        EXPECT_TRUE(std::all_of(f->Pixels().begin(), f->Pixels().end(), [](std::uint8_t b) { return b == 0; }))
            << "round " << round;
        DrawList l;
        l.clearColor = Color::FromRgb(0xFF0000);
        r->Draw(l);
    }
}
