#include "engine/assets/Texture.h"

#include "engine/core/Log.h"

namespace eng {

Texture::Texture(const Texture& other)
    : name(other.name), width(other.width), height(other.height), version(other.version), rgba_(other.Pixels()) {}

Texture& Texture::operator=(const Texture& other) {
    if (this != &other) {
        name = other.name;
        width = other.width;
        height = other.height;
        version = other.version;
        rgba_ = other.Pixels();
        pending_.reset();
    }
    return *this;
}

void Texture::Settle() const {
    std::shared_ptr<PendingPixels> pending = std::move(pending_);
    pending_.reset();
    std::shared_ptr<Texture> decoded = pending->Decoded();
    if (!decoded) return;  // the decode has said why
    if (decoded->width != width || decoded->height != height) {
        // The file changed between reading its size and its pixels: nothing rather than pixels of another shape.
        Log::Warning("Texture: \"" + name + "\" changed size while it loaded");
        return;
    }
    rgba_ = std::move(decoded->rgba_);
}

}  // namespace eng
