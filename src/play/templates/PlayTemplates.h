#pragma once
#include <string>

#include "engine/physics/PhysicsTypes.h"
#include "ui/templates/UIBuilder.h"

namespace cfg {
class Tabrel_PlumoraSkinConfig;
}

// Physics layers of a box: pieces not landed yet, landed pieces, and the walls.
inline constexpr int kLayerPMCollider = 8;
inline constexpr int kLayerPM = 9;
inline constexpr int kLayerWall = 10;

// The drawn box (the "Box" sprite): the inner faces of its walls and floor lie this far inside the picture,
// and its inner bottom corners are rounded with this radius (canvas units, the sprite's native pixels).
inline constexpr float kBoxArtWallInset = 54;
inline constexpr float kBoxArtFloorInset = 56;
inline constexpr float kBoxArtCornerRadius = 66;

inline constexpr const char* kPlumoraTemplatePath = "UITemplates/Common/Plumora";

// Registers the piece template, the effect templates ("Art/eff/...") and, once the skin table is loaded,
// the skin templates of its rows. Call at start-up after the tables; calling again is harmless.
void RegisterPlayTemplates();

// One template per template-loaded row of the skin table: piece faces ("SkinTemplate/Plumora_N/<name>")
// drawn from the generated atlas sprites "Plumora_N", "Plumora_N_Stay" and "Plumora_N_Collision", and
// droppers ("SkinTemplate/Cloud/<name>") from "Cloud".
void RegisterSkinTemplates(const cfg::Tabrel_PlumoraSkinConfig& skins);

// The classic game window and its game-over window.
void RegisterClassicWindowTemplates();

// The flying coin of the gold payout ("UITemplates/MainGame/GoldCoinAnim").
void RegisterGoldCoinTemplate();

// The gadget templates ("UITemplates/MainGame/Gadget/GadgetBase/...") and their opponent-box replays.
void RegisterGadgetTemplates();
// The purchase window and the four gadget overlays.
void RegisterGadgetWindowTemplates();

namespace ui {
// A gadget button: round, the item's icon and the owned count (GadgetButton, GImage_SizeAdaptive,
// ItemNumLoader).
eng::Node* GadgetButtonView(eng::Node* parent, std::string name, const Place& place);
}  // namespace ui
