/*
 * Draws each particle as a rotated and tinted quad. Corners are computed around the particle's
 * position in world space and then moved into the node's local space, where the canvas expects
 * them. The texture area is the same for all particles and is worked out once per call.
 */
#include "play/UIParticleRenderer.h"

#include <cmath>
#include <vector>

#include "engine/canvas/DrawContext.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"

void UIParticleRenderer::Populate(eng::DrawContext& ctx) {
    auto* system = node().GetComponent<eng::ParticleSystem>();
    if (!system || system->ParticleCount() == 0) return;
    const std::shared_ptr<eng::Sprite>& sprite = system->settings.sprite ? system->settings.sprite : fallbackSprite;
    // Without a usable texture these full-range coordinates stay and the texture is null, which
    // gives the plain square.
    eng::Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    std::shared_ptr<eng::Texture> texture;
    if (sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0) {
        texture = sprite->texture;
        float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
        // Pixels become fractions of the texture: x 64 and width 32 in a texture 256 wide give u
        // from 0.25 to 0.375.
        float u0 = sprite->rect.x / tw, u1 = (sprite->rect.x + sprite->rect.width) / tw;
        float v0 = sprite->rect.y / th, v1 = (sprite->rect.y + sprite->rect.height) / th;
        uv[0] = {u0, v1}, uv[1] = {u0, v0}, uv[2] = {u1, v0}, uv[3] = {u1, v1};
    }
    // Kept between calls so that its storage can be reused.
    static thread_local std::vector<eng::ParticleView> views;
    system->GetViews(views);
    const eng::Affine2 toLocal = node().WorldToLocal();
    const float alpha = ctx.Alpha();
    for (const eng::ParticleView& v : views) {
        float h = v.size * 0.5f;
        float rad = v.rotation * eng::kDeg2Rad;
        // Both values already contain the half size. Size 20 at 0 degrees gives c = 10 and s = 0,
        // so the first corner is (-10, -10); at 90 degrees it turns to (10, -10).
        float c = std::cos(rad) * h, s = std::sin(rad) * h;
        // Bottom-left, top-left, top-right, bottom-right around the centre, rotated.
        const eng::Vec2 offsets[4] = {{-c + s, -s - c}, {-c - s, -s + c}, {c - s, s + c}, {c + s, s - c}};
        eng::Vec2 local[4];
        for (int i = 0; i < 4; ++i)
            local[i] = toLocal.Apply(eng::Vec3{v.position.x + offsets[i].x, v.position.y + offsets[i].y, 0}).xy();
        const eng::Color tint = GetColor();
        // The canvas alpha scales only the alpha channel; the colour channels take the tint alone.
        eng::Color col{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a * alpha};
        ctx.AddQuad(texture, local, uv, col, material);
    }
}
