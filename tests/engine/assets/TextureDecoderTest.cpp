#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/TextureDecoder.h"
#include "engine/assets/Texture.h"
#include "support/TempDir.h"

namespace {

eng::Texture Filled(int w, int h, std::uint8_t seed) {
    eng::Texture t;
    t.width = w;
    t.height = h;
    t.Pixels().resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < t.Pixels().size(); ++i) t.Pixels()[i] = static_cast<std::uint8_t>(seed + i * 7);
    return t;
}

// Whoever decodes a picture (a worker, or the caller that needs it first), it comes out as the file holds it,
// in any order of asking, and a decoder that goes with pictures still queued leaves nothing behind.
TEST(TextureDecoderTest, EveryPictureComesOutWhoeverDecodesIt) {
    testsupport::TempDir dir;
    std::vector<eng::Texture> sources;
    for (int i = 0; i < 12; ++i) {
        sources.push_back(Filled(64 + i, 48, static_cast<std::uint8_t>(i)));
        ASSERT_TRUE(eng::ImageCodec::WritePng(sources.back(), dir / ("p" + std::to_string(i) + ".png")));
    }
    for (int workers : {1, 3}) {
        SCOPED_TRACE(workers);
        eng::TextureDecoder decoder(workers);
        std::vector<std::shared_ptr<eng::TextureDecoder::Job>> jobs;
        for (int i = 0; i < 12; ++i) jobs.push_back(decoder.Add(dir / ("p" + std::to_string(i) + ".png"), "p"));
        // The last first: most likely still queued, so the caller decodes it itself.
        for (int i = 11; i >= 0; --i) {
            std::shared_ptr<eng::Texture> t = decoder.Take(*jobs[static_cast<std::size_t>(i)]);
            ASSERT_NE(t, nullptr) << i;
            EXPECT_EQ(t->width, sources[static_cast<std::size_t>(i)].width);
            EXPECT_EQ(t->Pixels(), sources[static_cast<std::size_t>(i)].Pixels()) << i;
        }
        EXPECT_EQ(decoder.Take(*jobs[0]), decoder.Take(*jobs[0])) << "taken twice: the one picture";
    }
    {
        eng::TextureDecoder leaving(1);
        for (int i = 0; i < 12; ++i) leaving.Add(dir / ("p" + std::to_string(i) + ".png"), "p");
    }
}

// A palette image takes the converting path, not the straight copy of RGBA rows.
TEST(TextureDecoderTest, PaletteImagesDecodeToTheirColours) {
    testsupport::TempDir dir;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(s, nullptr);
    SDL_Color colours[2] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
    static_cast<std::uint8_t*>(s->pixels)[0] = 0;
    static_cast<std::uint8_t*>(s->pixels)[1] = 1;
    ASSERT_EQ(IMG_SavePNG(s, (dir / "palette.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    auto t = eng::ImageCodec::DecodeFile(dir / "palette.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
}

}  // namespace
