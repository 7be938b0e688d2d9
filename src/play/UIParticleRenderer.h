#pragma once
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/canvas/Graphic.h"

// Draws the particles of the ParticleSystem on its node into the canvas, one quad per particle, with
// the system's sprite (or `fallbackSprite`, or a plain square). Takes no pointer hits.
class UIParticleRenderer : public eng::Graphic {
    ENG_COMPONENT(UIParticleRenderer)
public:
    UIParticleRenderer() { raycastTarget = false; }
    UIParticleRenderer(const UIParticleRenderer&) = default;

    std::shared_ptr<eng::Sprite> fallbackSprite;

    bool Raycast(eng::Vec2) const override { return false; }
    void Populate(eng::DrawContext& ctx) override;
};
