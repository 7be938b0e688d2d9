/*
 * Checks PNG decoding against fixtures made byte by byte here, against the image library's reading
 * of the same bytes, and on damaged and palette files. Pattern makes repeatable pixels, EncodePng
 * filters them row by row, Stored wraps the filtered rows as a zlib stream and Chunk frames the
 * pieces with their checksums. The result goes to ImageCodec, and its RGBA output is compared with
 * the source pixels and with LibraryPixels. The encoder has to be exact: an error in a filter or a
 * checksum here would look like a decoder fault.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture.h"
#include "engine/platform/Paths.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// CRC-32 one bit at a time, in the reflected form PNG uses. The mask 0u - (c & 1) is all ones when
// the low bit is set and zero otherwise, so the polynomial is mixed in without a branch.
std::uint32_t Crc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

void Put32(Bytes& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length field counts the data alone, while the checksum covers type and data but not the
// length. That is why `start` is taken after the length has been written.
void Chunk(Bytes& out, const char* type, const Bytes& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks: the filters, not the compression, are what the fixture is about.
Bytes Stored(const Bytes& raw) {
    // The zlib header: deflate with a 32K window. The two bytes read as one big-endian number must
    // divide by 31, and 0x7801 is 30721 = 31 * 991.
    Bytes z = {0x78, 0x01};
    std::size_t at = 0;
    // Runs at least once, so empty input still gets the final block that a deflate stream must end
    // with.
    do {
        // A stored block gives its length in 16 bits, so longer input has to be split at 65535
        // bytes.
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);
        // Length and then its ones' complement, both low byte first. A reader compares the two to
        // detect a damaged block.
        z.push_back(static_cast<std::uint8_t>(n)), z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n)), z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    // Adler-32 of the unfiltered-by-zlib input: b adds the a that this same byte has just updated.
    // The sum is written high byte first, unlike the block lengths.
    for (std::uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
    Put32(z, b << 16 | a);
    return z;
}

// The Paeth predictor: whichever neighbour lies nearest to a + b - c, ties going to a, then b.
// With a = 10, b = 20, c = 15 the estimate is 15, the distances are 5, 5 and 0, and c is chosen.
int PaethOf(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// An 8-bit PNG of `pixels` (RGB or RGBA rows) whose row y is filtered with filter y % 5, its data split over
// `dataChunks` chunks.
Bytes EncodePng(int w, int h, int channels, const Bytes& pixels, int dataChunks = 1) {
    const std::size_t stride = static_cast<std::size_t>(w) * channels;
    Bytes raw;
    for (int y = 0; y < h; ++y) {
        const int filter = y % 5;
        raw.push_back(static_cast<std::uint8_t>(filter));
        const std::uint8_t* row = pixels.data() + y * stride;
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // The left neighbour is the same channel one whole pixel back, not the previous byte.
            // Neighbours outside the picture count as 0.
            const int left = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
            const int above = up ? up[i] : 0;
            const int upLeft = up && i >= static_cast<std::size_t>(channels) ? up[i - channels] : 0;
            const int predicted = filter == 1   ? left
                                  : filter == 2 ? above
                                  : filter == 3 ? (left + above) / 2
                                  : filter == 4 ? PaethOf(left, above, upLeft)
                                                : 0;
            // The difference wraps modulo 256, and the decoder's addition wraps back: a value of
            // 10 predicted as 250 is stored as 16, and 250 + 16 gives 10 again.
            raw.push_back(static_cast<std::uint8_t>(row[i] - predicted));
        }
    }
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32(header, static_cast<std::uint32_t>(w));
    Put32(header, static_cast<std::uint32_t>(h));
    // Bit depth 8, colour type 6 for RGBA or 2 for RGB, then the standard compression and filter
    // methods and no interlacing.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
    Chunk(png, "IHDR", header);
    const Bytes z = Stored(raw);
    // Rounded up so that the split gives no more than `dataChunks` pieces. The 1x5 RGBA case has
    // 25 filtered bytes, a 36-byte stream, and so three chunks of 12.
    const std::size_t part = (z.size() + dataChunks - 1) / dataChunks;
    for (std::size_t at = 0; at < z.size(); at += part)
        Chunk(png, "IDAT", Bytes(z.begin() + static_cast<std::ptrdiff_t>(at),
                                 z.begin() + static_cast<std::ptrdiff_t>(std::min(z.size(), at + part))));
    Chunk(png, "IEND", {});
    return png;
}

// The image library's own reading of the same bytes, as RGBA rows.
Bytes LibraryPixels(const Bytes& png) {
    // The stream reads `png` in place, and the final 1 makes the library close it whether or not
    // loading succeeds.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    Bytes out;
    for (int y = 0; y < rgba->h; ++y) {
        // A surface row may be padded beyond its pixels, so rows are found by pitch and copied by
        // width.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.insert(out.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

// A fixed seed gives the same pixels on each run. Bits 16 to 23 are taken because the low bits of
// such a generator repeat after short cycles.
Bytes Pattern(int w, int h, int channels) {
    Bytes p(static_cast<std::size_t>(w) * h * channels);
    std::uint32_t s = 12345;
    for (std::uint8_t& v : p) v = static_cast<std::uint8_t>((s = s * 1103515245u + 12345u) >> 16);
    return p;
}

Bytes AsRgba(const Bytes& pixels, int channels) {
    if (channels == 4) return pixels;
    Bytes out;
    for (std::size_t i = 0; i < pixels.size(); i += 3) out.insert(out.end(), {pixels[i], pixels[i + 1], pixels[i + 2], 255});
    return out;
}

// Every row filter, with and without alpha, in one data chunk or several: the pixels come out as they went
// in, and as the image library reads the same file.
TEST(ImageCodecTest, PngRowsComeOutAsTheImageLibraryReadsThem) {
    // Five rows are needed to reach each filter once. The one-pixel-wide case has no left
    // neighbour in any row, and the cases with several chunks make the decoder join the stream
    // across chunk borders.
    struct Case {
        int w, h, channels, chunks;
    } cases[] = {{7, 10, 4, 1}, {7, 10, 3, 1}, {1, 5, 4, 3}, {300, 12, 3, 4}, {40, 250, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " channels " + std::to_string(c.channels));
        const Bytes pixels = Pattern(c.w, c.h, c.channels);
        const Bytes png = EncodePng(c.w, c.h, c.channels, pixels, c.chunks);
        auto tex = eng::ImageCodec::DecodeMemory(png, "fixture");
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->width, c.w);
        EXPECT_EQ(tex->height, c.h);
        EXPECT_EQ(tex->name, "fixture");
        EXPECT_EQ(tex->Pixels(), AsRgba(pixels, c.channels));
        EXPECT_EQ(tex->Pixels(), LibraryPixels(png));
    }
}

// A file cut short or with a broken stream gives no texture (and no crash); a palette picture, which the
// quick path leaves alone, still decodes through the image library.
TEST(ImageCodecTest, DamagedPngIsRefusedAndOtherKindsStillDecode) {
    const Bytes good = EncodePng(16, 16, 4, Pattern(16, 16, 4));
    // The file is 1108 bytes, nearly all of it one data chunk, so the cut at 554 falls inside the
    // pixel data with the header intact.
    Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    EXPECT_FALSE(eng::ImageCodec::DecodeMemory(cut, "cut"));
    Bytes broken = good;
    // The offset is the signature (8), the whole header chunk (25), the data chunk's length and
    // type (8) and the zlib header (2). Flipping turns 0x01 into 0xFE, whose block type bits are
    // 3, a value deflate reserves.
    broken[8 + 25 + 8 + 2] ^= 0xFF;  // the first stored block's header
    EXPECT_FALSE(eng::ImageCodec::DecodeMemory(broken, "broken"));

    testsupport::TempDir dir;
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(indexed);
    SDL_Color colours[2] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
    for (int i = 0; i < 8; ++i) static_cast<std::uint8_t*>(indexed->pixels)[(i / 4) * indexed->pitch + i % 4] = i % 2;
    const std::string file = (dir / "indexed.png").string();
    ASSERT_EQ(IMG_SavePNG(indexed, file.c_str()), 0);
    SDL_FreeSurface(indexed);
    auto tex = eng::ImageCodec::DecodeFile(file);
    ASSERT_TRUE(tex);
    ASSERT_EQ(tex->Pixels().size(), 4u * 2 * 4);
    EXPECT_EQ(tex->name, "indexed");
    // The first two pixels are indices 0 and 1, red and blue. The extra parentheses keep the macro
    // from splitting its arguments at the commas in the braces.
    EXPECT_EQ((Bytes(tex->Pixels().begin(), tex->Pixels().begin() + 8)), (Bytes{255, 0, 0, 255, 0, 0, 255, 255}));
}

// Pictures the game ships, through a file as the start-up loads them.
TEST(ImageCodecTest, ShippedPicturesDecodeAsTheImageLibraryReadsThem) {
    const std::filesystem::path root = eng::Paths::GeneratedAssetsDir();
    // These files must exist under the generated assets folder; a missing one fails the test at
    // the stream check below rather than being skipped.
    for (const char* name : {"Textures/BG/bg_deep_sea_Front.png", "Atlas/Flag.png", "Atlas/BuildTaskCottage.png"}) {
        SCOPED_TRACE(name);
        std::ifstream in(root / name, std::ios::binary);
        ASSERT_TRUE(in);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto tex = eng::ImageCodec::DecodeFile(root / name);
        ASSERT_TRUE(tex);
        EXPECT_TRUE(tex->Pixels() == LibraryPixels(bytes));
    }
}

}  // namespace
