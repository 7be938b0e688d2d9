#include "engine/assets/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <climits>
#include <cstring>
#include <mutex>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// SDL_image sets its decoders up lazily; doing it once up front lets any thread decode.
void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Copies an RGBA surface's rows into a texture and frees the surface.
std::shared_ptr<Texture> TakeRgbaRows(SDL_Surface* rgba, std::string name) {
    auto tex = std::make_shared<Texture>();
    tex->name = std::move(name);
    tex->width = rgba->w;
    tex->height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    tex->rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(tex->rgba.data() + row * static_cast<std::size_t>(y),
                    src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, std::string name, const std::string& what) {
    if (!loaded) {
        Log::Warning("ImageCodec: cannot decode " + what + ": " + IMG_GetError());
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

}  // namespace

std::shared_ptr<Texture> ImageCodec::DecodeFile(const std::filesystem::path& file, std::string name) {
    InitOnce();
    if (name.empty()) name = file.stem().string();
    return FromSurface(IMG_Load(file.string().c_str()), std::move(name), file.string());
}

std::shared_ptr<Texture> ImageCodec::DecodeMemory(std::span<const std::uint8_t> bytes, std::string name) {
    InitOnce();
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
    return FromSurface(IMG_Load_RW(rw, 1), std::move(name), what);
}

bool ImageCodec::WritePng(const Texture& texture, const std::filesystem::path& file) {
    const std::size_t expected = static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
    if (texture.width <= 0 || texture.height <= 0 || texture.rgba.size() != expected) {
        Log::Warning("ImageCodec: texture \"" + texture.name + "\" has no valid RGBA8 pixels to write");
        return false;
    }
    InitOnce();
    // SDL only reads the pixels here, the cast does not let it write them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.rgba.data()), texture.width,
                                           texture.height, 32, texture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("ImageCodec: cannot wrap pixels: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Log::Warning("ImageCodec: cannot write " + file.string() + ": " + IMG_GetError());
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
