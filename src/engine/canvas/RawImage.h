#pragma once
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/canvas/Graphic.h"

namespace eng {

// A whole texture (or a render target's texture) drawn into the rectangle.
// uvRect is in the texture's normalised space with y up: (0,0,1,1) is the whole texture.
class RawImage : public Graphic {
    ENG_COMPONENT(RawImage)
public:
    Rect uvRect{0, 0, 1, 1};

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    // The rectangle takes the texture's size in pixels times the uv rectangle.
    void SetNativeSize();
    void Populate(DrawContext& ctx) override;

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace eng
