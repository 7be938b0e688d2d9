#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Texture;

// A decode that will fill a texture's pixels later: the texture's size is known from the file, its pixels
// come the first time anyone draws or reads them.
class PendingPixels {
public:
    virtual ~PendingPixels() = default;
    // The decoded picture (null when the file turned out damaged), waiting for or doing the decode.
    virtual std::shared_ptr<Texture> Decoded() = 0;
};

// Pixels in memory, RGBA8, row 0 at the top. The renderer uploads and caches them per back end;
// bump `version` after changing the pixels so the upload is redone.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::uint32_t version = 0;

    Texture() = default;
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    Texture(Texture&&) = default;
    Texture& operator=(Texture&&) = default;

    // width * height * 4 bytes, or none. A texture whose decode is still to come waits for it here.
    std::vector<std::uint8_t>& Pixels() {
        if (pending_) Settle();
        return rgba_;
    }
    const std::vector<std::uint8_t>& Pixels() const {
        if (pending_) Settle();
        return rgba_;
    }
    // The pixels come from `pending` when first asked for; `width` and `height` are the picture's already.
    void DeferPixels(std::shared_ptr<PendingPixels> pending) { pending_ = std::move(pending); }
    bool PixelsPending() const { return pending_ != nullptr; }

private:
    void Settle() const;

    mutable std::vector<std::uint8_t> rgba_;
    mutable std::shared_ptr<PendingPixels> pending_;
};

// A rectangle of a texture with a pivot and nine-slice borders, in texture pixels.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                       // x, y from the texture's top-left
    Vec2 pivot{0.5f, 0.5f};          // normalised, (0,0) = bottom-left
    float pixelsPerUnit = 100;       // texture pixels per canvas unit at native size: 1 = one pixel per unit
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top
    Vec2 NativeSize() const { return {rect.width / (pixelsPerUnit / 100.0f), rect.height / (pixelsPerUnit / 100.0f)}; }
};

}  // namespace eng
