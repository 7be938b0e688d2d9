#include "engine/assets/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <libdeflate.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// SDL_image and its codec libraries are loaded for the first picture our own PNG reader does not take (or the
// first PNG written), not with the game. Its decoders are set up then, once, so any thread may decode.
struct ImageLibrary {
    decltype(&IMG_Init) init;
    decltype(&IMG_Load) load;
    decltype(&IMG_Load_RW) loadRw;
    decltype(&IMG_SavePNG) savePng;
};

// Null when the library or one of its functions is missing; the reason is logged once.
const ImageLibrary* SdlImage() {
    static const ImageLibrary* api = []() -> const ImageLibrary* {
        // A fixed soname, looked for where the system keeps its libraries.
        void* lib = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            Log::Warning(std::string("ImageCodec: SDL2_image could not be loaded: ") + (why ? why : "unknown error"));
            return nullptr;
        }
        static ImageLibrary a;
        a.init = reinterpret_cast<decltype(&IMG_Init)>(dlsym(lib, "IMG_Init"));
        a.load = reinterpret_cast<decltype(&IMG_Load)>(dlsym(lib, "IMG_Load"));
        a.loadRw = reinterpret_cast<decltype(&IMG_Load_RW)>(dlsym(lib, "IMG_Load_RW"));
        a.savePng = reinterpret_cast<decltype(&IMG_SavePNG)>(dlsym(lib, "IMG_SavePNG"));
        if (!a.init || !a.load || !a.loadRw || !a.savePng) {
            Log::Warning("ImageCodec: SDL2_image lacks a function the game calls");
            return nullptr;
        }
        a.init(IMG_INIT_PNG | IMG_INIT_JPG);
        return &a;
    }();
    return api;
}

SDL_Surface* LoadWithLibrary(const std::string& file) {
    const ImageLibrary* img = SdlImage();
    if (!img) {
        SDL_SetError("SDL2_image is not available");
        return nullptr;
    }
    return img->load(file.c_str());
}

// Takes `rw` in every case, as IMG_Load_RW(rw, 1) does.
SDL_Surface* LoadWithLibrary(SDL_RWops* rw) {
    const ImageLibrary* img = SdlImage();
    if (!img) {
        if (rw) SDL_RWclose(rw);
        SDL_SetError("SDL2_image is not available");
        return nullptr;
    }
    return img->loadRw(rw, 1);
}

// Copies an RGBA surface's rows into a texture and frees the surface.
std::shared_ptr<Texture> TakeRgbaRows(SDL_Surface* rgba, std::string name) {
    auto tex = std::make_shared<Texture>();
    tex->name = std::move(name);
    tex->width = rgba->w;
    tex->height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    tex->Pixels().resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(tex->Pixels().data() + row * static_cast<std::size_t>(y),
                    src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, std::string name, const std::string& what) {
    if (!loaded) {
        Log::Warning("ImageCodec: cannot decode " + what + ": " + SDL_GetError());
        return nullptr;
    }
    // Most files decode to RGBA already: their rows are the texture's, without a converted copy between.
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(loaded))
        return TakeRgbaRows(loaded, std::move(name));
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Warning("ImageCodec: cannot convert " + what + " to RGBA: " + SDL_GetError());
        return nullptr;
    }
    return TakeRgbaRows(rgba, std::move(name));
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

int Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// One row of B-byte pixels; `prev` is the row above, rebuilt already, or null for the first row.
template <int B>
bool UnfilterRow(int filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prev, std::size_t n) {
    // The first row has zeros above: Up leaves it as it is, Paeth predicts from the left alone.
    if (!prev && filter == 2) filter = 0;
    if (!prev && filter == 4) filter = 1;
    switch (filter) {
        case 0:
            std::memmove(out, in, n);
            return true;
        case 1:
            for (std::size_t i = 0; i < B; ++i) out[i] = in[i];
            for (std::size_t i = B; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + out[i - B]);
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + prev[i]);
            return true;
        case 3:
            if (!prev) {
                for (std::size_t i = 0; i < B; ++i) out[i] = in[i];
                for (std::size_t i = B; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + out[i - B] / 2);
                return true;
            }
            for (std::size_t i = 0; i < B; ++i) out[i] = static_cast<std::uint8_t>(in[i] + prev[i] / 2);
            for (std::size_t i = B; i < n; ++i)
                out[i] = static_cast<std::uint8_t>(in[i] + (out[i - B] + prev[i]) / 2);
            return true;
        case 4:
            for (std::size_t i = 0; i < B; ++i) out[i] = static_cast<std::uint8_t>(in[i] + prev[i]);
            for (std::size_t i = B; i < n; ++i)
                out[i] = static_cast<std::uint8_t>(in[i] + Paeth(out[i - B], prev[i], prev[i - B]));
            return true;
        default:
            return false;
    }
}

#if defined(__SSE2__)
// RGBA rows a pixel at a time, the four channels side by side in 16-bit lanes: the rows whose bytes depend
// on the pixel to their left (Sub, Average, Paeth), which a byte-wise loop walks one channel at a time.
__m128i LoadPixel(const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}

void StorePixel(std::uint8_t* p, __m128i v) {
    const std::int32_t packed = _mm_cvtsi128_si32(_mm_packus_epi16(v, v));
    std::memcpy(p, &packed, 4);
}

__m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

template <>
bool UnfilterRow<4>(int filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prev,
                    std::size_t n) {
    if (!prev && filter == 2) filter = 0;
    if (!prev && filter == 4) filter = 1;
    if (filter == 0 || filter == 2 || filter > 4) {
        if (filter > 4) return false;
        if (filter == 0) std::memmove(out, in, n);
        else
            for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + prev[i]);
        return true;
    }
    const __m128i low = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (std::size_t i = 0; i < n; i += 4) {
        const __m128i x = LoadPixel(in + i);
        const __m128i b = prev ? LoadPixel(prev + i) : _mm_setzero_si128();
        __m128i predicted;
        if (filter == 1) {
            predicted = a;
        } else if (filter == 3) {
            predicted = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
        } else {
            // The nearest of left, above and upper left to left + above - upper left; ties in that order.
            const __m128i pa = Abs16(_mm_sub_epi16(b, c)), pb = Abs16(_mm_sub_epi16(a, c));
            const __m128i pc = Abs16(_mm_add_epi16(_mm_sub_epi16(b, c), _mm_sub_epi16(a, c)));
            const __m128i smallest = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
            predicted = Select(_mm_cmpeq_epi16(smallest, pb), b, c);
            predicted = Select(_mm_cmpeq_epi16(smallest, pa), a, predicted);
        }
        a = _mm_and_si128(_mm_add_epi16(x, predicted), low);
        c = b;
        StorePixel(out + i, a);
    }
    return true;
}
#endif

// Undoes the rows' filters where they were inflated: `data` holds each row behind its filter byte, and
// row y ends at y * stride, so each row moves left by y + 1 bytes as it is rebuilt (reading stays ahead
// of writing).
template <int B>
bool Unfilter(std::uint8_t* data, int rows, std::size_t stride) {
    const std::uint8_t* prev = nullptr;
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* in = data + static_cast<std::size_t>(y) * (stride + 1);
        std::uint8_t* out = data + static_cast<std::size_t>(y) * stride;
        if (!UnfilterRow<B>(in[0], in + 1, out, prev, stride)) return false;
        prev = out;
    }
    return true;
}

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kLargestSide = 16384;

// The common PNG (8-bit RGB or RGBA, not interlaced, no transparent colour) inflated straight into the
// texture's own pixels, without the image library's surface and the copy from it. Anything else is left to
// the image library (nullopt); a damaged file of this kind is null.
std::optional<std::shared_ptr<Texture>> DecodePlainPng(std::span<const std::uint8_t> bytes, std::string& name) {
    if (bytes.size() < 8 + 25 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) return std::nullopt;
    const std::uint8_t* p = bytes.data() + 8;
    const std::uint8_t* end = bytes.data() + bytes.size();
    if (BigEndian32(p) != 13 || std::memcmp(p + 4, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t width = BigEndian32(p + 8), height = BigEndian32(p + 12);
    const int depth = p[16], colour = p[17], interlace = p[20];
    if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0 || p[18] != 0 || p[19] != 0)
        return std::nullopt;
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
    const int channels = colour == 6 ? 4 : 3;
    std::string idat;
    const std::uint8_t* single = nullptr;  // the usual one data chunk, inflated in place
    std::size_t singleSize = 0, chunks = 0;
    for (p += 25; p + 12 <= end;) {
        const std::uint32_t length = BigEndian32(p);
        if (length > static_cast<std::size_t>(end - p) - 12) return nullptr;
        const std::uint8_t* type = p + 4;
        const std::uint8_t* data = p + 8;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (chunks++ == 0) {
                single = data, singleSize = length;
            } else {
                if (chunks == 2) idat.assign(reinterpret_cast<const char*>(single), singleSize);
                idat.append(reinterpret_cast<const char*>(data), length);
            }
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        } else if (std::memcmp(type, "tRNS", 4) == 0 || std::memcmp(type, "PLTE", 4) == 0) {
            return std::nullopt;  // a transparent colour or a palette: the image library's
        }
        p += 12 + length;
    }
    if (chunks == 0) return nullptr;
    const std::uint8_t* zlib = chunks == 1 ? single : reinterpret_cast<const std::uint8_t*>(idat.data());
    const std::size_t zlibSize = chunks == 1 ? singleSize : idat.size();
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    const std::size_t filtered = (stride + 1) * height;
    auto tex = std::make_shared<Texture>();
    tex->name = std::move(name);
    tex->width = static_cast<int>(width);
    tex->height = static_cast<int>(height);
    std::vector<std::uint8_t>& px = tex->Pixels();
    px.resize(std::max(filtered, static_cast<std::size_t>(width) * height * 4));
    thread_local std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    std::size_t got = 0;
    if (!inflater || libdeflate_zlib_decompress(inflater.get(), zlib, zlibSize, px.data(), filtered, &got) !=
                         LIBDEFLATE_SUCCESS ||
        got != filtered)
        return nullptr;
    const bool unfiltered = channels == 4 ? Unfilter<4>(px.data(), static_cast<int>(height), stride)
                                          : Unfilter<3>(px.data(), static_cast<int>(height), stride);
    if (!unfiltered) return nullptr;
    if (channels == 3) {
        // Spread RGB to RGBA from the last pixel back, so no pixel is overwritten before it is read.
        for (std::size_t i = static_cast<std::size_t>(width) * height; i-- > 0;) {
            px[i * 4 + 3] = 255;
            px[i * 4 + 2] = px[i * 3 + 2];
            px[i * 4 + 1] = px[i * 3 + 1];
            px[i * 4 + 0] = px[i * 3 + 0];
        }
    }
    px.resize(static_cast<std::size_t>(width) * height * 4);
    return tex;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

std::shared_ptr<Texture> ImageCodec::DecodeFile(const std::filesystem::path& file, std::string name) {
    if (name.empty()) name = file.stem().string();
    if (file.extension() == ".png")
        if (std::optional<std::string> bytes = ReadWholeFile(file); bytes && bytes->size() <= INT_MAX) {
            std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
            if (std::optional<std::shared_ptr<Texture>> plain = DecodePlainPng(span, name)) {
                if (!*plain) Log::Warning("ImageCodec: cannot decode " + file.string() + ": damaged PNG data");
                return *plain;
            }
            return FromSurface(LoadWithLibrary(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))),
                               std::move(name), file.string());
        }
    return FromSurface(LoadWithLibrary(file.string()), std::move(name), file.string());
}

std::optional<ImageCodec::Size> ImageCodec::PngSize(const std::filesystem::path& file) {
    if (file.extension() != ".png") return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::uint8_t head[8 + 8 + 13];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    if (std::memcmp(head, kPngSignature, 8) != 0 || BigEndian32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const std::uint32_t width = BigEndian32(head + 16), height = BigEndian32(head + 20);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

std::shared_ptr<Texture> ImageCodec::DecodeMemory(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Warning("ImageCodec: image \"" + name + "\" is too large");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        Log::Warning(std::string("ImageCodec: cannot read image bytes: ") + SDL_GetError());
        return nullptr;
    }
    std::string what = "image \"" + name + "\"";
    if (std::optional<std::shared_ptr<Texture>> plain = DecodePlainPng(bytes, name)) {
        SDL_RWclose(rw);
        if (!*plain) Log::Warning("ImageCodec: cannot decode " + what + ": damaged PNG data");
        return *plain;
    }
    return FromSurface(LoadWithLibrary(rw), std::move(name), what);
}

bool ImageCodec::WritePng(const Texture& texture, const std::filesystem::path& file) {
    const std::size_t expected = static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
    if (texture.width <= 0 || texture.height <= 0 || texture.Pixels().size() != expected) {
        Log::Warning("ImageCodec: texture \"" + texture.name + "\" has no valid RGBA8 pixels to write");
        return false;
    }
    const ImageLibrary* img = SdlImage();
    if (!img) return false;
    // SDL only reads the pixels here, the cast does not let it write them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.Pixels().data()), texture.width,
                                           texture.height, 32, texture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("ImageCodec: cannot wrap pixels: ") + SDL_GetError());
        return false;
    }
    bool ok = img->savePng(surface, file.string().c_str()) == 0;
    if (!ok) Log::Warning("ImageCodec: cannot write " + file.string() + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

void ImageCodec::EndWorkerThread() { SDL_TLSCleanup(); }

namespace {
constexpr std::array<std::string_view, 5> kImageExtensions{"png", "jpg", "jpeg", "bmp", "tga"};
}

const AssetLoaderInfo& AssetLoader<Texture>::Info() {
    static const AssetLoaderInfo info{"Texture", kImageExtensions,
                                      [](AssetRegistry&, const AssetFile& file) -> std::shared_ptr<void> {
                                          return ImageCodec::DecodeFile(file.file, file.name);
                                      }};
    return info;
}

const AssetLoaderInfo& AssetLoader<Sprite>::Info() {
    static const AssetLoaderInfo info{
        "Sprite", kImageExtensions, [](AssetRegistry& registry, const AssetFile& file) -> std::shared_ptr<void> {
            // Through the registry, so the sprite shares the texture that Load<Texture> gives.
            auto tex = registry.Load<Texture>(file.path + "." + file.extension);
            if (!tex) return nullptr;
            auto sprite = std::make_shared<Sprite>();
            sprite->name = file.name;
            sprite->texture = tex;
            sprite->rect = Rect{0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
            return sprite;
        }};
    return info;
}

}  // namespace eng
