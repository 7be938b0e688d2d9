#pragma once
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/Handle.h"
#include "engine/render/DrawList.h"

class SkinLoader;

// The outline a piece's skin wears while a super remove hits it: every image of the loaded skin draws with
// the outline material ("outline", its strength in "_ColShake_Strength"), and goes back to plain after.
namespace SkinOutline {

inline constexpr const char* kStrength = "_ColShake_Strength";

// Collects the skin's images into `images` and gives them `material`.
void Show(SkinLoader* slot, const eng::DrawMaterial& material, std::vector<eng::Handle<eng::Image>>& images);
// The strength of `material`, given again to the collected images.
void SetStrength(float strength, eng::DrawMaterial& material, std::vector<eng::Handle<eng::Image>>& images);
void Hide(std::vector<eng::Handle<eng::Image>>& images);

}  // namespace SkinOutline
