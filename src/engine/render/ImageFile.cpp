/*
 * Decodes images from a path or a memory block through SDL_image into RGBA textures, and writes
 * such textures back as PNG. Both loaders end in the same conversion step, which takes over the
 * decoded surface, so a caller gets either a complete texture or null with a warning logged.
 * Saving hands the texture's own pixels to SDL without copying them.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace eng {
namespace {
// Takes ownership of `loaded`: it is freed whether or not the conversion works, so the caller must
// not use it again.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, const std::string& name) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        Log::Warning("ImageFile: cannot convert " + name + ": " + SDL_GetError());
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = s->w;
    t->height = s->h;
    t->rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // Copied row by row because a surface's pitch may exceed width * 4, while texture rows are
    // packed.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&t->rgba[static_cast<std::size_t>(y) * s->w * 4],
                    static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return t;
}
}  // namespace

std::shared_ptr<Texture> ImageFile::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Warning("ImageFile: cannot read " + path + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(loaded, path);
}

std::shared_ptr<Texture> ImageFile::LoadFromMemory(const void* data, std::size_t size, const std::string& name) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close the stream itself, on failure too.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::Warning("ImageFile: cannot decode " + name + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(loaded, name);
}

bool ImageFile::SavePng(const Texture& texture, const std::string& path) {
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() < static_cast<std::size_t>(texture.width) * texture.height * 4) {
        Log::Error("ImageFile: nothing to save in " + path);
        return false;
    }
    // The surface only borrows the texture's pixels, so freeing it below leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.rgba.data()), texture.width,
                                                        texture.height, 32, texture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("ImageFile: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("ImageFile: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng
