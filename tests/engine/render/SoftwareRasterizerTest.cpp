/*
 * Draws one textured quad, turned by half a radian, into a 64x64 buffer and compares the pixels
 * with colours worked out by hand, once for each pairing of blend operation and vertex alpha.
 * Every case gets a fresh buffer and rasterizer, so no result carries over to the next.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace eng {
namespace {

constexpr int kSize = 64;
// Alpha sits in the top byte, then red, green and blue, the order Unpack takes them apart in: this
// value unpacks to {0, 0, 255, 255}.
constexpr std::uint32_t kBlue = 0xff0000ffu;

struct Pixel {
    int r, g, b, a;
};

Pixel Unpack(std::uint32_t p) {
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff),
            static_cast<int>(p >> 24)};
}

struct TurnedCase {
    const char* name;
    SoftwareRasterizer::Op op;
    std::uint8_t alpha;
    Pixel inside;  // over opaque blue
};

// A turned opaque texture drawn with its vertex alpha, blended or added over blue: inside it every pixel is the
// blend of the two, outside it blue stays blue.
TEST(SoftwareRasterizerTest, ATurnedTextureBlendsItsAlphaAsItsOperationSays) {
    // At alpha 128, Over gives red 200 * 128 / 255 = 100 and blue 50 * 128 / 255 + 255 * 127 /
    // 255, about 152. Add keeps the whole 255 of blue underneath, so blue saturates at 255 at
    // either alpha.
    const TurnedCase cases[] = {
        {"over, opaque", SoftwareRasterizer::Op::Over, 255, {200, 100, 50, 255}},
        {"over, half", SoftwareRasterizer::Op::Over, 128, {100, 50, 153, 255}},
        {"add, opaque", SoftwareRasterizer::Op::Add, 255, {200, 100, 255, 255}},
        {"add, half", SoftwareRasterizer::Op::Add, 128, {100, 50, 255, 255}},
    };
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16 * 16; ++i) rgba.insert(rgba.end(), {200, 100, 50, 255});
    const SoftwareRasterizer::Image texture(rgba.data(), 16, 16);
    for (const TurnedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> pixels(kSize * kSize, kBlue);
        SoftwareRasterizer raster;
        raster.Target(pixels.data(), kSize, kSize, kSize * 4);
        const float rad = 0.5f, cs = std::cos(rad), sn = std::sin(rad);
        const float local[4][2] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            // The corners turn about a centre that is off the pixel grid. Half the diagonal is
            // about 28.3, so the quad stays clear of the buffer's four corners.
            v[i].position = {32.3f + local[i][0] * cs - local[i][1] * sn, 31.8f + local[i][0] * sn + local[i][1] * cs};
            v[i].color = {255, 255, 255, c.alpha};
            v[i].tex_coord = {uv[i][0], uv[i][1]};
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        raster.DrawTriangles(&texture, v, 4, indices, 6, c.op);
        int wrong = 0;
        // This window lies wholly inside the quad: an upright square fitted into it reaches 14.7
        // from the centre, the window less than 11.
        for (int y = 22; y < 42; ++y)
            for (int x = 22; x < 42; ++x) {
                Pixel p = Unpack(pixels[static_cast<std::size_t>(y) * kSize + x]);
                // Two levels of slack per channel leave room for rounding in the blend.
                if (std::abs(p.r - c.inside.r) > 2 || std::abs(p.g - c.inside.g) > 2 ||
                    std::abs(p.b - c.inside.b) > 2 || std::abs(p.a - c.inside.a) > 2)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        for (int corner : {0, kSize - 1, kSize * (kSize - 1), kSize * kSize - 1}) EXPECT_EQ(pixels[corner], kBlue);
    }
}

}  // namespace
}  // namespace eng
